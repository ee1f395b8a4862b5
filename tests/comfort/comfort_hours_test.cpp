#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "comfort/adaptive_comfort.h"
#include "comfort/ashrae_pmv.h"
#include "comfort/comfort_hours.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

void ExpectPmvCounts(const PmvHourCounts& got, const PmvHourCounts& want)
{
    EXPECT_EQ(got.comfortable, want.comfortable);
    EXPECT_EQ(got.cold, want.cold);
    EXPECT_EQ(got.warm, want.warm);
    EXPECT_EQ(got.outsideModel, want.outsideModel);
}

void ExpectAdaptiveCounts(const AdaptiveHourCounts& got, const AdaptiveHourCounts& want)
{
    EXPECT_EQ(got.acceptable80, want.acceptable80);
    EXPECT_EQ(got.acceptable90, want.acceptable90);
    EXPECT_EQ(got.cold, want.cold);
    EXPECT_EQ(got.warm, want.warm);
    EXPECT_EQ(got.outsideModel, want.outsideModel);
}

}  // namespace

TEST(ComfortHours, ClassesOfAHandWorkedFixture)
{
    // 1.2 met, 0.5 clo, 0.1 m/s. ISO 7730 table D.1 gives PMV -0.75 at
    // 22 degC 60 % and +0.77 at 27 degC 60 %, so 24.5 degC 60 % lies near
    // neutral, 19 degC is cold, and 0 degC or 35 degC far outside the model's
    // ranges are still cold and warm. At t_pma 20 degC the adaptive comfort
    // temperature is 24 degC: 80 % limits 20.5-27.5, 90 % limits 21.5-26.5.
    const ComfortSettings settings{1.2, 0.5, 0.1, PmvModel::Iso7730};
    const std::optional<double> none;
    const std::vector<ComfortHour> hours = {
        {1, 22, 60, 20},      // PMV cold,        adaptive 80 and 90
        {1, 27, 60, 20},      // PMV warm,        adaptive 80 only
        {6, 24.5, 60, 20},    // PMV comfortable, adaptive 80 and 90
        {6, 0, 80, 20},       // PMV cold (below 10 degC), adaptive cold
        {12, 35, 90, 20},     // PMV warm (above 30 degC, above 2700 Pa), adaptive warm
        {12, NaN, 50, 20},    // no answer from either model
        {13, 24.5, 60, none}, // comfortable, no t_pma; month 13 counts in the totals only
        {6, 24.5, 60, 9},     // comfortable, t_pma below 10 degC
        {1, 19, 60, 20},      // PMV cold, adaptive cold
    };
    const ComfortHourClasses c = ClassifyComfortHours(hours, settings);
    {
        SCOPED_TRACE("year");
        ExpectPmvCounts(c.pmv, {3, 3, 2, 1});
        ExpectAdaptiveCounts(c.adaptive, {3, 2, 2, 1, 3});
    }
    struct Month {
        int month;
        PmvHourCounts pmv;
        AdaptiveHourCounts adaptive;
    };
    const Month months[] = {
        {1, {0, 2, 1, 0}, {2, 1, 1, 0, 0}},
        {6, {2, 1, 0, 0}, {1, 1, 1, 0, 1}},
        {12, {0, 0, 1, 1}, {0, 0, 0, 1, 1}},
    };
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        Month want{m, {}, {}};
        for (const Month& month : months)
            if (month.month == m)
                want = month;
        ExpectPmvCounts(c.pmvByMonth[m - 1], want.pmv);
        ExpectAdaptiveCounts(c.adaptiveByMonth[m - 1], want.adaptive);
    }
}

TEST(ComfortHours, AnHourOnAnAdaptiveLimitIsAcceptable)
{
    const AdaptiveComfort a = *AdaptiveComfortAshrae55(20, 0);
    const std::vector<ComfortHour> hours = {
        {3, a.limits80.highC, 50, 20},
        {3, a.limits80.lowC, 50, 20},
        {3, a.limits90.highC, 50, 20},
    };
    const ComfortHourClasses c = ClassifyComfortHours(hours, {1.1, 0.5, 0.1});
    ExpectAdaptiveCounts(c.adaptive, {3, 1, 0, 0, 0});
    ExpectAdaptiveCounts(c.adaptiveByMonth[2], {3, 1, 0, 0, 0});
}

TEST(ComfortHours, NoHoursCountNothing)
{
    const ComfortHourClasses c = ClassifyComfortHours({}, {});
    ExpectPmvCounts(c.pmv, {});
    ExpectAdaptiveCounts(c.adaptive, {});
}

TEST(ComfortHours, AshraeClassesMatchTheFullProcedureHourByHour)
{
    // The year is classed without searching the cooling effect of hours
    // already cold in still air; every hour must still land in the class of
    // its full ASHRAE 55 PMV, at still air and at elevated speed, and at
    // altitude.
    for (const ComfortSettings settings : {ComfortSettings{1.1, 0.5, 0.1, PmvModel::Ashrae55, 101.325},
                                           ComfortSettings{1.6, 0.6, 0.8, PmvModel::Ashrae55, 101.325},
                                           ComfortSettings{1.0, 1.0, 0.3, PmvModel::Ashrae55, 80.0}}) {
        SCOPED_TRACE(settings.met);
        std::vector<ComfortHour> hours;
        PmvHourCounts want;
        for (double t = -5; t <= 42; t += 0.5) {
            for (double rh = 5; rh <= 95; rh += 15) {
                hours.push_back({1, t, rh, std::nullopt});
                const std::optional<double> pmv = AshraePmvUnchecked(
                    {t, t, settings.airSpeedMS, rh, settings.met, settings.clo, settings.pressureKPa});
                if (!pmv)
                    ++want.outsideModel;
                else if (*pmv < -0.5)
                    ++want.cold;
                else if (*pmv > 0.5)
                    ++want.warm;
                else
                    ++want.comfortable;
            }
        }
        ExpectPmvCounts(ClassifyComfortHours(hours, settings).pmv, want);
        EXPECT_GT(want.comfortable, 0);
        EXPECT_GT(want.warm, 0);
    }
}

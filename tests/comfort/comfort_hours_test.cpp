#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "comfort/adaptive_comfort.h"
#include "comfort/ashrae_pmv.h"
#include "comfort/comfort_hours.h"
#include "comfort/utci.h"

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

namespace {

void ExpectEnCounts(const En16798HourCounts& got, const En16798HourCounts& want)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(got.category[k], want.category[k]) << "category " << k + 1;
    EXPECT_EQ(got.cold, want.cold);
    EXPECT_EQ(got.warm, want.warm);
    EXPECT_EQ(got.outsideModel, want.outsideModel);
}

// An hour of the EN 16798-1 fixture: month, dry bulb, running mean.
ComfortHour EnHour(int month, double dryBulbC, std::optional<double> runningMeanC)
{
    ComfortHour h{month, dryBulbC, 50, std::nullopt};
    h.runningMeanC = runningMeanC;
    return h;
}

}  // namespace

TEST(ComfortHours, En16798CategoriesOfHoursAroundTheLimits)
{
    // EN 16798-1:2019 Annex B, buildings without mechanical cooling: comfort
    // operative temperature 0.33 t_rm + 18.8 degC, category I +2/-3 K, II
    // +3/-4 K, III +4/-5 K; upper limits for t_rm of 10-30 degC, lower ones
    // for 15-30 degC. At t_rm 20 degC (the CBE validation data's row, as in
    // adaptive_en16798_test): comfort 25.4, upper 27.4/28.4/29.4, lower
    // 22.4/21.4/20.4 degC. Each hour 0.05 K inside or outside a limit; an
    // hour counts once, in the strictest category that holds it.
    const std::optional<double> none;
    const std::vector<ComfortHour> hours = {
        EnHour(1, 27.35, 20),  // I
        EnHour(1, 22.45, 20),  // I
        EnHour(1, 27.45, 20),  // II
        EnHour(1, 22.35, 20),  // II
        EnHour(2, 28.45, 20),  // III
        EnHour(2, 21.35, 20),  // III
        EnHour(2, 29.45, 20),  // warm
        EnHour(2, 20.35, 20),  // cold
        // t_rm 12 degC: comfort 22.76, upper limits 24.76/25.76/26.76, no
        // lower ones: 15 degC indoors is still category I.
        EnHour(7, 15, 12),     // I
        EnHour(7, 25, 12),     // II
        EnHour(7, 26.8, 12),   // warm
        // Outside the model: t_rm beyond 10-30 degC, none, no dry bulb.
        EnHour(8, 25, 9.9),
        EnHour(8, 25, 30.1),
        EnHour(8, 25, none),
        EnHour(8, NaN, 20),
        EnHour(0, 25.4, 20),   // month 0 counts in the totals only: I
    };
    const ComfortHourClasses c = ClassifyComfortHours(hours, {});
    {
        SCOPED_TRACE("year");
        ExpectEnCounts(c.en16798, {{4, 3, 2}, 1, 2, 4});
    }
    struct Month {
        int month;
        En16798HourCounts counts;
    };
    const Month months[] = {
        {1, {{2, 2, 0}, 0, 0, 0}},
        {2, {{0, 0, 2}, 1, 1, 0}},
        {7, {{1, 1, 0}, 0, 1, 0}},
        {8, {{0, 0, 0}, 0, 0, 4}},
    };
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        Month want{m, {}};
        for (const Month& month : months)
            if (month.month == m)
                want = month;
        ExpectEnCounts(c.en16798ByMonth[m - 1], want.counts);
    }
}

TEST(ComfortHours, UtciStressOfHoursInTheShade)
{
    // Shade hours (radiant = air) with published UTCIs: ladybug-comfort's
    // checks (20 degC 3 m/s 50 %: 16.24; 30 degC 0.5 m/s 90 %: 35.51; 24 degC
    // calm 50 %: 23.81) and the CBE validation table (25 degC 1 m/s 50 %:
    // 24.6; 9 degC 1 m/s 50 %: 8.7), placed on the UTCI assessment scale
    // (Blazejczyk et al. 2013): 9-26 no thermal stress, 32-38 strong heat,
    // 0-9 slight cold, above 46 extreme heat. 45 degC air at 49 hPa is far
    // above 46 (the VTUF-3D corner at 50 hPa gives 54.9).
    const double humid45 = 100 * 49 / UtciSaturationVapourPressureHPa(45);
    const auto hour = [](int month, double t, double rh, double wind) {
        ComfortHour h{month, t, rh, std::nullopt};
        h.windSpeed10mMS = wind;
        return h;
    };
    const std::vector<ComfortHour> hours = {
        hour(1, 20, 50, 3),        // no thermal stress
        hour(1, 9, 50, 1),         // slight cold
        hour(7, 30, 90, 0.5),      // strong heat
        hour(7, 24, 50, 0.1),      // no thermal stress (calm taken as 0.5 m/s)
        hour(7, 25, 50, 1),        // no thermal stress
        hour(7, 45, humid45, 0.5), // extreme heat
        hour(8, 55, 50, 1),        // outside: air above 50 degC
        hour(8, 20, 50, 18),       // outside: wind above 17 m/s
        hour(8, 20, 50, NaN),      // outside: no wind
    };
    const auto stress = [](const UtciHourCounts& c, UtciStress s) { return c.stress[static_cast<int>(s)]; };
    const UtciHourClasses own = ClassifyUtciHours(hours);
    EXPECT_EQ(stress(own.year, UtciStress::NoThermalStress), 3);
    EXPECT_EQ(stress(own.year, UtciStress::SlightCold), 1);
    EXPECT_EQ(stress(own.year, UtciStress::StrongHeat), 1);
    EXPECT_EQ(stress(own.year, UtciStress::ExtremeHeat), 1);
    EXPECT_EQ(own.year.outsideModel, 3);
    int total = own.year.outsideModel;
    for (int n : own.year.stress)
        total += n;
    EXPECT_EQ(total, 9);
    EXPECT_EQ(stress(own.byMonth[0], UtciStress::SlightCold), 1);
    EXPECT_EQ(stress(own.byMonth[6], UtciStress::StrongHeat), 1);
    EXPECT_EQ(stress(own.byMonth[6], UtciStress::NoThermalStress), 2);
    EXPECT_EQ(own.byMonth[7].outsideModel, 3);

    // One wind for every hour replaces each hour's own: at 0.5 m/s the July
    // hours keep their classes (24 and 30 degC are published at 0.5 m/s) and
    // the hours without wind or with a gale are classed; 55 degC stays outside.
    const UtciHourClasses calm = ClassifyUtciHours(hours, 0.5);
    EXPECT_EQ(stress(calm.byMonth[6], UtciStress::StrongHeat), 1);
    EXPECT_EQ(stress(calm.byMonth[6], UtciStress::ExtremeHeat), 1);
    EXPECT_EQ(calm.byMonth[7].outsideModel, 1);
    EXPECT_EQ(calm.year.outsideModel, 1);
}

TEST(ComfortHours, ThreadsShareTheHoursWithoutChangingTheCounts)
{
    // A year of varied hours classed in one run and in several must agree
    // class by class (a run boundary must neither drop nor repeat an hour).
    std::vector<ComfortHour> hours;
    for (int k = 0; k < 2000; ++k) {
        ComfortHour h{1 + k % 12, 10.0 + (k * 7) % 25, 20.0 + (k * 13) % 70, 12.0 + k % 20};
        h.runningMeanC = 8.0 + (k * 3) % 25;
        hours.push_back(h);
    }
    const ComfortSettings settings{1.2, 0.6, 0.2};
    const ComfortHourClasses one = ClassifyComfortHours(hours, settings, 1);
    for (unsigned threads : {2u, 3u, 7u}) {
        SCOPED_TRACE(threads);
        const ComfortHourClasses many = ClassifyComfortHours(hours, settings, threads);
        ExpectPmvCounts(many.pmv, one.pmv);
        ExpectAdaptiveCounts(many.adaptive, one.adaptive);
        ExpectEnCounts(many.en16798, one.en16798);
        for (int m = 0; m < 12; ++m) {
            ExpectPmvCounts(many.pmvByMonth[m], one.pmvByMonth[m]);
            ExpectEnCounts(many.en16798ByMonth[m], one.en16798ByMonth[m]);
        }
    }
    EXPECT_EQ(one.pmv.comfortable + one.pmv.cold + one.pmv.warm + one.pmv.outsideModel, 2000);
}

TEST(ComfortHours, AnHourOwnPressureTakesThePlaceOfTheSettings)
{
    // ASHRAE 55's cooling effect comes from the SET, which depends on the
    // pressure: a warm humid hour at elevated air speed classed at 101.325 kPa
    // through the settings and through the hour itself must agree, and so at
    // 60 kPa.
    const ComfortSettings sea{1.2, 0.5, 0.8, PmvModel::Ashrae55, 101.325};
    const ComfortSettings high{1.2, 0.5, 0.8, PmvModel::Ashrae55, 60.0};
    std::vector<ComfortHour> hours;
    for (double t = 24; t <= 34; t += 0.25)
        hours.push_back({6, t, 60, std::nullopt});
    std::vector<ComfortHour> ownHigh = hours;
    for (ComfortHour& h : ownHigh)
        h.pressureKPa = 60.0;
    const PmvHourCounts atHigh = ClassifyComfortHours(hours, high).pmv;
    // The pressure moves some hours across a class limit...
    EXPECT_NE(ClassifyComfortHours(hours, sea).pmv.warm, atHigh.warm);
    // ...and the hour's own pressure moves them the same way.
    ExpectPmvCounts(ClassifyComfortHours(ownHigh, sea).pmv, atHigh);
}

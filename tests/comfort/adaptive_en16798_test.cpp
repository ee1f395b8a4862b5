#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "comfort/adaptive_en16798.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(AdaptiveEn16798, ComfortTemperatureAndCategoryLimits)
{
    // The CBE comfort-model validation data for the EN 16798-1 adaptive model
    // (still air, printed to 0.1 degC, their tolerance 0.1 K taken as half a
    // digit, 0.05 K): comfort temperature, upper and lower limits of
    // categories I-III and acceptability of the operative temperature.
    struct Case {
        double trm, operative;
        double comfort;
        double up[3], low[3];
        bool ok[3];
    };
    const Case cases[] = {
        {20, 25, 25.4, {27.4, 28.4, 29.4}, {22.4, 21.4, 20.4}, {true, true, true}},
        {28, 23.5, 28.0, {30.0, 31.0, 32.0}, {25.0, 24.0, 23.0}, {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t_rm " << c.trm << " operative " << c.operative);
        const En16798Comfort r = AdaptiveComfortEn16798(c.trm, c.operative, 0.1);
        ASSERT_TRUE(r.ok());
        EXPECT_NEAR(r.comfortTempC, c.comfort, 0.05);
        EXPECT_TRUE(r.lowerLimitsGiven);
        EXPECT_EQ(r.upperRaiseK, 0.0);
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k + 1);
            EXPECT_NEAR(r.upperC[k], c.up[k], 0.05);
            EXPECT_NEAR(r.lowerC[k], c.low[k], 0.05);
            EXPECT_EQ(r.acceptable[k], c.ok[k]);
        }
    }
    // Below 10 degC the model says nothing (the data's t_rm of 9 degC).
    EXPECT_EQ(AdaptiveComfortEn16798(9, 25, 0.1).range, AdaptiveRange::OutdoorTemperature);
}

TEST(AdaptiveEn16798, UpperLimitsFromTenLowerLimitsFromFifteen)
{
    // EN 16798-1 gives the upper limits for running means of 10-30 degC and
    // the lower limits for 15-30 degC; outside 10-30 no answer.
    struct Case {
        double trm;
        AdaptiveRange range;
        bool lower;
    };
    const Case cases[] = {
        {9.99, AdaptiveRange::OutdoorTemperature, false}, {10, AdaptiveRange::Ok, false},
        {14.99, AdaptiveRange::Ok, false},                {15, AdaptiveRange::Ok, true},
        {30, AdaptiveRange::Ok, true},                    {30.01, AdaptiveRange::OutdoorTemperature, false},
        {NaN, AdaptiveRange::OutdoorTemperature, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trm);
        const En16798Comfort r = AdaptiveComfortEn16798(c.trm, 22, 0);
        EXPECT_EQ(r.range, c.range);
        EXPECT_EQ(r.lowerLimitsGiven, c.lower);
    }
    // At 12 degC only the upper limits judge: 18 degC indoors is below any
    // lower limit the standard gives at 15 degC, yet acceptable here.
    const En16798Comfort cool = AdaptiveComfortEn16798(12, 18, 0);
    ASSERT_TRUE(cool.ok());
    EXPECT_TRUE(cool.acceptable[0]);
    EXPECT_FALSE(AdaptiveComfortEn16798(15, 18, 0).acceptable[0]);
}

TEST(AdaptiveEn16798, ElevatedAirSpeedRaisesOnlyTheUpperLimits)
{
    // The same steps as ASHRAE 55: 1.2, 1.8 and 2.2 K at 0.6, 0.9 and 1.2 m/s,
    // when the operative temperature is 25 degC or above.
    const En16798Comfort still = AdaptiveComfortEn16798(20, 28.5, 0.1);
    const En16798Comfort fan = AdaptiveComfortEn16798(20, 28.5, 0.9);
    ASSERT_TRUE(still.ok());
    ASSERT_TRUE(fan.ok());
    EXPECT_EQ(fan.upperRaiseK, 1.8);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(fan.upperC[k] - still.upperC[k], 1.8, 1e-12);
        EXPECT_EQ(fan.lowerC[k], still.lowerC[k]);
    }
    // 28.5 degC is above category II's 28.4 in still air, within it with the fan.
    EXPECT_FALSE(still.acceptable[1]);
    EXPECT_TRUE(fan.acceptable[1]);
    EXPECT_EQ(AdaptiveComfortEn16798(20, 24.9, 1.2).upperRaiseK, 0.0);
    EXPECT_EQ(AdaptiveComfortEn16798(20, 25, -0.1).range, AdaptiveRange::AirSpeed);
    EXPECT_EQ(AdaptiveComfortEn16798(20, NaN, 0.1).range, AdaptiveRange::IndoorTemperature);
}

TEST(RunningMean, SevenDayApproximationWeighsTheDaysAsTheStandard)
{
    // A year of 0 degC days except the last at 3.8 degC: the approximation
    // of the first days after it carries the standard's weights 1, 0.8, 0.6,
    // 0.5, 0.4, 0.3, 0.2 (divided by 3.8), then nothing. The whole year wraps
    // round, so the last day of the year comes before 1 January.
    std::vector<double> days(365, 0.0);
    days.back() = 3.8;
    const std::vector<std::optional<double>> rm = RunningMeanSevenDaysC(days, true);
    ASSERT_EQ(rm.size(), 365u);
    const double weights[] = {1.0, 0.8, 0.6, 0.5, 0.4, 0.3, 0.2, 0.0, 0.0};
    for (int d = 0; d < 9; ++d) {
        SCOPED_TRACE(d);
        ASSERT_TRUE(rm[d].has_value());
        EXPECT_NEAR(*rm[d], weights[d], 1e-12);
    }
    // Without the whole-year flag the first week has no value.
    const std::vector<std::optional<double>> partial = RunningMeanSevenDaysC(days, false);
    for (int d = 0; d < 7; ++d)
        EXPECT_FALSE(partial[d].has_value()) << d;
    ASSERT_TRUE(partial[7].has_value());
    EXPECT_EQ(*partial[7], 0.0);
}

TEST(RunningMean, ExponentialMeanOfAWholeYearIsPeriodic)
{
    // A constant year gives the constant; for any whole year the running
    // mean of 1 January follows from 31 December's by the same recursion,
    // t_rm = 0.2 t_ed-1 + 0.8 t_rm-1, as every other day does; and the day
    // after a lone warm day carries 0.2 of it, the next 0.16.
    for (bool leap : {false, true}) {
        SCOPED_TRACE(leap);
        const std::size_t n = leap ? 366 : 365;
        const std::vector<std::optional<double>> flat = RunningMeanOutdoorC(std::vector<double>(n, 21.5), true);
        for (const std::optional<double>& v : flat) {
            ASSERT_TRUE(v.has_value());
            EXPECT_NEAR(*v, 21.5, 1e-9);
        }
        std::vector<double> seasonal(n);
        for (std::size_t d = 0; d < n; ++d)
            seasonal[d] = 18 + 8 * std::sin(2 * 3.14159265358979 * d / n) + (d % 3 == 0 ? 2 : -1);
        const std::vector<std::optional<double>> rm = RunningMeanOutdoorC(seasonal, true);
        EXPECT_NEAR(*rm[0], 0.2 * seasonal[n - 1] + 0.8 * *rm[n - 1], 1e-9);
        for (std::size_t d = 1; d < n; ++d)
            ASSERT_NEAR(*rm[d], 0.2 * seasonal[d - 1] + 0.8 * *rm[d - 1], 1e-9) << d;
    }
    std::vector<double> pulse(365, 0.0);
    pulse[100] = 10;
    const std::vector<std::optional<double>> rm = RunningMeanOutdoorC(pulse, true);
    EXPECT_NEAR(*rm[100], 0.0, 1e-12);
    EXPECT_NEAR(*rm[101], 2.0, 1e-12);
    EXPECT_NEAR(*rm[102], 1.6, 1e-12);
}

TEST(RunningMean, PartialFileStartsFromTheApproximationOnItsEighthDay)
{
    // A steady warming of 1 K a day (day d at d degC): the exact running mean
    // lags 1 / (1 - 0.8) = 5 days, the approximation (1 + 1.6 + 1.8 + 2 + 2 +
    // 1.8 + 1.4) / 3.8 = 11.6 / 3.8 days. Starting from the approximation on
    // the 8th day, the exact mean's distance from d - 5 shrinks by 0.8 a day.
    std::vector<double> ramp(40);
    for (int d = 0; d < 40; ++d)
        ramp[d] = d;
    const std::vector<std::optional<double>> approx = RunningMeanSevenDaysC(ramp, false);
    const std::vector<std::optional<double>> rm = RunningMeanOutdoorC(ramp, false);
    ASSERT_EQ(rm.size(), 40u);
    for (int d = 0; d < 7; ++d)
        EXPECT_FALSE(rm[d].has_value()) << d;
    const double seedGap = 5.0 - 11.6 / 3.8;
    for (int d = 7; d < 40; ++d) {
        SCOPED_TRACE(d);
        ASSERT_TRUE(approx[d].has_value());
        ASSERT_TRUE(rm[d].has_value());
        EXPECT_NEAR(*approx[d], d - 11.6 / 3.8, 1e-9);
        EXPECT_NEAR(*rm[d], d - 5.0 + seedGap * std::pow(0.8, d - 7), 1e-9);
    }
    // 365 days with the flag down, or 100 days with it up, are partial.
    EXPECT_FALSE(RunningMeanOutdoorC(std::vector<double>(365, 20), false)[0].has_value());
    EXPECT_FALSE(RunningMeanOutdoorC(std::vector<double>(100, 20), true)[6].has_value());
    EXPECT_TRUE(RunningMeanOutdoorC(std::vector<double>(7, 20), false).size() == 7);
    EXPECT_TRUE(RunningMeanOutdoorC({}, true).empty());
}

TEST(RunningMean, EachHourTakesItsDaysRunningMeanFromTheDailyMeans)
{
    // Ten days of hours, day d (from 0) at d degC all day except its hour 12
    // at d + 24 degC: each daily mean is d + 1. Day 3 holds only 12 hours
    // (0-11, all at 3 degC), so its mean is 3. The hours of one day share its
    // running mean, the mean of the daily means as RunningMeanOutdoorC takes
    // them; the first 7 days have none.
    std::vector<WeatherHour> hours;
    std::vector<double> dailyMeans;
    for (int d = 0; d < 10; ++d) {
        const int last = d == 3 ? 12 : 24;
        for (int h = 0; h < last; ++h)
            hours.push_back({1, d + 1, h, d + (h == 12 ? 24.0 : 0.0)});
        dailyMeans.push_back(d == 3 ? 3.0 : d + 1.0);
    }
    const std::vector<std::optional<double>> byDay = RunningMeanOutdoorC(dailyMeans, false);
    const std::vector<std::optional<double>> byHour = RunningMeanOutdoorOfHoursC(hours, false);
    ASSERT_EQ(byHour.size(), hours.size());
    for (std::size_t k = 0; k < hours.size(); ++k) {
        SCOPED_TRACE(k);
        const int day = hours[k].day - 1;
        ASSERT_EQ(byHour[k].has_value(), day >= 7);
        if (day >= 7) {
            EXPECT_NEAR(*byHour[k], *byDay[day], 1e-12);
        }
    }
    // Day 7 (from 0) starts from the standard's 7-day approximation over the
    // daily means of days 6 down to 0: 7, 6, 5, 3 (the short day), 3, 2, 1;
    // day 8 adds 0.2 of day 7's mean, 8 degC.
    const double seven = (7 + 0.8 * 6 + 0.6 * 5 + 0.5 * 3 + 0.4 * 3 + 0.3 * 2 + 0.2 * 1) / 3.8;
    EXPECT_NEAR(*byHour[hours.size() - 24 - 1], 0.2 * 8 + 0.8 * seven, 1e-12);
}

TEST(RunningMean, AWholeYearOfHoursWrapsRoundAsTheDailyMeansDo)
{
    // 365 days of 24 hours, a lone warm day on 31 December: 1 January's
    // running mean carries 0.2 of it, as the daily recursion round the year.
    std::vector<WeatherHour> hours;
    const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= monthDays[m - 1]; ++d)
            for (int h = 0; h < 24; ++h)
                hours.push_back({m, d, h, m == 12 && d == 31 ? 10.0 : 0.0});
    const std::vector<std::optional<double>> rm = RunningMeanOutdoorOfHoursC(hours, true);
    ASSERT_TRUE(rm.front().has_value());
    // 0.2 x 10 / (1 - 0.8^365), the earlier years' share too small to see.
    EXPECT_NEAR(*rm.front(), 2.0, 1e-12);
    EXPECT_NEAR(*rm[24], 1.6, 1e-12);
    EXPECT_FALSE(RunningMeanOutdoorOfHoursC(hours, false).front().has_value());
}

TEST(AdaptiveEn16798, RefusalWordsNameTheInputOutsideTheRange)
{
    struct Case {
        double runningMeanC, operativeC, airSpeedMS;
        const char* says;
    };
    const Case cases[] = {
        {9.9, 25, 0.1, "temperatura externa média móvel fora de 10 a 30 °C"},
        {30.1, 25, 0.1, "temperatura externa média móvel fora de 10 a 30 °C"},
        {20, 25, -0.1, "velocidade do ar negativa"},
        {20, std::numeric_limits<double>::infinity(), 0.1, "temperatura operativa não é um número"},
        {20, 25, 0.1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        EXPECT_STREQ(AdaptiveEn16798RangeText(AdaptiveComfortEn16798(c.runningMeanC, c.operativeC, c.airSpeedMS).range),
                     c.says);
    }
}

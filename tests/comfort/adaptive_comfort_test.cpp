#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "comfort/adaptive_comfort.h"

TEST(AdaptiveComfort, ComfortTemperatureAndLimits)
{
    // Published values of the ASHRAE 55 adaptive model (the validation tables
    // of the CBE comfort tools, rounded half up to 0.1 degC, so 25.55 is
    // printed 25.6): comfort temperature, 80 % and 90 % limits and
    // acceptability of the operative temperature.
    struct Case {
        double tpma, operative;
        double comfort, low80, high80, low90, high90;
        bool ok80, ok90;
    };
    const Case cases[] = {
        {10, 25, 20.9, 17.4, 24.4, 18.4, 23.4, false, false},
        {10.01, 25, 20.9, 17.4, 24.4, 18.4, 23.4, false, false},
        {17, 19.6, 23.1, 19.6, 26.6, 20.6, 25.6, true, false},
        {25, 19.6, 25.6, 22.1, 29.1, 23.1, 28.1, false, false},
        {16, 26, 22.8, 19.3, 26.3, 20.3, 25.3, true, false},
        {16, 28, 22.8, 19.3, 26.3, 20.3, 25.3, false, false},
        {23, 25, 24.9, 21.4, 28.4, 22.4, 27.4, true, true},
        {33.49, 25, 28.2, 24.7, 31.7, 25.7, 30.7, true, false},
        {33.5, 25, 28.2, 24.7, 31.7, 25.7, 30.7, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t_pma " << c.tpma << " operative " << c.operative);
        const std::optional<AdaptiveComfort> a = AdaptiveComfortAshrae55(c.tpma, c.operative);
        ASSERT_TRUE(a.has_value());
        EXPECT_NEAR(a->comfortTempC, c.comfort, 0.051);
        EXPECT_NEAR(a->limits80.lowC, c.low80, 0.051);
        EXPECT_NEAR(a->limits80.highC, c.high80, 0.051);
        EXPECT_NEAR(a->limits90.lowC, c.low90, 0.051);
        EXPECT_NEAR(a->limits90.highC, c.high90, 0.051);
        EXPECT_EQ(a->acceptable80, c.ok80);
        EXPECT_EQ(a->acceptable90, c.ok90);
    }
}

TEST(AdaptiveComfort, NoAnswerOutsideTenToThirtyThreeAndAHalf)
{
    const double none[] = {9.99, 33.51, -5, 40, std::nextafter(10.0, 0.0), std::nextafter(33.5, 50.0),
                           std::numeric_limits<double>::quiet_NaN()};
    for (double tpma : none) {
        SCOPED_TRACE(tpma);
        EXPECT_FALSE(AdaptiveComfortAshrae55(tpma, 24).has_value());
    }
    EXPECT_TRUE(AdaptiveComfortAshrae55(10, 24).has_value());
    EXPECT_TRUE(AdaptiveComfortAshrae55(33.5, 24).has_value());
}

TEST(AdaptiveComfort, LimitsIncludeTheirEnds)
{
    // An operative temperature exactly on a limit is acceptable, the next
    // double beyond it is not.
    for (double tpma : {10.0, 20.0, 26.3, 33.5}) {
        SCOPED_TRACE(tpma);
        const AdaptiveComfort a = *AdaptiveComfortAshrae55(tpma, 0);
        struct Edge {
            double at;
            double outward;
            bool ok80, ok90;
        };
        const Edge edges[] = {
            {a.limits80.lowC, -100, true, false}, {a.limits80.highC, 100, true, false},
            {a.limits90.lowC, -100, true, true},  {a.limits90.highC, 100, true, true},
        };
        for (const Edge& e : edges) {
            SCOPED_TRACE(e.at);
            const AdaptiveComfort on = *AdaptiveComfortAshrae55(tpma, e.at);
            EXPECT_EQ(on.acceptable80, e.ok80);
            EXPECT_EQ(on.acceptable90, e.ok90);
            const AdaptiveComfort beyond = *AdaptiveComfortAshrae55(tpma, std::nextafter(e.at, e.outward));
            EXPECT_EQ(beyond.acceptable90, false);
            EXPECT_EQ(beyond.acceptable80, e.ok90);  // beyond a 90 % limit is still inside the 80 % ones
        }
        // The limits lie 3.5 and 2.5 degC either side of the comfort temperature.
        EXPECT_NEAR(a.limits80.highC - a.limits80.lowC, 7.0, 1e-12);
        EXPECT_NEAR(a.limits90.highC - a.limits90.lowC, 5.0, 1e-12);
        EXPECT_NEAR(a.limits80.lowC + a.limits80.highC, 2 * a.comfortTempC, 1e-12);
    }
}

TEST(AdaptiveComfort, OperativeTemperatureIsTheMeanOfAirAndRadiant)
{
    EXPECT_EQ(OperativeTemperatureC(20, 30), 25);
    EXPECT_EQ(OperativeTemperatureC(-4, 4), 0);
    EXPECT_EQ(OperativeTemperatureC(22.5, 22.5), 22.5);
}

namespace {

constexpr int DaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// A year of 24 hours a day from 1 January, every hour of the n-th day
// (counted from 1) at temperature(n).
template <class F>
std::vector<WeatherHour> Year(bool leap, F temperature)
{
    std::vector<WeatherHour> hours;
    int n = 0;
    for (int m = 1; m <= 12; ++m) {
        const int days = DaysInMonth[m - 1] + (leap && m == 2 ? 1 : 0);
        for (int d = 1; d <= days; ++d) {
            ++n;
            for (int h = 0; h < 24; ++h)
                hours.push_back({m, d, h, temperature(n)});
        }
    }
    return hours;
}

}  // namespace

TEST(PrevailingMean, WholeYearTakesTheFirstWeeksDaysFromTheEndOfTheYear)
{
    // Day n at n degC all day: day 1 averages days 359-365 (362 degC), day 2
    // days 360-365 and 1 (2176/7), day 7 day 365 and 1-6 (386/7), day 8 days
    // 1-7 (4), day 365 days 358-364; in a leap year day 1 averages 360-366.
    struct Case {
        bool leap;
        int day;
        double tpma;
    };
    const Case cases[] = {
        {false, 1, 362},         {false, 2, 2176.0 / 7}, {false, 7, 386.0 / 7},
        {false, 8, 4},           {false, 9, 5},          {false, 365, 361},
        {true, 1, 363},          {true, 8, 4},           {true, 366, 362},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.leap ? "leap " : "") << "day " << c.day);
        const std::vector<WeatherHour> hours = Year(c.leap, [](int n) { return double(n); });
        const std::vector<std::optional<double>> tpma = PrevailingMeanOutdoorC(hours, true);
        ASSERT_EQ(tpma.size(), hours.size());
        for (int h = 0; h < 24; ++h) {
            const std::optional<double>& v = tpma[(c.day - 1) * 24 + h];
            ASSERT_TRUE(v.has_value());
            EXPECT_NEAR(*v, c.tpma, 1e-9);
        }
    }
    // Without the whole-year flag the same hours have no value in the first week.
    const std::vector<std::optional<double>> partial =
        PrevailingMeanOutdoorC(Year(false, [](int n) { return double(n); }), false);
    EXPECT_FALSE(partial[0].has_value());
    EXPECT_FALSE(partial[7 * 24 - 1].has_value());
    ASSERT_TRUE(partial[7 * 24].has_value());
    EXPECT_NEAR(*partial[7 * 24], 4, 1e-9);
}

TEST(PrevailingMean, PartialFileStartsOnItsEighthDay)
{
    // Ten days from 28 February to 9 March, day n of the file at 10 n degC
    // except that its hours run over n + (hour - 11.5)/10 around it, so the
    // daily mean is still 10 n.
    std::vector<WeatherHour> hours;
    for (int n = 1; n <= 10; ++n) {
        const int month = n == 1 ? 2 : 3;
        const int day = n == 1 ? 28 : n - 1;
        for (int h = 0; h < 24; ++h)
            hours.push_back({month, day, h, 10.0 * n + (h - 11.5) / 10});
    }
    for (bool wholeYear : {false, true}) {  // ten days are no whole year, whatever the flag says
        SCOPED_TRACE(wholeYear);
        const std::vector<std::optional<double>> tpma = PrevailingMeanOutdoorC(hours, wholeYear);
        ASSERT_EQ(tpma.size(), hours.size());
        for (int k = 0; k < 7 * 24; ++k)
            EXPECT_FALSE(tpma[k].has_value()) << k;
        struct Case {
            int day;
            double tpma;
        };
        const Case cases[] = {{8, 40}, {9, 50}, {10, 60}};  // means of days 1-7, 2-8, 3-9
        for (const Case& c : cases)
            for (int h = 0; h < 24; ++h) {
                SCOPED_TRACE(testing::Message() << "day " << c.day << " hour " << h);
                const std::optional<double>& v = tpma[(c.day - 1) * 24 + h];
                ASSERT_TRUE(v.has_value());
                EXPECT_NEAR(*v, c.tpma, 1e-9);
            }
    }
}

TEST(PrevailingMean, DailyMeanIsTheMeanOfTheHoursPresent)
{
    // Day 1 holds only hours 20-23 (1, 2, 3, 6 degC: mean 3), days 2-7 one
    // hour each at 10 degC, day 8 two hours: its t_pma is (3 + 6 * 10) / 7 = 9.
    std::vector<WeatherHour> hours = {{5, 1, 20, 1}, {5, 1, 21, 2}, {5, 1, 22, 3}, {5, 1, 23, 6}};
    for (int d = 2; d <= 7; ++d)
        hours.push_back({5, d, 0, 10});
    hours.push_back({5, 8, 0, -40});
    hours.push_back({5, 8, 1, 99});
    const std::vector<std::optional<double>> tpma = PrevailingMeanOutdoorC(hours, false);
    ASSERT_EQ(tpma.size(), 12u);
    for (int k = 0; k < 10; ++k)
        EXPECT_FALSE(tpma[k].has_value()) << k;
    ASSERT_TRUE(tpma[10].has_value());
    ASSERT_TRUE(tpma[11].has_value());
    EXPECT_NEAR(*tpma[10], 9, 1e-12);
    EXPECT_NEAR(*tpma[11], 9, 1e-12);
}

TEST(PrevailingMean, NoHoursGiveNoValues)
{
    EXPECT_TRUE(PrevailingMeanOutdoorC({}, true).empty());
    EXPECT_TRUE(PrevailingMeanOutdoorC({}, false).empty());
}

TEST(AdaptiveComfortAirSpeed, OperativeTemperatureWeightedByAirSpeed)
{
    // ASHRAE 55's weighting of air against mean radiant temperature: A = 0.5
    // below 0.2 m/s, 0.6 from 0.2 to 0.6 m/s, 0.7 from 0.6 m/s; 20 degC air
    // before a 30 degC radiant field, worked by hand.
    struct Case {
        double v, operative;
    };
    const Case cases[] = {{0, 25}, {0.19, 25}, {0.2, 24}, {0.59, 24}, {0.6, 23}, {1.0, 23}, {1.5, 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_NEAR(OperativeTemperatureAshrae55C(20, 30, c.v), c.operative, 1e-12);
    }
}

TEST(AdaptiveComfortAirSpeed, ElevatedAirSpeedRaisesTheUpperLimits)
{
    // ASHRAE 55 section 5.4: the upper limits rise by 1.2, 1.8 and 2.2 K at
    // 0.6, 0.9 and 1.2 m/s of air speed when the operative temperature is
    // 25 degC or above. The case of 25 degC (air and radiant), 0.9 m/s and a
    // prevailing mean of 10 degC: 80 % upper limit 0.31 * 10 + 17.8 + 3.5 +
    // 1.8 = 26.2 degC, so 25 degC, above the still-air limit of 24.4, is
    // acceptable.
    struct Case {
        double tpma, t, v;
        double raise, high80, high90;
        bool ok80, ok90;
    };
    const Case cases[] = {
        {10, 25, 0.9, 1.8, 26.2, 25.2, true, true},
        {10, 25, 0.1, 0.0, 24.4, 23.4, false, false},
        {10, 25, 0.59, 0.0, 24.4, 23.4, false, false},
        {10, 25, 0.6, 1.2, 25.6, 24.6, true, false},
        {10, 25, 1.19, 1.8, 26.2, 25.2, true, true},
        {10, 25, 1.2, 2.2, 26.6, 25.6, true, true},
        {10, 25, 2.0, 2.2, 26.6, 25.6, true, true},
        {10, 24.99, 1.2, 0.0, 24.4, 23.4, false, false},  // below 25 degC no raise
        {20, 29.5, 1.2, 2.2, 29.7, 28.7, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t_pma " << c.tpma << " t " << c.t << " v " << c.v);
        const AdaptiveAirSpeedComfort r = AdaptiveComfortAshrae55AtAirSpeed(c.tpma, c.t, c.t, c.v);
        ASSERT_TRUE(r.ok());
        EXPECT_NEAR(r.operativeTempC, c.t, 1e-12);
        EXPECT_EQ(r.upperRaiseK, c.raise);
        EXPECT_NEAR(r.comfort.limits80.highC, c.high80, 1e-9);
        EXPECT_NEAR(r.comfort.limits90.highC, c.high90, 1e-9);
        EXPECT_EQ(r.comfort.acceptable80, c.ok80);
        EXPECT_EQ(r.comfort.acceptable90, c.ok90);
        // The lower limits and the comfort temperature are those of still air.
        const AdaptiveComfort still = *AdaptiveComfortAshrae55(c.tpma, c.t);
        EXPECT_EQ(r.comfort.comfortTempC, still.comfortTempC);
        EXPECT_EQ(r.comfort.limits80.lowC, still.limits80.lowC);
        EXPECT_EQ(r.comfort.limits90.lowC, still.limits90.lowC);
    }
}

TEST(AdaptiveComfortAirSpeed, RefusesNamingTheInput)
{
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double tpma, ta, tr, v;
        AdaptiveRange range;
    };
    const Case cases[] = {
        {9.99, 25, 25, 0.1, AdaptiveRange::OutdoorTemperature}, {33.51, 25, 25, 0.1, AdaptiveRange::OutdoorTemperature},
        {NaN, 25, 25, 0.1, AdaptiveRange::OutdoorTemperature},  {20, 25, 25, -0.1, AdaptiveRange::AirSpeed},
        {20, 25, 25, NaN, AdaptiveRange::AirSpeed},             {20, NaN, 25, 0.1, AdaptiveRange::IndoorTemperature},
        {20, 25, NaN, 0.1, AdaptiveRange::IndoorTemperature},   {9, 25, 25, -1, AdaptiveRange::OutdoorTemperature},
        {10, 25, 25, 0, AdaptiveRange::Ok},                     {33.5, 25, 25, 0, AdaptiveRange::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tpma << " " << c.ta << " " << c.tr << " " << c.v);
        EXPECT_EQ(AdaptiveComfortAshrae55AtAirSpeed(c.tpma, c.ta, c.tr, c.v).range, c.range);
    }
}

TEST(AdaptiveComfort, RefusalWordsNameTheInputOutsideTheRange)
{
    struct Case {
        double prevailingC, airC, radiantC, airSpeedMS;
        const char* says;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {9.9, 25, 25, 0.1, "temperatura externa média predominante fora de 10 a 33,5 °C"},
        {33.6, 25, 25, 0.1, "temperatura externa média predominante fora de 10 a 33,5 °C"},
        {20, 25, 25, -0.1, "velocidade do ar negativa"},
        {20, 25, nan, 0.1, "temperatura do ar ou radiante média não é um número"},
        {20, 25, 25, 0.1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        EXPECT_STREQ(
            AdaptiveAshrae55RangeText(AdaptiveComfortAshrae55AtAirSpeed(c.prevailingC, c.airC, c.radiantC, c.airSpeedMS).range),
            c.says);
    }
}

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "summary/climate_summary.h"

// Expected values are worked out by hand from the definitions written in
// climate_summary.h (linear quantile between order statistics, +-0.5 window,
// 2 degC bins); the tolerances only absorb binary rounding.

namespace {

SummaryHour Hour(int month, double db, double wb, double dp = 0, double rh = 0, double w = 0,
                 double h = 0)
{
    SummaryHour hour{};
    hour.month = month;
    hour.day = 1;
    hour.hour = 1;
    hour.dryBulbC = db;
    hour.wetBulbC = wb;
    hour.dewPointC = dp;
    hour.relativeHumidityPercent = rh;
    hour.humidityRatioGPerKg = w;
    hour.enthalpyKJPerKg = h;
    return hour;
}

SummaryInput InputOf(std::vector<SummaryHour> hours)
{
    SummaryInput in;
    in.file = "a.epw";
    in.station = "Estação";
    in.hours = std::move(hours);
    return in;
}

// 101 hours of January, dry bulb 0.0, 0.1, ..., 10.0 degC in a shuffled
// order, wet bulb 1 degC below, dew point 3 below, enthalpy 10 times the dry bulb.
SummaryInput TenthsOfADegree()
{
    std::vector<SummaryHour> hours;
    for (int k = 0; k <= 100; ++k) {
        const int i = (k * 37) % 101;  // a permutation of 0..100
        const double db = i * 0.1;
        hours.push_back(Hour(1, db, db - 1, db - 3, 50, 4, db * 10));
    }
    return InputOf(hours);
}

}  // namespace

TEST(SortedQuantile, LinearBetweenTheTwoNearestOrderStatistics)
{
    struct Case {
        std::vector<double> sorted;
        double q, expected;
    };
    const std::vector<double> five{10, 20, 30, 40, 50};
    const std::vector<double> uneven{-5, -1.5, 0, 3, 8.25};
    const std::vector<double> ties{1, 2, 2, 2, 5};
    const Case cases[] = {
        // N = 5: h = 4 q.
        {five, 0.004, 10.16},  // h = 0.016
        {five, 0.01, 10.4},  // h = 0.04
        {five, 0.996, 49.84},  // h = 3.984
        {five, 0.99, 49.6},  // h = 3.96
        {five, 0.98, 49.2},  // h = 3.92
        {five, 0.3, 22},  // h = 1.2
        {five, 0.5, 30},  // h = 2, an order statistic itself
        {five, 0, 10},
        {five, 1, 50},
        {uneven, 0.004, -4.944},  // -5 + 0.016 * 3.5
        {uneven, 0.996, 8.166},  // 3 + 0.984 * 5.25
        {uneven, 0.375, -0.75},  // h = 1.5, halfway from -1.5 to 0
        // Ties: the value stays on the tie inside it and leaves it linearly.
        {ties, 0.25, 2},  // h = 1
        {ties, 0.6, 2},  // h = 2.4, between two equal values
        {ties, 0.8, 2.6},  // h = 3.2: 2 + 0.2 * 3
        {ties, 0.1, 1.4},  // h = 0.4
        // A single value is every quantile.
        {{7.5}, 0.004, 7.5},
        {{7.5}, 0.996, 7.5},
        // Out of range q is clamped.
        {five, -0.5, 10},
        {five, 1.5, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "N=" << c.sorted.size() << " q=" << c.q);
        const std::optional<double> v = SortedQuantile(c.sorted, c.q);
        ASSERT_TRUE(v.has_value());
        EXPECT_NEAR(*v, c.expected, 1e-12);
    }
    EXPECT_FALSE(SortedQuantile({}, 0.5).has_value());
}

TEST(MeanCoincident, WindowIncludesBothEndsExactlyHalfAway)
{
    // Hours inside carry the other values 1, 2 and 6 (mean 3), hours outside
    // 100 and 1000, so a missed or an extra hour changes the mean.
    struct Case {
        const char* what;
        double design;
        std::vector<double> inside, outside;
    };
    const Case cases[] = {
        {"ends exactly representable", 25.0, {24.5, 25.0, 25.5}, {24.49, 25.51}},
        // Decimal values whose difference from the design value is 0.5 only
        // in decimal: in binary 16.1 - 15.6 is 0.5000000000000018,
        // -7.8 - (-8.3) is 0.5000000000000009, 32.2 - 31.7 is 0.5000000000000036.
        {"decimal upper end", 15.6, {15.1, 15.6, 16.1}, {15.09, 16.11}},
        {"decimal lower end, negative", -7.8, {-8.3, -7.8, -7.3}, {-8.31, -7.29}},
        {"decimal lower end", 32.2, {31.7, 32.0, 32.7}, {31.69, 32.71}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SummaryHour> hours;
        const double inOther[] = {1, 2, 6};
        const double outOther[] = {100, 1000};
        for (std::size_t i = 0; i < c.inside.size(); ++i)
            hours.push_back(Hour(1, c.inside[i], inOther[i]));
        for (std::size_t i = 0; i < c.outside.size(); ++i)
            hours.push_back(Hour(1, c.outside[i], outOther[i]));
        const std::optional<double> m =
            MeanCoincident(hours, &SummaryHour::dryBulbC, c.design, &SummaryHour::wetBulbC);
        ASSERT_TRUE(m.has_value());
        EXPECT_NEAR(*m, 3.0, 1e-12);
    }
}

TEST(MeanCoincident, AbsentWhenNoHourLiesInTheWindow)
{
    const std::vector<SummaryHour> hours{Hour(1, 10, 5), Hour(1, 12, 6)};
    EXPECT_FALSE(MeanCoincident(hours, &SummaryHour::dryBulbC, 11.0, &SummaryHour::wetBulbC));
    EXPECT_FALSE(MeanCoincident({}, &SummaryHour::dryBulbC, 11.0, &SummaryHour::wetBulbC));
}

TEST(DryBulbBins, TwoDegreeBinsClosedBelowOpenAbove)
{
    struct Case {
        double db;
        int lower;
    };
    const Case cases[] = {
        {-0.1, -2}, {-2.0, -2}, {1.99, 0}, {0.0, 0}, {-0.0, 0}, {2.0, 2},
        {-2.01, -4}, {-3.9, -4}, {-4.0, -4}, {35.5, 34}, {-40.0, -40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.db);
        EXPECT_EQ(DryBulbBinLowerC(c.db), c.lower);
    }
}

TEST(Summarise, BinsHoldOnlyOccupiedRangesLowestFirstWithMonthsAndMeanWetBulb)
{
    const SummaryInput in = InputOf({
        Hour(1, -0.1, -1.0), Hour(2, -2.0, -3.0), Hour(1, 1.99, 1.0), Hour(3, 0.0, -0.5),
        Hour(1, -3.0, -4.0), Hour(7, 10.5, 8.0), Hour(7, 11.9, 9.0),
    });
    const ClimateSummary s = Summarise(in);
    struct Expected {
        int dbMin, hours;
        double mcwb;
        std::array<int, 12> months;
    };
    const Expected expected[] = {
        {-4, 1, -4.0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {-2, 2, -2.0, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // -0.1 and -2.0
        {0, 2, 0.25, {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // 1.99 and 0.0
        {10, 2, 8.5, {0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0}},
    };
    ASSERT_EQ(s.bins.size(), std::size(expected));
    for (std::size_t i = 0; i < s.bins.size(); ++i) {
        SCOPED_TRACE(expected[i].dbMin);
        EXPECT_EQ(s.bins[i].dbMinC, expected[i].dbMin);
        EXPECT_EQ(s.bins[i].dbMaxC, expected[i].dbMin + 2);
        EXPECT_EQ(s.bins[i].hours, expected[i].hours);
        EXPECT_NEAR(s.bins[i].mcwbC, expected[i].mcwb, 1e-12);
        EXPECT_EQ(s.bins[i].monthHours, expected[i].months);
    }
}

TEST(Summarise, DesignValuesOfTenthsOfADegree)
{
    // N = 101, h = 100 q. Cooling 0.4 %: h = 99.6, 9.9 + 0.6 * 0.1 = 9.96;
    // the window [9.46, 10.46] holds 9.5 .. 10.0 (wet bulbs 8.5 .. 9.0, mean
    // 8.75). 1 %: 9.9, window [9.4, 10.4] with 9.4 exactly at its end,
    // 9.4 .. 10.0, mean wet bulb 8.7. 2 %: 9.8, 9.3 .. 10.0, mean 8.65.
    // Heating 99.6 %: h = 0.4, 0.04; 99 %: h = 1, 0.1.
    const ClimateSummary s = Summarise(TenthsOfADegree());
    const DesignConditions& d = s.design;
    const double tol = 1e-9;
    ASSERT_TRUE(d.heatingDbC[0] && d.heatingDbC[1]);
    EXPECT_NEAR(*d.heatingDbC[0], 0.04, tol);
    EXPECT_NEAR(*d.heatingDbC[1], 0.1, tol);

    struct Case {
        const char* what;
        DesignValue got;
        double value, coincident;
    };
    const Case cases[] = {
        {"cooling 0.4", d.cooling[0], 9.96, 8.75},
        {"cooling 1", d.cooling[1], 9.9, 8.7},
        {"cooling 2", d.cooling[2], 9.8, 8.65},
        // Wet bulbs -1.0 .. 9.0: the same ranks 1 degC lower, windows alike,
        // so the mean coincident dry bulbs are the cooling ones' plus 1.
        {"evaporation 0.4", d.evaporation[0], 8.96, 9.75},
        {"evaporation 1", d.evaporation[1], 8.9, 9.7},
        {"evaporation 2", d.evaporation[2], 8.8, 9.65},
        // Enthalpy 0 .. 100 kJ/kg in steps of 1: 0.4 %: 99.6, window
        // [99.1, 100.1] holds 100 (dry bulb 10); 1 %: 99, 98.5 .. 99.5 holds
        // 99 (9.9); 2 %: 98, 97.5 .. 98.5 holds 98 (9.8).
        {"enthalpy 0.4", d.enthalpy[0], 99.6, 10.0},
        {"enthalpy 1", d.enthalpy[1], 99.0, 9.9},
        {"enthalpy 2", d.enthalpy[2], 98.0, 9.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.got.value && c.got.coincident);
        EXPECT_NEAR(*c.got.value, c.value, tol);
        EXPECT_NEAR(*c.got.coincident, c.coincident, tol);
    }
    // Dew points -3.0 .. 7.0: the cooling ranks 3 degC lower, the dry bulbs
    // of the window 3 above.
    const double dp[] = {6.96, 6.9, 6.8};
    const double mcdb[] = {9.75, 9.7, 9.65};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(d.dehumidification[i].dewPointC && d.dehumidification[i].mcdbC);
        EXPECT_NEAR(*d.dehumidification[i].dewPointC, dp[i], tol);
        EXPECT_NEAR(*d.dehumidification[i].mcdbC, mcdb[i], tol);
        // Hourly station pressure: no humidity ratio.
        EXPECT_FALSE(d.dehumidification[i].humidityRatioGPerKg);
    }
}

TEST(Summarise, CoolingCoincidentAbsentWhenTheWindowFallsInAGap)
{
    // 10, 20, 30, 40, 50: 2 % is 49.2, whose window [48.7, 49.7] holds no hour.
    std::vector<SummaryHour> hours;
    for (double db : {30.0, 10.0, 50.0, 20.0, 40.0})
        hours.push_back(Hour(5, db, db - 5));
    const ClimateSummary s = Summarise(InputOf(hours));
    ASSERT_TRUE(s.design.cooling[2].value);
    EXPECT_NEAR(*s.design.cooling[2].value, 49.2, 1e-9);
    EXPECT_FALSE(s.design.cooling[2].coincident);
    // 0.4 %: 49.84, window [49.34, 50.34] holds 50 (wet bulb 45).
    ASSERT_TRUE(s.design.cooling[0].coincident);
    EXPECT_NEAR(*s.design.cooling[0].coincident, 45.0, 1e-12);
}

TEST(Summarise, DehumidificationHumidityRatioAtTheGivenPressure)
{
    // The function sees the design dew point and the pressure given.
    auto fake = [](double dewPointC, double pressureKPa) { return dewPointC * 10 + pressureKPa / 1000; };
    SummaryInput in = TenthsOfADegree();
    in.pressureKPa = 83.5;
    const ClimateSummary s = Summarise(in, fake);
    const double expected[] = {69.6 + 0.0835, 69.0 + 0.0835, 68.0 + 0.0835};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(s.design.dehumidification[i].humidityRatioGPerKg);
        EXPECT_NEAR(*s.design.dehumidification[i].humidityRatioGPerKg, expected[i], 1e-9);
    }

    // Hourly station pressure, no function, a value that is not finite: absent.
    in.pressureKPa.reset();
    EXPECT_FALSE(Summarise(in, fake).design.dehumidification[0].humidityRatioGPerKg);
    in.pressureKPa = 83.5;
    EXPECT_FALSE(Summarise(in).design.dehumidification[0].humidityRatioGPerKg);
    auto nan = [](double, double) { return std::nan(""); };
    EXPECT_FALSE(Summarise(in, nan).design.dehumidification[0].humidityRatioGPerKg);
}

TEST(Summarise, OneMonthLeavesTheOthersEmpty)
{
    // March only: db 10, 20, 30; wb 8, 15, 20; dp 5, 10, 15; rh 50, 60, 70;
    // w 5, 7, 9.5; h 25, 45, 70.
    const SummaryInput in = InputOf({
        Hour(3, 20, 15, 10, 60, 7, 45),
        Hour(3, 10, 8, 5, 50, 5, 25),
        Hour(3, 30, 20, 15, 70, 9.5, 70),
    });
    const ClimateSummary s = Summarise(in);
    EXPECT_EQ(s.hours, 3);
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m + 1);
        const SummaryStats& st = s.months[m];
        if (m == 2) {
            EXPECT_EQ(st.hours, 3);
            continue;
        }
        EXPECT_EQ(st.hours, 0);
        EXPECT_FALSE(st.dbMean || st.dbMin || st.dbMax || st.wbMean || st.dpMean || st.rhMean ||
                     st.wMean || st.wMax || st.hMean || st.hMax);
    }
    for (const SummaryStats* st : {&s.months[2], &s.year}) {
        SCOPED_TRACE(st == &s.year ? "year" : "March");
        EXPECT_EQ(st->hours, 3);
        struct Case {
            const char* what;
            std::optional<double> got;
            double expected;
        };
        const Case cases[] = {
            {"db mean", st->dbMean, 20},      {"db min", st->dbMin, 10},
            {"db max", st->dbMax, 30},        {"wb mean", st->wbMean, 43.0 / 3},
            {"dp mean", st->dpMean, 10},      {"rh mean", st->rhMean, 60},
            {"w mean", st->wMean, 21.5 / 3},  {"w max", st->wMax, 9.5},
            {"h mean", st->hMean, 140.0 / 3}, {"h max", st->hMax, 70},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            ASSERT_TRUE(c.got);
            EXPECT_NEAR(*c.got, c.expected, 1e-12);
        }
    }
}

TEST(Summarise, NoHoursGiveNoValues)
{
    const ClimateSummary s = Summarise(InputOf({}));
    EXPECT_EQ(s.hours, 0);
    EXPECT_TRUE(s.bins.empty());
    EXPECT_FALSE(s.year.dbMean);
    EXPECT_FALSE(s.design.heatingDbC[0]);
    EXPECT_FALSE(s.design.cooling[0].value);
    EXPECT_FALSE(s.design.dehumidification[0].dewPointC);
}

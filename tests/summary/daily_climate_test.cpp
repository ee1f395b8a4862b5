#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "summary/daily_climate.h"

// The days of made-up hours whose sums were worked out by hand (in the
// comments beside them), not by the program's formulas.

namespace {

DayHour Hour(int month, int day, int hour, double dryBulbC, double w = 8.0, double rh = 50.0)
{
    DayHour h{};
    h.month = month;
    h.day = day;
    h.hour = hour;
    h.dryBulbC = dryBulbC;
    h.humidityRatioGPerKg = w;
    h.relativeHumidityPercent = rh;
    return h;
}

// A week from 29 January to 4 February, each day's 24 hours given by
// t(hour):
//   29/1  10 all day                       mean 10    max 10  min 10
//   30/1  14 for 0-11 h, 22 for 12-23 h    mean 18    max 22  min 14
//   31/1  25 all day                       mean 25    max 25  min 25
//    1/2  16 for 0-11 h, 26 for 12-23 h    mean 21    max 26  min 16
//    2/2  10 + hour (10 ... 33)            mean 21.5  max 33  min 10
//    3/2  20 all day                       mean 20    max 20  min 20
//    4/2  15 all day                       mean 15    max 15  min 15
std::vector<DayHour> MadeUpWeek()
{
    struct Day {
        int month, day;
        std::function<double(int)> t;
    };
    const Day days[] = {
        {1, 29, [](int) { return 10.0; }},
        {1, 30, [](int h) { return h < 12 ? 14.0 : 22.0; }},
        {1, 31, [](int) { return 25.0; }},
        {2, 1, [](int h) { return h < 12 ? 16.0 : 26.0; }},
        {2, 2, [](int h) { return 10.0 + h; }},
        {2, 3, [](int) { return 20.0; }},
        {2, 4, [](int) { return 15.0; }},
    };
    std::vector<DayHour> hours;
    for (const Day& d : days)
        for (int h = 0; h < 24; ++h)
            hours.push_back(Hour(d.month, d.day, h, d.t(h)));
    return hours;
}

const DegreeDayBases kBases{{18.0, 20.0}, {18.0, 26.0}};

}  // namespace

TEST(DegreeDays, MadeUpWeekAtTwoBasesEach)
{
    const DailyClimate c = SummariseDays(MadeUpWeek(), kBases, {});
    EXPECT_EQ(c.wholeDays, 7);
    EXPECT_EQ(c.daysLeftOut, 0);
    ASSERT_EQ(c.heatingDegreeDays.size(), 2u);
    ASSERT_EQ(c.coolingDegreeDays.size(), 2u);
    struct Case {
        const char* what;
        const DegreeSums& sums;
        double base, january, february;
    };
    // Degree-days from the daily means above:
    //   heating 18: 8 (29/1) + 3 (4/2); heating 20: 10 + 2 (Jan), 5 (Feb);
    //   cooling 18: 7 (31/1), 3 + 3.5 + 2 (Feb); cooling 26: none, no mean above 26.
    // Degree-hours from the hours themselves:
    //   heating 18: 24·8 + 12·4 (Jan); 12·2 + (8+7+...+1 = 36) + 24·3 (Feb)
    //   heating 20: 24·10 + 12·6 (Jan); 12·4 + (10+9+...+1 = 55) + 24·5 (Feb)
    //   cooling 18: 12·4 + 24·7 (Jan); 12·8 + (1+2+...+15 = 120) + 24·2 (Feb)
    //   cooling 26: none in January; 2/2 from 17 h: 1+2+...+7 = 28 (Feb)
    const Case cases[] = {
        {"HDD 18", c.heatingDegreeDays[0], 18, 8, 3},
        {"HDD 20", c.heatingDegreeDays[1], 20, 12, 5},
        {"CDD 18", c.coolingDegreeDays[0], 18, 7, 8.5},
        {"CDD 26", c.coolingDegreeDays[1], 26, 0, 0},
        {"HDH 18", c.heatingDegreeHours[0], 18, 240, 132},
        {"HDH 20", c.heatingDegreeHours[1], 20, 312, 223},
        {"CDH 18", c.coolingDegreeHours[0], 18, 216, 264},
        {"CDH 26", c.coolingDegreeHours[1], 26, 0, 28},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(k.sums.baseC, k.base);
        EXPECT_NEAR(k.sums.months[0], k.january, 1e-9);
        EXPECT_NEAR(k.sums.months[1], k.february, 1e-9);
        EXPECT_NEAR(k.sums.interval, k.january + k.february, 1e-9);
        for (int m = 2; m < 12; ++m)
            EXPECT_EQ(k.sums.months[m], 0.0);
    }
    // Degree-hours / 24 are not degree-days: 30/1's mean sits on the base
    // (no degree-day) while its hours lie 4 degrees either side of it.
    EXPECT_NE(c.coolingDegreeHours[0].interval / 24, c.coolingDegreeDays[0].interval);
}

TEST(DegreeDays, ADayWithAnHourMissingIsLeftOutOfTheDailyFiguresOnly)
{
    std::vector<DayHour> hours = MadeUpWeek();
    // 2/2 at 5 h (15 degC) is missing.
    hours.erase(hours.begin() + 4 * 24 + 5);
    const DailyClimate c = SummariseDays(hours, kBases, {});
    EXPECT_EQ(c.wholeDays, 6);
    EXPECT_EQ(c.daysLeftOut, 1);
    EXPECT_EQ(c.heatingDegreeDays[0].daysLeftOut, 1);
    // Without 2/2's mean of 21.5: cooling 18 in February 3 + 2.
    EXPECT_NEAR(c.coolingDegreeDays[0].months[1], 5.0, 1e-9);
    // Its other 23 hours still count: heating 18 loses only the 3 of 5 h.
    EXPECT_NEAR(c.heatingDegreeHours[0].months[1], 129.0, 1e-9);
    EXPECT_NEAR(c.coolingDegreeHours[0].months[1], 264.0, 1e-9);
    // February's daily ranges without 2/2: 10, 0 and 0.
    ASSERT_TRUE(c.dailyRange[1].rangeMeanC);
    EXPECT_EQ(c.dailyRange[1].days, 3);
    EXPECT_NEAR(*c.dailyRange[1].rangeMeanC, 10.0 / 3, 1e-9);

    // An hour given twice does not make a day whole.
    hours.push_back(hours[4 * 24 + 6]);
    EXPECT_EQ(SummariseDays(hours, kBases, {}).daysLeftOut, 1);
}

TEST(DegreeDays, TwentyNinthOfFebruaryIsADay)
{
    std::vector<DayHour> hours = MadeUpWeek();
    // 29/2 of a leap year at 8 degC all day: 10 heating degree-days at 18.
    for (int h = 0; h < 24; ++h)
        hours.push_back(Hour(2, 29, h, 8.0));
    const DailyClimate c = SummariseDays(hours, kBases, {});
    EXPECT_EQ(c.wholeDays, 8);
    EXPECT_EQ(c.dailyRange[1].days, 5);
    EXPECT_NEAR(c.heatingDegreeDays[0].months[1], 3.0 + 10.0, 1e-9);
}

TEST(DailyRange, MonthlyMeansOfTheMadeUpWeekAndTheHottestMonth)
{
    const DailyClimate c = SummariseDays(MadeUpWeek(), kBases, {});
    struct Case {
        int month;
        int days;
        double maxMean, minMean, rangeMean;
    };
    // January: max (10 + 22 + 25) / 3, min (10 + 14 + 25) / 3, range 8 / 3.
    // February: max (26 + 33 + 20 + 15) / 4, min (16 + 10 + 20 + 15) / 4, range (10 + 23) / 4.
    const Case cases[] = {{1, 3, 19.0, 49.0 / 3, 8.0 / 3}, {2, 4, 23.5, 15.25, 8.25}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.month);
        const DailyRangeMonth& r = c.dailyRange[k.month - 1];
        EXPECT_EQ(r.days, k.days);
        ASSERT_TRUE(r.maxMeanC && r.minMeanC && r.rangeMeanC);
        EXPECT_NEAR(*r.maxMeanC, k.maxMean, 1e-9);
        EXPECT_NEAR(*r.minMeanC, k.minMean, 1e-9);
        EXPECT_NEAR(*r.rangeMeanC, k.rangeMean, 1e-9);
    }
    EXPECT_FALSE(c.dailyRange[2].rangeMeanC);
    EXPECT_EQ(c.dailyRange[2].days, 0);
    // February's days average 19.375 degC against January's 17.67.
    EXPECT_EQ(c.designDay.hottestMonth, 2);
    ASSERT_TRUE(c.designDay.rangeC);
    EXPECT_NEAR(*c.designDay.rangeC, 8.25, 1e-9);
}

TEST(DesignDay, ProfileFollowsTheHandbookFractionsOfTheHottestMonthsRange)
{
    CoolingDesign design;
    design.dryBulbC = {35.0, 33.0, std::nullopt};
    design.mcwbC = {24.0, 23.5, std::nullopt};
    const DesignDayProfile p = SummariseDays(MadeUpWeek(), kBases, design).designDay;
    ASSERT_TRUE(p.dryBulbC[0] && p.dryBulbC[1]);
    EXPECT_FALSE(p.dryBulbC[2]);
    // Range 8.25 (February's). Hours 1 to 24, fractions from the ASHRAE
    // Handbook - Fundamentals (2017), chapter 14, table 6:
    // 1 h 0.88, 5 h 1.00, 14 h and 15 h 0.00, 16 h 0.06, 24 h 0.82.
    struct Case {
        int hour;
        double at04, at1;
    };
    const Case cases[] = {{1, 27.74, 25.74},  {5, 26.75, 24.75},   {14, 35.0, 33.0},
                          {15, 35.0, 33.0},   {16, 34.505, 32.505}, {24, 28.235, 26.235}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.hour);
        EXPECT_NEAR((*p.dryBulbC[0])[k.hour - 1], k.at04, 1e-9);
        EXPECT_NEAR((*p.dryBulbC[1])[k.hour - 1], k.at1, 1e-9);
    }
    // The wet bulb is held at the design's coincident value all day.
    EXPECT_EQ(p.mcwbC[0], 24.0);
    EXPECT_EQ(p.mcwbC[1], 23.5);
    EXPECT_FALSE(p.mcwbC[2]);

    // Without a whole day there is no range and no profile.
    std::vector<DayHour> partial = MadeUpWeek();
    partial.resize(23);
    const DesignDayProfile none = SummariseDays(partial, kBases, design).designDay;
    EXPECT_EQ(none.hottestMonth, 0);
    EXPECT_FALSE(none.rangeC);
    EXPECT_FALSE(none.dryBulbC[0]);
}

TEST(AverageDay, ConstantMonthAndHourlyPattern)
{
    std::vector<DayHour> hours;
    // March constant: 12 degC, 7 g/kg, 80 %. April: the dry bulb is the hour
    // of the day on odd days and 2 + the hour on even days.
    for (int d = 1; d <= 31; ++d)
        for (int h = 0; h < 24; ++h)
            hours.push_back(Hour(3, d, h, 12.0, 7.0, 80.0));
    for (int d = 1; d <= 30; ++d)
        for (int h = 0; h < 24; ++h)
            hours.push_back(Hour(4, d, h, h + (d % 2 == 0 ? 2.0 : 0.0)));
    const DailyClimate c = SummariseDays(hours, kBases, {});
    for (int h = 0; h < 24; ++h) {
        SCOPED_TRACE(h);
        const AverageDayMonth& march = c.averageDay[2];
        ASSERT_TRUE(march.dryBulbC[h] && march.humidityGPerKg[h] && march.relativeHumidityPercent[h]);
        EXPECT_NEAR(*march.dryBulbC[h], 12.0, 1e-12);
        EXPECT_NEAR(*march.humidityGPerKg[h], 7.0, 1e-12);
        EXPECT_NEAR(*march.relativeHumidityPercent[h], 80.0, 1e-12);
        ASSERT_TRUE(c.averageDay[3].dryBulbC[h]);
        EXPECT_NEAR(*c.averageDay[3].dryBulbC[h], h + 1.0, 1e-12);
        EXPECT_FALSE(c.averageDay[0].dryBulbC[h]);
    }
    // A constant month has no daily range and no degree-days at 12 degC...
    EXPECT_NEAR(*c.dailyRange[2].rangeMeanC, 0.0, 1e-12);
    // ...and 6 degC·day of heating at 18 for each of its 31 days.
    EXPECT_NEAR(c.heatingDegreeDays[0].months[2], 6.0 * 31, 1e-9);
}

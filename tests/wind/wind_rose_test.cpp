// The wind rose: every sector edge and speed edge counted by hand, the
// missing and out-of-range readings, 8 and 12 sectors, the months, and the
// refusals of the settings.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "wind/wind_rose.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(WindRose, EachDirectionFallsInTheSectorThatStartsAtItsEdge)
{
    // 16 sectors of 22.5 deg centred on N: N is [348.75, 11.25), NNE
    // [11.25, 33.75), ... (the edges worked out by hand).
    struct Case {
        double directionDeg;
        int sectors;
        const char* name;
    };
    const Case cases[] = {
        {0, 16, "N"},       {360, 16, "N"},     {348.75, 16, "N"},  {11.2499, 16, "N"}, {11.25, 16, "NNE"},
        {33.75, 16, "NE"},  {90, 16, "E"},      {168.75, 16, "S"},  {191.2, 16, "S"},   {191.25, 16, "SSW"},
        {270, 16, "W"},     {348.74, 16, "NNW"}, {326.25, 16, "NNW"},
        {0, 8, "N"},        {22.5, 8, "NE"},    {22.49, 8, "N"},    {337.5, 8, "N"},    {337.49, 8, "NW"},
        {180, 8, "S"},      {360, 8, "N"},
        {0, 12, "0°"},      {15, 12, "30°"},    {14.99, 12, "0°"},  {345, 12, "0°"},    {344.99, 12, "330°"},
        {195, 12, "210°"},  {360, 12, "0°"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.directionDeg) + " deg, " + std::to_string(c.sectors) + " sectors");
        EXPECT_EQ(WindSectorName(WindSectorOf(c.directionDeg, c.sectors), c.sectors), c.name);
    }
}

TEST(WindRose, SectorsAreNamedNorthFirstClockwise)
{
    const char* names16[] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                             "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    for (int s = 0; s < 16; ++s) {
        EXPECT_EQ(WindSectorName(s, 16), names16[s]);
        EXPECT_DOUBLE_EQ(WindSectorAzimuthDeg(s, 16), 22.5 * s);
    }
    const char* names8[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ(WindSectorName(s, 8), names8[s]);
    EXPECT_EQ(WindSectorName(11, 12), "330°");
}

TEST(WindRose, HandCountedHoursOnEveryEdge)
{
    // Default settings: 16 sectors, classes [0.5, 2), [2, 4), [4, 6), [6, 8),
    // [8, inf), calm below 0.5 m/s.
    const std::vector<WindHour> hours = {
        {1, 0, 0.5},       // N, first class (0.5 is in it)
        {1, 360, 2.0},     // N, second class
        {1, 348.75, 8.0},  // N, last class
        {1, 11.25, 1.0},   // NNE, first class
        {1, 11.25, 39.0},  // NNE, last class
        {2, 90, 5.0},      // E, third class
        {2, 90, 7.99},     // E, fourth class
        {2, 0, 0.49},      // calm (direction 0 as EPW gives calm)
        {2, 200, 0.0},     // calm
        {3, 999, 999},     // missing (EPW's missing values)
        {3, 90, 999},      // missing speed
        {3, 999, 3.0},     // missing direction
        {3, NaN, 3.0},     // missing direction
        {3, 90, NaN},      // missing speed
        {3, -1, 3.0},      // direction out of range
        {3, 360.5, 3.0},   // direction out of range
        {3, 90, -0.1},     // speed out of range
        {3, 90, 40.01},    // speed out of range
    };
    const WindRose rose = CountWindRose(hours, WindRoseSettings{});
    EXPECT_EQ(rose.hours, 9);
    EXPECT_EQ(rose.calm, 2);
    EXPECT_EQ(rose.missing, 9);
    ASSERT_EQ(rose.sectors.size(), 16u);
    EXPECT_EQ(rose.sectors[0].counts, (std::vector<int>{1, 1, 0, 0, 1}));  // N
    EXPECT_EQ(rose.sectors[1].counts, (std::vector<int>{1, 0, 0, 0, 1}));  // NNE
    EXPECT_EQ(rose.sectors[4].counts, (std::vector<int>{0, 0, 1, 1, 0}));  // E
    int others = 0;
    for (std::size_t s = 0; s < rose.sectors.size(); ++s)
        if (s != 0 && s != 1 && s != 4)
            others += rose.sectors[s].hours;
    EXPECT_EQ(others, 0);
    EXPECT_DOUBLE_EQ(rose.sectors[0].meanSpeedMS, (0.5 + 2.0 + 8.0) / 3);
    EXPECT_DOUBLE_EQ(rose.sectors[1].meanSpeedMS, (1.0 + 39.0) / 2);
    EXPECT_DOUBLE_EQ(rose.sectors[4].meanSpeedMS, (5.0 + 7.99) / 2);
    EXPECT_TRUE(std::isnan(rose.sectors[2].meanSpeedMS));

    // January: N 3 hours, NNE 2; February: E 2 and 2 calm; March: all missing.
    EXPECT_EQ(rose.months[0].hours, 5);
    EXPECT_EQ(rose.months[0].calm, 0);
    EXPECT_EQ(rose.months[0].prevailingSector, 0);
    EXPECT_DOUBLE_EQ(rose.months[0].meanSpeedMS, (0.5 + 2.0 + 8.0 + 1.0 + 39.0) / 5);
    EXPECT_EQ(rose.months[1].hours, 4);
    EXPECT_EQ(rose.months[1].calm, 2);
    EXPECT_EQ(rose.months[1].prevailingSector, 4);
    EXPECT_DOUBLE_EQ(rose.months[1].meanSpeedMS, (5.0 + 7.99 + 0.49 + 0.0) / 4);  // calm included
    EXPECT_EQ(rose.months[2].hours, 0);
    EXPECT_EQ(rose.months[2].prevailingSector, -1);
    EXPECT_TRUE(std::isnan(rose.months[2].meanSpeedMS));
}

TEST(WindRose, AMonthsTieGoesToTheFirstSectorAndCalmNeverPrevails)
{
    const std::vector<WindHour> hours = {
        {6, 270, 3}, {6, 90, 3}, {6, 0, 0.1}, {6, 0, 0.2}, {6, 0, 0.3},
    };
    const WindRose rose = CountWindRose(hours, WindRoseSettings{8, {0.5, 2, 4, 6, 8}});
    EXPECT_EQ(rose.months[5].prevailingSector, 2);  // E before W
    EXPECT_EQ(rose.months[5].calm, 3);
}

TEST(WindRose, OtherEdgesAndTwelveSectors)
{
    WindRoseSettings settings;
    settings.sectors = 12;
    settings.speedEdges = {1, 3};
    const std::vector<WindHour> hours = {
        {4, 14.9, 1}, {4, 15, 2.99}, {4, 15, 3}, {4, 345, 0.99}, {4, 345, 10},
    };
    const WindRose rose = CountWindRose(hours, settings);
    ASSERT_EQ(rose.sectors.size(), 12u);
    EXPECT_EQ(rose.calm, 1);
    EXPECT_EQ(rose.sectors[0].counts, (std::vector<int>{1, 1}));
    EXPECT_EQ(rose.sectors[1].counts, (std::vector<int>{1, 1}));
    EXPECT_DOUBLE_EQ(rose.sectors[1].azimuthDeg, 30);
}

TEST(WindRose, SettingsAreRefusedWithTheirReason)
{
    struct Case {
        WindRoseSettings settings;
        WindRoseProblem expected;
    };
    const Case cases[] = {
        {{16, {0.5, 2, 4, 6, 8}}, WindRoseProblem::None},
        {{8, {1}}, WindRoseProblem::None},
        {{12, {0.1, 40}}, WindRoseProblem::None},
        {{7, {0.5, 2}}, WindRoseProblem::BadSectors},
        {{32, {0.5, 2}}, WindRoseProblem::BadSectors},
        {{16, {}}, WindRoseProblem::NoEdges},
        {{16, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}, WindRoseProblem::TooManyEdges},
        {{16, {0, 2}}, WindRoseProblem::FirstEdgeNotAboveZero},
        {{16, {-1, 2}}, WindRoseProblem::FirstEdgeNotAboveZero},
        {{16, {2, 1}}, WindRoseProblem::EdgesNotIncreasing},
        {{16, {1, 2, 2}}, WindRoseProblem::EdgesNotIncreasing},
        {{16, {1, 41}}, WindRoseProblem::EdgeAboveLimit},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CheckWindRoseSettings(cases[i].settings), cases[i].expected);
    }
}

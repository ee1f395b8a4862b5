// The properties writer's own fixed notation against the C library's
// printf: the same text for every value of a year and for the cases where
// rounding is decided by a tie or a hair.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "convert/hour_readers.h"
#include "convert/number_format.h"

namespace {

std::string Ours(double value, int width, int precision)
{
    char text[512];
    return std::string(text, FormatFixed(text, value, width, precision));
}

std::string Printf(double value, int width, int precision)
{
    char text[512];
    std::snprintf(text, sizeof text, "%*.*f", width, precision, value);
    return text;
}

TEST(FormatFixed, HalfwayAndNearHalfwayCasesRoundAsPrintf)
{
    struct Case {
        double value;
        int precision;
        const char* expected;
    };
    // Exact binary ties go to even; decimal "ties" that are not exact in
    // binary go the way their binary value lies.
    const Case cases[] = {
        {0.125, 2, "0.12"},      {0.375, 2, "0.38"},      {-0.125, 2, "-0.12"},    {2.5, 0, "2"},
        {3.5, 0, "4"},           {1.005, 2, "1.00"},      {1.015, 2, "1.01"},      {2.675, 2, "2.67"},
        {0.0000005, 6, "0.000000"}, {0.0000015, 6, "0.000002"}, {1.0000005, 6, "1.000001"},
        {-0.0, 2, "-0.00"},      {-0.001, 2, "-0.00"},    {999.995, 2, "1000.00"},  {99.995, 2, "100.00"},
        {1e21, 2, "1000000000000000000000.00"},           {5e-324, 6, "0.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Ours(c.value, 0, c.precision), c.expected);
        EXPECT_EQ(Ours(c.value, 0, c.precision), Printf(c.value, 0, c.precision));
    }
    EXPECT_EQ(Ours(std::numeric_limits<double>::quiet_NaN(), 4, 2), " nan");
    EXPECT_EQ(Ours(-std::numeric_limits<double>::quiet_NaN(), 4, 2), " nan");  // never "-nan"
    EXPECT_EQ(Ours(-std::numeric_limits<double>::infinity(), 0, 6), "-inf");
    EXPECT_EQ(Ours(std::numeric_limits<double>::infinity(), 4, 2), " inf");
    EXPECT_EQ(Ours(5, 6, 2), "  5.00");
}

TEST(FormatFixed, RandomValuesGivePrintfsText)
{
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> magnitude(-8, 8);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        const double value = (random() & 1 ? -1 : 1) * std::pow(10.0, magnitude(random));
        const int precision = i % 2 ? 2 : 6;
        ASSERT_EQ(Ours(value, 4, precision), Printf(value, 4, precision)) << value;
        // Floats, as the properties are: every value of float precision.
        const double single = static_cast<float>(value);
        ASSERT_EQ(Ours(single, 0, precision), Printf(single, 0, precision)) << single;
        ++checked;
    }
    EXPECT_EQ(checked, 200000);
}

// Every precision from 0 to 12, for values of every size and for those whose
// scaled value lies a hair from a tie (k + 1/2 over 10^precision and its
// neighbours) or around 2^52, where the whole digits no longer have a
// fraction.
TEST(FormatFixed, EveryPrecisionGivesPrintfsText)
{
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> magnitude(-10, 17);
    for (int precision = 0; precision <= 12; ++precision) {
        SCOPED_TRACE(precision);
        const double scale = std::pow(10.0, precision);
        for (int i = 0; i < 20000; ++i) {
            const double value = (random() & 1 ? -1 : 1) * std::pow(10.0, magnitude(random));
            ASSERT_EQ(Ours(value, 0, precision), Printf(value, 0, precision)) << value;
            const double tie = (static_cast<double>(random() % 2000000) - 1000000 + 0.5) / scale;
            for (double v : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300), -std::nextafter(tie, -1e300)})
                ASSERT_EQ(Ours(v, 0, precision), Printf(v, 0, precision)) << v;
        }
        const double twoTo52 = 4503599627370496.0 / scale;
        for (double v : {twoTo52, std::nextafter(twoTo52, 0.0), std::nextafter(twoTo52, 1e300), twoTo52 * 2})
            ASSERT_EQ(Ours(v, 0, precision), Printf(v, 0, precision)) << v;
    }
}

// Every value that the properties of the shipped year print.
TEST(FormatFixed, EveryValueOfTheExamplesYear)
{
    std::FILE* in = std::fopen(HYGROVIA_EXAMPLES "/synthetic.TRY", "r");
    if (!in)
        GTEST_SKIP() << "examples/synthetic.TRY missing";
    TFuncoes job;
    job.SetPressureFromAltitude(0);
    NullProgress none;
    TryHours hours(job, in, none);
    HourProperties h;
    RunResult result;
    int n = 0;
    while (hours.Next(h, result)) {
        const MoistAirState& a = h.air;
        for (double v : {static_cast<double>(a.dryBulbC), static_cast<double>(h.wetBulbC),
                         static_cast<double>(a.relativeHumidity) * 100, static_cast<double>(a.dewPointC)})
            ASSERT_EQ(Ours(v, 4, 2), Printf(v, 4, 2)) << v;
        for (double v : {static_cast<double>(a.humidityRatio) * 1000, static_cast<double>(a.saturationKPa),
                         static_cast<double>(a.vapourKPa),
                         static_cast<double>(MoistAirEnthalpy(a.dryBulbC, a.humidityRatio)),
                         static_cast<double>(MoistAirSpecificVolume(a.dryBulbC, a.humidityRatio, h.pressureKPa))})
            ASSERT_EQ(Ours(v, 0, 6), Printf(v, 0, 6)) << v;
        ++n;
    }
    std::fclose(in);
    EXPECT_EQ(n, 8760);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "solar/solar_inputs.h"

TEST(SolarInputs, RangesAreInclusiveAndNamed)
{
    // The ranges of the sun's inputs: ends accepted, just outside refused
    // with the input and its range, not-a-number refused.
    struct Case {
        SolarInput input;
        double low, high;
    };
    const Case cases[] = {
        {SolarInput::Latitude, -90, 90},   {SolarInput::Longitude, -180, 180}, {SolarInput::TimeZone, -12, 14},
        {SolarInput::FacadeAzimuth, 0, 360}, {SolarInput::CutoffAngle, 0, 90}, {SolarInput::Tilt, 0, 90},
        {SolarInput::Albedo, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.input));
        EXPECT_TRUE(CheckSolarInput(c.input, c.low).ok);
        EXPECT_TRUE(CheckSolarInput(c.input, c.high).ok);
        for (double bad : {c.low - 0.001, c.high + 0.001, std::nan("")}) {
            const SolarInputCheck r = CheckSolarInput(c.input, bad);
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.input, c.input);
            EXPECT_EQ(r.range.low, c.low);
            EXPECT_EQ(r.range.high, c.high);
        }
    }
    EXPECT_FALSE(CheckLatitude(-90.5).ok);
    EXPECT_TRUE(CheckLongitude(-46.63).ok);
    EXPECT_FALSE(CheckTimeZone(-13).ok);
    EXPECT_TRUE(CheckTimeZone(-3).ok);
    EXPECT_FALSE(CheckFacadeAzimuth(361).ok);
    EXPECT_FALSE(CheckCutoffAngle(91).ok);
    EXPECT_FALSE(CheckAlbedo(1.2).ok);
    EXPECT_EQ(CheckTilt(95).input, SolarInput::Tilt);
}

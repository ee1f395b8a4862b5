#include <gtest/gtest.h>

#include <cmath>

#include "chart/moist_air.h"

// Expected values are those published with the chart's relations (the
// Hyland-Wexler ice line, IFC-67 over water, the ASHRAE humidity ratio and
// wet-bulb relation); each tolerance is half a unit of the last digit given.

TEST(MoistAir, SaturationPressureOverIceBelowZeroAndOverWaterAbove)
{
    struct Case {
        float t;
        double pa, tol;
    };
    const Case cases[] = {
        {-20, 103.26, 0.005},  {-10, 259.90, 0.005}, {20, 2336.56, 0.005},
        {50, 12335.3, 0.05},   {0, 610.80, 0.005},
        {std::nextafter(0.0f, -1.0f), 611.15, 0.005},  // the ice branch just below 0 degC
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(static_cast<double>(MoistAir::SatPressurePa(c.t)), c.pa, c.tol);
    }
}

TEST(MoistAir, HumidityRatios)
{
    EXPECT_NEAR(static_cast<double>(MoistAir::SatHumidityRatio(30, 101125)), 0.027230, 5e-7);
    EXPECT_NEAR(static_cast<double>(MoistAir::HumidityRatioAtRh(20, 50, 101125)), 0.0072696, 5e-8);
    EXPECT_NEAR(static_cast<double>(MoistAir::HumidityRatioAtWetBulb(25, 18, 101125)), 0.0100495, 5e-8);
    // Vapour pressure scales the saturation pressure by the relative humidity.
    EXPECT_NEAR(static_cast<double>(MoistAir::VapourPressurePa(20, 50)), 2336.56 / 2, 0.005);
    // At a wet bulb equal to the dry bulb the air is saturated.
    EXPECT_NEAR(static_cast<double>(MoistAir::HumidityRatioAtWetBulb(15, 15, 101125)),
                static_cast<double>(MoistAir::SatHumidityRatio(15, 101125)), 1e-15);
}

TEST(MoistAir, DewPointSearchStepsDownInTenthsOfThreeDegrees)
{
    // 10 g/kg from 23.5 degC: the answer lies on the 0.3 degC grid below the
    // start, within a step of the true dew point (13.9 degC).
    const double t = static_cast<double>(MoistAir::DewPointOfHumidityRatio(0.010f, 101125, 23.5f));
    EXPECT_NEAR(t, 13.9, 1e-4);
    const double steps = (23.5 - t) / 0.3;
    EXPECT_NEAR(steps, std::round(steps), 1e-4);
    // The temperature found is saturated at about the asked humidity ratio.
    EXPECT_NEAR(static_cast<double>(MoistAir::SatHumidityRatio(static_cast<float>(t), 101125)), 0.010, 2e-4);
}

TEST(MoistAir, DewPointSearchEndsWhenStartedBelowTheAnswer)
{
    // Misuse: the search only moves down, so from a start below the answer
    // the difference grows at the second step and the first step is kept.
    const double t = static_cast<double>(MoistAir::DewPointOfHumidityRatio(0.020f, 101125, 0.0f));
    EXPECT_NEAR(t, -0.3, 1e-6);
}

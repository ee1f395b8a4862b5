#include <gtest/gtest.h>

#include <cmath>

#include "engine/funcoes.h"
#include "engine/wet_bulb.h"

// Reference values are those published with the program's equations (IFC-67
// line, ASHRAE wet-bulb relation, the altitude fit); the tolerances are the
// last printed digit.

TEST(Properties, SaturationPressureFollowsIfc67)
{
    struct Case {
        float t;
        double kPa, tol;
    };
    const Case cases[] = {
        {0, 0.610801, 1e-6}, {20, 2.336562, 1e-6}, {25, 3.165990, 1e-6},
        {100, 101.3253, 1e-4}, {-10, 0.286406, 1e-6},  // over supercooled water
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(TFuncoes::SaturationPressure(c.t), c.kPa, c.tol);
    }
}

TEST(Properties, PressureFromAltitudeUsesTwoFitsThatDoNotMeet)
{
    struct Case {
        float z, kPa;
    };
    const Case cases[] = {{0, 101.86425f}, {1000, 89.97700f}, {1524, 84.31270f}, {1525, 84.37727f}, {2000, 79.50626f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        TFuncoes f;
        f.SetPressureFromAltitude(c.z);
        EXPECT_NEAR(f.Pressure, c.kPa, 5e-5);
    }
}

TEST(Properties, DewPointByNewton)
{
    struct Case {
        float t, pv;
        int maxIterations;
        double expected;
    };
    const Case cases[] = {
        {25, 1.582995f, 5000, 13.861794},
        {20, 1.0f, 5000, 6.982797},
        {25, 1.582995f, 2, 16.611426},  // a single step
        {25, 1.582995f, 1, 16.611426},  // at least one step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxIterations);
        EXPECT_NEAR(TFuncoes::DewPoint(c.t, c.pv, c.maxIterations, 1e-7f), c.expected, 1e-6);
    }
    const float p10 = static_cast<float>(TFuncoes::SaturationPressure(10));
    EXPECT_NEAR(p10, 1.2269869f, 1e-7);
    EXPECT_NEAR(TFuncoes::DewPoint(10, p10, 5000, 1e-7f), 10.0, 1e-6);
}

TEST(Properties, DewPointOfNoVapourIsNotANumber)
{
    for (float pv : {0.0f, -0.5f, NAN})
        EXPECT_TRUE(std::isnan(TFuncoes::DewPoint(20, pv, 5000, 1e-7f))) << pv;
}

TEST(Properties, WetBulbMarchesInSinglePrecision)
{
    struct Case {
        float p, tStart, t, w, expected;
        long steps;
    };
    const Case cases[] = {
        {101.325f, 13.861794f, 25, 0.00987138f, 17.876627f, 4015},
        {101.86425f, 12.005824f, 20, 0.00867964f, 15.144093f, 3137},
        {101.325f, 10, 10, 0.00762414f, 10.001f, 1},  // saturated air
        {101.325f, 20, 25, -0.5f, 20.001f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        long steps = 0;
        EXPECT_EQ(WetBulbMarch(c.p, c.tStart, c.t, c.w, &steps), c.expected);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(TFuncoes::WetBulb(c.p, c.tStart, c.t, c.w), c.expected);
    }
}

TEST(Properties, WetBulbGivesNotANumberWhenThereIsNone)
{
    EXPECT_TRUE(std::isnan(TFuncoes::WetBulb(101.325f, NAN, 25, 0.01f)));
    EXPECT_TRUE(std::isnan(TFuncoes::WetBulb(101.325f, 10, NAN, 0.01f)));
    EXPECT_TRUE(std::isnan(TFuncoes::WetBulb(101.325f, 10, 25, NAN)));
    // Far more water than saturated air can hold at any temperature reached.
    long steps = 0;
    EXPECT_TRUE(std::isnan(WetBulbMarch(101.325f, 10, 25, 1e30f, &steps)));
    EXPECT_EQ(steps, -1);
}

TEST(Properties, RelativeHumidityFromDryAndWetBulb)
{
    EXPECT_NEAR(TFuncoes::RelativeHumidity(25, 18, 101.325f), 0.507587f, 1e-6);
    EXPECT_NEAR(TFuncoes::RelativeHumidity(20, 15, 101.86425f), 0.589233f, 1e-6);
    EXPECT_NEAR(TFuncoes::RelativeHumidity(30, 30, 101.325f), 1.0f, 1e-6);
}

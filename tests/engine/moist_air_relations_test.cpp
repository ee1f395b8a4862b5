// The moist-air relations against published values. The conversions use the
// IFC-67 saturation line without the enhancement factor of real moist air
// and the older ASHRAE coefficients (2501, 1.805, 4.186, 2.381); the tables
// below include the enhancement factor (about 1.004 at 101.325 kPa), which
// bounds the tolerances: about 0.5 % on humidity ratios, 0.3 kJ/kg on
// enthalpies, 0.001 m3/kg on volumes.

#include <gtest/gtest.h>

#include "engine/funcoes.h"
#include "engine/moist_air_relations.h"

namespace {

// Saturated air at 101.325 kPa, ASHRAE Handbook - Fundamentals (SI),
// psychrometrics chapter, table of thermodynamic properties of moist air.
TEST(MoistAirRelations, SaturatedAirMatchesTheAshraeTable)
{
    struct Case {
        float tC;
        double ws;  // kg/kg
        double hs;  // kJ/kg
        double vs;  // m3/kg
    };
    const Case cases[] = {
        {0.0f, 0.003789, 9.475, 0.7781},
        {20.0f, 0.014758, 57.555, 0.8497},
        {30.0f, 0.027329, 100.006, 0.8962},
    };
    const float p = 101.325f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tC);
        const float ps = static_cast<float>(TFuncoes::SaturationPressure(c.tC));
        const float ws = HumidityRatioFromVapourPressure(ps, p);
        EXPECT_NEAR(ws, c.ws, 0.006 * c.ws);
        EXPECT_NEAR(MoistAirEnthalpy(c.tC, ws), c.hs, 0.006 * c.hs);
        EXPECT_NEAR(MoistAirSpecificVolume(c.tC, ws, p), c.vs, 0.001);
        // The two directions of the humidity-ratio relation agree.
        EXPECT_NEAR(VapourPressureFromHumidityRatio(ws, p), ps, 1e-6 * ps);
    }
}

// Dew points of the IAPWS saturation pressures (kPa) at whole degrees.
TEST(MoistAirRelations, DewPointOfPublishedSaturationPressures)
{
    struct Case {
        float pvKPa;
        double dewPointC;
    };
    const Case cases[] = {{0.61165f, 0.0}, {1.2282f, 10.0}, {2.3392f, 20.0}, {3.1699f, 25.0}, {7.3849f, 40.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pvKPa);
        // The IFC-67 line lies about 0.1 % below IAPWS-95 from 0 to 40 degC,
        // which puts its dew points up to 0.03 degC higher.
        EXPECT_NEAR(DewPointFromVapourPressure(30.0f, c.pvKPa), c.dewPointC + 0.015, 0.015);
    }
}

// ASHRAE Handbook - Fundamentals, the worked example of air at 40 degC dry
// bulb and 20 degC wet bulb at 101.325 kPa: W 0.00654, h 56.9 kJ/kg,
// relative humidity 14 %. The
// handbook's newer coefficients (2.326, 1.86, 1.006) give a humidity ratio
// about 1.5 % higher than the program's older ones.
TEST(MoistAirRelations, WetBulbExampleOfTheHandbook)
{
    const MoistAirState air = StateFromWetBulb(40.0f, 20.0f, 101.325f);
    EXPECT_NEAR(air.humidityRatio, 0.00654, 0.00012);
    EXPECT_NEAR(MoistAirEnthalpy(40.0f, air.humidityRatio), 56.9, 0.4);
    EXPECT_NEAR(air.relativeHumidity, 0.14, 0.005);
}

// Each way into the state gives the same air.
TEST(MoistAirRelations, StatesFromEachQuantityAgree)
{
    const float p = 95.0f;
    const MoistAirState fromRh = StateFromRelativeHumidity(25.0f, 0.5f, p);
    const MoistAirState fromPv = StateFromVapourPressure(25.0f, fromRh.vapourKPa, p);
    EXPECT_EQ(fromPv.humidityRatio, fromRh.humidityRatio);
    EXPECT_EQ(fromPv.dewPointC, fromRh.dewPointC);
    EXPECT_NEAR(fromPv.relativeHumidity, 0.5f, 1e-6);
    // Saturated air: the wet bulb equals the dry bulb.
    const MoistAirState saturated = StateFromWetBulb(20.0f, 20.0f, p);
    EXPECT_NEAR(saturated.relativeHumidity, 1.0f, 1e-5);
    EXPECT_NEAR(saturated.dewPointC, 20.0f, 1e-3);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "solar/sky_irradiance.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
double CosDeg(double deg) { return std::cos(deg * Pi / 180); }
double SinDeg(double deg) { return std::sin(deg * Pi / 180); }

}  // namespace

TEST(SkyIrradiance, IncidenceOfTheSpaReportsExample)
{
    // Reda & Andreas (NREL/TP-560-34302, 2008), appendix A5: a surface of
    // slope 30 deg, azimuth rotation -10 deg (10 deg east of south, 170 deg
    // from north), sun at zenith 50.11162 deg, azimuth 194.34024 deg: angle
    // of incidence 25.18700 deg. Tolerance 1e-4 deg, the inputs' last digit.
    const double c = CosIncidence(50.11162, 194.34024, {30, 170});
    EXPECT_NEAR(std::acos(c) * 180 / Pi, 25.18700, 1e-4);
}

TEST(SkyIrradiance, BeamAtEquinoxNoon)
{
    // At noon on an equinox the sun stands in the meridian at zenith equal
    // to the latitude, towards the equator: a horizontal surface gets
    // DNI cos(latitude), a vertical one facing the equator DNI sin(latitude)
    // (the altitude is 90 - latitude), one facing the pole or east or west
    // none. Southern sites face north (azimuth 0), northern ones south.
    struct Case {
        double latitude;
        SurfaceOrientation surface;
        double beamShare;  // of DNI
    };
    const double dni = 800;
    const Case cases[] = {
        {-23.5, {0, 0}, CosDeg(23.5)},  {-23.5, {90, 0}, SinDeg(23.5)}, {-23.5, {90, 180}, 0},
        {-23.5, {90, 90}, 0},           {-8.0, {90, 0}, SinDeg(8.0)},   {40.0, {90, 180}, SinDeg(40.0)},
        {40.0, {0, 180}, CosDeg(40.0)}, {40.0, {90, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.latitude << " tilt " << c.surface.tiltDeg << " az "
                                        << c.surface.azimuthDeg);
        const double sunAzimuth = c.latitude < 0 ? 0 : 180;
        const TiltedIrradiance r =
            IrradianceOnSurface({dni, 0, 0}, std::fabs(c.latitude), sunAzimuth, 80, c.surface, SkyModel::Isotropic);
        EXPECT_NEAR(r.beamWm2, dni * c.beamShare, 1e-9);
    }
}

TEST(SkyIrradiance, IsotropicSkyAndGroundFollowTheirClosedForms)
{
    // Liu & Jordan: a surface of tilt beta sees (1 + cos beta)/2 of the sky
    // and (1 - cos beta)/2 of the ground: all the sky and no ground when
    // horizontal, half and half when vertical, 3/4 and 1/4 at 60 deg.
    struct Case {
        double tilt, skyShare, groundShare;
    };
    const Case cases[] = {{0, 1, 0}, {60, 0.75, 0.25}, {90, 0.5, 0.5}, {120, 0.25, 0.75}, {180, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tilt);
        EXPECT_NEAR(IsotropicDiffuseWm2(200, c.tilt), 200 * c.skyShare, 1e-9);
        EXPECT_NEAR(GroundReflectedWm2(900, 0.2, c.tilt), 900 * 0.2 * c.groundShare, 1e-9);
    }
}

TEST(SkyIrradiance, PerezCoefficientsAreThoseOfThePublishedTable)
{
    // Perez et al. (1990), Solar Energy 44, table 6 (also Duffie & Beckman,
    // Solar Engineering of Thermal Processes, table 2.16.1), printed to 3
    // decimals. The 7-digit values R. Perez supplied later lie within 0.001
    // of them (the farthest: F11 of bin 6, 1.1326077 against 1.132 printed).
    const double table6[8][6] = {
        {-0.008, 0.588, -0.062, -0.060, 0.072, -0.022}, {0.130, 0.683, -0.151, -0.019, 0.066, -0.029},
        {0.330, 0.487, -0.221, 0.055, -0.064, -0.026},  {0.568, 0.187, -0.295, 0.109, -0.152, -0.014},
        {0.873, -0.392, -0.362, 0.226, -0.462, 0.001},  {1.132, -1.237, -0.412, 0.288, -0.823, 0.056},
        {1.060, -1.600, -0.359, 0.264, -1.127, 0.131},  {0.678, -0.327, -0.250, 0.156, -1.377, 0.251},
    };
    const auto& t = PerezAllSitesComposite1990();
    for (int bin = 0; bin < 8; ++bin) {
        SCOPED_TRACE(bin + 1);
        const double got[6] = {t[bin].f11, t[bin].f12, t[bin].f13, t[bin].f21, t[bin].f22, t[bin].f23};
        for (int k = 0; k < 6; ++k) {
            EXPECT_NEAR(got[k], table6[bin][k], 0.001) << "coefficient " << k;
        }
    }
    // Two entries of the EnergyPlus Engineering Reference's 7-digit table
    // (F_ij factors by sky clearness) in full, one from each end.
    EXPECT_EQ(t[0].f12, 0.5877285);
    EXPECT_EQ(t[7].f22, -1.3765031);
}

TEST(SkyIrradiance, PerezClearnessBinsTakeTheirLowerBound)
{
    // Perez et al. (1990), table 1: the bins start at 1, 1.065, 1.23, 1.5,
    // 1.95, 2.8, 4.5 and 6.2; each bound belongs to the bin above it.
    struct Case {
        double epsilon;
        int bin;
    };
    const Case cases[] = {{0.99, 0}, {1.0, 0},   {1.0649, 0}, {1.065, 1}, {1.23, 2}, {1.4999, 2},
                          {1.5, 3},  {1.95, 4},  {2.8, 5},    {4.5, 6},   {6.1999, 6}, {6.2, 7}, {40, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(PerezClearnessBin(c.epsilon), c.bin) << c.epsilon;
    }
}

TEST(SkyIrradiance, KastenYoungAirMass)
{
    // Kasten & Young (1989): 37.92 at the horizon (their table); near the
    // zenith the formula is the secant to within 0.1 %.
    EXPECT_NEAR(KastenYoungAirMass(90), 37.92, 0.005);
    EXPECT_NEAR(KastenYoungAirMass(0), 1.0, 0.001);
    EXPECT_NEAR(KastenYoungAirMass(60), 2.0, 0.01);
}

TEST(SkyIrradiance, ExtraterrestrialIrradiance)
{
    // Duffie & Beckman, equation 1.4.1a: 1367 (1 + 0.033 cos(360 n / 365)):
    // 1412.1 W/m2 on 1 January (n = 1, near perihelion), about 1322 in early July.
    EXPECT_NEAR(ExtraterrestrialNormalWm2(1), 1367 * (1 + 0.033 * CosDeg(360.0 / 365)), 1e-9);
    EXPECT_NEAR(ExtraterrestrialNormalWm2(1), 1412.1, 0.05);
    EXPECT_NEAR(ExtraterrestrialNormalWm2(183), 1321.9, 0.1);
    EXPECT_EQ(DayOfYear(2023, 3, 1), 60);
    EXPECT_EQ(DayOfYear(2024, 3, 1), 61);
    EXPECT_EQ(DayOfYear(2024, 12, 31), 366);
}

TEST(SkyIrradiance, PerezOnTheHorizontalGivesBackTheDiffuse)
{
    // Perez 1990: on a horizontal surface with the sun above 5 deg, a = b =
    // cos Z and sin(beta) = 0, so the model returns DHI whatever the sky.
    struct Case {
        double dhi, dni, zenith;
    };
    const Case cases[] = {{100, 0, 60}, {120, 500, 30}, {80, 850, 25}, {300, 50, 84}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zenith);
        EXPECT_NEAR(PerezDiffuseWm2(c.dhi, c.dni, c.zenith, 150, 1367, {0, 180}), c.dhi, 1e-9);
    }
}

TEST(SkyIrradiance, PerezMatchesCasesComputedByHand)
{
    // Perez et al. (1990) equation 9 with the table above, Kasten-Young air
    // mass and I0 = 1367 (1 + 0.033 cos(2 pi doy / 365)), evaluated step by
    // step apart from this code (intermediate values in the comments).
    // Tolerance 1e-6 W/m2: the hand evaluation in double precision.
    struct Case {
        double dhi, dni, zenith, sunAzimuth;
        int doy;
        SurfaceOrientation surface;
        double diffuse;
    };
    const Case cases[] = {
        // eps 4.446 (bin 6), Delta 0.1438, F1 0.66721, F2 0.20841, cos(theta) 0.60402
        {150, 700, 40, 200, 100, {90, 180}, 135.134716129751},
        // overcast: eps 1 (bin 1), Delta 0.1506, F1 0.01523, F2 -0.07180
        {100, 0, 60, 90, 200, {90, 90}, 44.696426910873},
        // very clear: eps 10.78 (bin 8), Delta 0.0625, F1 0.54802, F2 0.17945
        {80, 850, 25, 160, 355, {90, 180}, 51.645576877896},
        // 45 deg tilt: eps 1.5175 (bin 4), Delta 0.4392, F1 0.28997, F2 0.02506
        {200, 300, 70, 250, 180, {45, 270}, 271.635918430051},
        // sun 86 deg from the zenith: b = cos 85 deg, F1 clipped to 0, F2 -0.05903
        {60, 900, 86, 100, 15, {90, 90}, 26.458110761000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dhi << " " << c.dni << " Z " << c.zenith);
        EXPECT_NEAR(PerezDiffuseWm2(c.dhi, c.dni, c.zenith, c.sunAzimuth, ExtraterrestrialNormalWm2(c.doy), c.surface),
                    c.diffuse, 1e-6);
    }
    // The sky state of the first case.
    const PerezSky s = PerezSkyState(150, 700, 40, ExtraterrestrialNormalWm2(100), KastenYoungAirMass(40));
    EXPECT_NEAR(s.epsilon, 4.446039446, 1e-8);
    EXPECT_NEAR(s.delta, 0.143823772, 1e-8);
    EXPECT_EQ(s.bin, 5);
    EXPECT_NEAR(s.f1, 0.667211635, 1e-8);
    EXPECT_NEAR(s.f2, 0.208410399, 1e-8);
}

TEST(SkyIrradiance, HourWithTheSunDownHasNoBeamAndAnIsotropicSky)
{
    // Whatever the file says, with the sun below the horizon at the hour's
    // middle no beam reaches the surface and the diffuse is taken isotropic.
    const TiltedIrradiance r = IrradianceOnSurface({300, 40, 50}, 91, 250, 100, {90, 270}, SkyModel::Perez1990, 0.2);
    EXPECT_EQ(r.beamWm2, 0);
    EXPECT_NEAR(r.skyDiffuseWm2, 20, 1e-9);
    EXPECT_NEAR(r.groundReflectedWm2, 5, 1e-9);
    EXPECT_NEAR(r.TotalWm2(), 25, 1e-9);
}

TEST(SkyIrradiance, SurfaceFacingAwayGetsNoBeam)
{
    // Sun in the north-east at 30 deg altitude: a west façade (HSA 225 deg)
    // gets no beam, only diffuse and ground.
    const TiltedIrradiance r = IrradianceOnSurface({700, 100, 450}, 60, 45, 100, {90, 270}, SkyModel::Isotropic, 0.2);
    EXPECT_EQ(r.beamWm2, 0);
    EXPECT_NEAR(r.skyDiffuseWm2, 50, 1e-9);
    EXPECT_NEAR(r.groundReflectedWm2, 45, 1e-9);
}

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "solar/facade_radiation.h"

namespace {

const SiteLocation Brasilia{-15.79, -47.93, -3, 1160};

// Every hour of a year (2023) with the given radiation.
std::vector<RadiationHour> YearOf(double dni, double dhi, double ghi)
{
    const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::vector<RadiationHour> hours;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= days[month - 1]; ++day) {
            for (int hour = 1; hour <= 24; ++hour) {
                hours.push_back({2023, month, day, hour, dni, dhi, ghi});
            }
        }
    }
    return hours;
}

}  // namespace

TEST(FacadeRadiation, StandardFacadesAreTheHorizontalAndEightDirections)
{
    const std::vector<NamedSurface> s = StandardFacades();
    ASSERT_EQ(s.size(), 9u);
    const char* names[] = {"H", "N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    EXPECT_EQ(s[0].orientation.tiltDeg, 0);
    for (int i = 1; i < 9; ++i) {
        EXPECT_EQ(std::string(s[i].name), names[i]);
        EXPECT_EQ(s[i].orientation.tiltDeg, 90);
        EXPECT_EQ(s[i].orientation.azimuthDeg, 45.0 * (i - 1));
    }
}

TEST(FacadeRadiation, OvercastYearFollowsTheIsotropicClosedForm)
{
    // With no beam, an isotropic sky gives every vertical surface DHI/2 and
    // the ground GHI rho/2, the horizontal DHI, whatever the sun: a year of
    // 8760 hours at DHI = GHI = 100 W/m2 and rho 0.2 is 876 kWh/m2 on the
    // horizontal and 8760 (50 + 10) / 1000 = 525.6 kWh/m2 on each façade;
    // January (744 h) 74.4 and 44.64.
    FacadeRadiationOptions options;
    options.sky = SkyModel::Isotropic;
    const FacadeRadiation r = ComputeFacadeRadiation(Brasilia, YearOf(0, 100, 100), options);
    EXPECT_EQ(r.TotalHoursUsed(), 8760u);
    EXPECT_EQ(r.TotalHoursMissing(), 0u);
    ASSERT_EQ(r.surfaces.size(), 9u);
    EXPECT_NEAR(r.surfaces[0].yearlyKWhM2, 876, 1e-9);
    EXPECT_NEAR(r.surfaces[0].monthlyKWhM2[0], 74.4, 1e-9);
    for (std::size_t i = 1; i < 9; ++i) {
        SCOPED_TRACE(r.surfaces[i].surface.name);
        EXPECT_NEAR(r.surfaces[i].yearlyKWhM2, 525.6, 1e-9);
        EXPECT_NEAR(r.surfaces[i].yearlyGroundKWhM2, 87.6, 1e-9);
        EXPECT_NEAR(r.surfaces[i].monthlyKWhM2[0], 44.64, 1e-9);
        EXPECT_EQ(r.surfaces[i].yearlyBeamKWhM2, 0);
    }
}

TEST(FacadeRadiation, MissingHoursAreLeftOutAndCounted)
{
    // NaN, 9999 (the EPW mark) and negative values make an hour missing.
    std::vector<RadiationHour> hours = YearOf(0, 100, 100);
    hours[0].dniWm2 = std::nan("");       // January
    hours[1].dhiWm2 = 9999;               // January
    hours[744].ghiWm2 = -1;               // 1 February, hour 1
    hours.push_back({2023, 0, 1, 1, 0, 100, 100});  // no month 0
    hours.push_back({2023, 1, 1, 25, 0, 100, 100}); // no hour 25
    FacadeRadiationOptions options;
    options.sky = SkyModel::Isotropic;
    const FacadeRadiation r = ComputeFacadeRadiation(Brasilia, hours, options);
    EXPECT_EQ(r.hoursMissing[0], 2u);
    EXPECT_EQ(r.hoursMissing[1], 1u);
    EXPECT_EQ(r.TotalHoursMissing(), 3u);
    EXPECT_EQ(r.hoursUsed[0], 742u);
    EXPECT_EQ(r.TotalHoursUsed(), 8757u);
    EXPECT_EQ(r.hoursOutOfRange, 2u);
    EXPECT_NEAR(r.surfaces[0].yearlyKWhM2, 875.7, 1e-9);
}

TEST(FacadeRadiation, EachHourAgreesWithTheOneHourFunctions)
{
    // The sums compute each hour's sun once and the sky state once for all
    // surfaces; each hour must give what the one-hour functions, tested
    // against published values, give with that hour's sun. Tolerance 1e-6
    // kWh/m2 (the calculator's interpolated sun, within 2e-5 deg).
    const RadiationHour samples[] = {
        {2023, 1, 15, 10, 650, 180, 700}, {2023, 6, 21, 12, 800, 90, 620}, {2023, 9, 22, 17, 300, 120, 210},
        {2023, 12, 2, 7, 120, 60, 90},    {2023, 3, 5, 3, 0, 0, 0},
    };
    for (SkyModel sky : {SkyModel::Perez1990, SkyModel::Isotropic}) {
        for (const RadiationHour& h : samples) {
            SCOPED_TRACE(testing::Message() << h.month << "/" << h.day << " hour " << h.hour);
            FacadeRadiationOptions options;
            options.sky = sky;
            options.albedo = 0.3;
            options.surfaces.push_back({"tilted", {25, 20}});
            const FacadeRadiation r = ComputeFacadeRadiation(Brasilia, {h}, options);
            const SunPosition sun = SunPositionOfEpwHour(Brasilia, h.year, h.month, h.day, h.hour);
            for (const SurfaceRadiation& s : r.surfaces) {
                SCOPED_TRACE(s.surface.name);
                const TiltedIrradiance one =
                    IrradianceOnSurface({h.dniWm2, h.dhiWm2, h.ghiWm2}, sun.zenithDeg, sun.azimuthDeg,
                                        DayOfYear(h.year, h.month, h.day), s.surface.orientation, sky, 0.3);
                EXPECT_NEAR(s.monthlyBeamKWhM2[h.month - 1], one.beamWm2 / 1000, 1e-6);
                EXPECT_NEAR(s.monthlyDiffuseKWhM2[h.month - 1], one.skyDiffuseWm2 / 1000, 1e-6);
                EXPECT_NEAR(s.monthlyGroundKWhM2[h.month - 1], one.groundReflectedWm2 / 1000, 1e-6);
                EXPECT_NEAR(s.yearlyKWhM2, one.TotalWm2() / 1000, 1e-6);
            }
        }
    }
}

TEST(FacadeRadiation, ClearYearInBrasiliaFavoursTheNorthFacade)
{
    // Brasília (15.8 S) sees the sun
    // in the north most of the year: under a constant clear sky the north
    // façade gets more beam than the south one, east and west about the
    // same (the sun's path is symmetric about noon; the hour's middle and
    // the equation of time break the symmetry by a few per cent).
    const FacadeRadiation r = ComputeFacadeRadiation(Brasilia, YearOf(700, 100, 600));
    const auto beam = [&r](const char* name) {
        for (const SurfaceRadiation& s : r.surfaces) {
            if (std::string(s.surface.name) == name) {
                return s.yearlyBeamKWhM2;
            }
        }
        return -1.0;
    };
    EXPECT_GT(beam("N"), 1.5 * beam("S"));
    EXPECT_NEAR(beam("E") / beam("W"), 1.0, 0.05);
    EXPECT_NEAR(beam("NE") / beam("NW"), 1.0, 0.05);
}

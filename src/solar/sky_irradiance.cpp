#include "sky_irradiance.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DegToRad = Pi / 180.0;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

double CosIncidence(double sunZenithDeg, double sunAzimuthDeg, const SurfaceOrientation& surface)
{
    const double z = sunZenithDeg * DegToRad;
    const double beta = surface.tiltDeg * DegToRad;
    return std::cos(z) * std::cos(beta) +
           std::sin(z) * std::sin(beta) * std::cos((sunAzimuthDeg - surface.azimuthDeg) * DegToRad);
}

int DayOfYear(int year, int month, int day)
{
    static constexpr int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int m = std::clamp(month, 1, 12);
    return before[m - 1] + day + (m > 2 && IsLeapYear(year) ? 1 : 0);
}

double ExtraterrestrialNormalWm2(int dayOfYear)
{
    return 1367.0 * (1.0 + 0.033 * std::cos(2.0 * Pi * dayOfYear / 365.0));
}

double KastenYoungAirMass(double zenithDeg)
{
    const double z = std::min(zenithDeg, 90.0);
    return 1.0 / (std::cos(z * DegToRad) + 0.50572 * std::pow(96.07995 - z, -1.6364));
}

const std::array<PerezCoefficients, 8>& PerezAllSitesComposite1990()
{
    static const std::array<PerezCoefficients, 8> table{{
        {-0.0083117, 0.5877285, -0.0620636, -0.0596012, 0.0721249, -0.0220216},
        {0.1299457, 0.6825954, -0.1513752, -0.0189325, 0.0659650, -0.0288748},
        {0.3296958, 0.4868735, -0.2210958, 0.0554140, -0.0639588, -0.0260542},
        {0.5682053, 0.1874525, -0.2951290, 0.1088631, -0.1519229, -0.0139754},
        {0.8730280, -0.3920403, -0.3616149, 0.2255647, -0.4620442, 0.0012448},
        {1.1326077, -1.2367284, -0.4118494, 0.2877813, -0.8230357, 0.0558651},
        {1.0601591, -1.5999137, -0.3589221, 0.2642124, -1.1272340, 0.1310694},
        {0.6777470, -0.3272588, -0.2504286, 0.1561313, -1.3765031, 0.2506212},
    }};
    return table;
}

int PerezClearnessBin(double epsilon)
{
    int bin = 0;
    for (int i = 1; i < static_cast<int>(PerezBinLowerBounds.size()); ++i) {
        if (epsilon >= PerezBinLowerBounds[i]) {
            bin = i;
        }
    }
    return bin;
}

PerezSky PerezSkyState(double dhiWm2, double dniWm2, double sunZenithDeg, double extraterrestrialWm2,
                       double airMass)
{
    constexpr double kappa = 1.041;  // for the zenith in radians
    const double z = sunZenithDeg * DegToRad;
    const double kz3 = kappa * z * z * z;
    PerezSky s;
    s.epsilon = ((dhiWm2 + dniWm2) / dhiWm2 + kz3) / (1.0 + kz3);
    s.delta = dhiWm2 * airMass / extraterrestrialWm2;
    s.bin = PerezClearnessBin(s.epsilon);
    const PerezCoefficients& c = PerezAllSitesComposite1990()[s.bin];
    s.f1 = std::max(0.0, c.f11 + c.f12 * s.delta + c.f13 * z);
    s.f2 = c.f21 + c.f22 * s.delta + c.f23 * z;
    return s;
}

double PerezDiffuseWm2(double dhiWm2, double dniWm2, double sunZenithDeg, double sunAzimuthDeg,
                       double extraterrestrialWm2, const SurfaceOrientation& surface)
{
    if (!(dhiWm2 > 0)) {
        return 0.0;
    }
    const PerezSky sky =
        PerezSkyState(dhiWm2, dniWm2, sunZenithDeg, extraterrestrialWm2, KastenYoungAirMass(sunZenithDeg));
    return PerezDiffuseFromSkyWm2(dhiWm2, sky, sunZenithDeg, CosIncidence(sunZenithDeg, sunAzimuthDeg, surface),
                                  surface.tiltDeg);
}

double PerezDiffuseFromSkyWm2(double dhiWm2, const PerezSky& sky, double sunZenithDeg, double cosIncidence,
                              double tiltDeg)
{
    if (!(dhiWm2 > 0)) {
        return 0.0;
    }
    const double beta = tiltDeg * DegToRad;
    const double a = std::max(0.0, cosIncidence);
    const double b = std::max(std::cos(85.0 * DegToRad), std::cos(sunZenithDeg * DegToRad));
    const double diffuse =
        dhiWm2 * ((1.0 - sky.f1) * (1.0 + std::cos(beta)) / 2.0 + sky.f1 * a / b + sky.f2 * std::sin(beta));
    return std::max(0.0, diffuse);
}

double IsotropicDiffuseWm2(double dhiWm2, double tiltDeg)
{
    return dhiWm2 * (1.0 + std::cos(tiltDeg * DegToRad)) / 2.0;
}

double GroundReflectedWm2(double ghiWm2, double albedo, double tiltDeg)
{
    return ghiWm2 * albedo * (1.0 - std::cos(tiltDeg * DegToRad)) / 2.0;
}

TiltedIrradiance IrradianceOnSurface(const HourIrradiance& hour, double sunZenithDeg, double sunAzimuthDeg,
                                     int dayOfYear, const SurfaceOrientation& surface, SkyModel sky,
                                     double albedo)
{
    TiltedIrradiance r;
    r.groundReflectedWm2 = GroundReflectedWm2(hour.ghiWm2, albedo, surface.tiltDeg);
    if (!(sunZenithDeg < 90.0)) {
        r.skyDiffuseWm2 = IsotropicDiffuseWm2(hour.dhiWm2, surface.tiltDeg);
        return r;
    }
    r.beamWm2 = hour.dniWm2 * std::max(0.0, CosIncidence(sunZenithDeg, sunAzimuthDeg, surface));
    if (sky == SkyModel::Perez1990) {
        r.skyDiffuseWm2 = PerezDiffuseWm2(hour.dhiWm2, hour.dniWm2, sunZenithDeg, sunAzimuthDeg,
                                          ExtraterrestrialNormalWm2(dayOfYear), surface);
    } else {
        r.skyDiffuseWm2 = IsotropicDiffuseWm2(hour.dhiWm2, surface.tiltDeg);
    }
    return r;
}

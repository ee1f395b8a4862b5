#pragma once

#include <array>

// Solar radiation on a tilted or vertical surface for one hour, from the
// direct normal (DNI), diffuse horizontal (DHI) and global horizontal (GHI)
// irradiance of a weather file. Irradiances in W/m2; the same functions serve
// for hourly sums in Wh/m2 (an hour's mean irradiance). Angles in degrees.

// A plane surface: tilt from the horizontal (0 facing up, 90 vertical) and
// the azimuth of the direction it faces, clockwise from north (south 180).
struct SurfaceOrientation {
    double tiltDeg = 90;
    double azimuthDeg = 180;
};

// Cosine of the angle of incidence of the beam on the surface (negative when
// the sun is behind it), from the sun's zenith and azimuth (from north):
// cos(theta) = cos Z cos(beta) + sin Z sin(beta) cos(sun azimuth - surface azimuth).
double CosIncidence(double sunZenithDeg, double sunAzimuthDeg, const SurfaceOrientation& surface);

// Day of the year, 1 January = 1 (leap years have 366).
int DayOfYear(int year, int month, int day);

// Extraterrestrial normal irradiance (W/m2) on the day of the year:
// 1367 (1 + 0.033 cos(2 pi doy / 365)) (Duffie & Beckman, equation 1.4.1a).
double ExtraterrestrialNormalWm2(int dayOfYear);

// Relative optical air mass by Kasten & Young (1989), Applied Optics 28,
// 4735: 1 / (cos Z + 0.50572 (96.07995 - Z)^-1.6364), Z in degrees; defined
// up to Z = 90 (37.9 at the horizon), the horizon's value beyond.
double KastenYoungAirMass(double zenithDeg);

enum class SkyModel {
    Perez1990,  // anisotropic: circumsolar disc, horizon band, isotropic rest
    Isotropic,  // Liu & Jordan: the sky's diffuse radiance even over the dome
};

// The brightness coefficients of one sky-clearness bin of the Perez model:
// F1 = F11 + F12 Delta + F13 Z, F2 = F21 + F22 Delta + F23 Z (Z in radians).
struct PerezCoefficients {
    double f11, f12, f13, f21, f22, f23;
};

// Lower bounds of the 8 sky-clearness bins (epsilon): 1, 1.065, 1.23, 1.5,
// 1.95, 2.8, 4.5, 6.2 (Perez et al. 1990, table 1); the last bin is open.
inline constexpr std::array<double, 8> PerezBinLowerBounds{1.0, 1.065, 1.23, 1.5, 1.95, 2.8, 4.5, 6.2};

// The "allsitescomposite1990" coefficients of Perez, Ineichen, Seals,
// Michalsky & Stewart (1990), "Modeling daylight availability and irradiance
// components from direct and global irradiance", Solar Energy 44, 271-289,
// table 6, in the 7-digit form R. Perez gave for the EnergyPlus Engineering
// Reference (its table of F_ij factors by sky-clearness range).
const std::array<PerezCoefficients, 8>& PerezAllSitesComposite1990();

// The bin (0-7) of a sky clearness; below 1 counts as the first.
int PerezClearnessBin(double epsilon);

// The state of the sky as the Perez model reads it.
struct PerezSky {
    double epsilon = 1;  // sky clearness
    double delta = 0;    // sky brightness, DHI AM / I0
    int bin = 0;         // 0-7
    double f1 = 0;       // circumsolar brightening, at least 0
    double f2 = 0;       // horizon brightening
};

// Sky clearness and brightness and the coefficients F1, F2 for the given
// diffuse and direct normal irradiance, sun zenith (deg), extraterrestrial
// normal irradiance and air mass: epsilon = ((DHI + DNI)/DHI + k Z^3) /
// (1 + k Z^3), k = 1.041 with Z in radians. Needs DHI > 0.
PerezSky PerezSkyState(double dhiWm2, double dniWm2, double sunZenithDeg, double extraterrestrialWm2,
                       double airMass);

// Sky diffuse on the surface by Perez 1990:
// DHI [(1 - F1)(1 + cos beta)/2 + F1 a/b + F2 sin beta],
// a = max(0, cos theta), b = max(cos 85 deg, cos Z); never below 0 (a
// negative horizon band on a steep surface in a dark sky is taken as none).
// 0 when DHI is 0 or less.
double PerezDiffuseWm2(double dhiWm2, double dniWm2, double sunZenithDeg, double sunAzimuthDeg,
                       double extraterrestrialWm2, const SurfaceOrientation& surface);

// The same from a sky state already read (PerezSkyState) and the cosine of
// incidence on the surface: the form for many surfaces under one sky.
double PerezDiffuseFromSkyWm2(double dhiWm2, const PerezSky& sky, double sunZenithDeg, double cosIncidence,
                              double tiltDeg);

// Sky diffuse on the surface for an isotropic sky: DHI (1 + cos beta) / 2.
double IsotropicDiffuseWm2(double dhiWm2, double tiltDeg);

// Radiation reflected by the ground, taken as isotropic: GHI rho (1 - cos beta) / 2.
double GroundReflectedWm2(double ghiWm2, double albedo, double tiltDeg);

// Ground albedo taken when none is given (grass, typical soil).
inline constexpr double DefaultAlbedo = 0.2;

struct HourIrradiance {
    double dniWm2 = 0;
    double dhiWm2 = 0;
    double ghiWm2 = 0;
};

// The three parts of the radiation on a surface in one hour.
struct TiltedIrradiance {
    double beamWm2 = 0;
    double skyDiffuseWm2 = 0;
    double groundReflectedWm2 = 0;

    double TotalWm2() const { return beamWm2 + skyDiffuseWm2 + groundReflectedWm2; }
};

// The radiation on the surface in an hour whose sun (at the hour's middle)
// stands at the given zenith and azimuth, on the given day of the year:
// beam DNI max(0, cos theta), sky diffuse by the chosen model, ground
// reflection with the albedo. With the sun on or below the horizon (zenith
// 90 or more) there is no beam and the diffuse is isotropic, whatever the
// model.
TiltedIrradiance IrradianceOnSurface(const HourIrradiance& hour, double sunZenithDeg, double sunAzimuthDeg,
                                     int dayOfYear, const SurfaceOrientation& surface, SkyModel sky,
                                     double albedo = DefaultAlbedo);

#include "sun_position.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DegToRad = Pi / 180.0;
constexpr double RadToDeg = 180.0 / Pi;

double Mod360(double deg)
{
    const double r = std::fmod(deg, 360.0);
    return r < 0 ? r + 360.0 : r;
}

// One periodic term A cos(B + C JME) of the earth's heliocentric series.
struct Term {
    double a, b, c;
};

// The earth's periodic terms, Reda & Andreas (2008) table A4.2 (VSOP87 as
// Meeus truncates it): L0-L5, B0-B1, R0-R4.
constexpr Term L0[] = {
    {175347046.0, 0, 0},
    {3341656.0, 4.6692568, 6283.07585},
    {34894.0, 4.6261, 12566.1517},
    {3497.0, 2.7441, 5753.3849},
    {3418.0, 2.8289, 3.5231},
    {3136.0, 3.6277, 77713.7715},
    {2676.0, 4.4181, 7860.4194},
    {2343.0, 6.1352, 3930.2097},
    {1324.0, 0.7425, 11506.7698},
    {1273.0, 2.0371, 529.691},
    {1199.0, 1.1096, 1577.3435},
    {990, 5.233, 5884.927},
    {902, 2.045, 26.298},
    {857, 3.508, 398.149},
    {780, 1.179, 5223.694},
    {753, 2.533, 5507.553},
    {505, 4.583, 18849.228},
    {492, 4.205, 775.523},
    {357, 2.92, 0.067},
    {317, 5.849, 11790.629},
    {284, 1.899, 796.298},
    {271, 0.315, 10977.079},
    {243, 0.345, 5486.778},
    {206, 4.806, 2544.314},
    {205, 1.869, 5573.143},
    {202, 2.458, 6069.777},
    {156, 0.833, 213.299},
    {132, 3.411, 2942.463},
    {126, 1.083, 20.775},
    {115, 0.645, 0.98},
    {103, 0.636, 4694.003},
    {102, 0.976, 15720.839},
    {102, 4.267, 7.114},
    {99, 6.21, 2146.17},
    {98, 0.68, 155.42},
    {86, 5.98, 161000.69},
    {85, 1.3, 6275.96},
    {85, 3.67, 71430.7},
    {80, 1.81, 17260.15},
    {79, 3.04, 12036.46},
    {75, 1.76, 5088.63},
    {74, 3.5, 3154.69},
    {74, 4.68, 801.82},
    {70, 0.83, 9437.76},
    {62, 3.98, 8827.39},
    {61, 1.82, 7084.9},
    {57, 2.78, 6286.6},
    {56, 4.39, 14143.5},
    {56, 3.47, 6279.55},
    {52, 0.19, 12139.55},
    {52, 1.33, 1748.02},
    {51, 0.28, 5856.48},
    {49, 0.49, 1194.45},
    {41, 5.37, 8429.24},
    {41, 2.4, 19651.05},
    {39, 6.17, 10447.39},
    {37, 6.04, 10213.29},
    {37, 2.57, 1059.38},
    {36, 1.71, 2352.87},
    {36, 1.78, 6812.77},
    {33, 0.59, 17789.85},
    {30, 0.44, 83996.85},
    {30, 2.74, 1349.87},
    {25, 3.16, 4690.48},
};
constexpr Term L1[] = {
    {628331966747.0, 0, 0},
    {206059.0, 2.678235, 6283.07585},
    {4303.0, 2.6351, 12566.1517},
    {425, 1.59, 3.523},
    {119, 5.796, 26.298},
    {109, 2.966, 1577.344},
    {93, 2.59, 18849.23},
    {72, 1.14, 529.69},
    {68, 1.87, 398.15},
    {67, 4.41, 5507.55},
    {59, 2.89, 5223.69},
    {56, 2.17, 155.42},
    {45, 0.4, 796.3},
    {36, 0.47, 775.52},
    {29, 2.65, 7.11},
    {21, 5.34, 0.98},
    {19, 1.85, 5486.78},
    {19, 4.97, 213.3},
    {17, 2.99, 6275.96},
    {16, 0.03, 2544.31},
    {16, 1.43, 2146.17},
    {15, 1.21, 10977.08},
    {12, 2.83, 1748.02},
    {12, 3.26, 5088.63},
    {12, 5.27, 1194.45},
    {12, 2.08, 4694},
    {11, 0.77, 553.57},
    {10, 1.3, 6286.6},
    {10, 4.24, 1349.87},
    {9, 2.7, 242.73},
    {9, 5.64, 951.72},
    {8, 5.3, 2352.87},
    {6, 2.65, 9437.76},
    {6, 4.67, 4690.48},
};
constexpr Term L2[] = {
    {52919, 0, 0},       {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152}, {27, 0.05, 3.52},
    {16, 5.19, 26.3},    {16, 3.68, 155.42},        {10, 0.76, 18849.23},    {9, 2.06, 77713.77},
    {7, 0.83, 775.52},   {5, 4.66, 1577.34},        {4, 1.03, 7.11},         {4, 3.44, 5573.14},
    {3, 5.14, 796.3},    {3, 6.05, 5507.55},        {3, 1.19, 242.73},       {3, 6.12, 529.69},
    {3, 0.31, 398.15},   {3, 2.28, 553.57},         {2, 4.38, 5223.69},      {2, 3.75, 0.98},
};
constexpr Term L3[] = {
    {289, 5.844, 6283.076}, {35, 0, 0}, {17, 5.49, 12566.15}, {3, 5.2, 155.42},
    {1, 4.72, 3.52},        {1, 5.3, 18849.23}, {1, 5.97, 242.73},
};
constexpr Term L4[] = {{114, 3.142, 0}, {8, 4.13, 6283.08}, {1, 3.84, 12566.15}};
constexpr Term L5[] = {{1, 3.14, 0}};

constexpr Term B0[] = {
    {280, 3.199, 84334.662}, {102, 5.422, 5507.553}, {80, 3.88, 5223.69}, {44, 3.7, 2352.87}, {32, 4, 1577.34},
};
constexpr Term B1[] = {{9, 3.9, 5507.55}, {6, 1.73, 5223.69}};

constexpr Term R0[] = {
    {100013989.0, 0, 0},
    {1670700.0, 3.0984635, 6283.07585},
    {13956.0, 3.05525, 12566.1517},
    {3084.0, 5.1985, 77713.7715},
    {1628.0, 1.1739, 5753.3849},
    {1576.0, 2.8469, 7860.4194},
    {925, 5.453, 11506.77},
    {542, 4.564, 3930.21},
    {472, 3.661, 5884.927},
    {346, 0.964, 5507.553},
    {329, 5.9, 5223.694},
    {307, 0.299, 5573.143},
    {243, 4.273, 11790.629},
    {212, 5.847, 1577.344},
    {186, 5.022, 10977.079},
    {175, 3.012, 18849.228},
    {110, 5.055, 5486.778},
    {98, 0.89, 6069.78},
    {86, 5.69, 15720.84},
    {86, 1.27, 161000.69},
    {65, 0.27, 17260.15},
    {63, 0.92, 529.69},
    {57, 2.01, 83996.85},
    {56, 5.24, 71430.7},
    {49, 3.25, 2544.31},
    {47, 2.58, 775.52},
    {45, 5.54, 9437.76},
    {43, 6.01, 6275.96},
    {39, 5.36, 4694},
    {38, 2.39, 8827.39},
    {37, 0.83, 19651.05},
    {37, 4.9, 12139.55},
    {36, 1.67, 12036.46},
    {35, 1.84, 2942.46},
    {33, 0.24, 7084.9},
    {32, 0.18, 5088.63},
    {32, 1.78, 398.15},
    {28, 1.21, 6286.6},
    {28, 1.9, 6279.55},
    {26, 4.59, 10447.39},
};
constexpr Term R1[] = {
    {103019, 1.10749, 6283.07585}, {1721, 1.0644, 12566.1517}, {702, 3.142, 0},  {32, 1.02, 18849.23},
    {31, 2.84, 5507.55},           {25, 1.32, 5223.69},        {18, 1.42, 1577.34}, {10, 5.91, 10977.08},
    {9, 1.42, 6275.96},            {9, 0.27, 5486.78},
};
constexpr Term R2[] = {
    {4359, 5.7846, 6283.0758}, {124, 5.579, 12566.152}, {12, 3.14, 0},
    {9, 3.63, 77713.77},       {6, 1.87, 5573.14},      {3, 5.47, 18849.23},
};
constexpr Term R3[] = {{145, 4.273, 6283.076}, {7, 3.92, 12566.15}};
constexpr Term R4[] = {{4, 2.56, 6283.08}};

static_assert(std::size(L0) == 64 && std::size(L1) == 34 && std::size(L2) == 20 && std::size(L3) == 7 &&
                  std::size(L4) == 3 && std::size(L5) == 1,
              "the report's table A4.2 has 64, 34, 20, 7, 3 and 1 terms of L");
static_assert(std::size(B0) == 5 && std::size(B1) == 2, "table A4.2 has 5 and 2 terms of B");
static_assert(std::size(R0) == 40 && std::size(R1) == 10 && std::size(R2) == 6 && std::size(R3) == 2 &&
                  std::size(R4) == 1,
              "table A4.2 has 40, 10, 6, 2 and 1 terms of R");

template <std::size_t N>
double SeriesSum(const Term (&terms)[N], double jme)
{
    double sum = 0;
    for (const Term& t : terms) {
        sum += t.a * std::cos(t.b + t.c * jme);
    }
    return sum;
}

// Sum over the powers of JME, divided by 10^8 (equations 9-11 of the report).
template <typename... Series>
double Polynomial(double jme, const Series&... series)
{
    double result = 0;
    double power = 1;
    ((result += SeriesSum(series, jme) * power, power *= jme), ...);
    return result / 1e8;
}

// Nutation in longitude and obliquity, Reda & Andreas (2008) table A4.3: the
// multiples Y0..Y4 of the arguments X0..X4 and the coefficients a, b (of
// Delta psi) and c, d (of Delta epsilon), units of 0.0001 arc second.
struct NutationTerm {
    signed char y[5];
    double a, b, c, d;
};
constexpr NutationTerm Nutation[] = {
    {{0, 0, 0, 0, 1}, -171996, -174.2, 92025, 8.9},
    {{-2, 0, 0, 2, 2}, -13187, -1.6, 5736, -3.1},
    {{0, 0, 0, 2, 2}, -2274, -0.2, 977, -0.5},
    {{0, 0, 0, 0, 2}, 2062, 0.2, -895, 0.5},
    {{0, 1, 0, 0, 0}, 1426, -3.4, 54, -0.1},
    {{0, 0, 1, 0, 0}, 712, 0.1, -7, 0},
    {{-2, 1, 0, 2, 2}, -517, 1.2, 224, -0.6},
    {{0, 0, 0, 2, 1}, -386, -0.4, 200, 0},
    {{0, 0, 1, 2, 2}, -301, 0, 129, -0.1},
    {{-2, -1, 0, 2, 2}, 217, -0.5, -95, 0.3},
    {{-2, 0, 1, 0, 0}, -158, 0, 0, 0},
    {{-2, 0, 0, 2, 1}, 129, 0.1, -70, 0},
    {{0, 0, -1, 2, 2}, 123, 0, -53, 0},
    {{2, 0, 0, 0, 0}, 63, 0, 0, 0},
    {{0, 0, 1, 0, 1}, 63, 0.1, -33, 0},
    {{2, 0, -1, 2, 2}, -59, 0, 26, 0},
    {{0, 0, -1, 0, 1}, -58, -0.1, 32, 0},
    {{0, 0, 1, 2, 1}, -51, 0, 27, 0},
    {{-2, 0, 2, 0, 0}, 48, 0, 0, 0},
    {{0, 0, -2, 2, 1}, 46, 0, -24, 0},
    {{2, 0, 0, 2, 2}, -38, 0, 16, 0},
    {{0, 0, 2, 2, 2}, -31, 0, 13, 0},
    {{0, 0, 2, 0, 0}, 29, 0, 0, 0},
    {{-2, 0, 1, 2, 2}, 29, 0, -12, 0},
    {{0, 0, 0, 2, 0}, 26, 0, 0, 0},
    {{-2, 0, 0, 2, 0}, -22, 0, 0, 0},
    {{0, 0, -1, 2, 1}, 21, 0, -10, 0},
    {{0, 2, 0, 0, 0}, 17, -0.1, 0, 0},
    {{2, 0, -1, 0, 1}, 16, 0, -8, 0},
    {{-2, 2, 0, 2, 2}, -16, 0.1, 7, 0},
    {{0, 1, 0, 0, 1}, -15, 0, 9, 0},
    {{-2, 0, 1, 0, 1}, -13, 0, 7, 0},
    {{0, -1, 0, 0, 1}, -12, 0, 6, 0},
    {{0, 0, 2, -2, 0}, 11, 0, 0, 0},
    {{2, 0, -1, 2, 1}, -10, 0, 5, 0},
    {{2, 0, 1, 2, 2}, -8, 0, 3, 0},
    {{0, 1, 0, 2, 2}, 7, 0, -3, 0},
    {{-2, 1, 1, 0, 0}, -7, 0, 0, 0},
    {{0, -1, 0, 2, 2}, -7, 0, 3, 0},
    {{2, 0, 0, 2, 1}, -7, 0, 3, 0},
    {{2, 0, 1, 0, 0}, 6, 0, 0, 0},
    {{-2, 0, 2, 2, 2}, 6, 0, -3, 0},
    {{-2, 0, 1, 2, 1}, 6, 0, -3, 0},
    {{2, 0, -2, 0, 1}, -6, 0, 3, 0},
    {{2, 0, 0, 0, 1}, -6, 0, 3, 0},
    {{0, -1, 1, 0, 0}, 5, 0, 0, 0},
    {{-2, -1, 0, 2, 1}, -5, 0, 3, 0},
    {{-2, 0, 0, 0, 1}, -5, 0, 3, 0},
    {{0, 0, 2, 2, 1}, -5, 0, 3, 0},
    {{-2, 0, 2, 0, 1}, 4, 0, 0, 0},
    {{-2, 1, 0, 2, 1}, 4, 0, 0, 0},
    {{0, 0, 1, -2, 0}, 4, 0, 0, 0},
    {{-1, 0, 1, 0, 0}, -4, 0, 0, 0},
    {{-2, 1, 0, 0, 0}, -4, 0, 0, 0},
    {{1, 0, 0, 0, 0}, -4, 0, 0, 0},
    {{0, 0, 1, 2, 0}, 3, 0, 0, 0},
    {{0, 0, -2, 2, 2}, -3, 0, 0, 0},
    {{-1, -1, 1, 0, 0}, -3, 0, 0, 0},
    {{0, 1, 1, 0, 0}, -3, 0, 0, 0},
    {{0, -1, 1, 2, 2}, -3, 0, 0, 0},
    {{2, -1, -1, 2, 2}, -3, 0, 0, 0},
    {{0, 0, 3, 2, 2}, -3, 0, 0, 0},
    {{2, -1, 0, 2, 2}, -3, 0, 0, 0},
};
static_assert(std::size(Nutation) == 63, "the report's table A4.3 has 63 rows");

// Greenwich mean sidereal time (deg, 0-360) of a Julian day of UT, equation 12.
double MeanSiderealTimeDeg(double julianDay)
{
    const double jc = (julianDay - 2451545.0) / 36525.0;
    return Mod360(280.46061837 + 360.98564736629 * (julianDay - 2451545.0) + 0.000387933 * jc * jc -
                  jc * jc * jc / 38710000.0);
}

}  // namespace

double JulianDay(int year, int month, int day, double utHours)
{
    // Equation 4 of the report (Meeus chapter 7), Gregorian calendar.
    int y = year;
    int m = month;
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    const double d = day + utHours / 24.0;
    const int a = y / 100;
    const int b = 2 - a + a / 4;
    return std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (m + 1)) + d + b - 1524.5;
}

SunGeocentric SunGeocentricAt(double julianDay, double deltaTSeconds)
{
    SunGeocentric g;
    g.julianDay = julianDay;
    g.julianEphemerisDay = julianDay + deltaTSeconds / 86400.0;
    const double jce = (g.julianEphemerisDay - 2451545.0) / 36525.0;
    const double jme = jce / 10.0;

    // Earth heliocentric position (3.2), geocentric sun (3.3).
    g.heliocentricLongitudeDeg = Mod360(Polynomial(jme, L0, L1, L2, L3, L4, L5) * RadToDeg);
    g.heliocentricLatitudeDeg = Polynomial(jme, B0, B1) * RadToDeg;
    g.radiusAU = Polynomial(jme, R0, R1, R2, R3, R4);
    const double theta = Mod360(g.heliocentricLongitudeDeg + 180.0);
    const double beta = -g.heliocentricLatitudeDeg;

    // Nutation (3.4): mean elongation of the moon, mean anomalies of the sun
    // and the moon, the moon's argument of latitude, longitude of its node.
    const double jce2 = jce * jce;
    const double jce3 = jce2 * jce;
    const double x[5] = {
        297.85036 + 445267.111480 * jce - 0.0019142 * jce2 + jce3 / 189474.0,
        357.52772 + 35999.050340 * jce - 0.0001603 * jce2 - jce3 / 300000.0,
        134.96298 + 477198.867398 * jce + 0.0086972 * jce2 + jce3 / 56250.0,
        93.27191 + 483202.017538 * jce - 0.0036825 * jce2 + jce3 / 327270.0,
        125.04452 - 1934.136261 * jce + 0.0020708 * jce2 + jce3 / 450000.0,
    };
    double dPsi = 0;
    double dEps = 0;
    for (const NutationTerm& t : Nutation) {
        double arg = 0;
        for (int j = 0; j < 5; ++j) {
            arg += x[j] * t.y[j];
        }
        arg *= DegToRad;
        dPsi += (t.a + t.b * jce) * std::sin(arg);
        dEps += (t.c + t.d * jce) * std::cos(arg);
    }
    g.nutationLongitudeDeg = dPsi / 36000000.0;
    g.nutationObliquityDeg = dEps / 36000000.0;

    // True obliquity of the ecliptic (3.5), Laskar's polynomial in U = JME/10.
    const double u = jme / 10.0;
    const double eps0Arcsec =
        84381.448 +
        u * (-4680.93 +
             u * (-1.55 +
                  u * (1999.25 +
                       u * (-51.38 + u * (-249.67 + u * (-39.05 + u * (7.12 + u * (27.87 + u * (5.79 + u * 2.45)))))))));
    g.trueObliquityDeg = eps0Arcsec / 3600.0 + g.nutationObliquityDeg;

    // Aberration (3.6) and apparent longitude (3.7).
    const double aberration = -20.4898 / (3600.0 * g.radiusAU);
    g.apparentLongitudeDeg = Mod360(theta + g.nutationLongitudeDeg + aberration);

    // Apparent sidereal time at Greenwich (3.8).
    const double epsRad = g.trueObliquityDeg * DegToRad;
    g.apparentSiderealTimeDeg =
        Mod360(MeanSiderealTimeDeg(julianDay) + g.nutationLongitudeDeg * std::cos(epsRad));

    // Geocentric right ascension and declination (3.9, 3.10).
    const double lambda = g.apparentLongitudeDeg * DegToRad;
    const double betaRad = beta * DegToRad;
    g.rightAscensionDeg = Mod360(
        std::atan2(std::sin(lambda) * std::cos(epsRad) - std::tan(betaRad) * std::sin(epsRad), std::cos(lambda)) *
        RadToDeg);
    g.declinationDeg =
        std::asin(std::sin(betaRad) * std::cos(epsRad) + std::cos(betaRad) * std::sin(epsRad) * std::sin(lambda)) *
        RadToDeg;
    return g;
}

SiteParallax SiteParallaxOf(const SiteLocation& site)
{
    // The site's geocentric place for the parallax (3.12.2-3.12.4).
    const double phi = site.latitudeDeg * DegToRad;
    const double u = std::atan(0.99664719 * std::tan(phi));
    SiteParallax p;
    p.x = std::cos(u) + site.elevationM / 6378140.0 * std::cos(phi);
    p.y = 0.99664719 * std::sin(u) + site.elevationM / 6378140.0 * std::sin(phi);
    p.sinPhi = std::sin(phi);
    p.cosPhi = std::cos(phi);
    return p;
}

SunPosition TopocentricSun(const SiteLocation& site, double rightAscensionDeg, double declinationDeg,
                           double apparentSiderealTimeDeg, double radiusAU)
{
    return TopocentricSun(site, SiteParallaxOf(site), rightAscensionDeg, declinationDeg, apparentSiderealTimeDeg,
                          radiusAU);
}

SunPosition TopocentricSun(const SiteLocation& site, const SiteParallax& parallax, double rightAscensionDeg,
                           double declinationDeg, double apparentSiderealTimeDeg, double radiusAU)
{
    // Observer local hour angle (3.11), parallax (3.12), topocentric hour
    // angle and altitude (3.13, 3.14) without the refraction of 3.14.2-3,
    // azimuth (3.15) measured from north eastward.
    const double h = Mod360(apparentSiderealTimeDeg + site.longitudeDeg - rightAscensionDeg) * DegToRad;
    const double delta = declinationDeg * DegToRad;

    const double xi = 8.794 / (3600.0 * radiusAU) * DegToRad;  // equatorial horizontal parallax
    const double sinXi = std::sin(xi);
    const double cosH = std::cos(h);
    const double sinH = std::sin(h);
    const double cosDelta = std::cos(delta);
    const double denominator = cosDelta - parallax.x * sinXi * cosH;
    const double dAlpha = std::atan2(-parallax.x * sinXi * sinH, denominator);
    const double deltaPrime = std::atan2((std::sin(delta) - parallax.y * sinXi) * std::cos(dAlpha), denominator);
    const double hPrime = h - dAlpha;

    const double sinPhi = parallax.sinPhi;
    const double cosPhi = parallax.cosPhi;
    const double cosHp = std::cos(hPrime);
    const double sinAlt = sinPhi * std::sin(deltaPrime) + cosPhi * std::cos(deltaPrime) * cosHp;
    const double altitude = std::asin(std::fmax(-1.0, std::fmin(1.0, sinAlt))) * RadToDeg;
    const double gamma = std::atan2(std::sin(hPrime), cosHp * sinPhi - std::tan(deltaPrime) * cosPhi) * RadToDeg;

    SunPosition s;
    s.altitudeDeg = altitude;
    s.zenithDeg = 90.0 - altitude;
    s.azimuthDeg = Mod360(gamma + 180.0);
    s.declinationDeg = deltaPrime * RadToDeg;
    double hourAngle = Mod360(hPrime * RadToDeg);
    if (hourAngle > 180.0) {
        hourAngle -= 360.0;
    }
    s.hourAngleDeg = hourAngle;
    s.earthSunDistanceAU = radiusAU;
    return s;
}

SunPosition SunPositionAt(const SiteLocation& site, int year, int month, int day, double localStandardHours,
                          double deltaTSeconds)
{
    const double jd = JulianDay(year, month, day, localStandardHours - site.timeZoneHours);
    const SunGeocentric g = SunGeocentricAt(jd, deltaTSeconds);
    return TopocentricSun(site, g.rightAscensionDeg, g.declinationDeg, g.apparentSiderealTimeDeg, g.radiusAU);
}

SunPosition SunPositionOfEpwHour(const SiteLocation& site, int year, int month, int day, int hour,
                                 double deltaTSeconds)
{
    return SunPositionAt(site, year, month, day, EpwHourMiddle(hour), deltaTSeconds);
}

SunPathCalculator::SunPathCalculator(const SiteLocation& site, double deltaTSeconds)
    : site_(site), parallax_(SiteParallaxOf(site)), deltaTSeconds_(deltaTSeconds)
{
}

const SunPathCalculator::Day& SunPathCalculator::DayAt(std::int64_t dayNumber)
{
    // Hours come mostly in order: the three days of the last hour first.
    for (int i = 0; i < 3; ++i) {
        if (recent_[i] && recentNumber_[i] == dayNumber) {
            return *recent_[i];
        }
    }
    auto found = days_.find(dayNumber);
    if (found != days_.end()) {
        return found->second;
    }
    // Day number n stands for 0 h UT, JD n + 0.5.
    const SunGeocentric g = SunGeocentricAt(static_cast<double>(dayNumber) + 0.5, deltaTSeconds_);
    const Day d{g.rightAscensionDeg, g.declinationDeg, g.radiusAU,
                g.nutationLongitudeDeg * std::cos(g.trueObliquityDeg * DegToRad)};
    return days_.emplace(dayNumber, d).first->second;
}

SunPosition SunPathCalculator::At(int year, int month, int day, double localStandardHours)
{
    const double jd = JulianDay(year, month, day, localStandardHours - site_.timeZoneHours);
    const double floorDay = std::floor(jd - 0.5);
    const auto n = static_cast<std::int64_t>(floorDay);
    const double p = jd - 0.5 - floorDay;  // 0..1 past 0 h UT of day n
    const Day& before = DayAt(n - 1);
    const Day& today = DayAt(n);
    const Day& after = DayAt(n + 1);
    recent_ = {&before, &today, &after};  // the map's elements stay where they are
    recentNumber_ = {n - 1, n, n + 1};

    // Three-point (Lagrange) interpolation at p, the days at -1, 0, +1.
    const auto interpolate = [p](double fm, double f0, double fp) {
        return f0 + 0.5 * p * (fp - fm) + 0.5 * p * p * (fp - 2.0 * f0 + fm);
    };
    // Right ascension crosses 360 once a year: the neighbours are taken
    // within 180 deg of the day itself.
    const auto near = [](double value, double centre) {
        if (value - centre > 180.0) {
            return value - 360.0;
        }
        if (value - centre < -180.0) {
            return value + 360.0;
        }
        return value;
    };
    const double alpha =
        interpolate(near(before.rightAscensionDeg, today.rightAscensionDeg), today.rightAscensionDeg,
                    near(after.rightAscensionDeg, today.rightAscensionDeg));
    const double delta = interpolate(before.declinationDeg, today.declinationDeg, after.declinationDeg);
    const double radius = interpolate(before.radiusAU, today.radiusAU, after.radiusAU);
    const double eqEquinoxes =
        interpolate(before.equationOfEquinoxesDeg, today.equationOfEquinoxesDeg, after.equationOfEquinoxesDeg);
    const double nu = MeanSiderealTimeDeg(jd) + eqEquinoxes;
    return TopocentricSun(site_, parallax_, Mod360(alpha), delta, nu, radius);
}

#include <gtest/gtest.h>

#include <cmath>

#include "solar/sun_position.h"

namespace {

// The example of the NREL report (Reda & Andreas, NREL/TP-560-34302, revised
// 2008, appendix A5): 17 October 2003, 12:30:30 local standard time, UTC-7,
// 39.742476 N, 105.1786 W, 1830.14 m, Delta T 67 s.
const SiteLocation Golden{39.742476, -105.1786, -7, 1830.14};
constexpr double GoldenHours = 12 + 30 / 60.0 + 30 / 3600.0;
constexpr double GoldenDeltaT = 67;

}  // namespace

TEST(SunPosition, JulianDayOfTheReportsExample)
{
    // The report's table A5.1: JD 2452930.312847 (printed to 1e-6 day).
    EXPECT_NEAR(JulianDay(2003, 10, 17, GoldenHours + 7), 2452930.312847, 1e-6);
    // Meeus, Astronomical Algorithms, example 7.a: 1957 October 4.81 is JD
    // 2436116.31; J2000.0 (2000 January 1.5) is JD 2451545.0.
    EXPECT_NEAR(JulianDay(1957, 10, 4, 0.81 * 24), 2436116.31, 1e-9);
    EXPECT_DOUBLE_EQ(JulianDay(2000, 1, 1, 12), 2451545.0);
}

TEST(SunPosition, GeocentricStepsMatchTheReportsExample)
{
    // Intermediate results of the report's example (table A5.1), printed to
    // the digits below; the tolerance is one unit of the last digit printed.
    const SunGeocentric g = SunGeocentricAt(JulianDay(2003, 10, 17, GoldenHours + 7), GoldenDeltaT);
    struct Case {
        const char* what;
        double value, expected, tol;
    };
    const Case cases[] = {
        {"L (deg)", g.heliocentricLongitudeDeg, 24.0182616917, 1e-6},
        {"B (deg)", g.heliocentricLatitudeDeg, -0.0001011219, 1e-8},
        {"R (AU)", g.radiusAU, 0.9965422974, 1e-8},
        {"Delta psi (deg)", g.nutationLongitudeDeg, -0.00399840, 1e-8},
        {"Delta epsilon (deg)", g.nutationObliquityDeg, 0.00166657, 1e-8},
        {"epsilon (deg)", g.trueObliquityDeg, 23.440465, 1e-6},
        {"alpha (deg)", g.rightAscensionDeg, 202.22741, 1e-5},
        {"delta (deg)", g.declinationDeg, -9.31434, 1e-5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.value, c.expected, c.tol);
    }
}

TEST(SunPosition, GeocentricPositionMatchesMeeusHighAccuracyExample)
{
    // Meeus, Astronomical Algorithms (2nd ed.), example 25.b, the sun by the
    // full VSOP87 theory on 1992 October 13.0 TD (JDE 2448908.5): apparent
    // right ascension 13h13m30.749s (198.378121 deg), declination
    // -7 deg 47' 01.74" (-7.783817 deg). The report's truncated series agree
    // within its stated 0.0003 deg; that is the tolerance.
    const SunGeocentric g = SunGeocentricAt(2448908.5, 0.0);
    EXPECT_NEAR(g.rightAscensionDeg, (13 + 13 / 60.0 + 30.749 / 3600.0) * 15, 0.0003);
    EXPECT_NEAR(g.declinationDeg, -(7 + 47 / 60.0 + 1.74 / 3600.0), 0.0003);
}

TEST(SunPosition, ApparentSiderealTimeMatchesMeeusExample)
{
    // Meeus, Astronomical Algorithms (2nd ed.), example 12.a: 1987 April 10,
    // 0h UT (JD 2446895.5), apparent sidereal time at Greenwich
    // 13h10m46.1351s (mean 13h10m46.3668s, nutation -3.788"). Tolerance
    // 1e-5 deg (0.0024 s of time): the example prints 1e-4 s, Delta T of
    // 1987 (about 55 s) moves the nutation by far less.
    const SunGeocentric g = SunGeocentricAt(2446895.5, 55);
    EXPECT_NEAR(g.apparentSiderealTimeDeg, (13 + 10 / 60.0 + 46.1351 / 3600.0) * 15, 1e-5);
    EXPECT_NEAR(g.nutationLongitudeDeg * 3600, -3.788, 0.01);
}

TEST(SunPosition, TopocentricPositionOfTheReportsExample)
{
    // The report's results: topocentric zenith 50.11162 deg with refraction
    // (820 mbar, 11 degC), azimuth 194.34024 deg, hour angle H 11.105900 deg
    // (topocentric H' 11.10629). Refraction by the report's equation 42 at
    // these conditions is 0.01632 deg (by hand: e0 = 39.8721 deg,
    // (820/1010)(283/284) 1.02 / (60 tan(e0 + 10.3/(e0 + 5.11))) = 0.016321),
    // so the geometric zenith this code returns is 50.12794 deg. Tolerance
    // 1e-4 deg: the report prints 5 decimals, the refraction by hand adds
    // rounding of the same order.
    const SunPosition s = SunPositionAt(Golden, 2003, 10, 17, GoldenHours, GoldenDeltaT);
    EXPECT_NEAR(s.zenithDeg, 50.11162 + 0.016321, 1e-4);
    EXPECT_NEAR(s.altitudeDeg, 90 - 50.11162 - 0.016321, 1e-4);
    EXPECT_NEAR(s.azimuthDeg, 194.34024, 1e-4);
    EXPECT_NEAR(s.hourAngleDeg, 11.10629, 1e-4);
    EXPECT_NEAR(s.declinationDeg, -9.316179, 1e-5);
}

TEST(SunPosition, CalculatorMatchesTheReportsExample)
{
    // The same published example through the day-interpolating calculator.
    SunPathCalculator calculator(Golden, GoldenDeltaT);
    const SunPosition s = calculator.At(2003, 10, 17, GoldenHours);
    EXPECT_NEAR(s.zenithDeg, 50.11162 + 0.016321, 1e-4);
    EXPECT_NEAR(s.azimuthDeg, 194.34024, 1e-4);
}

TEST(SunPosition, CalculatorStaysWithinItsInterpolationBoundOverAYear)
{
    // The calculator's only difference from SunPositionAt is the daily
    // interpolation of the slowly changing geocentric terms; its stated bound
    // is 2e-5 deg of angular distance on the sky, fifteen times below the
    // algorithm's own uncertainty (0.0003 deg). Every EPW hour of a year (with
    // a leap day) in Brasília, where the sun passes near the zenith, and at
    // 33 S. Near the zenith the azimuth itself swings: the distance weighs its
    // error by cos(altitude).
    const SiteLocation sites[] = {{-15.79, -47.93, -3, 1160}, {-33.0, -70.0, -4, 0}};
    const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (const SiteLocation& site : sites) {
        SunPathCalculator calculator(site);
        double worst = 0;
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= days[month - 1]; ++day) {
                for (int hour = 1; hour <= 24; ++hour) {
                    const SunPosition fast = calculator.AtEpwHour(2024, month, day, hour);
                    const SunPosition full = SunPositionOfEpwHour(site, 2024, month, day, hour);
                    const double dAlt = fast.altitudeDeg - full.altitudeDeg;
                    double dAz = std::fabs(fast.azimuthDeg - full.azimuthDeg);
                    dAz = std::fmin(dAz, 360 - dAz) * std::cos(full.altitudeDeg * 3.14159265358979 / 180);
                    worst = std::fmax(worst, std::hypot(dAlt, dAz));
                }
            }
        }
        EXPECT_LT(worst, 2e-5) << site.latitudeDeg;
    }
}

TEST(SunPosition, EpwHourIsTakenAtItsMiddleOnItsOwnDate)
{
    // An EPW record of hour h covers h - 1 to h local standard time.
    struct Case {
        int hour;
        double middle;
    };
    const Case cases[] = {{1, 0.5}, {12, 11.5}, {13, 12.5}, {24, 23.5}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(EpwHourMiddle(c.hour), c.middle);
    }
    // Hour 24 of 31 December belongs to that day and year, not to the next
    // year's first day. At São Paulo (23.55 S, 46.63 W, UTC-3) 23:30 is
    // about 23:20 solar time (longitude -6.5 min, equation of time -3 min),
    // hour angle 170 deg, declination -23.0 deg: by hand
    // sin(alt) = sin(-23.55) sin(-23.0) + cos(-23.55) cos(-23.0) cos(170)
    // = -0.675, altitude -42.4 deg; 0.5 deg covers the rounding by hand.
    const SiteLocation saoPaulo{-23.55, -46.63, -3, 760};
    const SunPosition lastHour = SunPositionOfEpwHour(saoPaulo, 2023, 12, 31, 24);
    EXPECT_NEAR(lastHour.altitudeDeg, -42.4, 0.5);
    const SunPosition sameInstant = SunPositionAt(saoPaulo, 2023, 12, 31, 23.5);
    EXPECT_EQ(lastHour.altitudeDeg, sameInstant.altitudeDeg);
}

TEST(SunPosition, NoonAltitudeAtEquinoxIsTheColatitude)
{
    // Spherical astronomy: at the equinox (declination ~0) the sun's noon
    // altitude is 90 - |latitude| and its noon azimuth is north (0/360) south
    // of the equator, south (180) north of it. The 2023 March equinox was
    // 20 March 21:24 UTC; at 12:00 local solar noon that day at longitude
    // 0 the declination is about -0.37 deg (0.4 deg per day before the
    // equinox), so the tolerance is 0.5 deg.
    struct Case {
        double latitude;
        double azimuth;
    };
    const Case cases[] = {{-23.0, 0.0}, {-30.0, 0.0}, {10.0, 180.0}, {40.0, 180.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latitude);
        const SiteLocation site{c.latitude, 0, 0, 0};
        // The equation of time on 20 March is about -7.5 min: solar noon at 12:07.5.
        const SunPosition s = SunPositionAt(site, 2023, 3, 20, 12 + 7.5 / 60);
        EXPECT_NEAR(s.altitudeDeg, 90 - std::fabs(c.latitude), 0.5);
        const double dAz = std::fabs(s.azimuthDeg - c.azimuth);
        EXPECT_LT(std::fmin(dAz, 360 - dAz), 0.5);
    }
}

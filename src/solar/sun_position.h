#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

// Where the sun stands, seen from a site: the Solar Position Algorithm of
// NREL (I. Reda and A. Andreas, "Solar position algorithm for solar radiation
// applications", Solar Energy 76 (2004) 577-589; NREL/TP-560-34302, revised
// January 2008), which follows J. Meeus, Astronomical Algorithms (1998), with
// the full tables of periodic terms of its appendix (the earth's heliocentric
// longitude, latitude and radius from VSOP87, nutation from the 1980 IAU
// theory). Stated uncertainty: +/-0.0003 deg in zenith and azimuth for the
// years -2000 to 6000, given the right Delta T.
//
// What is computed: the topocentric position (the parallax of the site is
// applied, about 0.0024 deg in altitude, with the site's elevation above the
// ellipsoid), without atmospheric refraction: the geometric direction of the
// sun's centre. Refraction would lift the sun by about 0.02 deg at 40 deg of
// altitude and by half a degree at the horizon; radiation and shading work
// with the geometric direction. Angles in degrees.

// Delta T = TT - UT (s) taken when none is given: about its value in the
// early 2020s (69.2 s in 2020, 69.3 s in 2023, from the IERS bulletins). One
// second of Delta T moves the sun by less than 0.0042 deg.
inline constexpr double DefaultDeltaTSeconds = 69.0;

// A place on earth. Longitude east positive, time zone in hours east of
// Greenwich (Brasília -3), elevation above sea level (only the parallax
// uses it).
struct SiteLocation {
    double latitudeDeg = 0;    // north positive, -90..90
    double longitudeDeg = 0;   // east positive, -180..180
    double timeZoneHours = 0;  // east positive, -12..14
    double elevationM = 0;
};

struct SunPosition {
    double altitudeDeg = 0;  // elevation above the horizon, no refraction; negative below it
    double zenithDeg = 90;   // 90 - altitude
    double azimuthDeg = 0;   // clockwise from north, 0-360 (east 90, south 180)
    double declinationDeg = 0;       // topocentric
    double hourAngleDeg = 0;         // topocentric local hour angle, westward from the meridian, -180..180
    double earthSunDistanceAU = 1;   // R, for the extraterrestrial irradiance

    bool AboveHorizon() const { return altitudeDeg > 0; }
};

// The geocentric part of the algorithm, which depends on the time alone
// (steps 1-12 of the report): every angle in degrees, L and lambda 0-360.
struct SunGeocentric {
    double julianDay = 0;            // JD of the universal time
    double julianEphemerisDay = 0;   // JDE = JD + Delta T / 86400
    double heliocentricLongitudeDeg = 0;  // L of the earth
    double heliocentricLatitudeDeg = 0;   // B of the earth
    double radiusAU = 1;                  // R, earth-sun distance
    double nutationLongitudeDeg = 0;      // Delta psi
    double nutationObliquityDeg = 0;      // Delta epsilon
    double trueObliquityDeg = 0;          // epsilon
    double apparentLongitudeDeg = 0;      // lambda, with nutation and aberration
    double apparentSiderealTimeDeg = 0;   // nu at Greenwich, 0-360
    double rightAscensionDeg = 0;         // alpha, 0-360
    double declinationDeg = 0;            // delta
};

// Julian day of a universal time: the date in the Gregorian calendar and the
// hours since its midnight (may run below 0 or past 24: the days roll over).
double JulianDay(int year, int month, int day, double utHours);

// The geocentric part for the Julian day of the universal time and Delta T (s).
SunGeocentric SunGeocentricAt(double julianDay, double deltaTSeconds = DefaultDeltaTSeconds);

// The sun seen from the site at local standard time (hours since the local
// midnight of the date, fractions allowed; no daylight saving), Delta T in s.
SunPosition SunPositionAt(const SiteLocation& site, int year, int month, int day, double localStandardHours,
                          double deltaTSeconds = DefaultDeltaTSeconds);

// EPW (and TRY) hour convention: the record of hour h (1-24) covers the hour
// from h - 1 to h local standard time; its sun is taken at its middle,
// h - 0.5, of the record's own date and year. Returns those local hours.
inline double EpwHourMiddle(int hour) { return hour - 0.5; }

// The sun of an EPW record (hour 1-24), at the middle of its hour.
SunPosition SunPositionOfEpwHour(const SiteLocation& site, int year, int month, int day, int hour,
                                 double deltaTSeconds = DefaultDeltaTSeconds);

// The sun of many hours of one site, fast: the geocentric part, which
// changes slowly, is computed once a day at 0 h UT and interpolated
// (quadratic through the days before and after; the sidereal time itself is
// computed at each instant), the site's part at each hour. The
// interpolation stays within 2e-5 deg (angular distance on the sky) of
// SunPositionAt; near the zenith the azimuth alone may differ more. Keeps the days it
// has computed; one calculator per site and Delta T, not shared between
// threads.
// What the parallax needs of a site, computed once per site.
struct SiteParallax {
    double x = 1;  // rho cos(phi'), earth radii
    double y = 0;  // rho sin(phi'), earth radii
    double sinPhi = 0;
    double cosPhi = 1;
};
SiteParallax SiteParallaxOf(const SiteLocation& site);

class SunPathCalculator {
public:
    explicit SunPathCalculator(const SiteLocation& site, double deltaTSeconds = DefaultDeltaTSeconds);

    SunPosition At(int year, int month, int day, double localStandardHours);
    SunPosition AtEpwHour(int year, int month, int day, int hour) {
        return At(year, month, day, EpwHourMiddle(hour));
    }

    const SiteLocation& Site() const { return site_; }

private:
    struct Day {
        double rightAscensionDeg;
        double declinationDeg;
        double radiusAU;
        double equationOfEquinoxesDeg;  // Delta psi cos(epsilon)
    };
    const Day& DayAt(std::int64_t dayNumber);

    SiteLocation site_;
    SiteParallax parallax_;
    double deltaTSeconds_;
    std::unordered_map<std::int64_t, Day> days_;
    std::array<const Day*, 3> recent_{};
    std::array<std::int64_t, 3> recentNumber_{};
};

// The site's part (steps 13-17 of the report): topocentric altitude and
// azimuth from the geocentric right ascension and declination, the apparent
// sidereal time at Greenwich and the earth-sun distance. Exposed for the
// calculator and its tests.
SunPosition TopocentricSun(const SiteLocation& site, double rightAscensionDeg, double declinationDeg,
                           double apparentSiderealTimeDeg, double radiusAU);
// The same with the site's parallax terms computed beforehand.
SunPosition TopocentricSun(const SiteLocation& site, const SiteParallax& parallax, double rightAscensionDeg,
                           double declinationDeg, double apparentSiderealTimeDeg, double radiusAU);

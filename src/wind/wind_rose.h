#pragma once

#include <array>
#include <limits>
#include <string>
#include <vector>

// The wind rose of a set of hours: how many hours the wind blew from each
// direction sector in each speed class, the calm hours apart, and the
// prevailing direction and mean speed of each month.
//
// Directions are where the wind comes from, in degrees from north clockwise
// (EPW field 21); sectors are centred on their azimuth, north first, each
// 360/sectors wide and taking its lower edge: with 16 sectors N is
// 348.75 <= d < 11.25, NNE 11.25 <= d < 33.75. A direction of 360 is north.
// Speeds (m/s, EPW field 22) are classed by the edges e0 < e1 < ... < en:
// below e0 is calm (in no sector), then [e0, e1), [e1, e2), ..., [en, inf),
// each class taking its lower edge.

inline constexpr double MaxWindSpeedMS = 40.0;  // faster is no reading: the hour counts as missing
inline constexpr std::size_t MaxWindSpeedEdges = 10;

struct WindRoseSettings {
    int sectors = 16;                                     // 8, 12 or 16
    std::vector<double> speedEdges = {0.5, 2, 4, 6, 8};  // m/s; calm below the first
};

// Why settings are refused, in the order they are checked.
enum class WindRoseProblem {
    None,
    BadSectors,        // not 8, 12 or 16
    NoEdges,           // no speed edge at all
    TooManyEdges,      // more than MaxWindSpeedEdges
    FirstEdgeNotAboveZero,
    EdgesNotIncreasing,
    EdgeAboveLimit,    // an edge above MaxWindSpeedMS
};
WindRoseProblem CheckWindRoseSettings(const WindRoseSettings& settings);

// The sector of a direction (0-360 deg): 0 is north, counting clockwise.
int WindSectorOf(double directionDeg, int sectors);
// The centre of a sector, deg from north clockwise.
double WindSectorAzimuthDeg(int sector, int sectors);
// The sector's name, the same in every language the program writes: with
// 16 sectors N, NNE, NE, ..., NNW; with 8 N, NE, ..., NW; with 12 sectors,
// which fall between the named points, the azimuth of the centre ("0°",
// "30°", ..., "330°").
std::string WindSectorName(int sector, int sectors);

// The speed class of a speed at or above the first edge (0 for [e0, e1)).
int WindSpeedClassOf(double speedMS, const std::vector<double>& edges);

// One hour as the rose takes it; NaN where the file has no value.
struct WindHour {
    int month = 1;  // 1-12
    double directionDeg = std::numeric_limits<double>::quiet_NaN();
    double speedMS = std::numeric_limits<double>::quiet_NaN();
};

// Whether the hour's wind counts: a direction within 0-360 and a speed
// within 0-MaxWindSpeedMS, neither missing.
bool WindHourValid(const WindHour& hour);

struct WindSector {
    double azimuthDeg = 0;
    std::vector<int> counts;  // hours per speed class
    int hours = 0;            // the sum of counts
    double meanSpeedMS = std::numeric_limits<double>::quiet_NaN();  // of its hours; NaN without any
};

struct WindMonth {
    int hours = 0;  // with wind data, calm included
    int calm = 0;
    int prevailingSector = -1;  // most hours that are not calm (the first of equals); -1 for none
    double meanSpeedMS = std::numeric_limits<double>::quiet_NaN();  // of every hour counted, calm included
};

struct WindRose {
    WindRoseSettings settings;
    int hours = 0;    // with wind data, calm included: the whole of every share
    int calm = 0;
    int missing = 0;  // left out: no direction or speed, or one out of its range
    std::vector<WindSector> sectors;  // north first, clockwise
    std::array<WindMonth, 12> months{};  // [0] is January
};

// Counts the hours into the rose. The settings must pass
// CheckWindRoseSettings. An hour whose month is not 1-12 counts in the
// totals and in no month.
WindRose CountWindRose(const std::vector<WindHour>& hours, const WindRoseSettings& settings);

#pragma once

#include <array>
#include <string>

#include "engine/funcoes.h"

// One hour of a TRY or EPW file as the chart marks it.
struct HourPoint {
    float DryBulb = 0;   // degC
    float Humidity = 0;  // humidity ratio, g of water per kg of dry air
};

// The most hours the chart marks: a leap year (8784). A TRY file gives at
// most HoursPerYear of them.
inline constexpr int MaxChartHours = HoursPerYear + 24;

using HourPointArray = std::array<HourPoint, MaxChartHours>;

// Barometric pressure (Pa) of the chart and of its hour points.
inline constexpr float ChartPressurePa = 101125.0f;

// Reads the hours of a TRY file in file order, at most HoursPerYear, taking
// the records as consecutive hours: each gives its dry bulb and the humidity
// ratio of its dry and wet bulb at ChartPressurePa. lastHourIndex receives
// the index of the last hour stored (-1 for none). Returns 0 when the file
// was read, 1 when it cannot be opened for reading (points untouched).
int ReadTryPoints(const std::string& fileName, HourPointArray& points, int& lastHourIndex);

// What the chart knows of a file besides its hours.
struct ChartFileInfo {
    bool epw = false;     // read as an EPW file
    std::string station;  // the EPW file's station; empty otherwise
};

// Reads the hours of a TRY or an EPW file, told apart by content (an EPW
// file begins with "LOCATION,"). A TRY file as ReadTryPoints. An EPW file:
// its records in file order, at most MaxChartHours, each giving its dry
// bulb and the humidity ratio (g/kg) at ChartPressurePa of the vapour
// pressure saturated at its dew point (IFC-67 line; a dew point above the
// dry bulb is taken as the dry bulb). The reading ends at the first record
// the EPW reader refuses and at a dry bulb outside -70 to 70 degC, the
// hours before it kept; a refused header gives no hours. Returns 0 when the
// file was read, 1 when it cannot be opened (points and info untouched).
int ReadChartPoints(const std::string& fileName, HourPointArray& points, int& lastHourIndex, ChartFileInfo& info);

// The program's message for a TRY file that the chart cannot read.
inline constexpr const char* TryNotReadMessage = "Arquivo TRY não pôde ser aberto para leitura";

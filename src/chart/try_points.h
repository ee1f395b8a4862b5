#pragma once

#include <array>
#include <string>

#include "convert/conversion_job.h"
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

// What the chart knows of a file besides its hours.
struct ChartFileInfo {
    bool epw = false;     // read as an EPW file
    std::string station;  // the EPW file's station; empty otherwise
    ConversionResult result;  // why the file was refused (see ReadChartPoints)
};

// Reads the hours of a TRY or an EPW file, told apart by content, through
// the program's one reader of weather hours, taking the whole file (at most
// HoursPerYear TRY records, a leap year of EPW records) at ChartPressurePa.
// A TRY record gives its dry bulb and the humidity ratio of its dry and wet
// bulb by the chart's own relation (MoistAir::HumidityRatioAtWetBulb); an
// EPW record its dry bulb and the humidity ratio of the vapour pressure
// saturated at its dew point (IFC-67 line; a dew point above the dry bulb is
// taken as the dry bulb). Returns 0 when the file was read (lastHourIndex is
// the index of the last hour stored), 1 when it cannot be opened and 2 when
// it was refused: a record the reader refuses, an EPW dry bulb outside -70 to
// 70 degC, or no hour at all (info.result says why and where). Points and
// lastHourIndex (and info but its result) are untouched unless the file was
// read.
int ReadChartPoints(const std::string& fileName, HourPointArray& points, int& lastHourIndex, ChartFileInfo& info);

// The two steps of ReadChartPoints, for a window that shows the hours it
// read in other ways too: the hours of the file (at the pressure of its own
// elevation, altitude 0 m for a TRY file; the chart's points do not depend
// on it), then the chart's points of them.
WeatherHours LoadChartHours(const std::string& fileName);
int ChartPointsOf(const WeatherHours& hours, HourPointArray& points, int& lastHourIndex, ChartFileInfo& info);

// The same, for the callers that know the file as a TRY file.
int ReadTryPoints(const std::string& fileName, HourPointArray& points, int& lastHourIndex);

// The program's message for a TRY file that the chart cannot read.
inline constexpr const char* TryNotReadMessage = "Arquivo TRY não pôde ser aberto para leitura";

// The message for a file that ReadChartPoints did not read (1 or 2).
std::string ChartReadMessage(const ChartFileInfo& info);

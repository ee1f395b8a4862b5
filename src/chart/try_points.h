#pragma once

#include <array>
#include <string>

#include "engine/funcoes.h"

// One hour of a TRY file as the chart marks it.
struct HourPoint {
    float DryBulb = 0;   // degC
    float Humidity = 0;  // humidity ratio, g of water per kg of dry air
};

using HourPointArray = std::array<HourPoint, HoursPerYear>;

// Barometric pressure (Pa) of the chart and of its hour points.
inline constexpr float ChartPressurePa = 101125.0f;

// Reads the hours of a TRY file in file order, at most HoursPerYear, taking
// the records as consecutive hours: each gives its dry bulb and the humidity
// ratio of its dry and wet bulb at ChartPressurePa. lastHourIndex receives
// the index of the last hour stored (-1 for none). Returns 0 when the file
// was read, 1 when it cannot be opened for reading (points untouched).
int ReadTryPoints(const std::string& fileName, HourPointArray& points, int& lastHourIndex);

// The program's message for a TRY file that the chart cannot read.
inline constexpr const char* TryNotReadMessage = "Arquivo TRY não pôde ser aberto para leitura";

#pragma once

#include <string>

#include "plot_hours.h"

// STAND-IN until convert/weather_hours.h (the reader of TRY and EPW files
// into hours with every property) is in the program: the hours of a TRY file
// for the interactive chart.
//
// Reads every record of a TRY file (at most 8760, a 365-day year) as consecutive hours from
// 1 January 0 h; each hour's properties from its dry and wet bulb under
// pressureKPa (engine relations: StateFromWetBulb, enthalpy, volume). The
// station is the file's name without folder and extension. False with
// error set to the program's message when the file cannot be opened or holds
// no record.
bool ReadTryPlotData(const std::string& path, double pressureKPa, PlotData& data, std::string& error);

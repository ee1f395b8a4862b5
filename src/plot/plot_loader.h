#pragma once

#include <string>

#include "convert/conversion_job.h"
#include "plot_hours.h"

// The hours of a TRY or EPW file for the chart, every property computed as
// the properties conversion computes it, at the pressure the entries choose
// (an EPW file's own elevation by default). The station is an EPW file's own,
// else the file's name without folder and extension; with hourly station
// pressure the chart's lines are drawn at the mean pressure of the hours.
// False with error set to the program's message when the file cannot be read.
bool LoadPlotData(const ConversionEntries& entries, PlotData& data, std::string& error);

// The chart's hours of hours already read (LoadWeatherHours, read whole);
// inputPath names the station of a file that is not EPW.
PlotData PlotDataOf(const WeatherHours& weather, const std::string& inputPath);

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "convert/hour_readers.h"

// One hour of weather as the interactive chart takes it: its date and its
// moist-air state, each property worked out at the hour's own pressure.
using PlotHour = HourState;

// The hours of one station and the pressures they were worked out at.
struct PlotData {
    std::string station;
    // The barometric pressure of every hour (kPa); nullopt: each hour at the
    // station's own pressure of that hour.
    std::optional<double> pressureKPa;
    // The pressure (kPa) at which the chart's lines are drawn.
    double chartPressureKPa = 101.325;
    std::vector<PlotHour> hours;
};

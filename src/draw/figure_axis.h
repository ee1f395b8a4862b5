#pragma once

#include <string>
#include <utility>
#include <vector>

#include "plot_painter.h"
#include "round_ticks.h"

namespace figure {

// One axis of a panel: its range, its labelled ticks and its title.
struct Axis {
    double low = 0, high = 1;
    std::vector<std::pair<double, std::string>> ticks;  // value, label
    std::string title;
    std::string shortTitle;  // in place of the title where it does not fit ("" for none)
    bool grid = true;   // light lines across the panel at the ticks
    bool marks = true;  // tick marks at the ticks
};

// An axis over the round ticks, each labelled with the ticks' decimals.
Axis ValueAxis(const RoundTicks& r, std::string title, std::string shortTitle = {});

// The hours of the day across: the range and a label every `every` hours
// (and at first when it is not a multiple).
Axis HourAxis(int first, int last, int every);

// Width (pixels) the tick labels of a vertical axis take.
double LabelsWidth(PlotPainter& painter, const Axis& axis, const PlotTextStyle& style);

}  // namespace figure

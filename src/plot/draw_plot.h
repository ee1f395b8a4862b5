#pragma once

#include <optional>
#include <vector>

#include "draw/month_color.h"
#include "draw/plot_painter.h"
#include "plot_model.h"

// Where DrawPlot put the parts of the chart (pixels of the picture).
struct PlotLayout {
    PlotRect area;                   // the axes
    PlotRect title;                  // the title's lines
    std::optional<PlotRect> legend;  // none when it is hidden
    std::vector<PlotRect> labels;    // the names of the states and the labels of the lines
};

// Draws the whole chart of the model at its picture size: background, grid,
// the comfort zone when shown, lines with their labels, the hours (marks or
// density cells), axes, legend or colour scale, and the title. A model not
// laid out for its legend (LayOutPlot) is drawn from a copy that is.
PlotLayout DrawPlot(const PlotModel& model, PlotPainter& painter);

// Keeps the room outside the axes that the model's legend takes with this
// painter's texts, so that the model's mapping is the one DrawPlot draws
// with (the window's pointer reads the model).
void LayOutPlot(PlotModel& model, PlotPainter& painter);

// Marks the hour (index into the model's hours) with a ring over the chart.
void DrawHourHighlight(const PlotModel& model, int hourIndex, PlotPainter& painter);

// Colour of an hour of the day (0-24) on a cyclic scale of hue, 23 h next
// to 0 h, each hour as far from the next as any other: midnight blue,
// morning cyan and green, noon gold, evening red, night violet.
PlotColor HourColor(double hour);
// Colour of a passive strategy (a Strategy's index); grey for none (-1).
PlotColor StrategyColor(int strategy);
// Colour of a density from 0 (fewest) to 1 (most): pale yellow to dark red.
PlotColor DensityColor(double fraction);

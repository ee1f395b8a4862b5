#pragma once

#include "plot_painter.h"

// Colour of a month (1-12, clamped): twelve distinct colours around the
// year, the same on the chart's hours and on the figures of the days.
PlotColor MonthColor(int month);

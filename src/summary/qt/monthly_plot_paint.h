#pragma once

#include <array>

#include <QFont>
#include <QPalette>
#include <QSizeF>

#include "summary/climate_summary.h"

class QPainter;

// A scale for a plot axis: from `low` to `high` in steps of `step`, each a
// round number (1, 2 or 5 times a power of ten).
struct AxisScale {
    double low = 0, high = 1, step = 1;
};

// The scale of at most maxTicks + 1 round ticks that holds low..high (any
// order); an empty range widens to one step around its value.
AxisScale RoundAxisScale(double low, double high, int maxTicks);

// The two axes of the monthly plot of these months: dry bulb (degC, the
// band and the means) and humidity ratio (g/kg, from 0 to the highest mean).
struct MonthlyPlotScales {
    AxisScale temperature, humidity;
};
MonthlyPlotScales MonthlyPlotScalesOf(const std::array<SummaryStats, 12>& months);

// The dry bulb and the humidity ratio of each month of a climate summary:
// the minimum-maximum band of the dry bulb as a bar, the mean dry bulb as a
// line (degC, left axis) and the mean humidity ratio as a second line (g/kg,
// right axis); a month without hours has no mark. Fills a box of `size`
// (the painter's units) from the painter's origin, its texts in `font`, its
// colours from `palette` (Base, Text, Mid). The widget MonthlyPlot and the
// report's PDF both draw with it.
void PaintMonthlyPlot(QPainter& painter, QSizeF size, const QFont& font, const QPalette& palette,
                      const std::array<SummaryStats, 12>& months);

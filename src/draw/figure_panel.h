#pragma once

#include "figure_axis.h"
#include "figure_units.h"
#include "plot_painter.h"

namespace figure {

// A panel of values: x across, y up, in a box of the picture. The one
// drawing of axes, ticks and grids of the figures.
class Panel {
public:
    Panel(PlotRect area, Axis x, Axis y) : area_(area), x_(std::move(x)), y_(std::move(y)) {}

    const PlotRect& Area() const { return area_; }
    // The picture's x (pixels) of a value across, y of a value up.
    double X(double v) const { return area_.left + (v - x_.low) / (x_.high - x_.low) * area_.width; }
    double Y(double v) const { return area_.Bottom() - (v - y_.low) / (y_.high - y_.low) * area_.height; }

    // The width the left margin needs for the y labels and title.
    static double LeftMargin(PlotPainter& painter, const Units& s, const Axis& y);

    // Grid, axis lines, ticks, labels and titles; the x labels and title
    // only when xLabels.
    void Draw(PlotPainter& painter, const Units& s, bool xLabels) const;

    // The style of the tick labels, anchored as given.
    static PlotTextStyle TickStyle(const Units& s, PlotAnchor anchor);

private:
    PlotRect area_;
    Axis x_, y_;
};

// The room below a panel for its x labels and title.
inline double BottomMargin(const Units& s) { return 6.0 * s.t; }

}  // namespace figure

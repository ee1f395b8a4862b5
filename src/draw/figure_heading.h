#pragma once

#include <string>

#include "figure_units.h"
#include "plot_painter.h"

namespace figure {

// The title and the line under it at the top left, made smaller in a
// narrow picture; the figures' boxes start at HeadingHeight.
void DrawHeading(PlotPainter& painter, const Units& s, double width, const std::string& title,
                 const std::string& subtitle);
// The height (pixels) the heading takes.
inline double HeadingHeight(const Units& s) { return 10.0 * s.t; }

// A text in the middle of the picture in place of a figure without data.
void DrawNothingToShow(PlotPainter& painter, const Units& s, double width, double height, const std::string& text);

}  // namespace figure

#pragma once

#include <string>

#include "plot_painter.h"
#include "text_size.h"

// The text floor (pixels) of a figure on the screen: 9 pt at 96 dpi, as
// RenderFigureImage draws.
inline constexpr double FigureScreenTextFloorPx = PlotMinimumTextPt * 96.0 / 72.0;

// A figure of a year beside the psychrometric chart, drawn through a
// PlotPainter at any picture size, so that the screen, PNG, SVG, PDF and the
// report's PDF come from the one drawing code. Texts are Portuguese.
class PlotFigure {
public:
    virtual ~PlotFigure() = default;
    // Draws the whole figure (background included) in a picture of
    // width x height pixels, no text smaller than textFloorPx pixels.
    virtual void Draw(PlotPainter& painter, double width, double height, double textFloorPx) const = 0;
    // The figure's title, for a file's metadata.
    virtual std::string Title() const = 0;
};

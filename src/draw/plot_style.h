#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "plot_painter.h"

// The look the chart and the figures of the year share: the palette of the
// paper, grid and texts, text styles, colour scales and the size units.
namespace plot_style {

constexpr PlotColor Paper = PlotRgb(0xFFFFFF);
constexpr PlotColor GridMinor = PlotRgb(0xEEF0F3);
constexpr PlotColor GridMajor = PlotRgb(0xD6DBE2);
constexpr PlotColor Ink = PlotRgb(0x1E2530);
constexpr PlotColor SoftInk = PlotRgb(0x56606E);
constexpr PlotColor AxisInk = PlotRgb(0x3C4450);
constexpr PlotColor FrameInk = PlotRgb(0xC9CFD8);  // around keys and colour bars

inline PlotTextStyle Style(double size, PlotAnchor anchor, PlotColor color, bool bold = false)
{
    PlotTextStyle s;
    s.sizePx = size;
    s.anchor = anchor;
    s.color = color;
    s.bold = bold;
    return s;
}

// a and b mixed, f = 0 a, f = 1 b (clamped).
inline PlotColor Mix(PlotColor a, PlotColor b, double f)
{
    auto m = [f](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (y - x) * std::clamp(f, 0.0, 1.0)));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Colour at f in [0, 1] (clamped; NaN as 0) on a scale of count >= 2 evenly
// spaced stops.
inline PlotColor Scale(const PlotColor* stops, int count, double f)
{
    f = std::clamp(std::isnan(f) ? 0.0 : f, 0.0, 1.0) * (count - 1);
    const int i = std::min(count - 2, static_cast<int>(f));
    return Mix(stops[i], stops[i + 1], f - i);
}

// A style of sizePx pixels, made smaller, down to floorPx, when text would
// be wider than room pixels (a title in a narrow picture).
inline PlotTextStyle Fitted(PlotPainter& painter, const std::string& text, PlotTextStyle style, double room,
                            double floorPx)
{
    const double width = painter.TextWidth(text, style);
    if (width > room && width > 0)
        style.sizePx = std::max(floorPx, style.sizePx * room / width);
    return style;
}

}  // namespace plot_style

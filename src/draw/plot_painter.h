#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plot_geometry.h"

// A colour with its opacity, 0-255 each.
struct PlotColor {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// 0xRRGGBB with an opacity.
constexpr PlotColor PlotRgb(std::uint32_t rgb, std::uint8_t alpha = 255)
{
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb),
            alpha};
}

struct PlotPen {
    PlotColor color;
    double width = 1;  // pixels
    bool dashed = false;
};

// Where the point given to Text lies on the text's box.
enum class PlotAnchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The top-left corner of a text box of width w and height h (pixels) from
// its anchor point, before rotation.
inline PlotPoint AnchorOffset(PlotAnchor anchor, double w, double h)
{
    switch (anchor) {
    case PlotAnchor::TopLeft: return {0, 0};
    case PlotAnchor::Top: return {-w / 2, 0};
    case PlotAnchor::TopRight: return {-w, 0};
    case PlotAnchor::Left: return {0, -h / 2};
    case PlotAnchor::Center: return {-w / 2, -h / 2};
    case PlotAnchor::Right: return {-w, -h / 2};
    case PlotAnchor::BottomLeft: return {0, -h};
    case PlotAnchor::Bottom: return {-w / 2, -h};
    case PlotAnchor::BottomRight: return {-w, -h};
    }
    return {0, 0};
}

struct PlotTextStyle {
    double sizePx = 12;  // height of the font's em, pixels
    PlotAnchor anchor = PlotAnchor::TopLeft;
    double angleDeg = 0;  // counter-clockwise about the anchor point
    PlotColor color;
    bool bold = false;
    // A box of this colour behind the text, so that it reads over lines.
    std::optional<PlotColor> background;
};

// The drawing surface of the chart and every figure: pixels in doubles, y down,
// antialiased. Text is UTF-8.
class PlotPainter {
public:
    virtual ~PlotPainter() = default;

    virtual void Line(PlotPoint a, PlotPoint b, const PlotPen& pen) = 0;
    virtual void Polyline(const std::vector<PlotPoint>& points, const PlotPen& pen) = 0;
    // A filled polygon, outlined when a pen is given.
    virtual void Polygon(const std::vector<PlotPoint>& points, PlotColor fill, const std::optional<PlotPen>& outline) = 0;
    virtual void Rectangle(const PlotRect& rect, PlotColor fill, const std::optional<PlotPen>& outline) = 0;
    // Filled circles of one radius and colour, outlined when a pen is given.
    virtual void Circles(const std::vector<PlotPoint>& centres, double radius, PlotColor fill,
                         const std::optional<PlotPen>& outline) = 0;
    virtual void Text(const std::string& text, PlotPoint at, const PlotTextStyle& style) = 0;
    // Width (pixels) of text in the style's font.
    virtual double TextWidth(const std::string& text, const PlotTextStyle& style) = 0;
    // Drawing is cut to the rectangle until ClearClip.
    virtual void Clip(const PlotRect& rect) = 0;
    virtual void ClearClip() = 0;
};

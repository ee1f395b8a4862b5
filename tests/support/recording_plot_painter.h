#pragma once

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "draw/plot_painter.h"

// A PlotPainter for the tests of the figures: it records what is drawn where.
// Records every call; measures text as 0.6 em a character.
class RecordingPainter final : public PlotPainter {
public:
    struct Rect {
        PlotRect rect;
        PlotColor fill;
        bool outlined;
        std::optional<PlotRect> clip;  // the clip in force
    };
    struct Stroke {
        std::vector<PlotPoint> points;
        PlotPen pen;
    };
    std::vector<Rect> rects;
    std::vector<Stroke> polylines;
    std::vector<Stroke> lines;
    std::vector<std::pair<std::string, PlotTextStyle>> texts;
    std::vector<PlotPoint> textAt;  // where each of texts was anchored
    struct Dots {
        std::vector<PlotPoint> centres;
        double radius;
        PlotColor fill;
    };
    std::vector<Dots> circles;
    std::optional<PlotRect> clip;
    std::optional<PlotRect> firstClip;

    void Line(PlotPoint a, PlotPoint b, const PlotPen& pen) override { lines.push_back({{a, b}, pen}); }
    void Polyline(const std::vector<PlotPoint>& points, const PlotPen& pen) override
    {
        polylines.push_back({points, pen});
    }
    void Polygon(const std::vector<PlotPoint>&, PlotColor, const std::optional<PlotPen>&) override {}
    void Rectangle(const PlotRect& rect, PlotColor fill, const std::optional<PlotPen>& outline) override
    {
        rects.push_back({rect, fill, outline.has_value(), clip});
    }
    void Circles(const std::vector<PlotPoint>& centres, double radius, PlotColor fill,
                 const std::optional<PlotPen>&) override
    {
        circles.push_back({centres, radius, fill});
    }
    void Text(const std::string& text, PlotPoint at, const PlotTextStyle& style) override
    {
        texts.emplace_back(text, style);
        textAt.push_back(at);
    }
    double TextWidth(const std::string& text, const PlotTextStyle& style) override
    {
        return 0.6 * style.sizePx * static_cast<double>(text.size());
    }
    void Clip(const PlotRect& rect) override
    {
        clip = rect;
        if (!firstClip)
            firstClip = rect;
    }
    void ClearClip() override { clip.reset(); }

    bool HasText(const std::string& text) const
    {
        return std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.first == text; });
    }
    // The filled rectangles drawn under a clip: the heatmap's cells.
    std::vector<Rect> Cells() const
    {
        std::vector<Rect> cells;
        for (const Rect& r : rects)
            if (r.clip && !r.outlined)
                cells.push_back(r);
        return cells;
    }
};

bool SameColor(PlotColor a, PlotColor b, int tolerance = 0)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

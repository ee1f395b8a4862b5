#pragma once

#include <optional>

#include <QFont>
#include <QPainter>
#include <QRectF>

#include "draw/plot_painter.h"

// The painter of the chart and the figures on a QPainter (a QImage, a pixmap, an SVG
// or PDF writer). Antialiased; text in a sans-serif font whose size is given
// in the device's pixels. While a clip is set, lines and shapes are cut to it
// here as well as by QPainter's clip, since an SVG writer ignores the latter:
// every format then shows the same.
class QtPlotPainter final : public PlotPainter {
public:
    // The painter must be active and stays owned by the caller.
    explicit QtPlotPainter(QPainter& painter);

    void Line(PlotPoint a, PlotPoint b, const PlotPen& pen) override;
    void Polyline(const std::vector<PlotPoint>& points, const PlotPen& pen) override;
    void Polygon(const std::vector<PlotPoint>& points, PlotColor fill, const std::optional<PlotPen>& outline) override;
    void Rectangle(const PlotRect& rect, PlotColor fill, const std::optional<PlotPen>& outline) override;
    void Circles(const std::vector<PlotPoint>& centres, double radius, PlotColor fill,
                 const std::optional<PlotPen>& outline) override;
    void Text(const std::string& text, PlotPoint at, const PlotTextStyle& style) override;
    double TextWidth(const std::string& text, const PlotTextStyle& style) override;
    void Clip(const PlotRect& rect) override;
    void ClearClip() override;

private:
    QFont Font(const PlotTextStyle& style) const;
    void SetPen(const std::optional<PlotPen>& pen);

    QPainter& painter_;
    double pointsPerPixel_;
    std::optional<QRectF> clip_;
};

// The Qt colour of a chart colour.
QColor ToQColor(PlotColor color);

#include "qt_plot_painter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace {

QPointF ToQ(PlotPoint p) { return {p.x, p.y}; }

QPolygonF ToQ(const std::vector<PlotPoint>& points)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const PlotPoint& p : points)
        polygon << ToQ(p);
    return polygon;
}

// Whether points reach beyond a hundredth of a pixel from the first: a
// shorter path strokes to nothing, which a PDF holds as an empty closed path.
bool HasExtent(const std::vector<PlotPoint>& points)
{
    for (const PlotPoint& p : points)
        if (std::fabs(p.x - points.front().x) > 0.01 || std::fabs(p.y - points.front().y) > 0.01)
            return true;
    return false;
}

QPen ToQPen(const PlotPen& pen)
{
    QPen q(ToQColor(pen.color), pen.width);
    q.setCapStyle(Qt::RoundCap);
    q.setJoinStyle(Qt::RoundJoin);
    if (pen.dashed)
        q.setDashPattern({6.0, 4.0});
    return q;
}

}  // namespace

QColor ToQColor(PlotColor color) { return QColor(color.r, color.g, color.b, color.a); }

QtPlotPainter::QtPlotPainter(QPainter& painter) : painter_(painter)
{
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    // Fonts are sized in points; the device's resolution turns pixels into
    // points, so that a PDF page and an image read alike.
    const QPaintDevice* device = painter_.device();
    const int dpi = device ? device->logicalDpiY() : 96;
    pointsPerPixel_ = 72.0 / (dpi > 0 ? dpi : 96);
}

void QtPlotPainter::SetPen(const std::optional<PlotPen>& pen)
{
    painter_.setPen(pen ? ToQPen(*pen) : QPen(Qt::NoPen));
}

void QtPlotPainter::Line(PlotPoint a, PlotPoint b, const PlotPen& pen)
{
    if (!HasExtent({a, b}))
        return;
    painter_.setPen(ToQPen(pen));
    painter_.drawLine(ToQ(a), ToQ(b));
}

void QtPlotPainter::Polyline(const std::vector<PlotPoint>& points, const PlotPen& pen)
{
    if (points.size() < 2 || !HasExtent(points))
        return;
    painter_.setPen(ToQPen(pen));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(ToQ(points));
}

void QtPlotPainter::Polygon(const std::vector<PlotPoint>& points, PlotColor fill, const std::optional<PlotPen>& outline)
{
    if (points.size() < 3 || !HasExtent(points))
        return;
    SetPen(outline);
    painter_.setBrush(ToQColor(fill));
    painter_.drawPolygon(ToQ(points));
}

void QtPlotPainter::Rectangle(const PlotRect& rect, PlotColor fill, const std::optional<PlotPen>& outline)
{
    SetPen(outline);
    painter_.setBrush(fill.a ? QBrush(ToQColor(fill)) : QBrush(Qt::NoBrush));
    painter_.drawRect(QRectF(rect.left, rect.top, rect.width, rect.height));
}

void QtPlotPainter::Circles(const std::vector<PlotPoint>& centres, double radius, PlotColor fill,
                            const std::optional<PlotPen>& outline)
{
    SetPen(outline);
    painter_.setBrush(fill.a ? QBrush(ToQColor(fill)) : QBrush(Qt::NoBrush));
    for (const PlotPoint& c : centres)
        painter_.drawEllipse(ToQ(c), radius, radius);
}

QFont QtPlotPainter::Font(const PlotTextStyle& style) const
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(std::max(0.5, style.sizePx * pointsPerPixel_));
    font.setBold(style.bold);
    return font;
}

double QtPlotPainter::TextWidth(const std::string& text, const PlotTextStyle& style)
{
    return QFontMetricsF(Font(style), painter_.device()).horizontalAdvance(QString::fromStdString(text));
}

void QtPlotPainter::Text(const std::string& text, PlotPoint at, const PlotTextStyle& style)
{
    const QString q = QString::fromStdString(text);
    const QFont font = Font(style);
    const QFontMetricsF metrics(font, painter_.device());
    const double w = metrics.horizontalAdvance(q);
    const double h = metrics.height();
    const auto [dx, dy] = AnchorOffset(style.anchor, w, h);
    painter_.save();
    painter_.translate(at.x, at.y);
    painter_.rotate(-style.angleDeg);
    if (style.background) {
        const double pad = 0.15 * style.sizePx;
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(ToQColor(*style.background));
        painter_.drawRoundedRect(QRectF(dx - pad, dy, w + 2 * pad, h), pad, pad);
    }
    painter_.setFont(font);
    painter_.setPen(ToQColor(style.color));
    painter_.drawText(QPointF(dx, dy + metrics.ascent()), q);
    painter_.restore();
}

void QtPlotPainter::Clip(const PlotRect& rect)
{
    painter_.setClipRect(QRectF(rect.left, rect.top, rect.width, rect.height));
}

void QtPlotPainter::ClearClip() { painter_.setClipping(false); }

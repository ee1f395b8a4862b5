#include "qt_plot_painter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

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

// Cuts the segment a-b to the box; false when nothing is left.
bool ClipSegment(const QRectF& box, QPointF& a, QPointF& b)
{
    double t0 = 0, t1 = 1;
    if (!ClipSegmentFractions(a.x(), a.y(), b.x(), b.y(), box.left(), box.right(), box.top(), box.bottom(), t0, t1))
        return false;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const QPointF start(a.x() + t0 * dx, a.y() + t0 * dy);
    b = QPointF(a.x() + t1 * dx, a.y() + t1 * dy);
    a = start;
    return true;
}

// The pieces of a polyline inside the box.
std::vector<QPolygonF> ClipPolyline(const QRectF& box, const std::vector<PlotPoint>& points)
{
    std::vector<QPolygonF> pieces;
    QPolygonF current;
    for (size_t i = 1; i < points.size(); ++i) {
        QPointF a = ToQ(points[i - 1]);
        QPointF b = ToQ(points[i]);
        if (!ClipSegment(box, a, b)) {
            if (current.size() > 1)
                pieces.push_back(current);
            current.clear();
            continue;
        }
        if (current.isEmpty())
            current << a;
        current << b;
        // Cut at the end: the next segment starts a new piece.
        if (b != ToQ(points[i])) {
            pieces.push_back(current);
            current.clear();
        }
    }
    if (current.size() > 1)
        pieces.push_back(current);
    return pieces;
}

// Sutherland-Hodgman: the polygon cut to the box, edge by edge.
QPolygonF ClipPolygon(const QRectF& box, const QPolygonF& polygon)
{
    QPolygonF out = polygon;
    const auto cut = [&out](auto inside, auto cross) {
        QPolygonF in = out;
        out.clear();
        for (qsizetype i = 0; i < in.size(); ++i) {
            const QPointF a = in[(i + in.size() - 1) % in.size()];
            const QPointF b = in[i];
            if (inside(b)) {
                if (!inside(a))
                    out << cross(a, b);
                out << b;
            } else if (inside(a)) {
                out << cross(a, b);
            }
        }
    };
    const auto atX = [](double x) {
        return [x](QPointF a, QPointF b) { return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())); };
    };
    const auto atY = [](double y) {
        return [y](QPointF a, QPointF b) { return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y); };
    };
    cut([&box](QPointF p) { return p.x() >= box.left(); }, atX(box.left()));
    cut([&box](QPointF p) { return p.x() <= box.right(); }, atX(box.right()));
    cut([&box](QPointF p) { return p.y() >= box.top(); }, atY(box.top()));
    cut([&box](QPointF p) { return p.y() <= box.bottom(); }, atY(box.bottom()));
    return out;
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
    QPointF qa = ToQ(a), qb = ToQ(b);
    if (clip_ && !ClipSegment(*clip_, qa, qb))
        return;
    painter_.setPen(ToQPen(pen));
    painter_.drawLine(qa, qb);
}

void QtPlotPainter::Polyline(const std::vector<PlotPoint>& points, const PlotPen& pen)
{
    if (points.size() < 2 || !HasExtent(points))
        return;
    painter_.setPen(ToQPen(pen));
    painter_.setBrush(Qt::NoBrush);
    if (!clip_) {
        painter_.drawPolyline(ToQ(points));
        return;
    }
    for (const QPolygonF& piece : ClipPolyline(*clip_, points))
        painter_.drawPolyline(piece);
}

void QtPlotPainter::Polygon(const std::vector<PlotPoint>& points, PlotColor fill, const std::optional<PlotPen>& outline)
{
    if (points.size() < 3 || !HasExtent(points))
        return;
    QPolygonF polygon = ToQ(points);
    if (clip_) {
        polygon = ClipPolygon(*clip_, polygon);
        if (polygon.size() < 3)
            return;
    }
    SetPen(outline);
    painter_.setBrush(ToQColor(fill));
    painter_.drawPolygon(polygon);
}

void QtPlotPainter::Rectangle(const PlotRect& rect, PlotColor fill, const std::optional<PlotPen>& outline)
{
    QRectF r(rect.left, rect.top, rect.width, rect.height);
    if (clip_) {
        r = r.normalized().intersected(*clip_);
        if (r.isEmpty())
            return;
    }
    SetPen(outline);
    painter_.setBrush(fill.a ? QBrush(ToQColor(fill)) : QBrush(Qt::NoBrush));
    painter_.drawRect(r);
}

void QtPlotPainter::Circles(const std::vector<PlotPoint>& centres, double radius, PlotColor fill,
                            const std::optional<PlotPen>& outline)
{
    SetPen(outline);
    painter_.setBrush(fill.a ? QBrush(ToQColor(fill)) : QBrush(Qt::NoBrush));
    for (const PlotPoint& c : centres) {
        // A mark wholly or mostly outside the clip is left out.
        if (clip_ && !clip_->contains(ToQ(c)))
            continue;
        painter_.drawEllipse(ToQ(c), radius, radius);
    }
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
    clip_ = QRectF(rect.left, rect.top, rect.width, rect.height).normalized();
    painter_.setClipRect(*clip_);
}

void QtPlotPainter::ClearClip()
{
    clip_.reset();
    painter_.setClipping(false);
}

#include "painter_canvas.h"

#include <algorithm>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPen>
#include <QStringList>

namespace {

// Windows' standard button face.
const QColor ButtonFaceGrey(240, 240, 240);

// Faces in order of preference; any sans-serif or serif face will do.
const QStringList SansFaces = {"Liberation Sans", "DejaVu Sans"};
const QStringList SerifFaces = {"Liberation Serif", "DejaVu Serif"};

// Points to pixels at 96 pixels per inch, rounded as the font size of a
// canvas is.
int PointsToPixels(int points)
{
    return (points * 96 + 36) / 72;
}

QRect BoxWithoutFarEdges(int x1, int y1, int x2, int y2)
{
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    // QPainter outlines a QRect one pixel beyond its width and height.
    return QRect(left, top, std::abs(x2 - x1) - 1, std::abs(y2 - y1) - 1);
}

// Average character width (pixels) as the classic TrueType OS/2 table
// defines it: the widths of the lower-case letters and the space, weighted
// by their frequency in English text. A title font's average width refers to
// this measure; a face's own table may average over all its glyphs instead.
qreal WeightedAverageWidth(const QFont& font)
{
    static const int weights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20, 56,
                                    56, 17, 4,  49, 56, 71,  31, 10, 18, 3,  18, 2, 166};
    const QFontMetricsF metrics(font);
    qreal sum = 0;
    for (int i = 0; i < 26; ++i)
        sum += weights[i] * metrics.horizontalAdvance(QChar('a' + i));
    sum += weights[26] * metrics.horizontalAdvance(QChar(' '));
    return sum / 1000;
}

}  // namespace

QColor CanvasQColor(CanvasColor color)
{
    if (color == CanvasButtonFace)
        return ButtonFaceGrey;
    return QColor::fromRgb(static_cast<QRgb>(color & 0xFFFFFF));
}

QFont LabelFont(int points)
{
    QFont font;
    font.setFamilies(SansFaces);
    font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    font.setPixelSize(std::max(1, PointsToPixels(points)));
    return font;
}

QFont TitleQFont(const TitleFont& title)
{
    QFont font;
    font.setFamilies(SerifFaces);
    font.setStyleHint(QFont::Serif, QFont::NoAntialias);
    font.setWeight(QFont::Bold);
    // The largest pixel size whose cell fits the asked height.
    int size = std::max(1, title.cellHeight);
    for (; size > 1; --size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        if (metrics.ascent() + metrics.descent() <= title.cellHeight)
            break;
    }
    font.setPixelSize(size);
    const qreal average = WeightedAverageWidth(font);
    if (title.averageWidth > 0 && average > 0)
        font.setStretch(std::clamp(qRound(100 * title.averageWidth / average), 1, 4000));
    return font;
}

PainterCanvas::PainterCanvas(QImage& image) : image(image) {}

PainterCanvas::~PainterCanvas()
{
    Flush();
}

void PainterCanvas::Flush()
{
    if (painter.isActive())
        painter.end();
}

QPainter& PainterCanvas::Painter()
{
    if (!painter.isActive()) {
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
    }
    return painter;
}

QPen PainterCanvas::CurrentPen() const
{
    QPen pen(CanvasQColor(PenColor()));
    pen.setWidth(std::max(1, PenWidth()));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Bresenham's line from the start pixel towards the end pixel, which is left
// out whatever the direction, as GDI draws it. (An aliased QPainter line
// leaves out the larger end instead, so a line drawn leftward or upward
// would lose its start pixel and keep its end.) A wider pen spreads each
// pixel across the line's minor axis, centred on it as QPainter centres an
// even width, so the line keeps its length.
void PainterCanvas::DrawLine(int x1, int y1, int x2, int y2)
{
    const int width = std::max(1, PenWidth());
    const QRect reach = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)))
                            .adjusted(-width, -width, width, width);
    if (!reach.intersects(image.rect()))
        return;
    QPainter& p = Painter();
    const QColor color = CanvasQColor(PenColor());
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int spread = width / 2;
    int err = dx - dy;
    int x = x1;
    int y = y1;
    while (x != x2 || y != y2) {
        if (xMajor)
            p.fillRect(x, y - spread, 1, width, color);
        else
            p.fillRect(x - spread, y, width, 1, color);
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

void PainterCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x1 == x2 || y1 == y2)
        return;
    QPainter& p = Painter();
    p.setPen(CurrentPen());
    p.setBrush(CanvasQColor(BrushColor()));
    p.drawRect(BoxWithoutFarEdges(x1, y1, x2, y2));
}

void PainterCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (x1 == x2 || y1 == y2)
        return;
    QPainter& p = Painter();
    p.setPen(CurrentPen());
    p.setBrush(CanvasQColor(BrushColor()));
    // Half-pixel corners give a round outline inside the box, as GDI
    // draws a small circle, instead of a square.
    p.drawEllipse(QRectF(BoxWithoutFarEdges(x1, y1, x2, y2)).translated(0.5, 0.5));
}

void PainterCanvas::DrawTextCell(QPainter& p, const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font, &image);
    p.setFont(font);
    p.fillRect(QRect(0, 0, metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent()),
               CanvasQColor(BrushColor()));
    p.setPen(QPen(Qt::black));
    p.drawText(0, metrics.ascent(), text);
}

void PainterCanvas::TextOut(int x, int y, const std::string& text)
{
    QPainter& p = Painter();
    p.save();
    p.translate(x, y);
    DrawTextCell(p, LabelFont(FontSize()), QString::fromStdString(text));
    p.restore();
}

void PainterCanvas::TitleTextOut(int x, int y, const std::string& text, const TitleFont& font)
{
    QPainter& p = Painter();
    p.save();
    p.translate(x, y);
    // Counter-clockwise on the screen, where y grows downward.
    p.rotate(-font.escapementTenths / 10.0);
    DrawTextCell(p, TitleQFont(font), QString::fromStdString(text));
    p.restore();
}

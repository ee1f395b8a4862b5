#include <gtest/gtest.h>

#include <set>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>

#include "chart/cartas_psicrometricas.h"
#include "chart/qt/painter_canvas.h"

// Pixels of the QPainter canvas: aliased, GDI-style ends and edges.

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Grey = qRgb(240, 240, 240);

QImage Blank(int w = 40, int h = 40)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(White);
    return image;
}

QRgb At(const QImage& image, int x, int y)
{
    return (image.pixel(x, y) & 0xFFFFFF) | 0xFF000000;
}

// The box holding every pixel that is not white; empty when none.
QRect Painted(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (At(image, x, y) != White)
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

TEST(PainterCanvas, ButtonFaceIsTheLightGrey)
{
    EXPECT_EQ(CanvasQColor(CanvasButtonFace).rgb(), Grey);
    EXPECT_EQ(CanvasQColor(CanvasRed).rgb(), Red);
    EXPECT_EQ(CanvasQColor(0x123456).rgb(), qRgb(0x12, 0x34, 0x56));
}

TEST(PainterCanvas, LinesLeaveOutTheirEndPixel)
{
    struct Case {
        int x1, y1, x2, y2, width;
        QRect painted;
    };
    const Case cases[] = {
        {5, 10, 20, 10, 1, QRect(5, 10, 15, 1)},   // rightward: 5 to 19
        {20, 10, 5, 10, 1, QRect(6, 10, 15, 1)},   // leftward: 20 down to 6
        {10, 5, 10, 15, 1, QRect(10, 5, 1, 10)},   // downward
        {10, 30, 10, 20, 1, QRect(10, 21, 1, 10)}, // upward
        {10, 20, 10, 24, 2, QRect(9, 20, 2, 4)},   // a tick two pixels wide
        {20, 10, 25, 10, 2, QRect(20, 9, 5, 2)},
        {30, 30, 20, 25, 1, QRect(21, 26, 10, 5)},  // diagonal: from the start, without the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1,%2 -> %3,%4 w%5").arg(c.x1).arg(c.y1).arg(c.x2).arg(c.y2).arg(c.width).toStdString());
        QImage image = Blank();
        {
            PainterCanvas canvas(image);
            canvas.SetPenWidth(c.width);
            canvas.MoveTo(c.x1, c.y1);
            canvas.LineTo(c.x2, c.y2);
            EXPECT_EQ(canvas.PenPosX(), c.x2);
            EXPECT_EQ(canvas.PenPosY(), c.y2);
        }
        EXPECT_EQ(Painted(image), c.painted);
        EXPECT_EQ(At(image, c.x1, c.y1), Black);
        EXPECT_EQ(At(image, c.x2, c.y2), White);
    }
}

TEST(PainterCanvas, RectangleLeavesOutRightAndBottomEdges)
{
    QImage image = Blank();
    {
        PainterCanvas canvas(image);
        canvas.SetPenColor(CanvasRed);
        canvas.SetBrushColor(CanvasButtonFace);
        canvas.Rectangle(5, 6, 15, 12);
    }
    EXPECT_EQ(Painted(image), QRect(5, 6, 10, 6));
    EXPECT_EQ(At(image, 5, 6), Red);
    EXPECT_EQ(At(image, 14, 11), Red);
    EXPECT_EQ(At(image, 10, 9), Grey);  // filled with the brush
}

TEST(PainterCanvas, SmallEllipseIsARoundFourPixelCircle)
{
    QImage image = Blank();
    {
        PainterCanvas canvas(image);
        canvas.SetBrushColor(CanvasButtonFace);
        canvas.Ellipse(10, 10, 14, 14);
    }
    EXPECT_EQ(Painted(image), QRect(10, 10, 4, 4));
    // Corners cut, outline black, the middle in the brush colour.
    EXPECT_EQ(At(image, 10, 10), White);
    EXPECT_EQ(At(image, 13, 13), White);
    EXPECT_EQ(At(image, 11, 10), Black);
    EXPECT_EQ(At(image, 10, 11), Black);
    EXPECT_EQ(At(image, 11, 11), Grey);
}

TEST(PainterCanvas, TextCellIsOpaqueInTheBrushColourFromItsTopLeftCorner)
{
    QImage image = Blank(60, 40);
    {
        PainterCanvas canvas(image);
        canvas.SetBrushColor(CanvasButtonFace);
        canvas.SetFontSize(7);
        canvas.TextOut(10, 12, "-20");
    }
    const QFontMetrics metrics(LabelFont(7));
    const QRect cell(10, 12, metrics.horizontalAdvance("-20"), metrics.ascent() + metrics.descent());
    EXPECT_EQ(Painted(image), cell);
    EXPECT_EQ(At(image, 10, 12), Grey);
    std::set<QRgb> colours;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            colours.insert(At(image, x, y));
    // Black glyphs on the grey cell, nothing in between: no antialiasing.
    EXPECT_EQ(colours, (std::set<QRgb>{Grey, Black}));
}

TEST(PainterCanvas, FontsAreInstalledSansAndBoldSerifFaces)
{
    struct Case {
        int points, pixels;
    };
    for (const Case c : {Case{6, 8}, Case{7, 9}, Case{8, 11}}) {
        const QFont font = LabelFont(c.points);
        EXPECT_EQ(font.pixelSize(), c.pixels);
        const QString family = QFontInfo(font).family();
        EXPECT_TRUE(family == "Liberation Sans" || family == "DejaVu Sans") << family.toStdString();
    }
    for (const TitleFont t : {TitleFont{12, 6, 0}, TitleFont{11, 6, 450}, TitleFont{10, 5, 900}}) {
        const QFont font = TitleQFont(t);
        const QFontMetrics metrics(font);
        EXPECT_LE(metrics.ascent() + metrics.descent(), t.cellHeight);
        EXPECT_GE(metrics.ascent() + metrics.descent(), t.cellHeight - 1);
        EXPECT_TRUE(QFontInfo(font).bold());
        const QString family = QFontInfo(font).family();
        EXPECT_TRUE(family == "Liberation Serif" || family == "DejaVu Serif") << family.toStdString();
    }
}

TEST(PainterCanvas, TitlesTurnCounterClockwiseAboutTheirTopLeftCorner)
{
    struct Case {
        int escapement;
        QRect within;  // where the text may lie, from the reference (50, 50)
    };
    const Case cases[] = {
        {0, QRect(50, 50, 60, 13)},     // right of and below the corner
        {900, QRect(50, -10, 13, 61)},  // upward, the cell to the right of the point
        {450, QRect(50, 0, 60, 60)},    // up and to the right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escapement);
        QImage image = Blank(120, 120);
        {
            PainterCanvas canvas(image);
            canvas.SetBrushColor(CanvasWhite);
            canvas.TitleTextOut(50, 50, "W[g/Kg]", TitleFont{12, 6, c.escapement});
        }
        const QRect painted = Painted(image);
        ASSERT_FALSE(painted.isEmpty());
        EXPECT_TRUE(c.within.contains(painted)) << painted.x() << "," << painted.y() << " " << painted.width() << "x"
                                                << painted.height();
        if (c.escapement == 900) {
            EXPECT_GT(painted.height(), 25);  // reads along y
            EXPECT_LT(painted.width(), 14);
        }
        if (c.escapement == 450) {
            EXPECT_LT(painted.top(), 30);
        }
    }
}

TEST(PainterCanvas, WholeChartUsesOnlyItsFourColours)
{
    QImage image(497, 273, QImage::Format_RGB32);
    image.fill(CanvasQColor(CanvasButtonFace));
    {
        PainterCanvas canvas(image);
        canvas.SetBrushColor(CanvasButtonFace);
        CartasPsicrometricas chart(497, 273, canvas, 101125);
        chart.Draw();
        chart.PlotPoint(25, 10);
    }
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(At(image, x, y));
    EXPECT_EQ(colours, (std::set<QRgb>{Grey, White, Black, Red}));
    // Axis corner, a tick, the mask over the top margin, the marker.
    EXPECT_EQ(At(image, 448, 100), Black);
    EXPECT_EQ(At(image, 100, 219), Black);
    EXPECT_EQ(At(image, 300, 5), Grey);
    EXPECT_EQ(At(image, 304, 148), Black);
    EXPECT_EQ(At(image, 304, 149), Grey);
}

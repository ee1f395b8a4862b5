#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "strategies/qt/strategy_month_bars_paint.h"

// The monthly bars of the thermal classes painted on an image: where each
// class's colour lies, how tall each part of a bar stands, and that the
// painter is handed back as it came.

namespace {

constexpr int Width = 720, Height = 360;
// Above the legend: with a 10 pt font (a line of 14 to 23 pixels) the bars
// end 3 lines above the bottom, the legend's squares start 1.3 lines above it.
constexpr int LegendTop = Height - 30;

QImage Painted(const std::array<StrategyCounts, 12>& months, QRectF box = QRectF(0, 0, Width, Height))
{
    QImage image(Width + 100, Height + 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintStrategyMonthBars(painter, months, box, QFont(QStringLiteral("Sans"), 10), Qt::black);
    painter.end();
    return image;
}

bool Near(QRgb a, unsigned rgb)
{
    return std::abs(qRed(a) - static_cast<int>((rgb >> 16) & 0xFF)) <= 2 &&
           std::abs(qGreen(a) - static_cast<int>((rgb >> 8) & 0xFF)) <= 2 &&
           std::abs(qBlue(a) - static_cast<int>(rgb & 0xFF)) <= 2;
}

// The columns and rows of the image in a class's colour.
struct Extent {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1, count = 0;
};

// Where the class's colour lies among the image's rows above `below`
// (the legend under the months also shows the colours).
Extent ExtentOf(const QImage& image, ThermalClass c, int below)
{
    Extent e;
    for (int y = 0; y < below; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Near(image.pixel(x, y), ThermalClassColourRgb(c))) {
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
                ++e.count;
            }
    return e;
}

}  // namespace

TEST(StrategyMonthBars, EachClassInItsMonthAndAsTallAsItsHours)
{
    // January 100 cold hours, March 50 neutral, December 25 warm: three
    // bars standing on one base line, left to right, heights 4 : 2 : 1.
    std::array<StrategyCounts, 12> months{};
    months[0].hours = months[0].cold = 100;
    months[2].hours = months[2].neutral = 50;
    months[11].hours = months[11].warm = 25;
    const QImage image = Painted(months);
    const int below = LegendTop;
    const Extent cold = ExtentOf(image, ThermalClass::Cold, below);
    const Extent neutral = ExtentOf(image, ThermalClass::Neutral, below);
    const Extent warm = ExtentOf(image, ThermalClass::Warm, below);
    ASSERT_GT(cold.count, 0);
    ASSERT_GT(neutral.count, 0);
    ASSERT_GT(warm.count, 0);
    EXPECT_LT(cold.right, neutral.left);
    EXPECT_LT(neutral.right, warm.left);
    EXPECT_LT(cold.right, Width / 6);           // in the first sixth: January
    EXPECT_GT(warm.left, Width * 5 / 6);         // in the last sixth: December
    EXPECT_NEAR(cold.bottom, neutral.bottom, 1);
    EXPECT_NEAR(neutral.bottom, warm.bottom, 1);
    const double coldHeight = cold.bottom - cold.top + 1;
    EXPECT_NEAR(neutral.bottom - neutral.top + 1, coldHeight / 2, 1.5);
    EXPECT_NEAR(warm.bottom - warm.top + 1, coldHeight / 4, 1.5);
}

TEST(StrategyMonthBars, ColdBelowNeutralBelowWarmInOneBar)
{
    std::array<StrategyCounts, 12> months{};
    months[5].hours = 100;
    months[5].cold = 30;
    months[5].neutral = 30;
    months[5].warm = 40;
    const QImage image = Painted(months);
    const int below = LegendTop;
    const Extent cold = ExtentOf(image, ThermalClass::Cold, below);
    const Extent neutral = ExtentOf(image, ThermalClass::Neutral, below);
    const Extent warm = ExtentOf(image, ThermalClass::Warm, below);
    ASSERT_GT(cold.count, 0);
    ASSERT_GT(neutral.count, 0);
    ASSERT_GT(warm.count, 0);
    EXPECT_LT(neutral.bottom, cold.top + 1);
    EXPECT_LT(warm.bottom, neutral.top + 1);
    EXPECT_NEAR(neutral.bottom - neutral.top, cold.bottom - cold.top, 1.5);
    EXPECT_NEAR((warm.bottom - warm.top + 1) * 3.0, (cold.bottom - cold.top + 1) * 4.0, 4.5);
}

TEST(StrategyMonthBars, DrawnInTheBoxGivenAndThePainterHandedBack)
{
    std::array<StrategyCounts, 12> months{};
    months[3].hours = months[3].neutral = 80;
    months[4].hours = months[4].cold = 20;
    const QImage atOrigin = Painted(months);
    const QImage moved = Painted(months, QRectF(60, 40, Width, Height));
    int differing = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            differing += atOrigin.pixel(x, y) != moved.pixel(x + 60, y + 40);
    EXPECT_EQ(differing, 0);

    StrategyAnalysis analysis;
    analysis.months = months;
    QImage image(Width, Height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QFont before = painter.font();
    PaintStrategyMonthBars(painter, analysis, QRectF(10, 10, 400, 200), QFont(QStringLiteral("Sans"), 14), Qt::black);
    EXPECT_EQ(painter.font(), before);
    EXPECT_TRUE(painter.transform().isIdentity());
    painter.end();
}

#include <gtest/gtest.h>

#include <QImage>

#include "summary/gui/monthly_plot.h"

// The monthly plot's axes and where its marks land.

TEST(RoundAxisScale, RoundStepsThatHoldTheRange)
{
    struct Case {
        double low, high;
        int maxTicks;
        AxisScale expected;
    };
    // Worked out by hand: the range over maxTicks, up to 1, 2 or 5 times a
    // power of ten, both ends rounded outwards to a multiple of the step.
    const Case cases[] = {
        {2.6, 33.3, 8, {0, 35, 5}},      // 3.84 -> 5
        {33.3, 2.6, 8, {0, 35, 5}},      // either order
        {0, 18.215, 5, {0, 20, 5}},      // 3.64 -> 5
        {-3, 24.5, 8, {-5, 25, 5}},      // 3.44 -> 5
        {18.5, 27.5, 8, {18, 28, 2}},    // 1.125 -> 2
        {0.2, 0.9, 4, {0.2, 1.0, 0.2}},  // 0.175 -> 0.2, ends already on a step below
        {0.5, 9.5, 9, {0, 10, 2}},       // 1 -> 1 would need 10 ticks once rounded out
        {20, 20, 4, {15, 25, 5}},        // one value: a step either side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high));
        const AxisScale s = RoundAxisScale(c.low, c.high, c.maxTicks);
        EXPECT_NEAR(s.low, c.expected.low, 1e-9);
        EXPECT_NEAR(s.high, c.expected.high, 1e-9);
        EXPECT_NEAR(s.step, c.expected.step, 1e-9);
    }
}

TEST(MonthlyPlot, MeanDryBulbMarkedAtItsMonthAndTemperature)
{
    std::array<SummaryStats, 12> months{};
    months[0].hours = 744;
    months[0].dbMin = 2;
    months[0].dbMax = 30;
    months[0].dbMean = 10;
    months[0].wMean = 5;
    months[6] = months[0];
    months[6].dbMean = 20;
    MonthlyPlot plot;
    plot.SetMonths(months);
    plot.resize(plot.sizeHint());
    EXPECT_NEAR(plot.TemperatureScale().low, 0, 1e-9);
    EXPECT_NEAR(plot.TemperatureScale().high, 30, 1e-9);

    QImage image(plot.size(), QImage::Format_RGB32);
    plot.render(&image);
    // The plot area runs from x = 34 to width - 38 and from y = 22 to
    // height - 18; the month's slot is a twelfth of its width, the mark at
    // the slot's middle, 0..30 degC over the area's height.
    const double left = 34, right = plot.width() - 38, top = 22, bottom = plot.height() - 18;
    const double slot = (right - left) / 12;
    const auto at = [&](int month, double celsius) {
        return image.pixelColor(static_cast<int>(left + (month + 0.5) * slot),
                                static_cast<int>(bottom - celsius / 30 * (bottom - top)));
    };
    const QColor january = at(0, 10), july = at(6, 20);
    EXPECT_GT(january.red(), 150);
    EXPECT_LT(january.green(), 100);
    EXPECT_GT(july.red(), 150);
    EXPECT_LT(july.green(), 100);
    // March has no hours: no band, no mark, the background at its middle.
    const QColor march = at(2, 13);
    EXPECT_GT(march.green(), 200) << march.name().toStdString();
}

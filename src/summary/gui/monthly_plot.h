#pragma once

#include <array>
#include <optional>

#include <QWidget>

class QPainter;

#include "summary/climate_summary.h"

// A scale for a plot axis: from `low` to `high` in steps of `step`, each a
// round number (1, 2 or 5 times a power of ten).
struct AxisScale {
    double low = 0, high = 1, step = 1;
};

// The scale of at most maxTicks + 1 round ticks that holds low..high (any
// order); an empty range widens to one step around its value.
AxisScale RoundAxisScale(double low, double high, int maxTicks);

// The dry bulb and the humidity ratio of each month of a climate summary,
// drawn with QPainter: the minimum-maximum band of the dry bulb as a bar,
// the mean dry bulb as a line (degC, left axis) and the mean humidity ratio
// as a second line (g/kg, right axis). A month without hours has no mark.
class MonthlyPlot : public QWidget {
    Q_OBJECT
public:
    explicit MonthlyPlot(QWidget* parent = nullptr);

    // The months to draw, January first.
    void SetMonths(const std::array<SummaryStats, 12>& months);
    const std::array<SummaryStats, 12>& Months() const { return months_; }

    // Scales of the two axes as drawn: dry bulb (degC) and humidity ratio (g/kg).
    AxisScale TemperatureScale() const { return temperature_; }
    AxisScale HumidityScale() const { return humidity_; }

    QSize sizeHint() const override;

    // Draws the plot as on screen, filling a box of `size` (the painter's
    // units) from the painter's origin, its texts in `font` and its colours
    // from `palette`: the widget paints itself with it, a report's PDF page
    // with a scaled painter and a font in pixels.
    void Paint(QPainter& painter, QSizeF size, const QFont& font, const QPalette& palette) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<SummaryStats, 12> months_{};
    AxisScale temperature_, humidity_;
};

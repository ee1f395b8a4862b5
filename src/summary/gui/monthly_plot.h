#pragma once

#include <array>
#include <optional>

#include <QWidget>

#include "summary/climate_summary.h"
#include "summary/qt/monthly_plot_paint.h"

// The dry bulb and the humidity ratio of each month of a climate summary
// (PaintMonthlyPlot) as a widget.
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<SummaryStats, 12> months_{};
    AxisScale temperature_, humidity_;
};

#include "monthly_plot.h"

#include <QPainter>


MonthlyPlot::MonthlyPlot(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(360, 150);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize MonthlyPlot::sizeHint() const
{
    return {470, 190};
}

void MonthlyPlot::SetMonths(const std::array<SummaryStats, 12>& months)
{
    months_ = months;
    const MonthlyPlotScales scales = MonthlyPlotScalesOf(months_);
    temperature_ = scales.temperature;
    humidity_ = scales.humidity;
    update();
}

void MonthlyPlot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintMonthlyPlot(p, QSizeF(size()), font(), palette(), months_);
}


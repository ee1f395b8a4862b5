#include "strategy_month_bars.h"

#include <QPainter>

#include "strategies/qt/strategy_month_bars_paint.h"

StrategyMonthBars::StrategyMonthBars(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Horas por mês e classe térmica"));
}

void StrategyMonthBars::SetMonths(const std::array<StrategyCounts, 12>& months)
{
    months_ = months;
    update();
}

QSize StrategyMonthBars::sizeHint() const { return {640, 260}; }

QSize StrategyMonthBars::minimumSizeHint() const { return {360, 150}; }

void StrategyMonthBars::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Paint(painter, size(), font(), palette());
}

void StrategyMonthBars::Paint(QPainter& painter, QSizeF size, const QFont& font, const QPalette& palette) const
{
    PaintStrategyMonthBars(painter, months_, QRectF(QPointF(0, 0), size), font, palette.color(QPalette::WindowText));
}

#include "strategy_month_bars_paint.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "engine/month_names.h"

namespace {

QColor Rgb(unsigned rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

// A round step for about `ticks` divisions of 0..top.
double RoundStep(double top, int ticks)
{
    const double raw = std::max(top, 1.0) / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw)
            return m * power;
    return 10 * power;
}

}  // namespace

void PaintStrategyMonthBars(QPainter& painter, const std::array<StrategyCounts, 12>& months, const QRectF& box,
                            const QFont& font, const QColor& text)
{
    painter.save();
    painter.translate(box.topLeft());
    const QSizeF size = box.size();
    painter.setFont(font);
    const QFontMetricsF fm(font);
    const double line = fm.height();
    int top = 0;
    for (const StrategyCounts& m : months)
        top = std::max(top, m.hours);
    const double step = RoundStep(top, 5);
    const double axisTop = std::max(step, std::ceil(top / step) * step);

    const double left = fm.horizontalAdvance(QStringLiteral("0000")) + 8;
    const double right = 8;
    const double legendHeight = line * 1.6;
    const QRectF plot(left, line * 0.6, std::max(10.0, size.width() - left - right),
                      std::max(10.0, size.height() - line * 0.6 - line * 1.4 - legendHeight));
    QColor grid = text;
    grid.setAlphaF(0.18);

    // Hour axis and grid.
    for (double v = 0; v <= axisTop + 1e-9; v += step) {
        const double y = plot.bottom() - plot.height() * v / axisTop;
        painter.setPen(QPen(grid, 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(text);
        painter.drawText(QRectF(0, y - line / 2, left - 6, line), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(static_cast<int>(v)));
    }

    // Bars: cold at the bottom, then neutral, then warm.
    const double slot = plot.width() / 12;
    const double width = slot * 0.62;
    for (int m = 0; m < 12; ++m) {
        const StrategyCounts& c = months[m];
        const double x = plot.left() + slot * m + (slot - width) / 2;
        double base = plot.bottom();
        for (const auto& [count, cls] : {std::pair{c.cold, ThermalClass::Cold}, std::pair{c.neutral, ThermalClass::Neutral},
                                         std::pair{c.warm, ThermalClass::Warm}}) {
            const double h = plot.height() * count / axisTop;
            painter.fillRect(QRectF(x, base - h, width, h), Rgb(ThermalClassColourRgb(cls)));
            base -= h;
        }
        painter.setPen(text);
        painter.drawText(QRectF(plot.left() + slot * m, plot.bottom() + 2, slot, line), Qt::AlignHCenter | Qt::AlignTop,
                         QString::fromUtf8(MonthAbbreviations[m]));
    }
    painter.setPen(QPen(text, 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());

    // Legend under the months.
    double x = plot.left();
    const double y = plot.bottom() + line * 1.5;
    for (ThermalClass cls : {ThermalClass::Cold, ThermalClass::Neutral, ThermalClass::Warm}) {
        const QString name = QString::fromUtf8(ThermalClassName(cls));
        painter.fillRect(QRectF(x, y + line * 0.2, line * 0.8, line * 0.6), Rgb(ThermalClassColourRgb(cls)));
        painter.setPen(text);
        painter.drawText(QPointF(x + line, y + fm.ascent()), name);
        x += line * 2 + fm.horizontalAdvance(name);
    }
    painter.drawText(QPointF(x + line, y + fm.ascent()), QStringLiteral("(horas)"));
    painter.restore();
}

void PaintStrategyMonthBars(QPainter& painter, const StrategyAnalysis& analysis, const QRectF& box,
                            const QFont& font, const QColor& text)
{
    PaintStrategyMonthBars(painter, analysis.months, box, font, text);
}

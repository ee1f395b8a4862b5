#include "monthly_plot_paint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QPainter>
#include <QPainterPath>

#include "report/report_number.h"
#include "engine/month_names.h"

namespace {


const QColor kBandFill(231, 76, 60, 60);
const QColor kBandEdge(231, 76, 60, 140);
const QColor kDryBulb(192, 57, 43);
const QColor kHumidity(31, 97, 180);
const QColor kGrid(0, 0, 0, 28);

// Space around the plot area, in pixels: tick labels on both sides, the
// axis titles and the legend above, the months below.
constexpr int kLeft = 34, kRight = 38, kTop = 22, kBottom = 18;

// A tick value with a decimal comma and as many decimals as the step needs.
QString TickText(double value, double step)
{
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    return QString::fromStdString(FixedNumber(value, decimals, ','));
}

double Step(double raw)
{
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * magnitude >= raw * (1 - 1e-9))
            return m * magnitude;
    return 10 * magnitude;
}

}  // namespace

AxisScale RoundAxisScale(double low, double high, int maxTicks)
{
    if (low > high)
        std::swap(low, high);
    if (!std::isfinite(low) || !std::isfinite(high))
        return {};
    maxTicks = std::max(1, maxTicks);
    double step = Step(high > low ? (high - low) / maxTicks : std::max(std::abs(low), 1.0) / maxTicks);
    AxisScale scale;
    for (;;) {
        scale.step = step;
        scale.low = std::floor(low / step + 1e-9) * step;
        scale.high = std::ceil(high / step - 1e-9) * step;
        if (scale.high <= scale.low) {
            scale.low -= step;
            scale.high += step;
        }
        // Rounding both ends outwards can add a tick too many.
        if ((scale.high - scale.low) / step <= maxTicks + 1e-9)
            return scale;
        step = Step(step * 1.01);
    }
}

MonthlyPlotScales MonthlyPlotScalesOf(const std::array<SummaryStats, 12>& months)
{
    double tLow = std::numeric_limits<double>::infinity(), tHigh = -tLow;
    double wHigh = 0;
    for (const SummaryStats& m : months) {
        for (const auto& v : {m.dbMin, m.dbMax, m.dbMean}) {
            if (v) {
                tLow = std::min(tLow, *v);
                tHigh = std::max(tHigh, *v);
            }
        }
        if (m.wMean)
            wHigh = std::max(wHigh, *m.wMean);
    }
    MonthlyPlotScales scales;
    scales.temperature = std::isfinite(tLow) ? RoundAxisScale(tLow, tHigh, 6) : RoundAxisScale(0, 30, 6);
    scales.humidity = RoundAxisScale(0, wHigh > 0 ? wHigh : 10, 5);
    return scales;
}

void PaintMonthlyPlot(QPainter& p, QSizeF size, const QFont& font, const QPalette& palette,
                      const std::array<SummaryStats, 12>& months)
{
    const MonthlyPlotScales scales = MonthlyPlotScalesOf(months);
    const AxisScale& temperature = scales.temperature;
    const AxisScale& humidity = scales.humidity;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font);
    const double width = size.width(), height = size.height();
    p.fillRect(QRectF(QPointF(0, 0), size), palette.base());
    const QRectF area(kLeft, kTop, width - kLeft - kRight, height - kTop - kBottom);
    const QFontMetricsF fm(font);
    const QColor text = palette.color(QPalette::Text);

    const auto yOf = [&area](const AxisScale& s, double v) {
        return area.bottom() - (v - s.low) / (s.high - s.low) * area.height();
    };
    const double slot = area.width() / 12;
    const auto xOf = [&](int month) { return area.left() + (month + 0.5) * slot; };

    // Grid and the left axis (dry bulb).
    for (double v = temperature.low; v <= temperature.high + temperature.step / 2; v += temperature.step) {
        const double y = yOf(temperature, v);
        p.setPen(kGrid);
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(text);
        p.drawText(QRectF(0, y - fm.height() / 2.0, kLeft - 4, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   TickText(v, temperature.step));
    }
    // The right axis (humidity ratio), in the colour of its line.
    p.setPen(kHumidity);
    for (double v = humidity.low; v <= humidity.high + humidity.step / 2; v += humidity.step) {
        const double y = yOf(humidity, v);
        p.drawLine(QPointF(area.right(), y), QPointF(area.right() + 3, y));
        p.drawText(QRectF(area.right() + 5, y - fm.height() / 2.0, kRight - 5, fm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, TickText(v, humidity.step));
    }
    p.setPen(palette.color(QPalette::Mid));
    p.drawRect(area);

    // Months below.
    p.setPen(text);
    for (int m = 0; m < 12; ++m)
        p.drawText(QRectF(area.left() + m * slot, area.bottom() + 2, slot, kBottom - 2), Qt::AlignCenter,
                   QString::fromUtf8(MonthAbbreviations[m]));

    // Axis titles and the legend above.
    const double titleY = 2;
    p.drawText(QRectF(2, titleY, 80, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TBS (°C)"));
    p.setPen(kHumidity);
    p.drawText(QRectF(width - 82, titleY, 80, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("W (g/kg)"));
    {
        const QString band = QStringLiteral("TBS mín.–máx.");
        const QString mean = QStringLiteral("TBS média");
        const QString w = QStringLiteral("W média");
        const int swatch = 14, gap = 6, space = 14;
        const double total = 3 * (swatch + gap) + fm.horizontalAdvance(band) + fm.horizontalAdvance(mean) +
                          fm.horizontalAdvance(w) + 2 * space;
        double x = (width - total) / 2.0;
        const double cy = titleY + fm.height() / 2.0;
        p.setPen(kBandEdge);
        p.setBrush(kBandFill);
        p.drawRect(QRectF(x, cy - 5, swatch, 10));
        x += swatch + gap;
        p.setPen(text);
        p.drawText(QPointF(x, cy + fm.ascent() / 2.0 - 1), band);
        x += fm.horizontalAdvance(band) + space;
        p.setPen(QPen(kDryBulb, 2));
        p.drawLine(QPointF(x, cy), QPointF(x + swatch, cy));
        x += swatch + gap;
        p.setPen(text);
        p.drawText(QPointF(x, cy + fm.ascent() / 2.0 - 1), mean);
        x += fm.horizontalAdvance(mean) + space;
        p.setPen(QPen(kHumidity, 2, Qt::DashLine));
        p.drawLine(QPointF(x, cy), QPointF(x + swatch, cy));
        x += swatch + gap;
        p.setPen(text);
        p.drawText(QPointF(x, cy + fm.ascent() / 2.0 - 1), w);
    }

    // The dry-bulb band of each month.
    p.setPen(kBandEdge);
    p.setBrush(kBandFill);
    for (int m = 0; m < 12; ++m) {
        const SummaryStats& s = months[m];
        if (!s.dbMin || !s.dbMax)
            continue;
        const double top = yOf(temperature, *s.dbMax), bottom = yOf(temperature, *s.dbMin);
        p.drawRect(QRectF(xOf(m) - slot * 0.25, top, slot * 0.5, std::max(1.0, bottom - top)));
    }

    // A line through the months that have a value, broken where one has none.
    const auto line = [&](std::optional<double> SummaryStats::*member, const AxisScale& scale, const QPen& pen,
                          bool squares) {
        QPainterPath path;
        bool open = false;
        for (int m = 0; m < 12; ++m) {
            const std::optional<double>& v = months[m].*member;
            if (!v) {
                open = false;
                continue;
            }
            const QPointF pt(xOf(m), yOf(scale, *v));
            if (open)
                path.lineTo(pt);
            else
                path.moveTo(pt);
            open = true;
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(pen);
        p.drawPath(path);
        p.setPen(QPen(pen.color(), 1));
        p.setBrush(pen.color());
        for (int m = 0; m < 12; ++m) {
            const std::optional<double>& v = months[m].*member;
            if (!v)
                continue;
            const QPointF pt(xOf(m), yOf(scale, *v));
            if (squares)
                p.drawRect(QRectF(pt.x() - 2.5, pt.y() - 2.5, 5, 5));
            else
                p.drawEllipse(pt, 2.8, 2.8);
        }
    };
    line(&SummaryStats::dbMean, temperature, QPen(kDryBulb, 2), false);
    line(&SummaryStats::wMean, humidity, QPen(kHumidity, 2, Qt::DashLine), true);
    p.restore();
}

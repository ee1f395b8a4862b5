#include "degree_days_figure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/figure_heading.h"
#include "draw/figure_key.h"
#include "draw/figure_panel.h"
#include "draw/plot_number.h"
#include "draw/plot_style.h"
#include "engine/month_names.h"

using namespace plot_style;
using namespace figure;

namespace {

std::string BaseText(double baseC)
{
    const bool whole = std::fabs(baseC - std::round(baseC)) < 1e-9;
    return PlotNumber(baseC, whole ? 0 : 1) + " °C";
}

}  // namespace

DegreeDaysFigure::DegreeDaysFigure(DailyClimate days) : days_(std::move(days)) {}

void DegreeDaysFigure::Draw(PlotPainter& painter, double width, double height, double textFloorPx) const
{
    const Units s(width, height, textFloorPx);
    painter.Rectangle({0, 0, width, height}, Paper, std::nullopt);
    const DegreeSums* heating = days_.heatingDegreeDays.empty() ? nullptr : &days_.heatingDegreeDays.front();
    const DegreeSums* cooling = days_.coolingDegreeDays.empty() ? nullptr : &days_.coolingDegreeDays.front();
    std::string subtitle = std::to_string(days_.wholeDays) + " dias inteiros";
    if (heating)
        subtitle += "  ·  aquecimento " + PlotNumber(heating->interval, 0) + " °C·dia";
    if (cooling)
        subtitle += "  ·  resfriamento " + PlotNumber(cooling->interval, 0) + " °C·dia";
    if (days_.daysLeftOut > 0)
        subtitle += "  ·  " + std::to_string(days_.daysLeftOut) + " dias com horas faltando fora da conta";
    DrawHeading(painter, s, width, Title(), subtitle);
    if ((!heating && !cooling) || days_.wholeDays == 0) {
        DrawNothingToShow(painter, s, width, height, "Nenhum dia inteiro para os graus-dia");
        return;
    }

    constexpr PlotColor HeatingInk = PlotRgb(0x2F6DB5);
    constexpr PlotColor CoolingInk = PlotRgb(0xD8452B);
    std::vector<const DegreeSums*> series;
    std::vector<KeyEntry> key;
    if (heating) {
        series.push_back(heating);
        key.push_back({HeatingInk, "Aquecimento (base " + BaseText(heating->baseC) + ")", false, true});
    }
    if (cooling) {
        series.push_back(cooling);
        key.push_back({CoolingInk, "Resfriamento (base " + BaseText(cooling->baseC) + ")", false, true});
    }
    double most = 0;
    for (const DegreeSums* d : series)
        for (double v : d->months)
            most = std::max(most, v);
    const Axis y = ValueAxis(RoundTicks(0, most > 0 ? most : 10, 8), "Graus-dia (°C·dia)");
    Axis x;
    x.low = 0;
    x.high = 12;
    x.grid = false;
    x.marks = false;
    for (int m = 1; m <= 12; ++m)
        x.ticks.emplace_back(m - 0.5, MonthAbbreviationLower(m));

    const double left = Panel::LeftMargin(painter, s, y);
    const double right = width - 2.5 * s.t;
    const double keyTop = HeadingHeight(s) - 1.0 * s.t;
    const double top = keyTop + KeyRows(painter, s, key, left, right) * KeyRow(s) + 1.5 * s.t;
    const PlotRect area{left, top, std::max(1.0, right - left), std::max(1.0, height - top - BottomMargin(s))};
    Panel panel(area, x, y);
    panel.Draw(painter, s, true);
    DrawKey(painter, s, key, left, keyTop, true, right);

    // Bars side by side in each month, their values above them when every
    // value fits above its bar (some values and not others would read as
    // missing ones).
    const double share = 0.8 / series.size();
    const PlotTextStyle valueStyle = Style(1.25 * s.t, PlotAnchor::Bottom, SoftInk);
    bool labelsFit = true;
    for (size_t k = 0; k < series.size(); ++k)
        for (int m = 0; m < 12; ++m) {
            const double x0 = panel.X(m + 0.1 + k * share), x1 = panel.X(m + 0.1 + (k + 1) * share);
            const double barWidth = x1 - x0 - 0.08 * (x1 - x0);
            const double v = series[k]->months[static_cast<size_t>(m)];
            labelsFit = labelsFit && painter.TextWidth(PlotNumber(v, 0), valueStyle) <= barWidth + 0.6 * s.t;
        }
    for (size_t k = 0; k < series.size(); ++k)
        for (int m = 0; m < 12; ++m) {
            const double v = series[k]->months[static_cast<size_t>(m)];
            const double x0 = panel.X(m + 0.1 + k * share), x1 = panel.X(m + 0.1 + (k + 1) * share);
            const double y0 = panel.Y(std::max(0.0, v));
            const double barWidth = x1 - x0 - 0.08 * (x1 - x0);
            if (v > 0)
                painter.Rectangle({x0, y0, barWidth, area.Bottom() - y0}, key[k].color, std::nullopt);
            const std::string label = PlotNumber(v, 0);
            if (labelsFit && v >= 0.5)
                painter.Text(label, {x0 + barWidth / 2, y0 - 0.3 * s.t}, valueStyle);
        }
}

std::string DegreeDaysFigure::Title() const { return "Graus-dia por mês"; }

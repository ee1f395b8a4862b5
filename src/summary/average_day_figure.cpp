#include "average_day_figure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "draw/figure_curve.h"
#include "draw/figure_heading.h"
#include "draw/figure_key.h"
#include "draw/figure_panel.h"
#include "draw/month_color.h"
#include "draw/plot_style.h"
#include "engine/month_names.h"

using namespace plot_style;
using namespace figure;

AverageDayFigure::AverageDayFigure(std::string station, std::array<AverageDayMonth, 12> months)
    : station_(std::move(station)), months_(months)
{
}

void AverageDayFigure::Draw(PlotPainter& painter, double width, double height, double textFloorPx) const
{
    const Units s(width, height, textFloorPx);
    painter.Rectangle({0, 0, width, height}, Paper, std::nullopt);
    DrawHeading(painter, s, width, Title(), "Média de cada hora do dia sobre as horas do mês");

    double tLow = std::numeric_limits<double>::infinity(), tHigh = -tLow, wLow = tLow, wHigh = -tLow;
    std::vector<KeyEntry> key;
    for (int m = 0; m < 12; ++m) {
        bool any = false;
        for (int h = 0; h < 24; ++h) {
            if (const auto t = months_[m].dryBulbC[h]; t && std::isfinite(*t)) {
                tLow = std::min(tLow, *t);
                tHigh = std::max(tHigh, *t);
                any = true;
            }
            if (const auto w = months_[m].humidityGPerKg[h]; w && std::isfinite(*w)) {
                wLow = std::min(wLow, *w);
                wHigh = std::max(wHigh, *w);
                any = true;
            }
        }
        if (any)
            key.push_back({MonthColor(m + 1), MonthAbbreviationLower(m + 1)});
    }
    if (key.empty()) {
        DrawNothingToShow(painter, s, width, height, "Nenhum mês com horas para o dia médio");
        return;
    }

    const Axis t = ValueAxis(RoundTicks(tLow, tHigh, 6), "Bulbo seco (°C)", "TBS (°C)");
    const Axis w = ValueAxis(RoundTicks(std::isfinite(wLow) ? wLow : 0, std::isfinite(wHigh) ? wHigh : 1, 4),
                             "Umidade absoluta (g/kg)", "w (g/kg)");
    const double left = std::max(Panel::LeftMargin(painter, s, t), Panel::LeftMargin(painter, s, w));
    double keyWidth = 0;
    for (const KeyEntry& e : key)
        keyWidth = std::max(keyWidth, EntryWidth(painter, s, e));
    const double right = width - keyWidth - 3.0 * s.t;
    const double top = HeadingHeight(s);
    const double gap = 3.0 * s.t;
    const double room = std::max(2.0, height - top - BottomMargin(s) - gap);
    const PlotRect upper{left, top, std::max(1.0, right - left), 0.58 * room};
    const PlotRect lower{left, upper.Bottom() + gap, upper.width, room - upper.height};
    const Panel dryBulb(upper, HourAxis(0, 23, 3), t);
    const Panel humidity(lower, HourAxis(0, 23, 3), w);
    dryBulb.Draw(painter, s, false);
    humidity.Draw(painter, s, true);
    const double pen = std::max(0.28 * s.u, 0.16 * s.t);
    for (int m = 0; m < 12; ++m) {
        const AverageDayMonth& month = months_[m];
        DrawCurve(painter, dryBulb, 0, [&](int h) { return month.dryBulbC[h]; }, 24, {MonthColor(m + 1), pen});
        DrawCurve(painter, humidity, 0, [&](int h) { return month.humidityGPerKg[h]; }, 24,
                  {MonthColor(m + 1), pen});
    }
    painter.Text("Mês", {right + 1.5 * s.t, top}, Style(1.4 * s.t, PlotAnchor::TopLeft, Ink, true));
    DrawKey(painter, s, key, right + 1.5 * s.t, top + 2.2 * s.t, false);
}

std::string AverageDayFigure::Title() const { return station_ + ": dia médio de cada mês"; }

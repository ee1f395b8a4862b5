#include "design_day_figure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "draw/figure_curve.h"
#include "draw/figure_heading.h"
#include "draw/figure_key.h"
#include "draw/figure_panel.h"
#include "draw/plot_number.h"
#include "draw/plot_style.h"
#include "engine/month_names.h"

using namespace plot_style;
using namespace figure;

DesignDayFigure::DesignDayFigure(DesignDayProfile profile) : profile_(std::move(profile)) {}

void DesignDayFigure::Draw(PlotPainter& painter, double width, double height, double textFloorPx) const
{
    const Units s(width, height, textFloorPx);
    painter.Rectangle({0, 0, width, height}, Paper, std::nullopt);
    std::string subtitle;
    if (profile_.hottestMonth >= 1 && profile_.hottestMonth <= 12) {
        subtitle = std::string("Mês mais quente: ") + MonthAbbreviationLower(profile_.hottestMonth);
        if (profile_.rangeC)
            subtitle += "  ·  amplitude diária média " + PlotNumber(*profile_.rangeC, 1) + " °C";
    }
    DrawHeading(painter, s, width, Title(), subtitle);

    static constexpr const char* Levels[3] = {"0,4 %", "1 %", "2 %"};
    static constexpr PlotColor LevelInk[3] = {PlotRgb(0xA51C2A), PlotRgb(0xE35A2D), PlotRgb(0xD99A1E)};
    double low = std::numeric_limits<double>::infinity(), high = -low;
    std::vector<KeyEntry> key;
    for (int k = 0; k < 3; ++k) {
        const auto& curve = profile_.dryBulbC[static_cast<size_t>(k)];
        if (!curve)
            continue;
        for (double v : *curve)
            if (std::isfinite(v)) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        std::string text = std::string(Levels[k]) + ": TBS " +
                           PlotNumber(*std::max_element(curve->begin(), curve->end()), 1) + " °C";
        if (const auto& wb = profile_.mcwbC[static_cast<size_t>(k)]; wb && std::isfinite(*wb)) {
            low = std::min(low, *wb);
            high = std::max(high, *wb);
            text += " / TBU " + PlotNumber(*wb, 1) + " °C";
        }
        key.push_back({LevelInk[k], text});
    }
    if (key.empty() || !std::isfinite(low)) {
        DrawNothingToShow(painter, s, width, height, "Sem dias inteiros para o dia de projeto");
        return;
    }
    key.push_back({SoftInk, "TBU coincidente médio, o dia todo", true});

    const Axis y = ValueAxis(RoundTicks(low, high, 6), "Temperatura (°C)");
    const double left = Panel::LeftMargin(painter, s, y);
    const double right = width - 2.5 * s.t;
    const double keyTop = HeadingHeight(s) - 1.0 * s.t;
    const double top = keyTop + KeyRows(painter, s, key, left, right) * KeyRow(s) + 1.5 * s.t;
    const PlotRect area{left, top, std::max(1.0, right - left), std::max(1.0, height - top - BottomMargin(s))};
    const Panel panel(area, HourAxis(1, 24, 3), y);
    panel.Draw(painter, s, true);
    DrawKey(painter, s, key, left, keyTop, true, right);

    const double pen = std::max(0.3 * s.u, 0.18 * s.t);
    for (int k = 2; k >= 0; --k) {
        const auto& curve = profile_.dryBulbC[static_cast<size_t>(k)];
        if (!curve)
            continue;
        if (const auto& wb = profile_.mcwbC[static_cast<size_t>(k)]; wb && std::isfinite(*wb))
            painter.Line({panel.X(1), panel.Y(*wb)}, {panel.X(24), panel.Y(*wb)}, {LevelInk[k], pen, true});
        DrawCurve(painter, panel, 1, [&](int i) { return std::optional<double>((*curve)[static_cast<size_t>(i)]); },
                  24, {LevelInk[k], pen});
        std::vector<PlotPoint> marks;
        for (int i = 0; i < 24; ++i)
            if (std::isfinite((*curve)[static_cast<size_t>(i)]))
                marks.push_back({panel.X(i + 1), panel.Y((*curve)[static_cast<size_t>(i)])});
        painter.Circles(marks, 1.6 * pen, LevelInk[k], PlotPen{Paper, 0.4 * pen});
    }
}

std::string DesignDayFigure::Title() const { return "Dia de projeto de resfriamento"; }

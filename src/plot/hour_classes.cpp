#include "hour_classes.h"

#include <algorithm>
#include <cmath>

#include "draw/plot_number.h"
#include "draw/plot_style.h"
#include "draw_plot.h"

using namespace plot_style;
using namespace figure;

namespace {

constexpr PlotColor WarmthStops[] = {PlotRgb(0x26357F), PlotRgb(0x2F6DB5), PlotRgb(0x4AA7C9), PlotRgb(0x9FD4B0),
                                     PlotRgb(0xF2E27A), PlotRgb(0xF7A54A), PlotRgb(0xE35A2D), PlotRgb(0xA51C2A)};
constexpr PlotColor MoistureStops[] = {PlotRgb(0xE9D39A), PlotRgb(0xB9D98F), PlotRgb(0x5DB89A),
                                       PlotRgb(0x2C8DB8), PlotRgb(0x2B57A3), PlotRgb(0x23286B)};

}  // namespace

PlotColor WarmthScaleColor(double f) { return Scale(WarmthStops, static_cast<int>(std::size(WarmthStops)), f); }
PlotColor MoistureScaleColor(double f)
{
    return Scale(MoistureStops, static_cast<int>(std::size(MoistureStops)), f);
}

int HourClasses::ClassOf(int hourIndex) const
{
    if (hourIndex < 0 || static_cast<size_t>(hourIndex) >= hourClass.size())
        return -1;
    return hourClass[static_cast<size_t>(hourIndex)];
}

bool HourClasses::InLegend(size_t k) const
{
    return classes[k].hours > 0 || (kind == HourClassKind::Pmv && k < 3);
}

HourClasses ClassifyHours(const PlotData& data, HourClassKind kind, const HeatmapClassSettings& settings,
                          const std::vector<int>& counted)
{
    HourClasses out;
    out.kind = kind;
    out.hourClass.assign(data.hours.size(), -1);
    std::vector<HeatmapClass>& classes = out.classes;
    if (kind == HourClassKind::Pmv) {
        classes = {{"Frio", "PMV < −0,5", PlotRgb(ThermalClassColourRgb(ThermalClass::Cold))},
                   {"Confortável", "|PMV| ≤ 0,5", PlotRgb(ThermalClassColourRgb(ThermalClass::Neutral))},
                   {"Quente", "PMV > +0,5", PlotRgb(ThermalClassColourRgb(ThermalClass::Warm))},
                   {"Fora do modelo", std::string("faixas da ") + PmvModelName(settings.comfort.model),
                    PlotRgb(0xA0A7B1)}};
        for (int i : counted) {
            const PlotHourComfort c =
                HourComfortOf(data.hours[static_cast<size_t>(i)], settings.comfort, data.chartPressureKPa);
            out.hourClass[static_cast<size_t>(i)] = !c.ok ? 3 : c.pmv < -0.5 ? 0 : c.pmv > 0.5 ? 2 : 1;
        }
    } else {
        const PlotStrategyLayer* layer = settings.strategies.get();
        if (!layer || layer->firstByHour.size() != data.hours.size())
            return out;
        for (int s = 0; s < StrategyCount; ++s)
            classes.push_back({StrategyShortName(static_cast<Strategy>(s)), "", StrategyColor(s)});
        classes.push_back({"Nenhuma", "", StrategyColor(-1)});
        for (int i : counted) {
            const int s = layer->firstByHour[static_cast<size_t>(i)];
            const int k = s >= 0 && s < StrategyCount ? s : StrategyCount;  // none last
            out.hourClass[static_cast<size_t>(i)] = static_cast<signed char>(k);
        }
    }
    for (int i : counted)
        if (out.hourClass[static_cast<size_t>(i)] >= 0)
            ++classes[static_cast<size_t>(out.hourClass[static_cast<size_t>(i)])].hours;
    // Whole percents that add to 100: each share rounded down, the points
    // left over to the largest remainders.
    if (counted.empty())
        return out;
    int given = 0;
    std::vector<size_t> order(classes.size());
    for (size_t k = 0; k < classes.size(); ++k) {
        HeatmapClass& c = classes[k];
        c.sharePercent = 100.0 * c.hours / static_cast<double>(counted.size());
        c.roundedPercent = static_cast<int>(std::floor(c.sharePercent + 1e-9));
        given += c.roundedPercent;
        order[k] = k;
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return classes[a].sharePercent - classes[a].roundedPercent >
               classes[b].sharePercent - classes[b].roundedPercent;
    });
    for (size_t k = 0; given < 100 && k < order.size(); ++k, ++given)
        ++classes[order[k]].roundedPercent;
    return out;
}

std::string HourClassText(const PlotData& data, const HourClasses& classes, const HeatmapClassSettings& settings,
                          int hourIndex)
{
    const int c = classes.ClassOf(hourIndex);
    if (c < 0)
        return {};
    const HeatmapClass& k = classes.classes[static_cast<size_t>(c)];
    if (classes.kind != HourClassKind::Pmv)
        return "; " + k.name;
    const PlotHourComfort comfort =
        HourComfortOf(data.hours[static_cast<size_t>(hourIndex)], settings.comfort, data.chartPressureKPa);
    if (!comfort.ok)
        return "; fora do modelo: " + comfort.refusal;
    return "; PMV " + PlotNumber(comfort.pmv, 2) + ": " + k.name;
}

double ClassLegendWidth(const HourClasses& classes, double t, double width)
{
    const auto characters = [](const std::string& text) {
        return static_cast<double>(std::count_if(text.begin(), text.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    };
    double widest = 10.0 * t;
    for (size_t k = 0; k < classes.classes.size(); ++k)
        if (classes.InLegend(k))
            widest = std::max({widest, characters(classes.classes[k].name) * 0.6 * 1.5 * t + 7.0 * t,
                               characters(classes.classes[k].detail) * 0.6 * 1.3 * t});
    return std::min(2.5 * t + 2.4 * t + widest + 1.5 * t, 0.4 * width);
}

double ClassLegendHeight(const HourClasses& classes, double t)
{
    double height = 3.2 * t;
    for (size_t k = 0; k < classes.classes.size(); ++k)
        if (classes.InLegend(k))
            height += classes.classes[k].detail.empty() ? 2.5 * t : 3.9 * t;
    return height;
}

void DrawClassLegend(PlotPainter& painter, const Units& s, const HourClasses& classes, const std::string& title,
                     double left, double top, double right, double bottom)
{
    const double room = right - left;
    const PlotTextStyle heading = Style(1.65 * s.t, PlotAnchor::TopLeft, Ink, true);
    painter.Text(title, {left, top}, Fitted(painter, title, heading, room, 1.25 * s.t));
    double y = top + 3.2 * s.t;
    const PlotTextStyle share = Style(1.5 * s.t, PlotAnchor::Right, Ink, true);
    const double shareWidth = painter.TextWidth("100 %", share) + 1.0 * s.t;
    const PlotTextStyle detail = Style(1.3 * s.t, PlotAnchor::Left, SoftInk);
    for (size_t k = 0; k < classes.classes.size(); ++k) {
        const HeatmapClass& c = classes.classes[k];
        if (!classes.InLegend(k))
            continue;
        const double row = c.detail.empty() ? 2.5 * s.t : 3.9 * s.t;
        if (y + row > bottom)
            break;  // no room for more
        const double middle = y + 1.0 * s.t;
        painter.Rectangle({left, middle - 0.8 * s.t, 1.6 * s.t, 1.6 * s.t}, c.color, PlotPen{FrameInk, 0.08 * s.u});
        const double nameLeft = left + 2.4 * s.t;
        const PlotTextStyle name = Fitted(painter, c.name, Style(1.5 * s.t, PlotAnchor::Left, Ink),
                                          right - shareWidth - nameLeft, 1.25 * s.t);
        painter.Text(c.name, {nameLeft, middle}, name);
        // A class of a few hours is not shown as none.
        const std::string percent =
            c.roundedPercent == 0 && c.hours > 0 ? "< 1 %" : std::to_string(c.roundedPercent) + " %";
        painter.Text(percent, {right, middle}, share);
        if (!c.detail.empty())
            painter.Text(c.detail, {nameLeft, middle + 1.7 * s.t},
                         Fitted(painter, c.detail, detail, right - nameLeft, 1.25 * s.t));
        y += row;
    }
}

void DrawColourBar(PlotPainter& painter, const Units& s, const PlotRect& bar, double low, double high,
                   const std::vector<double>& ticks, int decimals, const std::function<PlotColor(double)>& colorOf,
                   const std::string& title)
{
    const PlotPen axis{AxisInk, 0.14 * s.u};
    const int steps = 96;
    for (int i = 0; i < steps; ++i) {
        const double f = (i + 0.5) / steps;
        const double y0 = bar.Bottom() - (i + 1) * bar.height / steps;
        painter.Rectangle({bar.left, y0, bar.width, bar.height / steps + 0.4}, colorOf(low + f * (high - low)),
                          std::nullopt);
    }
    painter.Rectangle(bar, PlotRgb(0, 0), PlotPen{FrameInk, 0.1 * s.u});
    const PlotTextStyle scaleLabel = Style(1.5 * s.t, PlotAnchor::Left, AxisInk);
    // Labels no closer than their height.
    const double spacing = ticks.size() > 1 ? (ticks[1] - ticks[0]) / (high - low) * bar.height : bar.height;
    const size_t every = spacing > 0 ? static_cast<size_t>(std::ceil(2.0 * s.t / spacing)) : 1;
    for (size_t k = 0; k < ticks.size(); k += std::max<size_t>(1, every)) {
        const double y = bar.Bottom() - (ticks[k] - low) / (high - low) * bar.height;
        painter.Line({bar.Right(), y}, {bar.Right() + 0.6 * s.t, y}, axis);
        painter.Text(PlotNumber(ticks[k], decimals), {bar.Right() + 1.0 * s.t, y}, scaleLabel);
    }
    // The title along the bar, smaller when longer than the bar (a short
    // picture), and no more than its unit when even that does not fit.
    const double room = bar.height + 4.0 * s.t;
    PlotTextStyle scaleTitle = Fitted(painter, title, Style(1.65 * s.t, PlotAnchor::Top, Ink), room, 1.25 * s.t);
    scaleTitle.angleDeg = -90;  // reads downward, as the chart's right axis
    std::string shown = title;
    const size_t unit = title.rfind(" (");
    if (painter.TextWidth(title, scaleTitle) > room && unit != std::string::npos)
        shown = title.substr(unit + 1);
    painter.Text(shown, {bar.Right() + 7.8 * s.t, bar.top + bar.height / 2}, scaleTitle);
}

#include "heatmap_figure.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "draw/figure_heading.h"
#include "draw/figure_panel.h"
#include "draw/figure_units.h"
#include "draw/plot_number.h"
#include "draw/plot_style.h"
#include "draw/round_ticks.h"
#include "draw_plot.h"

using namespace plot_style;
using namespace figure;

namespace {

// What a heatmap's quantity reads from an hour, and how it is written.
struct QuantityInfo {
    const char* name;
    const char* unit;
    int decimals;  // of the readout
    double HourState::*field;
};

QuantityInfo InfoOf(HeatmapQuantity quantity)
{
    switch (quantity) {
    case HeatmapQuantity::DryBulb: return {"Temperatura de bulbo seco", "°C", 1, &HourState::dryBulbC};
    case HeatmapQuantity::RelativeHumidity:
        return {"Umidade relativa", "%", 0, &HourState::relativeHumidityPercent};
    case HeatmapQuantity::HumidityRatio: return {"Umidade absoluta", "g/kg", 1, &HourState::humidityRatioGPerKg};
    case HeatmapQuantity::Enthalpy: return {"Entalpia", "kJ/kg", 1, &HourState::enthalpyKJPerKg};
    case HeatmapQuantity::WetBulb: return {"Temperatura de bulbo úmido", "°C", 1, &HourState::wetBulbC};
    // The classes: the dry bulb only tells which hours have a cell.
    case HeatmapQuantity::PmvClass: return {"Conforto pelo PMV", "", 1, &HourState::dryBulbC};
    case HeatmapQuantity::StrategyClass: return {"Estratégia bioclimática", "", 1, &HourState::dryBulbC};
    }
    return {"", "", 0, &HourState::dryBulbC};
}

// Days before each month (1-12) in a year of 365 or 366 days.
int DaysBefore(int month, int days)
{
    static constexpr int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    return before[month - 1] + (days == 366 && month > 2 ? 1 : 0);
}

int DaysIn(int month, int days)
{
    static constexpr int length[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return length[month - 1] + (days == 366 && month == 2 ? 1 : 0);
}

}  // namespace

std::string HeatmapQuantityName(HeatmapQuantity quantity)
{
    switch (quantity) {
    case HeatmapQuantity::DryBulb: return "db";
    case HeatmapQuantity::RelativeHumidity: return "rh";
    case HeatmapQuantity::HumidityRatio: return "w";
    case HeatmapQuantity::Enthalpy: return "h";
    case HeatmapQuantity::WetBulb: return "wb";
    case HeatmapQuantity::PmvClass: return "pmv";
    case HeatmapQuantity::StrategyClass: return "strategy";
    }
    return {};
}

std::optional<HeatmapQuantity> HeatmapQuantityOfName(const std::string& name)
{
    for (HeatmapQuantity q : HeatmapQuantities)
        if (HeatmapQuantityName(q) == name)
            return q;
    return std::nullopt;
}

std::string HeatmapQuantityText(HeatmapQuantity quantity)
{
    const QuantityInfo info = InfoOf(quantity);
    if (*info.unit == '\0')
        return info.name;
    return std::string(info.name) + " (" + info.unit + ")";
}

bool HeatmapQuantityIsClass(HeatmapQuantity quantity)
{
    return quantity == HeatmapQuantity::PmvClass || quantity == HeatmapQuantity::StrategyClass;
}

// ---------------------------------------------------------------- heatmap

HeatmapScaleEnds HeatmapFixedScale(HeatmapQuantity quantity)
{
    switch (quantity) {
    case HeatmapQuantity::DryBulb:
    case HeatmapQuantity::WetBulb: return {-40, 50};
    case HeatmapQuantity::RelativeHumidity: return {0, 100};
    case HeatmapQuantity::HumidityRatio: return {0, 30};
    case HeatmapQuantity::Enthalpy: return {-40, 120};
    case HeatmapQuantity::PmvClass:
    case HeatmapQuantity::StrategyClass: break;
    }
    return {};
}

HeatmapFigure::HeatmapFigure(PlotData data, HeatmapQuantity quantity, HeatmapClassSettings classes, bool fixedScale)
    : data_(std::move(data)), quantity_(quantity), settings_(std::move(classes))
{
    const auto valid = [](const PlotHour& h) {
        return h.month >= 1 && h.month <= 12 && h.day >= 1 && h.day <= DaysIn(h.month, 366) && h.hour >= 0 &&
               h.hour <= 23;
    };
    for (const PlotHour& h : data_.hours)
        if (valid(h) && h.month == 2 && h.day == 29)
            days_ = 366;
    cellHour_.assign(static_cast<size_t>(days_) * 24, -1);
    const auto field = InfoOf(quantity_).field;
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (size_t i = 0; i < data_.hours.size(); ++i) {
        const PlotHour& h = data_.hours[i];
        if (!valid(h) || !std::isfinite(h.*field))
            continue;
        const int day = DaysBefore(h.month, days_) + h.day - 1;
        cellHour_[static_cast<size_t>(day) * 24 + static_cast<size_t>(h.hour)] = static_cast<int>(i);
        low = std::min(low, h.*field);
        high = std::max(high, h.*field);
    }
    present_ = static_cast<int>(std::count_if(cellHour_.begin(), cellHour_.end(), [](int i) { return i >= 0; }));
    if (quantity_ == HeatmapQuantity::RelativeHumidity && present_ > 0) {
        low = std::max(0.0, low);
        high = std::min(100.0, high);
    }
    if (fixedScale && !HeatmapQuantityIsClass(quantity_)) {
        low = HeatmapFixedScale(quantity_).low;
        high = HeatmapFixedScale(quantity_).high;
    }
    // The ends close to the data; the labels at rounder values within them.
    const RoundTicks scale(low, high, 16);
    scaleLow_ = scale.low;
    scaleHigh_ = scale.high;
    const RoundTicks labels(scale.low, scale.high, 7);
    scaleDecimals_ = labels.decimals;
    for (double v : labels.values)
        if (v >= scaleLow_ - 1e-9 && v <= scaleHigh_ + 1e-9)
            scaleTicks_.push_back(v);
    if (HeatmapQuantityIsClass(quantity_)) {
        std::vector<int> counted;
        for (int i : cellHour_)
            if (i >= 0)
                counted.push_back(i);
        classes_ = ClassifyHours(data_,
                                 quantity_ == HeatmapQuantity::PmvClass ? HourClassKind::Pmv : HourClassKind::Strategy,
                                 settings_, counted);
    }
}

int HeatmapFigure::ClassOf(int hourIndex) const { return classes_.ClassOf(hourIndex); }

PlotColor HeatmapFigure::CellColor(int hourIndex) const
{
    if (!HeatmapQuantityIsClass(quantity_))
        return ColorOf(data_.hours[static_cast<size_t>(hourIndex)].*InfoOf(quantity_).field);
    const int c = ClassOf(hourIndex);
    return c >= 0 ? classes_.classes[static_cast<size_t>(c)].color : Paper;
}

PlotColor HeatmapFigure::ColorOf(double value) const
{
    const double f = (value - scaleLow_) / (scaleHigh_ - scaleLow_);
    const bool moisture =
        quantity_ == HeatmapQuantity::RelativeHumidity || quantity_ == HeatmapQuantity::HumidityRatio;
    return moisture ? MoistureScaleColor(f) : WarmthScaleColor(f);
}

PlotRect HeatmapFigure::CellArea(double width, double height, double textFloorPx) const
{
    // Left: the hours' labels and title; right: the colour bar, its labels
    // and title; below: the months.
    const Units s(width, height, textFloorPx);
    PlotRect area;
    area.left = 7.5 * s.t;
    area.top = HeadingHeight(s);
    const double right =
        HeatmapQuantityIsClass(quantity_) ? ClassLegendWidth(classes_, s.t, width) : ColourBarWidth(s);
    area.width = std::max(1.0, width - area.left - right);
    area.height = std::max(1.0, height - area.top - 5.0 * s.t);
    return area;
}

void HeatmapFigure::Draw(PlotPainter& painter, double width, double height, double textFloorPx) const
{
    const Units s(width, height, textFloorPx);
    const PlotRect area = CellArea(width, height, textFloorPx);
    const QuantityInfo info = InfoOf(quantity_);
    painter.Rectangle({0, 0, width, height}, Paper, std::nullopt);

    // The subtitle: the hours and where the extremes fell, or how the
    // classes were found.
    std::string subtitle = std::to_string(present_) + " horas";
    if (present_ < days_ * 24)
        subtitle += " (" + std::to_string(days_ * 24 - present_) + " sem dados, em branco)";
    if (quantity_ == HeatmapQuantity::PmvClass) {
        subtitle += "  ·  " + PlotComfortSettings(settings_.comfort) + " · temperatura radiante igual à do ar";
    } else if (quantity_ == HeatmapQuantity::StrategyClass) {
        subtitle += classes_.classes.empty() ? "" : "  ·  a primeira estratégia da lista que cada hora tem";
    } else {
        int lowest = -1, highest = -1;
        for (int i : cellHour_) {
            if (i < 0)
                continue;
            const double v = data_.hours[static_cast<size_t>(i)].*info.field;
            if (lowest < 0 || v < data_.hours[static_cast<size_t>(lowest)].*info.field)
                lowest = i;
            if (highest < 0 || v > data_.hours[static_cast<size_t>(highest)].*info.field)
                highest = i;
        }
        if (lowest >= 0) {
            const auto at = [&](int i) {
                const PlotHour& h = data_.hours[static_cast<size_t>(i)];
                return PlotNumber(h.*info.field, info.decimals) + " " + info.unit + " em " + PlotHourDate(h);
            };
            subtitle += "  ·  mínimo " + at(lowest) + "  ·  máximo " + at(highest);
        }
    }
    DrawHeading(painter, s, width, Title(), subtitle);
    if (present_ == 0) {
        DrawNothingToShow(painter, s, width, height, "Nenhuma hora para mostrar");
        return;
    }
    if (quantity_ == HeatmapQuantity::StrategyClass && classes_.classes.empty()) {
        DrawNothingToShow(painter, s, width, height, "Sem análise das estratégias destas horas");
        return;
    }

    // The cells, each a little wider and taller than its share so that no
    // seam of the antialiasing shows between neighbours.
    const double column = area.width / days_;
    const double row = area.height / 24.0;
    painter.Clip(area);
    for (int day = 0; day < days_; ++day)
        for (int hour = 0; hour < 24; ++hour) {
            const int i = cellHour_[static_cast<size_t>(day) * 24 + static_cast<size_t>(hour)];
            if (i < 0)
                continue;
            const PlotRect cell{area.left + day * column, area.Bottom() - (hour + 1) * row, column + 0.4, row + 0.4};
            painter.Rectangle(cell, CellColor(i), std::nullopt);
        }
    painter.ClearClip();
    const PlotPen axis{AxisInk, 0.14 * s.u};
    painter.Rectangle(area, PlotRgb(0, 0), axis);

    // The months below, each name under its days.
    const PlotTextStyle below = Panel::TickStyle(s, PlotAnchor::Top);
    for (int m = 1; m <= 12; ++m) {
        const double x0 = area.left + DaysBefore(m, days_) * column;
        const double x1 = x0 + DaysIn(m, days_) * column;
        painter.Line({x0, area.Bottom()}, {x0, area.Bottom() + 0.8 * s.t}, axis);
        if (m == 12)
            painter.Line({x1, area.Bottom()}, {x1, area.Bottom() + 0.8 * s.t}, axis);
        painter.Text(PlotMonthName(m), {(x0 + x1) / 2, area.Bottom() + 1.0 * s.t}, below);
    }
    // The hours at the left, 0 h at the bottom.
    const PlotTextStyle left = Panel::TickStyle(s, PlotAnchor::Right);
    for (int h = 0; h <= 24; h += 6) {
        const double y = area.Bottom() - h * row;
        painter.Line({area.left - 0.6 * s.t, y}, {area.left, y}, axis);
        painter.Text(std::to_string(h), {area.left - 1.0 * s.t, y}, left);
    }
    PlotTextStyle hourTitle = Style(1.65 * s.t, PlotAnchor::Top, Ink);
    hourTitle.angleDeg = 90;  // reads upward
    painter.Text("Hora do dia (h)", {1.2 * s.t, area.top + area.height / 2}, hourTitle);

    if (HeatmapQuantityIsClass(quantity_))
        DrawLegend(painter, width, height, textFloorPx);
    else
        DrawScale(painter, width, height, textFloorPx);
}

void HeatmapFigure::DrawScale(PlotPainter& painter, double width, double height, double textFloorPx) const
{
    const Units s(width, height, textFloorPx);
    const PlotRect area = CellArea(width, height, textFloorPx);
    // The colour bar at the right, low at the bottom.
    const PlotRect bar{area.Right() + 2.5 * s.t, area.top, 2.2 * s.t, area.height};
    DrawColourBar(painter, s, bar, scaleLow_, scaleHigh_, scaleTicks_, scaleDecimals_,
                  [this](double v) { return ColorOf(v); }, HeatmapQuantityText(quantity_));
}

void HeatmapFigure::DrawLegend(PlotPainter& painter, double width, double height, double textFloorPx) const
{
    // At the right of the cells, top down: the quantity, then each class
    // with hours (cold, comfortable and warm always).
    const Units s(width, height, textFloorPx);
    const PlotRect area = CellArea(width, height, textFloorPx);
    DrawClassLegend(painter, s, classes_, HeatmapQuantityText(quantity_), area.Right() + 2.5 * s.t,
                    area.top, width - 1.5 * s.t, area.Bottom() + 4.0 * s.t);
}

std::string HeatmapFigure::Title() const { return data_.station + ": " + HeatmapQuantityText(quantity_); }

std::optional<int> HeatmapFigure::HourAt(PlotPoint p, double width, double height, double textFloorPx) const
{
    const PlotRect area = CellArea(width, height, textFloorPx);
    if (!(p.x >= area.left && p.x < area.Right() && p.y > area.top && p.y <= area.Bottom()))
        return std::nullopt;
    const int day = std::min(days_ - 1, static_cast<int>((p.x - area.left) / area.width * days_));
    const int hour = std::min(23, static_cast<int>((area.Bottom() - p.y) / area.height * 24));
    const int i = cellHour_[static_cast<size_t>(day) * 24 + static_cast<size_t>(hour)];
    if (i < 0)
        return std::nullopt;
    return i;
}

std::string HeatmapFigure::HourText(int hourIndex) const
{
    if (hourIndex < 0 || static_cast<size_t>(hourIndex) >= data_.hours.size())
        return {};
    const PlotHour& h = data_.hours[static_cast<size_t>(hourIndex)];
    return PlotHourDate(h) + ": TBS " + PlotNumber(h.dryBulbC, 1) + " °C, UR " +
           PlotNumber(h.relativeHumidityPercent, 0) + " %, w " + PlotNumber(h.humidityRatioGPerKg, 1) + " g/kg, h " +
           PlotNumber(h.enthalpyKJPerKg, 1) + " kJ/kg, TBU " + PlotNumber(h.wetBulbC, 1) + " °C" +
           HourClassText(data_, classes_, settings_, hourIndex);
}

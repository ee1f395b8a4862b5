#include "figures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "draw_plot.h"
#include "engine/month_names.h"
#include "plot_style.h"

using namespace plot_style;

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

// The size units of a figure: lines and marks by u, texts and the margins
// that hold them by t, as the chart sizes its own.
struct Units {
    double u, t;
    Units(double width, double height, double textFloorPx)
        : u(std::min(width, height) / 100.0), t(PlotTextUnit(u, textFloorPx))
    {
    }
};

// Round steps of an axis or a colour scale: from low to high (rounded out
// to the step) by a step of 1, 2 or 5 times a power of ten, at most about
// `most` steps.
struct RoundTicks {
    double low = 0, high = 1, step = 1;
    int decimals = 0;
    std::vector<double> values;

    RoundTicks(double lo, double hi, int most = 6)
    {
        if (!std::isfinite(lo) || !std::isfinite(hi)) {
            lo = 0;
            hi = 1;
        }
        if (hi - lo < 1e-9) {
            const double pad = std::max(1.0, 0.05 * std::fabs(lo));
            lo -= pad;
            hi += pad;
        }
        const double raw = (hi - lo) / most;
        const double power = std::pow(10.0, std::floor(std::log10(raw)));
        for (double m : {1.0, 2.0, 5.0, 10.0}) {
            step = m * power;
            if (step >= raw * (1 - 1e-9))
                break;
        }
        low = std::floor(lo / step + 1e-9) * step;
        high = std::ceil(hi / step - 1e-9) * step;
        decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
        const int count = static_cast<int>(std::lround((high - low) / step));
        for (int i = 0; i <= count; ++i)
            values.push_back(low + i * step);
    }
};

// One axis of a panel: its range, its labelled ticks and its title.
struct Axis {
    double low = 0, high = 1;
    std::vector<std::pair<double, std::string>> ticks;  // value, label
    std::string title;
    std::string shortTitle;  // in place of the title where it does not fit ("" for none)
    bool grid = true;   // light lines across the panel at the ticks
    bool marks = true;  // tick marks at the ticks
};

Axis ValueAxis(const RoundTicks& r, std::string title, std::string shortTitle = {})
{
    Axis a;
    a.low = r.low;
    a.high = r.high;
    a.title = std::move(title);
    a.shortTitle = std::move(shortTitle);
    for (double v : r.values)
        a.ticks.emplace_back(v, PlotNumber(v, r.decimals));
    return a;
}

// The hours of the day across: the range and a label every `every` hours
// (and at first when it is not a multiple).
Axis HourAxis(int first, int last, int every)
{
    Axis a;
    a.low = first;
    a.high = last;
    a.title = "Hora do dia (h)";
    for (int h = first; h <= last; ++h)
        if (h % every == 0 || h == first)
            a.ticks.emplace_back(h, std::to_string(h));
    return a;
}

// Width (pixels) the tick labels of a vertical axis take.
double LabelsWidth(PlotPainter& painter, const Axis& axis, const PlotTextStyle& style)
{
    double w = 0;
    for (const auto& [v, label] : axis.ticks)
        w = std::max(w, painter.TextWidth(label, style));
    return w;
}

// A panel of values: x across, y up, in a box of the picture. The one
// drawing of axes, ticks and grids of the figures.
class Panel {
public:
    Panel(PlotRect area, Axis x, Axis y) : area_(area), x_(std::move(x)), y_(std::move(y)) {}

    const PlotRect& Area() const { return area_; }
    double X(double v) const { return area_.left + (v - x_.low) / (x_.high - x_.low) * area_.width; }
    double Y(double v) const { return area_.Bottom() - (v - y_.low) / (y_.high - y_.low) * area_.height; }

    // The width the left margin needs for the y labels and title.
    static double LeftMargin(PlotPainter& painter, const Units& s, const Axis& y)
    {
        return 1.2 * s.t + 1.65 * s.t * 1.25 + 1.2 * s.t + LabelsWidth(painter, y, TickStyle(s, PlotAnchor::Right)) +
               1.1 * s.t;
    }

    // Grid, axis lines, ticks, labels and titles; the x labels and title
    // only when xLabels.
    void Draw(PlotPainter& painter, const Units& s, bool xLabels) const
    {
        const PlotPen grid{GridMajor, 0.1 * s.u};
        const PlotPen axis{AxisInk, 0.14 * s.u};
        painter.Rectangle(area_, Paper, std::nullopt);
        for (const auto& [v, label] : y_.ticks)
            if (y_.grid)
                painter.Line({area_.left, Y(v)}, {area_.Right(), Y(v)}, grid);
        for (const auto& [v, label] : x_.ticks)
            if (x_.grid)
                painter.Line({X(v), area_.top}, {X(v), area_.Bottom()}, grid);
        painter.Line({area_.left, area_.top}, {area_.left, area_.Bottom()}, axis);
        painter.Line({area_.left, area_.Bottom()}, {area_.Right(), area_.Bottom()}, axis);
        const PlotTextStyle left = TickStyle(s, PlotAnchor::Right);
        double labelsWidth = 0;
        for (const auto& [v, label] : y_.ticks) {
            painter.Line({area_.left - 0.6 * s.t, Y(v)}, {area_.left, Y(v)}, axis);
            painter.Text(label, {area_.left - 1.1 * s.t, Y(v)}, left);
            labelsWidth = std::max(labelsWidth, painter.TextWidth(label, left));
        }
        // The title along the axis, smaller or short where the panel is low.
        PlotTextStyle title = Fitted(painter, y_.title, Style(1.65 * s.t, PlotAnchor::Bottom, Ink), area_.height,
                                     1.25 * s.t);
        const bool fits = painter.TextWidth(y_.title, title) <= area_.height || y_.shortTitle.empty();
        const std::string& text = fits ? y_.title : y_.shortTitle;
        if (!fits)
            title = Fitted(painter, text, Style(1.65 * s.t, PlotAnchor::Bottom, Ink), area_.height, 1.25 * s.t);
        title.angleDeg = 90;  // reads upward
        painter.Text(text, {area_.left - 2.3 * s.t - labelsWidth, area_.top + area_.height / 2}, title);
        if (!xLabels)
            return;
        const PlotTextStyle below = TickStyle(s, PlotAnchor::Top);
        for (const auto& [v, label] : x_.ticks) {
            if (x_.marks)
                painter.Line({X(v), area_.Bottom()}, {X(v), area_.Bottom() + 0.6 * s.t}, axis);
            painter.Text(label, {X(v), area_.Bottom() + 1.0 * s.t}, below);
        }
        if (!x_.title.empty())
            painter.Text(x_.title, {area_.left + area_.width / 2, area_.Bottom() + 3.4 * s.t},
                         Style(1.65 * s.t, PlotAnchor::Top, Ink));
    }

    static PlotTextStyle TickStyle(const Units& s, PlotAnchor anchor) { return Style(1.5 * s.t, anchor, AxisInk); }

private:
    PlotRect area_;
    Axis x_, y_;
};

// The room below a panel for its x labels and title.
double BottomMargin(const Units& s) { return 6.0 * s.t; }

// The title and the line under it at the top left, made smaller in a
// narrow picture; the figures' boxes start at HeadingHeight.
void DrawHeading(PlotPainter& painter, const Units& s, double width, const std::string& title,
                 const std::string& subtitle)
{
    const double x = 2.0 * s.t;
    const double room = width - x - 1.0 * s.t;
    const PlotTextStyle big = Style(2.7 * s.t, PlotAnchor::TopLeft, Ink, true);
    painter.Text(title, {x, 1.6 * s.t}, Fitted(painter, title, big, room, 1.25 * s.t));
    if (!subtitle.empty()) {
        const PlotTextStyle small = Style(1.55 * s.t, PlotAnchor::TopLeft, SoftInk);
        painter.Text(subtitle, {x, 5.8 * s.t}, Fitted(painter, subtitle, small, room, 1.25 * s.t));
    }
}
double HeadingHeight(const Units& s) { return 10.0 * s.t; }

// A text in the middle of the picture in place of a figure without data.
void DrawNothingToShow(PlotPainter& painter, const Units& s, double width, double height, const std::string& text)
{
    PlotTextStyle style = Style(1.8 * s.t, PlotAnchor::Center, SoftInk);
    style = Fitted(painter, text, style, width - 4 * s.t, 1.25 * s.t);
    painter.Text(text, {width / 2, height / 2}, style);
}

// One entry of a key: a line (solid or dashed), or a filled square.
struct KeyEntry {
    PlotColor color;
    std::string text;
    bool dashed = false;
    bool square = false;
};

// The height of one row of a key.
double KeyRow(const Units& s) { return 2.1 * s.t; }
PlotTextStyle KeyStyle(const Units& s) { return Style(1.4 * s.t, PlotAnchor::Left, Ink); }
double EntryWidth(PlotPainter& painter, const Units& s, const KeyEntry& e)
{
    return 3.3 * s.t + painter.TextWidth(e.text, KeyStyle(s));
}

// A key: entries down from (x, top), or across from it wrapping before
// right; returns the bottom of the last row.
double DrawKey(PlotPainter& painter, const Units& s, const std::vector<KeyEntry>& entries, double x, double top,
               bool across, double right = 0)
{
    const double row = KeyRow(s);
    double cx = x, cy = top + row / 2;
    for (const KeyEntry& e : entries) {
        const double w = EntryWidth(painter, s, e);
        if (across && cx > x && cx + w > right) {
            cx = x;
            cy += row;
        }
        if (e.square)
            painter.Rectangle({cx + 0.5 * s.t, cy - 0.65 * s.t, 1.3 * s.t, 1.3 * s.t}, e.color, std::nullopt);
        else if (e.dashed)
            // Three dashes, whatever length a painter's own dashes take.
            for (int k = 0; k < 3; ++k)
                painter.Line({cx + k * 0.9 * s.t, cy}, {cx + k * 0.9 * s.t + 0.6 * s.t, cy},
                             {e.color, std::max(0.3 * s.u, 0.18 * s.t)});
        else
            painter.Line({cx, cy}, {cx + 2.4 * s.t, cy}, {e.color, std::max(0.3 * s.u, 0.18 * s.t)});
        painter.Text(e.text, {cx + 3.0 * s.t, cy}, KeyStyle(s));
        if (across)
            cx += w + 2.0 * s.t;
        else
            cy += row;
    }
    return across ? cy + row / 2 : cy - row / 2;
}

// The rows a key across takes between x and right.
int KeyRows(PlotPainter& painter, const Units& s, const std::vector<KeyEntry>& entries, double x, double right)
{
    int rows = entries.empty() ? 0 : 1;
    double cx = x;
    for (const KeyEntry& e : entries) {
        const double w = EntryWidth(painter, s, e);
        if (cx > x && cx + w > right) {
            cx = x;
            ++rows;
        }
        cx += w + 2.0 * s.t;
    }
    return rows;
}

// A value's curve against the hour: one polyline per run of hours with values.
template <typename Value>
void DrawCurve(PlotPainter& painter, const Panel& panel, int firstHour, const Value& valueAt, int count,
               const PlotPen& pen)
{
    std::vector<PlotPoint> run;
    const auto flush = [&] {
        if (run.size() >= 2)
            painter.Polyline(run, pen);
        else if (run.size() == 1)
            painter.Circles(run, pen.width, pen.color, std::nullopt);
        run.clear();
    };
    for (int i = 0; i < count; ++i) {
        const std::optional<double> v = valueAt(i);
        if (v && std::isfinite(*v))
            run.push_back({panel.X(firstHour + i), panel.Y(*v)});
        else
            flush();
    }
    flush();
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

// The continuous colour scales of the heatmap, low to high.
// Temperatures and enthalpy: dark blue through cyan and pale gold to red,
// no stop near white so that a blank cell stands out.
constexpr PlotColor WarmthStops[] = {PlotRgb(0x26357F), PlotRgb(0x2F6DB5), PlotRgb(0x4AA7C9), PlotRgb(0x9FD4B0),
                                     PlotRgb(0xF2E27A), PlotRgb(0xF7A54A), PlotRgb(0xE35A2D), PlotRgb(0xA51C2A)};
// Humidity: pale sand (dry) through green and blue to deep navy (moist).
constexpr PlotColor MoistureStops[] = {PlotRgb(0xE9D39A), PlotRgb(0xB9D98F), PlotRgb(0x5DB89A),
                                       PlotRgb(0x2C8DB8), PlotRgb(0x2B57A3), PlotRgb(0x23286B)};

std::string BaseText(double baseC)
{
    const bool whole = std::fabs(baseC - std::round(baseC)) < 1e-9;
    return PlotNumber(baseC, whole ? 0 : 1) + " °C";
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

HeatmapFigure::HeatmapFigure(PlotData data, HeatmapQuantity quantity, HeatmapClassSettings classes)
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
    // The ends close to the data; the labels at rounder values within them.
    const RoundTicks scale(low, high, 16);
    scaleLow_ = scale.low;
    scaleHigh_ = scale.high;
    const RoundTicks labels(scale.low, scale.high, 7);
    scaleDecimals_ = labels.decimals;
    for (double v : labels.values)
        if (v >= scaleLow_ - 1e-9 && v <= scaleHigh_ + 1e-9)
            scaleTicks_.push_back(v);
    if (HeatmapQuantityIsClass(quantity_))
        BuildClasses();
}

void HeatmapFigure::BuildClasses()
{
    hourClass_.assign(data_.hours.size(), -1);
    if (quantity_ == HeatmapQuantity::PmvClass) {
        classes_ = {{"Frio", "PMV < −0,5", PlotRgb(ThermalClassColourRgb(ThermalClass::Cold))},
                    {"Confortável", "|PMV| ≤ 0,5", PlotRgb(ThermalClassColourRgb(ThermalClass::Neutral))},
                    {"Quente", "PMV > +0,5", PlotRgb(ThermalClassColourRgb(ThermalClass::Warm))},
                    {"Fora do modelo", std::string("faixas da ") + PmvModelName(settings_.comfort.model),
                     PlotRgb(0xA0A7B1)}};
        for (int i : cellHour_) {
            if (i < 0)
                continue;
            const PlotHourComfort c = HourComfortOf(data_.hours[static_cast<size_t>(i)], settings_.comfort,
                                                    data_.chartPressureKPa);
            hourClass_[static_cast<size_t>(i)] = !c.ok ? 3 : c.pmv < -0.5 ? 0 : c.pmv > 0.5 ? 2 : 1;
        }
    } else {
        const PlotStrategyLayer* layer = settings_.strategies.get();
        if (!layer || layer->firstByHour.size() != data_.hours.size())
            return;
        for (int s = 0; s < StrategyCount; ++s)
            classes_.push_back({StrategyShortName(static_cast<Strategy>(s)), "", StrategyColor(s)});
        classes_.push_back({"Nenhuma", "", StrategyColor(-1)});
        for (int i : cellHour_) {
            if (i < 0)
                continue;
            const int s = layer->firstByHour[static_cast<size_t>(i)];
            const int k = s >= 0 && s < StrategyCount ? s : StrategyCount;  // none last
            hourClass_[static_cast<size_t>(i)] = static_cast<signed char>(k);
        }
    }
    for (int i : cellHour_)
        if (i >= 0 && hourClass_[static_cast<size_t>(i)] >= 0)
            ++classes_[static_cast<size_t>(hourClass_[static_cast<size_t>(i)])].hours;
    // Whole percents that add to 100: each share rounded down, the points
    // left over to the largest remainders.
    if (present_ == 0)
        return;
    int given = 0;
    std::vector<size_t> order(classes_.size());
    for (size_t k = 0; k < classes_.size(); ++k) {
        HeatmapClass& c = classes_[k];
        c.sharePercent = 100.0 * c.hours / present_;
        c.roundedPercent = static_cast<int>(std::floor(c.sharePercent + 1e-9));
        given += c.roundedPercent;
        order[k] = k;
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return classes_[a].sharePercent - classes_[a].roundedPercent >
               classes_[b].sharePercent - classes_[b].roundedPercent;
    });
    for (size_t k = 0; given < 100 && k < order.size(); ++k, ++given)
        ++classes_[order[k]].roundedPercent;
}

bool HeatmapFigure::InLegend(size_t k) const
{
    return classes_[k].hours > 0 || (quantity_ == HeatmapQuantity::PmvClass && k < 3);
}

double HeatmapFigure::LegendWidth(double t, double width) const
{
    // The room the names and bounds take, from their count of characters
    // (about 0.6 em each: the cells' box cannot wait for a painter), no
    // more than two fifths of the picture.
    const auto characters = [](const std::string& text) {
        return static_cast<double>(std::count_if(text.begin(), text.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    };
    double widest = 10.0 * t;
    for (size_t k = 0; k < classes_.size(); ++k)
        if (InLegend(k))
            widest = std::max({widest, characters(classes_[k].name) * 0.6 * 1.5 * t + 7.0 * t,
                               characters(classes_[k].detail) * 0.6 * 1.3 * t});
    return std::min(2.5 * t + 2.4 * t + widest + 1.5 * t, 0.4 * width);
}

int HeatmapFigure::ClassOf(int hourIndex) const
{
    if (hourIndex < 0 || static_cast<size_t>(hourIndex) >= hourClass_.size())
        return -1;
    return hourClass_[static_cast<size_t>(hourIndex)];
}

PlotColor HeatmapFigure::CellColor(int hourIndex) const
{
    if (!HeatmapQuantityIsClass(quantity_))
        return ColorOf(data_.hours[static_cast<size_t>(hourIndex)].*InfoOf(quantity_).field);
    const int c = ClassOf(hourIndex);
    return c >= 0 ? classes_[static_cast<size_t>(c)].color : Paper;
}

PlotColor HeatmapFigure::ColorOf(double value) const
{
    const double f = (value - scaleLow_) / (scaleHigh_ - scaleLow_);
    const bool moisture =
        quantity_ == HeatmapQuantity::RelativeHumidity || quantity_ == HeatmapQuantity::HumidityRatio;
    return moisture ? Scale(MoistureStops, static_cast<int>(std::size(MoistureStops)), f)
                    : Scale(WarmthStops, static_cast<int>(std::size(WarmthStops)), f);
}

PlotRect HeatmapFigure::CellArea(double width, double height, double textFloorPx) const
{
    // Left: the hours' labels and title; right: the colour bar, its labels
    // and title; below: the months.
    const Units s(width, height, textFloorPx);
    PlotRect area;
    area.left = 7.5 * s.t;
    area.top = HeadingHeight(s);
    const double right = HeatmapQuantityIsClass(quantity_) ? LegendWidth(s.t, width) : 14.0 * s.t;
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
        subtitle += classes_.empty() ? "" : "  ·  a primeira estratégia da lista que cada hora tem";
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
    if (quantity_ == HeatmapQuantity::StrategyClass && classes_.empty()) {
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
    const PlotPen axis{AxisInk, 0.14 * s.u};
    // The colour bar at the right, low at the bottom.
    const PlotRect bar{area.Right() + 2.5 * s.t, area.top, 2.2 * s.t, area.height};
    const int steps = 96;
    for (int i = 0; i < steps; ++i) {
        const double f = (i + 0.5) / steps;
        const double y0 = bar.Bottom() - (i + 1) * bar.height / steps;
        painter.Rectangle({bar.left, y0, bar.width, bar.height / steps + 0.4},
                          ColorOf(scaleLow_ + f * (scaleHigh_ - scaleLow_)), std::nullopt);
    }
    painter.Rectangle(bar, PlotRgb(0, 0), PlotPen{FrameInk, 0.1 * s.u});
    const PlotTextStyle scaleLabel = Style(1.5 * s.t, PlotAnchor::Left, AxisInk);
    // Labels no closer than their height.
    const double spacing = scaleTicks_.size() > 1 ? (scaleTicks_[1] - scaleTicks_[0]) / (scaleHigh_ - scaleLow_) * bar.height : bar.height;
    const size_t every = spacing > 0 ? static_cast<size_t>(std::ceil(2.0 * s.t / spacing)) : 1;
    for (size_t k = 0; k < scaleTicks_.size(); k += std::max<size_t>(1, every)) {
        const double y = bar.Bottom() - (scaleTicks_[k] - scaleLow_) / (scaleHigh_ - scaleLow_) * bar.height;
        painter.Line({bar.Right(), y}, {bar.Right() + 0.6 * s.t, y}, axis);
        painter.Text(PlotNumber(scaleTicks_[k], scaleDecimals_), {bar.Right() + 1.0 * s.t, y}, scaleLabel);
    }
    PlotTextStyle scaleTitle = Style(1.65 * s.t, PlotAnchor::Top, Ink);
    scaleTitle.angleDeg = -90;  // reads downward, as the chart's right axis
    painter.Text(HeatmapQuantityText(quantity_), {bar.Right() + 7.8 * s.t, bar.top + bar.height / 2}, scaleTitle);
}

void HeatmapFigure::DrawLegend(PlotPainter& painter, double width, double height, double textFloorPx) const
{
    // At the right of the cells, top down: the quantity, then each class
    // with hours (cold, comfortable and warm always) as a square of its
    // colour, its name, its share at the right and its bounds below.
    const Units s(width, height, textFloorPx);
    const PlotRect area = CellArea(width, height, textFloorPx);
    const double left = area.Right() + 2.5 * s.t;
    const double right = width - 1.5 * s.t;
    const double room = right - left;
    const PlotTextStyle heading = Style(1.65 * s.t, PlotAnchor::TopLeft, Ink, true);
    const std::string title = HeatmapQuantityText(quantity_);
    painter.Text(title, {left, area.top}, Fitted(painter, title, heading, room, 1.25 * s.t));
    double y = area.top + 3.2 * s.t;
    const PlotTextStyle share = Style(1.5 * s.t, PlotAnchor::Right, Ink, true);
    const double shareWidth = painter.TextWidth("100 %", share) + 1.0 * s.t;
    const PlotTextStyle detail = Style(1.3 * s.t, PlotAnchor::Left, SoftInk);
    for (size_t k = 0; k < classes_.size(); ++k) {
        const HeatmapClass& c = classes_[k];
        if (!InLegend(k))
            continue;
        const double row = c.detail.empty() ? 2.5 * s.t : 3.9 * s.t;
        if (y + row > area.Bottom() + 4.0 * s.t)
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
           ClassText(hourIndex);
}

std::string HeatmapFigure::ClassText(int hourIndex) const
{
    const int c = ClassOf(hourIndex);
    if (c < 0)
        return {};
    const HeatmapClass& k = classes_[static_cast<size_t>(c)];
    if (quantity_ != HeatmapQuantity::PmvClass)
        return "; " + k.name;
    const PlotHourComfort comfort =
        HourComfortOf(data_.hours[static_cast<size_t>(hourIndex)], settings_.comfort, data_.chartPressureKPa);
    if (!comfort.ok)
        return "; fora do modelo: " + comfort.refusal;
    return "; PMV " + PlotNumber(comfort.pmv, 2) + ": " + k.name;
}

// ---------------------------------------------------------------- average days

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
            key.push_back({MonthColor(m + 1), PlotMonthName(m + 1)});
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

// ---------------------------------------------------------------- degree-days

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
        x.ticks.emplace_back(m - 0.5, PlotMonthName(m));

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

// ---------------------------------------------------------------- design day

DesignDayFigure::DesignDayFigure(DesignDayProfile profile) : profile_(std::move(profile)) {}

void DesignDayFigure::Draw(PlotPainter& painter, double width, double height, double textFloorPx) const
{
    const Units s(width, height, textFloorPx);
    painter.Rectangle({0, 0, width, height}, Paper, std::nullopt);
    std::string subtitle;
    if (profile_.hottestMonth >= 1 && profile_.hottestMonth <= 12) {
        subtitle = std::string("Mês mais quente: ") + PlotMonthName(profile_.hottestMonth);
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

#include "draw_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "draw/plot_style.h"

namespace {

using namespace plot_style;

constexpr double Pi = 3.14159265358979323846;

// The chart's palette.
constexpr PlotColor Beyond = PlotRgb(0xF1F3F6);     // above the saturation line
constexpr PlotColor RhInk = PlotRgb(0x4C74B0);
constexpr PlotColor WetBulbInk = PlotRgb(0x4E8A5A);
constexpr PlotColor EnthalpyInk = PlotRgb(0x9A5A94);
constexpr PlotColor VolumeInk = PlotRgb(0xB08A4E);
constexpr PlotColor SaturationInk = PlotRgb(0x1E2530);
constexpr PlotColor IceInk = PlotRgb(0x2F7FB8);
constexpr PlotColor LabelBack = PlotRgb(0xFFFFFF, 215);
constexpr PlotColor ZoneFill = PlotRgb(0x2FA36B, 46);
constexpr PlotColor ZoneInk = PlotRgb(0x1B7A4B);
constexpr PlotColor StrategyLimitInk = PlotRgb(0x1E2530);
// The states and processes: near black with a white casing, apart from every
// month's, hour's and strategy's colour.
constexpr PlotColor ProcessInk = PlotRgb(0x101318);
constexpr PlotColor ProcessCasing = PlotRgb(0xFFFFFF, 225);
constexpr PlotColor ProcessPoint = PlotRgb(0xFFFFFF);
constexpr PlotColor ProcessMarked = PlotRgb(0xFFD400);

// The axis-aligned box that a text covers.
PlotRect TextBox(PlotPainter& painter, const std::string& text, PlotPoint at, const PlotTextStyle& style)
{
    const double w = painter.TextWidth(text, style);
    const double h = style.sizePx * 1.25;
    const auto [dx, dy] = AnchorOffset(style.anchor, w, h);
    const double a = -style.angleDeg * Pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (const auto& [x, y] : {std::pair{dx, dy}, {dx + w, dy}, {dx, dy + h}, {dx + w, dy + h}}) {
        const double px = at.x + x * c - y * s;
        const double py = at.y + x * s + y * c;
        left = std::min(left, px);
        right = std::max(right, px);
        top = std::min(top, py);
        bottom = std::max(bottom, py);
    }
    return {left, top, right - left, bottom - top};
}

bool Overlaps(const PlotRect& a, const PlotRect& b)
{
    return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

// Labels placed so far; a label that would cover one of them, leave the
// picture or cross a reserved box is left out.
class LabelPlacer {
public:
    LabelPlacer(PlotPainter& painter, PlotRect bounds) : painter_(painter), bounds_(bounds) {}

    void Reserve(const PlotRect& rect) { taken_.push_back(rect); }

    bool Place(const std::string& text, PlotPoint at, const PlotTextStyle& style)
    {
        PlotRect box = TextBox(painter_, text, at, style);
        if (box.left < bounds_.left || box.top < bounds_.top || box.Right() > bounds_.Right() ||
            box.Bottom() > bounds_.Bottom())
            return false;
        for (const PlotRect& r : taken_)
            if (Overlaps(box, r))
                return false;
        taken_.push_back(box);
        placed_.push_back(box);
        painter_.Text(text, at, style);
        return true;
    }

    // The boxes of the labels placed.
    const std::vector<PlotRect>& Placed() const { return placed_; }

private:
    PlotPainter& painter_;
    PlotRect bounds_;
    std::vector<PlotRect> taken_;
    std::vector<PlotRect> placed_;
};

std::vector<PlotPoint> ToPicture(const PlotModel& model, const std::vector<PlotValue>& values)
{
    std::vector<PlotPoint> points;
    points.reserve(values.size());
    for (const PlotValue& v : values)
        points.push_back(model.ToPicture(v));
    return points;
}

// Draws a line of the chart when it has a length on the picture: a path
// shorter than a hundredth of a pixel strokes to nothing, which a PDF would
// hold as an empty closed path.
void DrawPolyline(PlotPainter& painter, const std::vector<PlotPoint>& points, const PlotPen& pen)
{
    for (const PlotPoint& p : points)
        if (std::fabs(p.x - points.front().x) > 0.01 || std::fabs(p.y - points.front().y) > 0.01) {
            painter.Polyline(points, pen);
            return;
        }
}

// The point at fraction f of a polyline's length, and the direction there
// (degrees counter-clockwise, turned to read left to right).
void AlongPolyline(const std::vector<PlotPoint>& points, double f, PlotPoint& at, double& angleDeg)
{
    double total = 0;
    for (size_t i = 1; i < points.size(); ++i)
        total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    double want = std::clamp(f, 0.0, 1.0) * total;
    at = points.front();
    angleDeg = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const double dx = points[i].x - points[i - 1].x;
        const double dy = points[i].y - points[i - 1].y;
        const double len = std::hypot(dx, dy);
        if (len <= 0)
            continue;
        angleDeg = std::atan2(-dy, dx) * 180.0 / Pi;
        if (want <= len || i + 1 == points.size()) {
            const double t = std::min(1.0, want / len);
            at = {points[i - 1].x + t * dx, points[i - 1].y + t * dy};
            break;
        }
        want -= len;
    }
    if (angleDeg > 90)
        angleDeg -= 180;
    if (angleDeg <= -90)
        angleDeg += 180;
}

// Dry bulb (degC) at which saturated air holds w (g/kg): bisection over the
// axes' range, 50 halvings.
double SaturationDryBulb(const PlotModel& model, double w)
{
    const PlotAxes& a = model.Axes();
    double lo = a.dryBulbMinC - 60, hi = a.dryBulbMaxC + 60;
    for (int i = 0; i < 50; ++i) {
        const double mid = 0.5 * (lo + hi);
        (SaturationHumidityGPerKg(mid, model.Data().chartPressureKPa) < w ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

void DrawBeyondSaturation(const PlotModel& model, PlotPainter& painter)
{
    const PlotRect& area = model.Area();
    for (const PlotLine& line : model.Lines()) {
        if (line.kind != PlotLine::Saturation)
            continue;
        std::vector<PlotPoint> polygon = ToPicture(model, line.points);
        const PlotPoint last = polygon.back();
        const PlotPoint first = polygon.front();
        polygon.push_back({last.x, area.top});
        polygon.push_back({area.left, area.top});
        polygon.push_back({area.left, first.y});
        painter.Polygon(polygon, Beyond, std::nullopt);
    }
}

void DrawGrid(const PlotModel& model, PlotPainter& painter)
{
    const PlotAxes& a = model.Axes();
    const PlotRect& area = model.Area();
    const double u = model.Unit();
    const double p = model.Data().chartPressureKPa;
    const double xPerDegree = area.width / (a.dryBulbMaxC - a.dryBulbMinC);
    const double yPerGram = area.height / (a.humidityMaxGPerKg - a.humidityMinGPerKg);
    // Zoomed in below whole steps, the minor lines halve the labelled step.
    const double minorT = a.dryBulbStepC < 1 ? a.dryBulbStepC / 2 : xPerDegree >= 1.0 * u ? 1.0 : a.dryBulbStepC;
    const double minorW = a.humidityStepGPerKg < 1       ? a.humidityStepGPerKg / 2
                          : yPerGram >= 1.0 * u ? 1.0
                                                : a.humidityStepGPerKg;

    for (double t = std::ceil(a.dryBulbMinC / minorT) * minorT; t <= a.dryBulbMaxC + 1e-9; t += minorT) {
        const bool major = std::fabs(std::remainder(t, a.dryBulbStepC)) < 1e-6;
        const double top = std::min(a.humidityMaxGPerKg, SaturationHumidityGPerKg(t, p));
        if (top <= a.humidityMinGPerKg)
            continue;
        painter.Line(model.ToPicture({t, a.humidityMinGPerKg}), model.ToPicture({t, top}),
                     {major ? GridMajor : GridMinor, major ? 0.12 * u : 0.08 * u});
    }
    for (double w = std::floor(a.humidityMinGPerKg / minorW + 1) * minorW; w <= a.humidityMaxGPerKg + 1e-9;
         w += minorW) {
        const bool major = std::fabs(std::remainder(w, a.humidityStepGPerKg)) < 1e-6;
        const double t = std::max(a.dryBulbMinC, SaturationDryBulb(model, w));
        if (t >= a.dryBulbMaxC)
            continue;
        painter.Line(model.ToPicture({t, w}), model.ToPicture({a.dryBulbMaxC, w}),
                     {major ? GridMajor : GridMinor, major ? 0.12 * u : 0.08 * u});
    }
}

void DrawLines(const PlotModel& model, PlotPainter& painter)
{
    const double u = model.Unit();
    for (const PlotLine& line : model.Lines()) {
        PlotPen pen;
        switch (line.kind) {
        case PlotLine::Saturation:
        case PlotLine::IceSaturation: continue;  // last, over the hours
        case PlotLine::RelativeHumidity: pen = {RhInk, 0.13 * u}; break;
        case PlotLine::WetBulb: pen = {WetBulbInk, 0.11 * u, true}; break;
        case PlotLine::Enthalpy: pen = {EnthalpyInk, 0.11 * u, true}; break;
        case PlotLine::Volume: pen = {VolumeInk, 0.11 * u}; break;
        }
        pen.color.a = 200;
        DrawPolyline(painter, ToPicture(model, line.points), pen);
    }
}

// The comfort zone's light fill, under the lines and the hours.
void DrawComfortFill(const PlotModel& model, PlotPainter& painter)
{
    if (model.ComfortOutline().size() >= 3)
        painter.Polygon(ToPicture(model, model.ComfortOutline()), ZoneFill, std::nullopt);
}

// The comfort zone's outline, closed.
void DrawComfortOutline(const PlotModel& model, PlotPainter& painter)
{
    if (model.ComfortOutline().size() < 3)
        return;
    std::vector<PlotPoint> points = ToPicture(model, model.ComfortOutline());
    points.push_back(points.front());
    painter.Polyline(points, {ZoneInk, 0.24 * model.Unit()});
}

// The strategies' limits, with the colouring by strategy: T_low and T_high
// solid, the ventilation, evaporative and thermal-mass limits dashed in
// their strategies' colours.
void DrawStrategyCurves(const PlotModel& model, PlotPainter& painter)
{
    const PlotStrategyLayer* layer = model.StrategyLayer();
    if (model.Options().colouring != PlotColouring::Strategy || !layer)
        return;
    const double u = model.Unit();
    const auto line = [&](const std::vector<StrategyChartPoint>& points, PlotPen pen) {
        std::vector<PlotValue> values;
        values.reserve(points.size());
        for (const StrategyChartPoint& p : points)
            values.push_back({p.dryBulbC, p.wGPerKg});
        DrawPolyline(painter, ToPicture(model, values), pen);
    };
    const StrategyChartCurves& c = layer->curves;
    line(c.low, {StrategyLimitInk, 0.26 * u});
    line(c.high, {StrategyLimitInk, 0.26 * u});
    line(c.ventilation, {StrategyColor(static_cast<int>(Strategy::Ventilation)), 0.26 * u, true});
    line(c.evaporative, {StrategyColor(static_cast<int>(Strategy::EvaporativeCooling)), 0.26 * u, true});
    line(c.massHigh, {StrategyColor(static_cast<int>(Strategy::ThermalMassNightVentilation)), 0.26 * u, true});
}

// The saturation line over water, the limit of the hours, and the one over
// ice beside it below 0 degC, dashed.
void DrawSaturation(const PlotModel& model, PlotPainter& painter)
{
    for (const PlotLine& line : model.Lines()) {
        if (line.kind == PlotLine::IceSaturation)
            DrawPolyline(painter, ToPicture(model, line.points), {IceInk, 0.22 * model.Unit(), true});
        if (line.kind == PlotLine::Saturation)
            DrawPolyline(painter, ToPicture(model, line.points), {SaturationInk, 0.3 * model.Unit()});
    }
}

void DrawLineLabels(const PlotModel& model, LabelPlacer& placer)
{
    const double u = model.TextUnit();
    const PlotRect& area = model.Area();
    const double p = model.Data().chartPressureKPa;
    for (const PlotLine& line : model.Lines()) {
        const std::vector<PlotPoint> points = ToPicture(model, line.points);
        PlotTextStyle style = Style(1.35 * u, PlotAnchor::Center, RhInk);
        style.background = LabelBack;
        PlotPoint at;
        double angle = 0;
        switch (line.kind) {
        case PlotLine::Saturation:
        case PlotLine::IceSaturation: break;
        case PlotLine::RelativeHumidity: {
            // Where the curve crosses 86 % of the width, or else just under
            // the top of the box.
            const double xWant = area.left + 0.86 * area.width;
            const double yWant = area.top + 0.07 * area.height;
            size_t i = 1;
            while (i < points.size() && points[i].x < xWant && points[i].y > yWant)
                ++i;
            if (i >= points.size())
                break;
            double length = 0, before = 0;
            for (size_t k = 1; k < points.size(); ++k) {
                const double seg = std::hypot(points[k].x - points[k - 1].x, points[k].y - points[k - 1].y);
                if (k <= i)
                    before += seg;
                length += seg;
            }
            AlongPolyline(points, before / length, at, angle);
            style.angleDeg = angle;
            placer.Place(PlotNumber(line.value, 0) + " %", at, style);
            break;
        }
        case PlotLine::WetBulb:
        case PlotLine::Enthalpy: {
            // Beyond the saturation end of the line, on its prolongation.
            const PlotValue start = line.points.front();
            if (std::fabs(start.humidityGPerKg - SaturationHumidityGPerKg(start.dryBulbC, p)) > 0.05)
                break;
            const PlotPoint a = points.front();
            const PlotPoint b = points.back();
            const double len = std::hypot(b.x - a.x, b.y - a.y);
            if (len < 3 * u)
                break;
            at = {a.x - (b.x - a.x) / len * 1.6 * u, a.y - (b.y - a.y) / len * 1.6 * u};
            style.color = line.kind == PlotLine::WetBulb ? WetBulbInk : EnthalpyInk;
            style.background.reset();
            placer.Place(PlotNumber(line.value, 0), at, style);
            break;
        }
        case PlotLine::Volume: {
            // Near the lower end, along the line.
            AlongPolyline(points, 0.93, at, angle);
            if (points.back().y < area.Bottom() - 2 * u)
                break;
            style.color = VolumeInk;
            style.angleDeg = angle;
            placer.Place(PlotNumber(line.value, 2), at, style);
            break;
        }
        }
    }
}

void DrawHours(const PlotModel& model, PlotPainter& painter)
{
    const double u = model.Unit();
    const PlotRect& area = model.Area();
    painter.Clip(area);
    if (model.Options().colouring == PlotColouring::Density) {
        const PlotDensity& d = model.Density();
        for (int r = 0; r < d.rows; ++r)
            for (int c = 0; c < d.columns; ++c) {
                const int n = d.count[static_cast<size_t>(r) * d.columns + c];
                if (n == 0)
                    continue;
                const double t = d.dryBulbOriginC + c * d.cellC;
                const double w = d.humidityOriginGPerKg + r * d.cellGPerKg;
                const PlotPoint a = model.ToPicture({t, w + d.cellGPerKg});
                const PlotPoint b = model.ToPicture({t + d.cellC, w});
                const double f = d.maxCount > 1 ? (n - 1.0) / (d.maxCount - 1.0) : 1.0;
                PlotColor color = DensityColor(f);
                color.a = 225;  // the lines show through
                painter.Rectangle({a.x, a.y, b.x - a.x, b.y - a.y}, color, std::nullopt);
            }
        // Cells cut along the saturation line: no air lies beyond it.
        DrawBeyondSaturation(model, painter);
        // The cells hide what lies under them.
        DrawComfortOutline(model, painter);
    } else {
        // One call per colour keeps the painter's state changes few.
        const PlotColouring colouring = model.Options().colouring;
        const bool byMonth = colouring == PlotColouring::Month;
        const bool byStrategy = colouring == PlotColouring::Strategy;
        const int groups = byMonth ? 12 : byStrategy ? StrategyCount + 1 : 24;
        std::vector<std::vector<PlotPoint>> centres(static_cast<size_t>(groups));
        for (int i : model.Visible()) {
            const PlotHour& h = model.Data().hours[static_cast<size_t>(i)];
            int g = byMonth ? h.month - 1 : h.hour;
            if (byStrategy) {
                g = model.FirstStrategyOf(i);
                if (g < 0)
                    g = StrategyCount;  // no analysis: grey
            }
            centres[static_cast<size_t>(g)].push_back(model.ToPicture({h.dryBulbC, h.humidityRatioGPerKg}));
        }
        for (int g = 0; g < groups; ++g) {
            PlotColor color = byMonth      ? MonthColor(g + 1)
                              : byStrategy ? StrategyColor(g)
                                           : HourColor(g);
            color.a = 185;
            painter.Circles(centres[static_cast<size_t>(g)], 0.34 * u, color, std::nullopt);
        }
    }
    painter.ClearClip();
}

void DrawAxes(const PlotModel& model, PlotPainter& painter)
{
    const double u = model.TextUnit();
    const PlotRect& area = model.Area();
    const PlotAxes& a = model.Axes();
    const PlotPen pen{AxisInk, 0.14 * model.Unit()};
    const int tDecimals = a.dryBulbStepC < 1 ? 1 : 0;
    const int wDecimals = a.humidityStepGPerKg < 1 ? 1 : 0;
    painter.Line({area.left, area.Bottom()}, {area.Right(), area.Bottom()}, pen);
    painter.Line({area.Right(), area.top}, {area.Right(), area.Bottom()}, pen);
    const PlotTextStyle tick = Style(1.5 * u, PlotAnchor::Top, AxisInk);
    for (double t = std::ceil(a.dryBulbMinC / a.dryBulbStepC) * a.dryBulbStepC; t <= a.dryBulbMaxC + 1e-9;
         t += a.dryBulbStepC) {
        const double x = model.XOfDryBulb(t);
        painter.Line({x, area.Bottom()}, {x, area.Bottom() + 0.8 * u}, pen);
        painter.Text(PlotNumber(t, tDecimals), {x, area.Bottom() + 1.1 * u}, tick);
    }
    PlotTextStyle right = Style(1.5 * u, PlotAnchor::Left, AxisInk);
    for (double w = std::ceil(a.humidityMinGPerKg / a.humidityStepGPerKg - 1e-9) * a.humidityStepGPerKg;
         w <= a.humidityMaxGPerKg + 1e-9; w += a.humidityStepGPerKg) {
        const double y = model.YOfHumidity(w);
        painter.Line({area.Right(), y}, {area.Right() + 0.8 * u, y}, pen);
        painter.Text(PlotNumber(w, wDecimals), {area.Right() + 1.2 * u, y}, right);
    }
    painter.Text("Temperatura de bulbo seco (°C)", {area.left + area.width / 2, area.Bottom() + 4.6 * u},
                 Style(1.65 * u, PlotAnchor::Top, Ink));
    PlotTextStyle title = Style(1.65 * u, PlotAnchor::Top, Ink);
    title.angleDeg = -90;  // reads downward, as the right axis of the chart
    painter.Text("Razão de umidade (g/kg de ar seco)", {area.Right() + 5.6 * u, area.top + area.height / 2}, title);
}

// One line of the legend: a mark and its text.
struct LegendRow {
    enum Mark { None, Dot, Line, Zone };
    Mark mark = None;
    PlotColor color;
    bool dashed = false;
    bool thick = false;  // the saturation line's width
    std::string text;
};

// A part of the legend: a bold heading when given, then its rows in columns
// filled one after the other, or the colour bar of the hours of the day or
// of the density.
struct LegendPart {
    std::string heading;
    std::vector<LegendRow> rows;
    int columns = 1;
    bool colourBar = false;
    // Measured: the widest row, the part's size and its place in the box.
    double columnWidth = 0;
    double width = 0, height = 0;
    double left = 0, top = 0;
};

// How the legend's parts are laid out: stacked in a narrow column (inside
// the axes, beside the chart) or side by side in a wide band (below it).
enum class LegendShape { Inside, Column, Band };

// What the legend holds and the room it takes, measured before drawing.
struct Legend {
    double u = 0;
    double row = 0;
    double pad = 0;
    PlotTextStyle head, text;
    std::vector<LegendPart> parts;
    PlotRect box;  // its size; placed by PlanLegend
};

// The heading of the legend: what the hours are coloured by.
std::string LegendHeading(const PlotModel& model, bool anyHours)
{
    const PlotColouring colouring = model.Options().colouring;
    return !anyHours                               ? "Linhas da carta"
           : colouring == PlotColouring::Month     ? "Mês"
           : colouring == PlotColouring::HourOfDay ? "Hora do dia"
           : colouring == PlotColouring::Strategy
               ? (model.StrategyLayer() ? "Primeira estratégia da hora" : "Estratégias: sem análise")
               : "Horas por célula de " + PlotNumber(model.Density().cellC, 0) + " °C × " +
                     PlotNumber(model.Density().cellGPerKg, 0) + " g/kg";
}

// The settings of the strategies' comfort (T_low and T_high): activity,
// summer and winter clothing, in still air.
std::string StrategyComfortSettings(const StrategySettings& s)
{
    const auto number = [](double v) {
        const bool tenths = std::fabs(v * 10.0 - std::round(v * 10.0)) < 1e-6;
        return PlotNumber(v, tenths ? 1 : 2);
    };
    return "Conforto das estratégias: " + number(s.met) + " met · " + number(s.cloSummer) + "/" +
           number(s.cloWinter) + " clo · ar parado";
}

// The keys of the chart's lines; by strategy with hours, the strategies'
// limits in their place (the chart's own lines are named on the chart) and
// the settings their comfort is worked out with.
std::vector<LegendRow> LegendKeys(const PlotModel& model, bool byStrategy)
{
    std::vector<LegendRow> keys = {{LegendRow::Line, RhInk, false, false, "Umidade relativa (%)"}};
    if (model.Options().slanted == PlotSlantedLines::WetBulb)
        keys.push_back({LegendRow::Line, WetBulbInk, true, false, "Bulbo úmido (°C)"});
    else
        keys.push_back({LegendRow::Line, EnthalpyInk, true, false, "Entalpia (kJ/kg)"});
    keys.push_back({LegendRow::Line, VolumeInk, false, false, "Volume específico (m³/kg)"});
    keys.push_back({LegendRow::Line, SaturationInk, false, true, "Saturação sobre água (100 %)"});
    const auto& lines = model.Lines();
    if (std::any_of(lines.begin(), lines.end(), [](const PlotLine& l) { return l.kind == PlotLine::IceSaturation; }))
        keys.push_back({LegendRow::Line, IceInk, true, false, "Saturação sobre gelo"});
    if (byStrategy) {
        keys = {{LegendRow::Line, StrategyLimitInk, false, false, "T_baixa e T_alta"},
                {LegendRow::Line, StrategyColor(static_cast<int>(Strategy::Ventilation)), true, false,
                 "Limite: ventilação"},
                {LegendRow::Line, StrategyColor(static_cast<int>(Strategy::EvaporativeCooling)), true, false,
                 "Limite: evaporativo"},
                {LegendRow::Line, StrategyColor(static_cast<int>(Strategy::ThermalMassNightVentilation)), true, false,
                 "Limite: massa térmica"}};
    }
    if (const PlotProcessLayer* layer = model.ProcessLayer(); layer && !layer->points.empty())
        keys.push_back({LegendRow::Line, ProcessInk, false, false, "Estados e processos"});
    return keys;
}

// The rows made no wider than maxWidth pixels (mark included): a longer
// text goes on in rows without a mark, broken after ": ", at " · " or at
// spaces.
std::vector<LegendRow> WrapRows(PlotPainter& painter, const PlotTextStyle& style, const std::vector<LegendRow>& rows,
                                double markWidth, double maxWidth)
{
    std::vector<LegendRow> out;
    for (const LegendRow& r : rows) {
        // The keys of colours and lines are short: they stay whole.
        if (r.mark == LegendRow::Dot || r.mark == LegendRow::Line ||
            markWidth + painter.TextWidth(r.text, style) <= maxWidth) {
            out.push_back(r);
            continue;
        }
        // Words, each with the separator that follows it.
        std::vector<std::string> words;
        std::string word;
        for (size_t i = 0; i < r.text.size(); ++i) {
            word += r.text[i];
            if (r.text[i] == ' ') {
                words.push_back(word);
                word.clear();
            }
        }
        if (!word.empty())
            words.push_back(word);
        std::string line;
        LegendRow piece = r;
        const auto flush = [&] {
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            if (line.empty())
                return;
            piece.text = line;
            out.push_back(piece);
            piece.mark = LegendRow::None;
            line.clear();
        };
        for (size_t k = 0; k < words.size(); ++k) {
            // A middle dot stays with the word after it.
            std::string next = words[k];
            if (next == "· " && k + 1 < words.size())
                next += words[++k];
            if (!line.empty() && markWidth + painter.TextWidth(line + next, style) > maxWidth)
                flush();
            if (line.empty() && next.rfind("· ", 0) == 0)
                next = next.substr(std::string("· ").size());
            line += next;
        }
        flush();
    }
    return out;
}

// The legend's parts in the given shape, measured; its box at (0, 0). A
// band is no wider than maxWidth pixels where its parts can wrap.
Legend MeasureLegend(const PlotModel& model, PlotPainter& painter, LegendShape shape, double maxWidth = 1e300)
{
    Legend g;
    const double u = model.TextUnit();
    g.u = u;
    const PlotColouring colouring = model.Options().colouring;
    const double size = 1.35 * u;
    // Outside the axes the rows are closer, so that a column beside a short
    // chart holds them all.
    g.row = (shape == LegendShape::Inside ? 2.0 : 1.75) * u;
    g.head = Style(size, PlotAnchor::Left, Ink, true);
    g.text = Style(size, PlotAnchor::Left, SoftInk);
    g.pad = 1.2 * u;
    const bool band = shape == LegendShape::Band;

    // Without hours only the lines are keyed.
    const bool anyHours = !model.Data().hours.empty();
    const bool byStrategy = colouring == PlotColouring::Strategy && model.StrategyLayer() && anyHours;
    LegendPart colours;
    colours.heading = LegendHeading(model, anyHours);
    if (!anyHours) {
        // Nothing to colour: the keys of the lines only.
    } else if (colouring == PlotColouring::Month) {
        // Only the months shown: those with a visible hour (a period of
        // July to December keys six months, not twelve), six to a column,
        // or three in a band.
        std::array<bool, 12> shown{};
        for (int index : model.Visible()) {
            const int m = model.Data().hours[static_cast<size_t>(index)].month;
            if (m >= 1 && m <= 12)
                shown[static_cast<size_t>(m - 1)] = true;
        }
        for (int m = 1; m <= 12; ++m)
            if (shown[static_cast<size_t>(m - 1)])
                colours.rows.push_back({LegendRow::Dot, MonthColor(m), false, false, PlotMonthName(m)});
        const int perColumn = band ? 3 : 6;
        colours.columns = std::max(1, (static_cast<int>(colours.rows.size()) + perColumn - 1) / perColumn);
    } else if (colouring == PlotColouring::Strategy) {
        if (model.StrategyLayer()) {
            const std::array<double, StrategyCount> shares = model.StrategySharesPercent();
            for (int k = 0; k < StrategyCount; ++k)
                colours.rows.push_back({LegendRow::Dot, StrategyColor(k), false, false,
                                        std::string(StrategyShortName(static_cast<Strategy>(k))) + " " +
                                            PlotNumber(shares[static_cast<size_t>(k)], 1) + " %"});
        }
        colours.columns = shape == LegendShape::Column ? 1 : band ? 3 : 2;
    } else {
        colours.colourBar = true;
    }
    g.parts.push_back(colours);

    LegendPart keys;
    keys.rows = LegendKeys(model, byStrategy);
    keys.columns = byStrategy && shape != LegendShape::Column ? 2 : 1;
    if (byStrategy)
        keys.rows.push_back({LegendRow::None, Ink, false, false, StrategyComfortSettings(model.StrategyLayer()->settings)});
    g.parts.push_back(keys);

    if (const std::string zone = model.ComfortText(); !zone.empty()) {
        LegendPart part;
        // In a narrow column the share goes under the zone's name.
        const size_t colon = zone.find(": ");
        if (shape == LegendShape::Inside || colon == std::string::npos) {
            part.rows.push_back({LegendRow::Zone, ZoneFill, false, false, zone});
        } else {
            part.rows.push_back({LegendRow::Zone, ZoneFill, false, false, zone.substr(0, colon + 1)});
            part.rows.push_back({LegendRow::None, ZoneFill, false, false, zone.substr(colon + 2)});
        }
        part.rows.push_back({LegendRow::None, ZoneFill, false, false, PlotComfortSettings(model.Options().comfort)});
        g.parts.push_back(part);
    }

    // Outside the axes long texts go on in a second row, so that the legend
    // takes little of the chart's width.
    if (shape != LegendShape::Inside)
        for (LegendPart& part : g.parts)
            part.rows = WrapRows(painter, g.text, part.rows, 3.4 * u, (shape == LegendShape::Column ? 19.0 : 22.0) * u);

    // Each part's size.
    for (LegendPart& part : g.parts) {
        for (const LegendRow& r : part.rows) {
            const double mark = r.mark == LegendRow::Dot ? 1.6 * u : 3.4 * u;
            part.columnWidth = std::max(part.columnWidth, mark + painter.TextWidth(r.text, g.text));
        }
        const int lines = (static_cast<int>(part.rows.size()) + part.columns - 1) / part.columns;
        part.width = part.columns * part.columnWidth + (part.columns - 1) * 1.5 * u;
        part.height = lines * g.row;
        if (part.colourBar) {
            part.width = 26.0 * u;
            part.height = 1.6 * u + 2.0 * u + 0.4 * g.row;
        }
        if (!part.heading.empty()) {
            part.width = std::max(part.width, painter.TextWidth(part.heading, g.head));
            part.height += g.row;
        }
    }
    // Stacked with a gap of 0.4 rows, or side by side 2 units apart in lines
    // no wider than maxWidth.
    double width = 0, height = 0;
    double lineRight = 0, lineTop = 0, lineBottom = 0;
    for (LegendPart& part : g.parts) {
        if (part.height <= 0)
            continue;
        if (band) {
            const double usable = maxWidth - 2 * g.pad;
            if (lineRight > 0 && lineRight + 2.0 * u + part.width > usable) {
                lineTop = lineBottom + 0.4 * g.row;
                lineRight = 0;
            }
            part.left = lineRight > 0 ? lineRight + 2.0 * u : 0;
            part.top = lineTop;
            lineRight = part.left + part.width;
            lineBottom = std::max(lineBottom, part.top + part.height);
            width = std::max(width, lineRight);
            height = lineBottom;
        } else {
            part.left = 0;
            part.top = height > 0 ? height + 0.4 * g.row : 0;
            height = part.top + part.height;
            width = std::max(width, part.width);
        }
    }
    g.box = {0, 0, width + 2 * g.pad, height + 2 * g.pad};
    return g;
}

// The colour bar of the hours of the day or of the density from (x, y),
// its labels under it.
void DrawColourBar(const PlotModel& model, PlotPainter& painter, const Legend& g, double x, double y)
{
    const double u = g.u;
    const PlotColouring colouring = model.Options().colouring;
    const double barWidth = 26.0 * u;
    const int steps = 48;
    const double barTop = y - 0.6 * u;
    for (int i = 0; i < steps; ++i) {
        const double f = (i + 0.5) / steps;
        const PlotColor c = colouring == PlotColouring::HourOfDay ? HourColor(f * 24.0) : DensityColor(f);
        painter.Rectangle({x + i * barWidth / steps, barTop, barWidth / steps + 0.05 * u, 1.6 * u}, c, std::nullopt);
    }
    painter.Rectangle({x, barTop, barWidth, 1.6 * u}, PlotRgb(0, 0), PlotPen{PlotRgb(0x9AA3AF), 0.08 * u});
    const PlotTextStyle scale = Style(1.25 * u, PlotAnchor::Top, SoftInk);
    const double labelsY = barTop + 1.6 * u + 0.3 * u;
    if (colouring == PlotColouring::HourOfDay) {
        for (int h : {0, 6, 12, 18, 24})
            painter.Text(std::to_string(h) + (h == 24 ? " h" : ""), {x + barWidth * h / 24.0, labelsY}, scale);
    } else {
        const int maxCount = std::max(1, model.Density().maxCount);
        painter.Text("1", {x, labelsY}, scale);
        painter.Text(std::to_string(maxCount), {x + barWidth, labelsY}, scale);
        if (maxCount >= 4)
            painter.Text(std::to_string((1 + maxCount) / 2), {x + barWidth / 2, labelsY}, scale);
    }
}

// Draws the legend in its box: each part's heading, then its rows column by
// column.
void DrawLegend(const PlotModel& model, PlotPainter& painter, const Legend& g)
{
    const double u = g.u;
    painter.Rectangle(g.box, PlotRgb(0xFFFFFF, 235), PlotPen{PlotRgb(0xC9CFD8), 0.1 * u});
    for (const LegendPart& part : g.parts) {
        const double x = g.box.left + g.pad + part.left;
        double y = g.box.top + g.pad + part.top + g.row / 2 - 0.25 * g.row;
        if (!part.heading.empty()) {
            painter.Text(part.heading, {x, y}, g.head);
            y += g.row;
        }
        if (part.colourBar) {
            DrawColourBar(model, painter, g, x, y);
            continue;
        }
        const int lines = std::max(1, (static_cast<int>(part.rows.size()) + part.columns - 1) / part.columns);
        for (size_t i = 0; i < part.rows.size(); ++i) {
            const LegendRow& r = part.rows[i];
            const double cx = x + static_cast<double>(i / static_cast<size_t>(lines)) * (part.columnWidth + 1.5 * u);
            const double cy = y + static_cast<double>(i % static_cast<size_t>(lines)) * g.row;
            switch (r.mark) {
            case LegendRow::Dot:
                painter.Circles({{cx + 0.5 * u, cy}}, 0.55 * u, r.color, std::nullopt);
                painter.Text(r.text, {cx + 1.6 * u, cy}, g.text);
                break;
            case LegendRow::Line:
                painter.Line({cx, cy}, {cx + 2.6 * u, cy}, {r.color, r.thick ? 0.3 * u : 0.16 * u, r.dashed});
                painter.Text(r.text, {cx + 3.4 * u, cy}, g.text);
                break;
            case LegendRow::Zone:
                painter.Rectangle({cx, cy - 0.6 * u, 2.6 * u, 1.2 * u}, ZoneFill, PlotPen{ZoneInk, 0.16 * u});
                painter.Text(r.text, {cx + 3.4 * u, cy}, g.text);
                break;
            case LegendRow::None: painter.Text(r.text, {cx + 3.4 * u, cy}, g.text); break;
            }
        }
    }
}

// Where the legend goes and the room it takes outside the axes.
struct LegendPlan {
    bool shown = false;
    Legend legend;  // its box placed
    PlotLegendReserve reserve;
};

// The hours and state points that a box inside the axes would cover, the
// points counting as many as all the hours: both are looked at in the axes
// without a legend's room, so that the plan does not depend on the room
// kept last time.
double CoveredByBox(const PlotModel& model, const PlotRect& box)
{
    const PlotRect& area = model.Area();
    const PlotRect& base = model.AreaWithoutLegend();
    const auto toBase = [&](PlotPoint p) {
        return PlotPoint{base.left + (p.x - area.left) * base.width / area.width,
                         base.top + (p.y - area.top) * base.height / area.height};
    };
    double covered = 0;
    for (int i : model.Visible()) {
        const PlotHour& h = model.Data().hours[static_cast<size_t>(i)];
        if (box.Contains(toBase(model.ToPicture({h.dryBulbC, h.humidityRatioGPerKg}))))
            covered += 1;
    }
    if (const PlotProcessLayer* layer = model.ProcessLayer())
        for (const PlotProcessLayer::Point& p : layer->points)
            if (box.Contains(toBase(model.ToPicture({p.dryBulbC, p.humidityGPerKg}))))
                covered += 1.0 + static_cast<double>(model.Data().hours.size());
    return covered;
}

// The legend's place: inside the axes in the corner where it covers the
// fewest hours (the upper left first), beside the chart or below it, after
// the options; automatically inside when a corner covers nothing and the
// legend leaves most of the axes free, else outside where the axes keep
// the more room.
LegendPlan PlanLegend(const PlotModel& model, PlotPainter& painter)
{
    LegendPlan plan;
    const PlotLegendPlacement placement = model.Options().legendPlacement;
    if (!model.Options().legend || placement == PlotLegendPlacement::Hidden)
        return plan;
    plan.shown = true;
    const double u = model.TextUnit();
    const PlotRect& base = model.AreaWithoutLegend();
    const double width = model.PictureWidth(), height = model.PictureHeight();

    Legend inside = MeasureLegend(model, painter, LegendShape::Inside);
    double fewest = -1;
    const double w = inside.box.width, h = inside.box.height;
    for (const PlotPoint corner : {PlotPoint{base.left + 1.5 * u, base.top + 1.5 * u},
                                   PlotPoint{base.Right() - 1.5 * u - w, base.top + 1.5 * u},
                                   PlotPoint{base.Right() - 1.5 * u - w, base.Bottom() - 1.5 * u - h},
                                   PlotPoint{base.left + 1.5 * u, base.Bottom() - 1.5 * u - h}}) {
        const PlotRect box{corner.x, corner.y, w, h};
        const double covered = CoveredByBox(model, box);
        if (fewest < 0 || covered < fewest) {
            fewest = covered;
            inside.box = box;
        }
    }
    const bool fitsInside = w <= 0.6 * base.width && h <= 0.75 * base.height;
    if (placement == PlotLegendPlacement::Inside ||
        (placement == PlotLegendPlacement::Automatic && fewest == 0 && fitsInside)) {
        plan.legend = inside;
        return plan;
    }

    // Beside: at the right of the humidity axis's title, from the top of the
    // axes; below: under the dry-bulb axis's title, from its left.
    Legend column = MeasureLegend(model, painter, LegendShape::Column);
    column.box.left = width - 0.5 * u - column.box.width;
    column.box.top = base.top;
    const PlotLegendReserve besideRoom{column.box.width + 1.0 * u, 0};
    Legend band = MeasureLegend(model, painter, LegendShape::Band, width - base.left - 0.5 * u);
    band.box.left = base.left;
    band.box.top = height - 0.5 * u - band.box.height;
    const PlotLegendReserve belowRoom{0, band.box.height + 1.0 * u};
    bool beside = placement == PlotLegendPlacement::Beside;
    if (placement == PlotLegendPlacement::Automatic) {
        // The axes that keep the larger area, of those the legend fits by.
        const auto areaLeft = [&](const PlotLegendReserve& r) {
            return std::max(0.0, base.width - r.rightPx) * std::max(0.0, base.height - r.bottomPx);
        };
        const bool columnFits = column.box.Bottom() <= height - 0.5 * u;
        const bool bandFits = band.box.Right() <= width - 0.5 * u;
        beside = columnFits && (!bandFits || areaLeft(besideRoom) > areaLeft(belowRoom));
    }
    plan.legend = beside ? column : band;
    plan.reserve = beside ? besideRoom : belowRoom;
    return plan;
}

// The states as points with their names and the processes as arrows from
// each input state to the leaving state, over the hours and cut to the axes;
// the names placed where they cover no other label, else beside the point
// anyway.
void DrawProcesses(const PlotModel& model, PlotPainter& painter, LabelPlacer& placer)
{
    const PlotProcessLayer* layer = model.ProcessLayer();
    if (!layer || layer->points.empty())
        return;
    const double u = model.Unit();
    const PlotRect& area = model.Area();
    const int count = static_cast<int>(layer->points.size());
    std::vector<PlotPoint> at;
    at.reserve(layer->points.size());
    for (const PlotProcessLayer::Point& p : layer->points)
        at.push_back(model.ToPicture({p.dryBulbC, p.humidityGPerKg}));
    const auto finite = [](PlotPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    const double radius = 0.75 * u;
    const double headLength = 2.0 * u;
    const double headHalfWidth = 0.75 * u;

    painter.Clip(area);
    for (const PlotProcessLayer::Arrow& arrow : layer->arrows) {
        if (arrow.from < 0 || arrow.from >= count || arrow.to < 0 || arrow.to >= count)
            continue;
        const PlotPoint a = at[static_cast<size_t>(arrow.from)];
        const PlotPoint b = at[static_cast<size_t>(arrow.to)];
        if (!finite(a) || !finite(b))
            continue;
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // A process that leaves the air where it was has no arrow to draw.
        if (length < 2 * radius + 0.5 * headLength)
            continue;
        const double dx = (b.x - a.x) / length, dy = (b.y - a.y) / length;
        const PlotPoint tip{b.x - dx * radius, b.y - dy * radius};
        const double head = std::min(headLength, 0.5 * (length - 2 * radius));
        const PlotPoint base{tip.x - dx * head, tip.y - dy * head};
        const PlotPoint start{a.x + dx * radius, a.y + dy * radius};
        painter.Line(start, base, {ProcessCasing, 0.8 * u});
        painter.Line(start, base, {ProcessInk, 0.32 * u});
        const PlotPoint left{base.x - dy * headHalfWidth, base.y + dx * headHalfWidth};
        const PlotPoint right{base.x + dy * headHalfWidth, base.y - dx * headHalfWidth};
        painter.Polygon({tip, left, right}, ProcessInk, PlotPen{ProcessCasing, 0.18 * u});
    }
    std::vector<PlotPoint> points;
    for (const PlotPoint& p : at)
        if (finite(p))
            points.push_back(p);
    painter.Circles(points, radius, ProcessPoint, PlotPen{ProcessInk, 0.3 * u});
    if (layer->highlighted >= 0 && layer->highlighted < count && finite(at[static_cast<size_t>(layer->highlighted)])) {
        const PlotPoint p = at[static_cast<size_t>(layer->highlighted)];
        painter.Circles({p}, radius, ProcessMarked, PlotPen{ProcessInk, 0.3 * u});
        painter.Circles({p}, 1.9 * u, PlotRgb(0, 0), PlotPen{ProcessInk, 0.25 * u});
    }
    painter.ClearClip();

    // The points' own places first, so that no name covers a point.
    for (const PlotPoint& p : points)
        placer.Reserve({p.x - radius, p.y - radius, 2 * radius, 2 * radius});
    const double tu = model.TextUnit();
    PlotTextStyle style = Style(1.45 * tu, PlotAnchor::BottomLeft, ProcessInk, true);
    style.background = LabelBack;
    // Beside the point in its four diagonals, then farther out and straight
    // above, below and at the sides; a name that finds no free place is left
    // out rather than drawn over the legend or another label.
    const double gap = radius + 0.3 * u;
    for (int i = 0; i < count; ++i) {
        const PlotPoint p = at[static_cast<size_t>(i)];
        const std::string& name = layer->points[static_cast<size_t>(i)].name;
        if (name.empty() || !finite(p) || !area.Contains(p))
            continue;
        for (double reach : {gap, 2.2 * gap, 3.6 * gap}) {
            const std::pair<PlotAnchor, PlotPoint> places[] = {
                {PlotAnchor::BottomLeft, {p.x + reach, p.y - reach}},
                {PlotAnchor::TopLeft, {p.x + reach, p.y + reach}},
                {PlotAnchor::BottomRight, {p.x - reach, p.y - reach}},
                {PlotAnchor::TopRight, {p.x - reach, p.y + reach}},
                {PlotAnchor::Bottom, {p.x, p.y - reach}},
                {PlotAnchor::Top, {p.x, p.y + reach}},
                {PlotAnchor::Left, {p.x + reach, p.y}},
                {PlotAnchor::Right, {p.x - reach, p.y}},
            };
            bool placed = false;
            for (const auto& [anchor, where] : places) {
                style.anchor = anchor;
                if ((placed = placer.Place(name, where, style)))
                    break;
            }
            if (placed)
                break;
        }
    }
}

// The subtitle's parts ("Pressão ...  ·  period  ·  hours") that fit width
// in style: the last ones are left out, rather than cut mid-word at the
// picture's edge, when even the smallest text is too wide.
std::string SubtitleFitting(PlotPainter& painter, const std::string& text, const PlotTextStyle& style, double width)
{
    static const std::string separator = "  ·  ";
    std::string fitting = text;
    while (painter.TextWidth(fitting, style) > width) {
        const std::size_t last = fitting.rfind(separator);
        if (last == std::string::npos)
            break;
        fitting.erase(last);
    }
    return fitting;
}

// The station in bold and the pressure, period and count under it; on a
// short picture both in one line, the second after the first in smaller
// type. Returns the box they take.
PlotRect DrawTitle(const PlotModel& model, PlotPainter& painter)
{
    const double u = model.TextUnit();
    const double x = model.Area().left;
    // A narrow picture takes a smaller title, down to the smallest text.
    const double room = model.PictureWidth() - x - 1.0 * u;
    const auto fitted = [&](const std::string& text, double sizePx, bool bold, PlotColor color, double width) {
        return Fitted(painter, text, Style(sizePx, PlotAnchor::TopLeft, color, bold), width, 1.25 * u);
    };
    if (model.CompactTitle()) {
        const double top = 0.8 * u;
        const PlotTextStyle title = fitted(model.TitleText(), 1.8 * u, true, Ink, 0.5 * room);
        const double titleWidth = painter.TextWidth(model.TitleText(), title);
        const double gap = 1.5 * u;
        PlotTextStyle sub = fitted(model.SubtitleText(), 1.4 * u, false, SoftInk, room - titleWidth - gap);
        // Both on the title's middle line.
        const double middle = top + 0.5 * 1.25 * title.sizePx;
        PlotTextStyle titleLeft = title;
        titleLeft.anchor = PlotAnchor::Left;
        sub.anchor = PlotAnchor::Left;
        painter.Text(model.TitleText(), {x, middle}, titleLeft);
        painter.Text(SubtitleFitting(painter, model.SubtitleText(), sub, room - titleWidth - gap),
                     {x + titleWidth + gap, middle}, sub);
        return {x, top, room, 1.25 * title.sizePx};
    }
    const PlotTextStyle title = fitted(model.TitleText(), 2.7 * u, true, Ink, room);
    const PlotTextStyle sub = fitted(model.SubtitleText(), 1.55 * u, false, SoftInk, room);
    painter.Text(model.TitleText(), {x, 1.6 * u}, title);
    painter.Text(SubtitleFitting(painter, model.SubtitleText(), sub, room), {x, 5.8 * u}, sub);
    return {x, 1.6 * u, room, 5.8 * u + 1.25 * sub.sizePx - 1.6 * u};
}

// Draws the chart of a model laid out for the plan's legend.
PlotLayout DrawLaidOut(const PlotModel& model, PlotPainter& painter, const LegendPlan& plan)
{
    PlotLayout layout;
    layout.area = model.Area();
    const PlotRect picture{0, 0, model.PictureWidth(), model.PictureHeight()};
    painter.Rectangle(picture, Paper, std::nullopt);
    painter.Clip(model.Area());
    DrawBeyondSaturation(model, painter);
    DrawGrid(model, painter);
    DrawComfortFill(model, painter);
    DrawLines(model, painter);
    DrawComfortOutline(model, painter);
    painter.ClearClip();
    DrawHours(model, painter);
    painter.Clip(model.Area());
    DrawStrategyCurves(model, painter);
    painter.ClearClip();
    DrawSaturation(model, painter);
    LabelPlacer placer(painter, model.Area());
    if (plan.shown) {
        DrawLegend(model, painter, plan.legend);
        layout.legend = plan.legend.box;
        placer.Reserve(plan.legend.box);
    }
    DrawProcesses(model, painter, placer);
    DrawLineLabels(model, placer);
    layout.labels = placer.Placed();
    DrawAxes(model, painter);
    layout.title = DrawTitle(model, painter);
    return layout;
}

}  // namespace

PlotColor StrategyColor(int strategy)
{
    if (strategy < 0 || strategy >= StrategyCount)
        return PlotRgb(0xA0A7B1);
    return PlotRgb(StrategyColourRgb(static_cast<Strategy>(strategy)));
}

PlotColor HourColor(double hour)
{
    // Hue around the CIE LCh(ab) circle at lightness 60 and chroma 70,
    // backwards from blue at midnight (hue 270) through cyan, green, gold at
    // noon and red, cut to the sRGB gamut (D65 white). Where the gamut cuts
    // the circle the colours lie closer together, so the hours are spaced
    // by equal lengths of the cut circle in L*a*b* (CIE76 Delta E), from
    // 720 samples of it: each hour then looks as far from the next as any
    // other.
    struct Sample {
        PlotColor color;
        double length;  // Delta E from midnight along the circle
    };
    static const std::vector<Sample> circle = [] {
        const auto colorAt = [](double hueDeg) {
            const double lightness = 60, chroma = 70;
            const double a = chroma * std::cos(hueDeg * Pi / 180), b = chroma * std::sin(hueDeg * Pi / 180);
            const double fy = (lightness + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
            const auto finv = [](double f) {
                return f > 6.0 / 29 ? f * f * f : 3 * (6.0 / 29) * (6.0 / 29) * (f - 4.0 / 29);
            };
            const double x = 0.95047 * finv(fx), y = finv(fy), z = 1.08883 * finv(fz);
            const double lin[3] = {3.2406 * x - 1.5372 * y - 0.4986 * z, -0.9689 * x + 1.8758 * y + 0.0415 * z,
                                   0.0557 * x - 0.2040 * y + 1.0570 * z};
            std::uint8_t rgb[3];
            for (int i = 0; i < 3; ++i) {
                const double c = std::clamp(lin[i], 0.0, 1.0);
                const double g = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
                rgb[i] = static_cast<std::uint8_t>(std::lround(255 * g));
            }
            return PlotColor{rgb[0], rgb[1], rgb[2], 255};
        };
        // L*a*b* of an sRGB colour, for the lengths.
        const auto lab = [](PlotColor c) {
            const auto linear = [](std::uint8_t v) {
                const double x = v / 255.0;
                return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
            };
            const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
            const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
            const double fx = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
            const double fy = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
            const double fz = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
            return std::array<double, 3>{116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
        };
        const int count = 720;
        std::vector<Sample> samples;
        std::array<double, 3> previous{};
        for (int i = 0; i <= count; ++i) {
            const PlotColor c = colorAt(270.0 - 360.0 * i / count);
            const std::array<double, 3> now = lab(c);
            const double step =
                i == 0 ? 0 : std::hypot(now[0] - previous[0], now[1] - previous[1], now[2] - previous[2]);
            samples.push_back({c, i == 0 ? 0 : samples.back().length + step});
            previous = now;
        }
        return samples;
    }();
    const double h = std::fmod(std::fmod(hour, 24.0) + 24.0, 24.0);
    const double want = circle.back().length * h / 24.0;
    const auto at = std::lower_bound(circle.begin(), circle.end(), want,
                                     [](const Sample& s, double length) { return s.length < length; });
    return at == circle.end() ? circle.back().color : at->color;
}

PlotColor DensityColor(double fraction)
{
    static constexpr PlotColor stops[] = {PlotRgb(0xFFF3B0), PlotRgb(0xFDB863), PlotRgb(0xF0663A),
                                          PlotRgb(0xC21D3A), PlotRgb(0x5E0A3F)};
    return Scale(stops, 5, fraction);
}

PlotLayout DrawPlot(const PlotModel& model, PlotPainter& painter)
{
    const LegendPlan plan = PlanLegend(model, painter);
    if (plan.reserve == model.LegendReserve())
        return DrawLaidOut(model, painter, plan);
    // Laid out for another legend: drawn from a copy with the room the
    // legend wants.
    PlotModel laidOut = model;
    laidOut.SetLegendReserve(plan.reserve);
    return DrawLaidOut(laidOut, painter, plan);
}

void LayOutPlot(PlotModel& model, PlotPainter& painter) { model.SetLegendReserve(PlanLegend(model, painter).reserve); }

void DrawHourHighlight(const PlotModel& model, int hourIndex, PlotPainter& painter)
{
    if (hourIndex < 0 || static_cast<size_t>(hourIndex) >= model.Data().hours.size())
        return;
    const double u = model.Unit();
    const PlotHour& h = model.Data().hours[static_cast<size_t>(hourIndex)];
    const PlotPoint at = model.ToPicture({h.dryBulbC, h.humidityRatioGPerKg});
    PlotColor fill = model.Options().colouring == PlotColouring::HourOfDay ? HourColor(h.hour) : MonthColor(h.month);
    if (model.Options().colouring == PlotColouring::Strategy)
        fill = StrategyColor(model.FirstStrategyOf(hourIndex));
    painter.Circles({at}, 0.7 * u, fill, PlotPen{PlotRgb(0xFFFFFF), 0.2 * u});
    painter.Circles({at}, 1.4 * u, PlotRgb(0, 0), PlotPen{Ink, 0.22 * u});
}

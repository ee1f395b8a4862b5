#include "sun_path_figure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <optional>

#include "draw/figure_heading.h"
#include "draw/figure_key.h"
#include "draw/plot_number.h"
#include "draw/plot_style.h"
#include "draw/round_ticks.h"
#include "facade_radiation.h"
#include "plot/plot_model.h"

using namespace plot_style;
using namespace figure;

namespace {

constexpr double Rad = std::numbers::pi / 180.0;

// Radiation: deep violet (little) through red and orange to pale yellow (much).
constexpr PlotColor SunStops[] = {PlotRgb(0x3B1F5E), PlotRgb(0x7E2C6E), PlotRgb(0xC2413F), PlotRgb(0xEE8A2F),
                                  PlotRgb(0xF7D867)};
// A dot without a value (radiation missing).
constexpr PlotColor MissingDot = PlotRgb(0xB3B9C3);
constexpr PlotColor SkyFill = PlotRgb(0xFBFCFE);
constexpr PlotColor ArcInk = PlotRgb(0x8A6A2F);   // the day arcs, warm brown
constexpr PlotColor HourInk = PlotRgb(0x4F6E96);  // the solar hour lines
constexpr PlotColor MaskInk = PlotRgb(0x6A2C91);  // overhang, fins, façade
constexpr PlotColor ShadeFill = PlotRgb(0x6A2C91, 46);
constexpr PlotColor BehindFill = PlotRgb(0x8C939E, 40);
constexpr PlotColor HatchInk = PlotRgb(0x6A2C91, 110);
constexpr PlotColor LabelBack = PlotRgb(0xFFFFFF, 215);

// What a dot's quantity reads from an hour, and how it is written.
struct QuantityInfo {
    const char* name;
    const char* unit;
    double HourState::*field;
};

QuantityInfo InfoOf(SunPathQuantity quantity)
{
    switch (quantity) {
    case SunPathQuantity::DryBulb: return {"Temperatura de bulbo seco", "°C", &HourState::dryBulbC};
    case SunPathQuantity::RelativeHumidity: return {"Umidade relativa", "%", &HourState::relativeHumidityPercent};
    case SunPathQuantity::GlobalHorizontal:
        return {"Radiação global horizontal", "Wh/m²", &HourState::globalHorizontalWhM2};
    case SunPathQuantity::PmvClass: return {"Conforto pelo PMV", "", &HourState::dryBulbC};
    case SunPathQuantity::StrategyClass: return {"Estratégia bioclimática", "", &HourState::dryBulbC};
    }
    return {"", "", &HourState::dryBulbC};
}

bool IsClass(SunPathQuantity q) { return q == SunPathQuantity::PmvClass || q == SunPathQuantity::StrategyClass; }

// The value of an hour for its colour; not a number when it has none.
double ValueOf(const HourState& h, SunPathQuantity q)
{
    const double v = h.*InfoOf(q).field;
    if (q == SunPathQuantity::GlobalHorizontal && !RadiationValuePresent(v))
        return std::numeric_limits<double>::quiet_NaN();
    return std::isfinite(v) ? v : std::numeric_limits<double>::quiet_NaN();
}

// An angle in (-180, 180].
double Wrap180(double deg)
{
    deg = std::fmod(deg, 360.0);
    if (deg <= -180)
        deg += 360;
    else if (deg > 180)
        deg -= 360;
    return deg;
}

// The eight points of the compass in Portuguese (L for east, O for west).
const char* CompassName(double azimuthDeg)
{
    static const char* const names[8] = {"N", "NE", "L", "SE", "S", "SO", "O", "NO"};
    const int k = static_cast<int>(std::lround(std::fmod(std::fmod(azimuthDeg, 360.0) + 360.0, 360.0) / 45.0)) % 8;
    return names[k];
}

// Days of a month in a year.
int DaysIn(int year, int month)
{
    static constexpr int length[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return length[month - 1] + (leap && month == 2 ? 1 : 0);
}

// The runs of a curve above the horizon: samples (unit-disc point and
// altitude) in order; where the curve crosses the horizon the crossing is
// put on the circle.
struct Sample {
    PlotPoint unit;
    double altitudeDeg;
};
std::vector<std::vector<PlotPoint>> RunsAbove(const std::vector<Sample>& samples)
{
    std::vector<std::vector<PlotPoint>> runs;
    std::vector<PlotPoint> run;
    const auto onCircle = [](const Sample& a, const Sample& b) {
        const double f = a.altitudeDeg / (a.altitudeDeg - b.altitudeDeg);
        PlotPoint p{a.unit.x + f * (b.unit.x - a.unit.x), a.unit.y + f * (b.unit.y - a.unit.y)};
        const double r = std::hypot(p.x, p.y);
        if (r > 0)
            p = {p.x / r, p.y / r};
        return p;
    };
    for (size_t k = 0; k < samples.size(); ++k) {
        const bool above = samples[k].altitudeDeg > 0;
        if (above && run.empty() && k > 0)
            run.push_back(onCircle(samples[k - 1], samples[k]));
        if (above)
            run.push_back(samples[k].unit);
        if (!above && !run.empty()) {
            run.push_back(onCircle(samples[k - 1], samples[k]));
            runs.push_back(std::move(run));
            run.clear();
        }
    }
    if (run.size() > 1)
        runs.push_back(std::move(run));
    return runs;
}

// The cells of the lookup grid over the unit disc's square, per side.
constexpr int GridCells = 64;

int GridIndex(double v) { return std::clamp(static_cast<int>((v + 1.0) / 2.0 * GridCells), 0, GridCells - 1); }

// The number of characters of a UTF-8 text.
double Characters(const std::string& text)
{
    return static_cast<double>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The time zone as "UTC−3", "UTC+5,5", "UTC".
std::string ZoneText(double hours)
{
    if (std::fabs(hours) < 1e-9)
        return "UTC";
    const bool whole = std::fabs(hours - std::round(hours)) < 1e-9;
    return std::string("UTC") + (hours > 0 ? "+" : "") + PlotNumber(hours, whole ? 0 : 2);
}

std::string AngleText(double deg) { return PlotNumber(deg, std::fabs(deg - std::round(deg)) < 1e-9 ? 0 : 1) + "°"; }

}  // namespace

PlotPoint UnitDiscOfSky(double altitudeDeg, double azimuthDeg)
{
    const double r = std::tan((90.0 - altitudeDeg) * Rad / 2.0);
    return {r * std::sin(azimuthDeg * Rad), -r * std::cos(azimuthDeg * Rad)};
}

namespace {

// The centre and an arc of the horizon from azimuth a0 to a1 (clockwise).
std::vector<PlotPoint> Sector(double a0, double a1)
{
    std::vector<PlotPoint> points{{0, 0}};
    const int steps = std::max(2, static_cast<int>(std::ceil((a1 - a0) / 2.0)));
    for (int k = 0; k <= steps; ++k)
        points.push_back(UnitDiscOfSky(0, a0 + (a1 - a0) * k / steps));
    return points;
}

// The altitude of the overhang's curve (VSA = alpha) at a horizontal shadow
// angle |HSA| < 90: tan(altitude) = tan(alpha) cos(HSA).
double OverhangAltitudeDeg(double alphaDeg, double hsaDeg)
{
    return std::atan(std::tan(alphaDeg * Rad) * std::cos(hsaDeg * Rad)) / Rad;
}

std::vector<PlotPoint> OverhangCurve(const ShadingMask& m, double fromHsa, double toHsa)
{
    std::vector<PlotPoint> points;
    const int steps = std::max(2, static_cast<int>(std::ceil((toHsa - fromHsa) / 1.0)));
    for (int k = 0; k <= steps; ++k) {
        const double hsa = fromHsa + (toHsa - fromHsa) * k / steps;
        points.push_back(UnitDiscOfSky(OverhangAltitudeDeg(m.overhangCutoffDeg, hsa), m.facadeAzimuthDeg + hsa));
    }
    return points;
}

}  // namespace

std::vector<std::vector<PlotPoint>> ShadedSkyRegions(const ShadingMask& m)
{
    std::vector<std::vector<PlotPoint>> regions;
    const double f = m.facadeAzimuthDeg;
    const double lo = -std::min(m.finCounterclockwiseCutoffDeg, NoShadingDeviceDeg);
    const double hi = std::min(m.finClockwiseCutoffDeg, NoShadingDeviceDeg);
    // Above the overhang's curve, between the fins: the curve and the zenith.
    if (m.overhangCutoffDeg < NoShadingDeviceDeg && lo < hi) {
        std::vector<PlotPoint> above = OverhangCurve(m, lo, hi);
        above.push_back({0, 0});
        regions.push_back(std::move(above));
    }
    // Beyond each fin: a sector from its line to the façade's plane.
    if (hi < NoShadingDeviceDeg)
        regions.push_back(Sector(f + std::max(hi, lo), f + 90));
    if (lo > -NoShadingDeviceDeg)
        regions.push_back(Sector(f - 90, f + lo));
    return regions;
}

std::vector<PlotPoint> SkyBehindFacade(const ShadingMask& m)
{
    return Sector(m.facadeAzimuthDeg + 90, m.facadeAzimuthDeg + 270);
}

namespace {

// Hatch lines across the part of the sky the mask shades, in a sky circle
// of radius r pixels about centre: lines at 45 deg, gap pixels apart, each
// walked in steps of about a pixel and drawn where the mask shades the sun
// (the same rule as the hours', so the hatching and the dots agree).
void HatchShadedSky(PlotPainter& painter, const ShadingMask& m, PlotPoint centre, double r, double gap,
                    const PlotPen& pen)
{
    if (r <= 0 || gap <= 0)
        return;
    const double step = std::max(0.75, r / 500);
    const auto shaded = [&](double x, double y) {
        const double ux = x / r, uy = y / r;
        const double d = std::hypot(ux, uy);
        if (d >= 1)
            return false;
        const double altitude = 90.0 - 2.0 * std::atan(d) / Rad;
        const double azimuth = std::atan2(ux, -uy) / Rad;
        return WindowSunOf(m, altitude, azimuth < 0 ? azimuth + 360 : azimuth) == WindowSun::Shaded;
    };
    for (double c = -2 * r + gap / 2; c < 2 * r; c += gap) {
        // The line y = x + c, from the circle's left to its right.
        std::optional<double> from;
        double last = 0;
        for (double x = -r; x <= r + step; x += step) {
            const bool in = x <= r && shaded(x, x + c);
            if (in && !from)
                from = x;
            if (!in && from) {
                if (last > *from)
                    painter.Line({centre.x + *from, centre.y + *from + c}, {centre.x + last, centre.y + last + c}, pen);
                from.reset();
            }
            last = x;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- names

std::string SunPathQuantityName(SunPathQuantity quantity)
{
    switch (quantity) {
    case SunPathQuantity::DryBulb: return "db";
    case SunPathQuantity::RelativeHumidity: return "rh";
    case SunPathQuantity::GlobalHorizontal: return "ghr";
    case SunPathQuantity::PmvClass: return "pmv";
    case SunPathQuantity::StrategyClass: return "strategy";
    }
    return {};
}

std::optional<SunPathQuantity> SunPathQuantityOfName(const std::string& name)
{
    for (SunPathQuantity q : SunPathQuantities)
        if (SunPathQuantityName(q) == name)
            return q;
    return std::nullopt;
}

std::string SunPathQuantityText(SunPathQuantity quantity)
{
    const QuantityInfo info = InfoOf(quantity);
    if (*info.unit == '\0')
        return info.name;
    return std::string(info.name) + " (" + info.unit + ")";
}

// ---------------------------------------------------------------- figure

struct SunPathFigure::Impl {
    int year = YearOfUndatedHours;
    std::array<std::vector<std::vector<PlotPoint>>, 12> dayArcs;  // by month
    struct HourLine {
        int solarHour;
        std::vector<std::vector<PlotPoint>> runs;  // from the June solstice to the December one
    };
    std::vector<HourLine> hourLines;
    HourClasses classes;
    double low = 0, high = 1;
    std::vector<double> ticks;
    int decimals = 0;
    std::vector<PlotPoint> unit;             // of each dot
    std::vector<PlotColor> color;            // of each dot
    std::vector<bool> shaded;                // of each dot: the mask shades its sun from the window
    std::vector<std::vector<int>> grid;      // dots by cell of the unit square
    int shadedCount = 0;

    // Where the sky and the legend go in a picture.
    struct Layout {
        Units s;
        PlotPoint centre;
        double radius = 1;
        bool beside = true;  // the legend at the right of the sky, else under it
        PlotRect legend;     // the colour bar's or classes' box (the key of the mask under it)
        double keyTop = 0;   // the top of the mask's key
    };
    Layout LayoutOf(const SunPathFigure& f, double width, double height, double floor) const;
    std::vector<KeyEntry> MaskKey(const SunPathFigure& f) const;
    double DotRadius(const Layout& l) const { return std::max(1.5, 0.011 * l.radius); }
};

std::vector<KeyEntry> SunPathFigure::Impl::MaskKey(const SunPathFigure& f) const
{
    if (!f.settings_.mask)
        return {};
    const ShadingMask& m = *f.settings_.mask;
    std::vector<KeyEntry> key;
    key.push_back({ShadeFill, "Sol barrado pela proteção", false, true});
    key.push_back({BehindFill, "Atrás da fachada", false, true});
    if (m.overhangCutoffDeg < NoShadingDeviceDeg)
        key.push_back({MaskInk, "Beiral " + AngleText(m.overhangCutoffDeg)});
    if (m.finClockwiseCutoffDeg < NoShadingDeviceDeg || m.finCounterclockwiseCutoffDeg < NoShadingDeviceDeg)
        key.push_back({MaskInk, "Aletas " + AngleText(m.finClockwiseCutoffDeg) + " / " +
                                    AngleText(m.finCounterclockwiseCutoffDeg),
                       true});
    return key;
}

SunPathFigure::Impl::Layout SunPathFigure::Impl::LayoutOf(const SunPathFigure& f, double width, double height,
                                                           double floor) const
{
    Layout l{Units(width, height, floor), {}, 1, true, {}, 0};
    const Units& s = l.s;
    const double top = HeadingHeight(s);
    // Room around the circle for the azimuths' ticks and labels.
    const double sideX = 5.2 * s.t, sideY = 3.6 * s.t;
    const bool byClass = IsClass(f.settings_.quantity);
    const std::vector<KeyEntry> key = MaskKey(f);
    double keyWidth = 0;
    for (const KeyEntry& e : key)
        keyWidth = std::max(keyWidth, 3.3 * s.t + Characters(e.text) * 0.6 * 1.4 * s.t);
    const double keyHeight = key.empty() ? 0 : key.size() * KeyRow(s) + 1.5 * s.t;

    // Beside: a column at the right as wide as the legend and the key.
    const double column =
        std::max(byClass ? ClassLegendWidth(classes, s.t, width) : ColourBarWidth(s), keyWidth + 2.5 * s.t);
    const double rBeside =
        std::min((width - column - 2 * sideX - 1.0 * s.t) / 2, (height - top - 2 * sideY) / 2);
    // Under: a band as tall as the legend and the key.
    const double band = (byClass ? ClassLegendHeight(classes, s.t) : 8.0 * s.t) + keyHeight + 1.0 * s.t;
    const double rUnder = std::min((width - 2 * sideX) / 2, (height - top - 2 * sideY - band) / 2);
    l.beside = rBeside >= 0.8 * rUnder;
    if (l.beside) {
        l.radius = std::max(10.0, rBeside);
        const double skyRoom = width - column;
        l.centre = {skyRoom / 2, top + sideY + (height - top - 2 * sideY) / 2};
        const double left = l.centre.x + l.radius + sideX;
        const double right = width - 1.5 * s.t;
        const double legendTop = l.centre.y - l.radius - 1.0 * s.t;
        const double legendBottom = std::min(height - 1.0 * s.t, l.centre.y + l.radius + 1.0 * s.t) - keyHeight;
        l.legend = {left, std::max(top, legendTop), std::max(1.0, right - left),
                    std::max(1.0, legendBottom - std::max(top, legendTop))};
        l.keyTop = l.legend.Bottom() + 1.5 * s.t;
    } else {
        l.radius = std::max(10.0, rUnder);
        l.centre = {width / 2, top + sideY + l.radius};
        const double legendTop = l.centre.y + l.radius + sideY;
        l.legend = {2.0 * s.t, legendTop, std::max(1.0, width - 3.5 * s.t),
                    std::max(1.0, height - legendTop - keyHeight - 0.5 * s.t)};
        l.keyTop = l.legend.Bottom() + 0.5 * s.t;
    }
    return l;
}

SunPathFigure::SunPathFigure(PlotData data, SiteLocation site, SunPathSettings settings)
    : data_(std::move(data)), site_(site), settings_(std::move(settings))
{
    auto impl = std::make_shared<Impl>();
    SunPathCalculator sun(site_);

    // The dots: the hours of the filter whose sun, at the middle of the
    // hour, is above the horizon.
    std::vector<int> counted;
    for (size_t i = 0; i < data_.hours.size(); ++i) {
        const HourState& h = data_.hours[i];
        if (h.month < 1 || h.month > 12 || h.day < 1 || h.day > 31 || h.hour < 0 || h.hour > 23)
            continue;
        if (!settings_.filter.months.test(static_cast<size_t>(h.month - 1)) ||
            !settings_.filter.hours.test(static_cast<size_t>(h.hour)))
            continue;
        const SunPosition p = sun.At(SunYearOf(h), h.month, h.day, h.hour + 0.5);
        if (!p.AboveHorizon())
            continue;
        dots_.push_back({static_cast<int>(i), p.altitudeDeg, p.azimuthDeg});
        counted.push_back(static_cast<int>(i));
    }
    if (!data_.hours.empty())
        impl->year = SunYearOf(data_.hours.front());

    // The colours: a class, or the value on a scale of round ends.
    const SunPathQuantity q = settings_.quantity;
    if (IsClass(q)) {
        impl->classes = ClassifyHours(data_, q == SunPathQuantity::PmvClass ? HourClassKind::Pmv
                                                                            : HourClassKind::Strategy,
                                      settings_.classes, counted);
    } else {
        double low = std::numeric_limits<double>::infinity(), high = -low;
        for (const SunPathDot& d : dots_) {
            const double v = ValueOf(data_.hours[static_cast<size_t>(d.hourIndex)], q);
            if (std::isfinite(v)) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        }
        if (q == SunPathQuantity::RelativeHumidity && std::isfinite(low)) {
            low = std::max(0.0, low);
            high = std::min(100.0, high);
        }
        // Radiation from none: the scale starts at zero.
        if (q == SunPathQuantity::GlobalHorizontal && std::isfinite(low))
            low = 0;
        const RoundTicks scale(low, high, 16);
        impl->low = scale.low;
        impl->high = scale.high;
        const RoundTicks labels(scale.low, scale.high, 7);
        impl->decimals = labels.decimals;
        for (double v : labels.values)
            if (v >= impl->low - 1e-9 && v <= impl->high + 1e-9)
                impl->ticks.push_back(v);
    }
    impl->grid.assign(static_cast<size_t>(GridCells) * GridCells, {});
    for (size_t k = 0; k < dots_.size(); ++k) {
        const SunPathDot& d = dots_[k];
        const PlotPoint u = UnitDiscOfSky(d.altitudeDeg, d.azimuthDeg);
        impl->unit.push_back(u);
        impl->grid[static_cast<size_t>(GridIndex(u.y)) * GridCells + static_cast<size_t>(GridIndex(u.x))].push_back(
            static_cast<int>(k));
        PlotColor c = MissingDot;
        if (IsClass(q)) {
            const int cls = impl->classes.ClassOf(d.hourIndex);
            c = cls >= 0 ? impl->classes.classes[static_cast<size_t>(cls)].color : MissingDot;
        } else {
            const double v = ValueOf(data_.hours[static_cast<size_t>(d.hourIndex)], q);
            const double f = (v - impl->low) / (impl->high - impl->low);
            if (std::isfinite(v))
                c = q == SunPathQuantity::RelativeHumidity    ? MoistureScaleColor(f)
                    : q == SunPathQuantity::GlobalHorizontal ? Scale(SunStops, static_cast<int>(std::size(SunStops)), f)
                                                             : WarmthScaleColor(f);
        }
        impl->color.push_back(c);
        const bool shaded =
            settings_.mask && WindowSunOf(*settings_.mask, d.altitudeDeg, d.azimuthDeg) == WindowSun::Shaded;
        impl->shaded.push_back(shaded);
        impl->shadedCount += shaded ? 1 : 0;
    }

    // The day arcs of the 21st of each month, every 5 minutes of local
    // standard time; the sunrise and sunset put on the horizon at the time
    // the altitude crosses zero (linear between the two steps).
    for (int m = 1; m <= 12; ++m) {
        std::vector<Sample> samples;
        SunPosition before;
        double beforeTime = 0;
        for (int k = 0; k <= 288; ++k) {
            const double t = k / 12.0;
            const SunPosition p = sun.At(impl->year, m, 21, t);
            if (k > 0 && (p.altitudeDeg > 0) != (before.altitudeDeg > 0)) {
                const double crossing =
                    beforeTime + (t - beforeTime) * before.altitudeDeg / (before.altitudeDeg - p.altitudeDeg);
                const SunPosition c = sun.At(impl->year, m, 21, crossing);
                const PlotPoint u = UnitDiscOfSky(0, c.azimuthDeg);
                // On the circle, just above and just below, so that the run
                // ends there.
                samples.push_back({u, p.altitudeDeg > 0 ? -1e-9 : 1e-9});
                samples.push_back({u, p.altitudeDeg > 0 ? 1e-9 : -1e-9});
            }
            samples.push_back({UnitDiscOfSky(p.altitudeDeg, p.azimuthDeg), p.altitudeDeg});
            before = p;
            beforeTime = t;
        }
        impl->dayArcs[static_cast<size_t>(m - 1)] = RunsAbove(samples);
    }

    // The hour lines of apparent solar time: on each day from the June
    // solstice to the December one (every 3 days), the clock time at which
    // the sun's hour angle is (hour - 12) x 15 deg, found by Newton steps on
    // the hour angle (15 deg an hour; three steps bring it within 1e-6 deg).
    std::vector<std::pair<int, int>> dates;
    for (int m = 6; m <= 12; ++m)
        for (int d = 1; d <= DaysIn(impl->year, m); ++d)
            if ((m > 6 || d >= 21) && (m < 12 || d <= 21))
                dates.push_back({m, d});
    for (int hour = 6; hour <= 18; ++hour) {
        std::vector<Sample> samples;
        const double target = (hour - 12) * 15.0;
        std::vector<size_t> days;
        for (size_t k = 0; k < dates.size(); k += 3)
            days.push_back(k);
        if (days.back() + 1 != dates.size())
            days.push_back(dates.size() - 1);
        for (size_t k : days) {
            const auto [m, d] = dates[k];
            double t = hour - (site_.longitudeDeg - 15.0 * site_.timeZoneHours) / 15.0;
            SunPosition p;
            for (int step = 0; step < 4; ++step) {
                p = sun.At(impl->year, m, d, t);
                t -= Wrap180(p.hourAngleDeg - target) / 15.0;
            }
            p = sun.At(impl->year, m, d, t);
            samples.push_back({UnitDiscOfSky(p.altitudeDeg, p.azimuthDeg), p.altitudeDeg});
        }
        impl->hourLines.push_back({hour, RunsAbove(samples)});
    }
    impl_ = std::move(impl);
}

double SunPathFigure::ScaleLow() const { return impl_->low; }
double SunPathFigure::ScaleHigh() const { return impl_->high; }
const std::vector<HeatmapClass>& SunPathFigure::Classes() const { return impl_->classes.classes; }
const std::vector<std::vector<PlotPoint>>& SunPathFigure::DayArc(int month) const
{
    return impl_->dayArcs[static_cast<size_t>(std::clamp(month, 1, 12) - 1)];
}

PlotRect SunPathFigure::LegendBox(double width, double height, double textFloorPx) const
{
    return impl_->LayoutOf(*this, width, height, textFloorPx).legend;
}

std::string SunPathFigure::Title() const { return "Trajetória solar — " + data_.station; }

PlotPoint SunPathFigure::PointOfSky(double altitudeDeg, double azimuthDeg, double width, double height,
                                    double textFloorPx) const
{
    const Impl::Layout l = impl_->LayoutOf(*this, width, height, textFloorPx);
    const PlotPoint u = UnitDiscOfSky(altitudeDeg, azimuthDeg);
    return {l.centre.x + l.radius * u.x, l.centre.y + l.radius * u.y};
}

std::optional<std::pair<double, double>> SunPathFigure::SkyOfPoint(PlotPoint p, double width, double height,
                                                                   double textFloorPx) const
{
    const Impl::Layout l = impl_->LayoutOf(*this, width, height, textFloorPx);
    const double x = (p.x - l.centre.x) / l.radius, y = (p.y - l.centre.y) / l.radius;
    const double r = std::hypot(x, y);
    if (r > 1.0 + 1e-9)
        return std::nullopt;
    const double altitude = 90.0 - 2.0 * std::atan(r) / Rad;
    double azimuth = r > 0 ? std::atan2(x, -y) / Rad : 0.0;
    if (azimuth < 0)
        azimuth += 360.0;
    return std::pair{altitude, azimuth};
}

std::optional<int> SunPathFigure::HourAt(PlotPoint p, double width, double height, double textFloorPx) const
{
    const Impl::Layout l = impl_->LayoutOf(*this, width, height, textFloorPx);
    const PlotPoint u{(p.x - l.centre.x) / l.radius, (p.y - l.centre.y) / l.radius};
    if (std::hypot(u.x, u.y) > 1.1)
        return std::nullopt;
    // Within a few pixels of the dot's centre: its radius and a margin.
    const double reach = std::max(6.0, 1.5 * impl_->DotRadius(l)) / l.radius;
    int best = -1;
    double bestDistance = reach;
    for (int gy = GridIndex(u.y - reach); gy <= GridIndex(u.y + reach); ++gy)
        for (int gx = GridIndex(u.x - reach); gx <= GridIndex(u.x + reach); ++gx)
            for (int k : impl_->grid[static_cast<size_t>(gy) * GridCells + static_cast<size_t>(gx)]) {
                const PlotPoint d = impl_->unit[static_cast<size_t>(k)];
                const double distance = std::hypot(d.x - u.x, d.y - u.y);
                // Drawn later, on top: the later of two at one place.
                if (distance < bestDistance || (distance == bestDistance && k > best)) {
                    bestDistance = distance;
                    best = k;
                }
            }
    if (best < 0)
        return std::nullopt;
    return dots_[static_cast<size_t>(best)].hourIndex;
}

std::string SunPathFigure::HourText(int hourIndex) const
{
    if (hourIndex < 0 || static_cast<size_t>(hourIndex) >= data_.hours.size())
        return {};
    const HourState& h = data_.hours[static_cast<size_t>(hourIndex)];
    const SunPosition p = SunPositionAt(site_, SunYearOf(h), h.month, h.day, h.hour + 0.5);
    std::string text = PlotHourDate(h) + ": altura " + PlotNumber(p.altitudeDeg, 1) + "°, azimute " +
                       PlotNumber(p.azimuthDeg, 1) + "°; TBS " + PlotNumber(h.dryBulbC, 1) + " °C";
    if (settings_.quantity == SunPathQuantity::RelativeHumidity)
        text += ", UR " + PlotNumber(h.relativeHumidityPercent, 0) + " %";
    if (RadiationValuePresent(h.globalHorizontalWhM2) && std::isfinite(h.globalHorizontalWhM2))
        text += "; radiação global " + PlotNumber(h.globalHorizontalWhM2, 0) + " Wh/m²";
    if (IsClass(settings_.quantity))
        text += HourClassText(data_, impl_->classes, settings_.classes, hourIndex);
    if (settings_.mask && p.AboveHorizon()) {
        const WindowSun w = WindowSunOf(*settings_.mask, p.altitudeDeg, p.azimuthDeg);
        text += w == WindowSun::Shaded    ? "; janela sombreada"
                : w == WindowSun::Sunlit ? "; sol na janela"
                                         : "; sol atrás da fachada";
    }
    return text;
}

void SunPathFigure::Draw(PlotPainter& painter, double width, double height, double textFloorPx) const
{
    const Impl& im = *impl_;
    const Impl::Layout l = im.LayoutOf(*this, width, height, textFloorPx);
    const Units& s = l.s;
    const double R = l.radius;
    const auto at = [&](PlotPoint u) { return PlotPoint{l.centre.x + R * u.x, l.centre.y + R * u.y}; };
    const auto atAll = [&](const std::vector<PlotPoint>& units) {
        std::vector<PlotPoint> points;
        points.reserve(units.size());
        for (const PlotPoint& u : units)
            points.push_back(at(u));
        return points;
    };
    painter.Rectangle({0, 0, width, height}, Paper, std::nullopt);

    // The heading: the site and what the dots are.
    const auto degrees = [](double v, const char* positive, const char* negative) {
        return PlotNumber(std::fabs(v), 2) + "° " + (v >= 0 ? positive : negative);
    };
    std::string subtitle = degrees(site_.latitudeDeg, "N", "S") + ", " + degrees(site_.longitudeDeg, "L", "O") +
                           ", " + ZoneText(site_.timeZoneHours) + "  ·  " + std::to_string(dots_.size()) +
                           " horas com sol";
    if (settings_.mask) {
        const ShadingMask& m = *settings_.mask;
        subtitle += "  ·  fachada " + AngleText(m.facadeAzimuthDeg) + " (" + CompassName(m.facadeAzimuthDeg) + ")";
        if (!dots_.empty())
            subtitle += ", " + std::to_string(im.shadedCount) + " horas de sol barradas";
    }
    subtitle += "  ·  hora solar verdadeira";
    DrawHeading(painter, s, width, Title(), subtitle);

    // The sky, what lies behind the façade and what the mask shades.
    const PlotPen frame{AxisInk, 0.16 * s.u};
    painter.Circles({l.centre}, R, SkyFill, std::nullopt);
    if (settings_.mask) {
        painter.Polygon(atAll(SkyBehindFacade(*settings_.mask)), BehindFill, std::nullopt);
        for (const auto& region : ShadedSkyRegions(*settings_.mask))
            painter.Polygon(atAll(region), ShadeFill, std::nullopt);
        HatchShadedSky(painter, *settings_.mask, l.centre, R, std::max(5.0, 0.9 * s.u),
                       PlotPen{HatchInk, std::max(0.6, 0.07 * s.u)});
    }
    // Rings of altitude every 10 deg and the azimuths every 30 deg.
    const PlotPen grid{GridMajor, 0.1 * s.u};
    for (int a = 10; a < 90; a += 10)
        painter.Circles({l.centre}, R * std::tan((90.0 - a) * Rad / 2.0), PlotRgb(0, 0), grid);
    for (int a = 0; a < 360; a += 30)
        painter.Line(at(UnitDiscOfSky(80, a)), at(UnitDiscOfSky(0, a)), grid);

    // The day arcs and the hour lines.
    const PlotPen arcPen{ArcInk, std::max(0.9, 0.18 * s.u)};
    for (const auto& runs : im.dayArcs)
        for (const auto& run : runs)
            painter.Polyline(atAll(run), arcPen);
    const PlotPen hourPen{HourInk, std::max(0.8, 0.13 * s.u), true};
    for (const auto& line : im.hourLines)
        for (const auto& run : line.runs)
            painter.Polyline(atAll(run), hourPen);

    // The dots, grouped by colour; a dot the mask shades ringed in its ink.
    const double dotRadius = im.DotRadius(l);
    std::map<std::pair<std::uint32_t, bool>, std::vector<PlotPoint>> groups;
    for (size_t k = 0; k < dots_.size(); ++k) {
        const PlotColor c = im.color[k];
        const std::uint32_t key = (static_cast<std::uint32_t>(c.r) << 16) | (c.g << 8) | c.b;
        groups[{key, im.shaded[k]}].push_back(at(im.unit[k]));
    }
    for (const auto& [key, centres] : groups) {
        const PlotColor c = PlotRgb(key.first);
        if (key.second)
            painter.Circles(centres, dotRadius, c, PlotPen{PlotRgb(0x3A1852, 150), std::max(0.6, 0.18 * dotRadius)});
        else
            painter.Circles(centres, dotRadius, c, std::nullopt);
    }

    // The mask's lines over the dots: the overhang's curve, the fins, and
    // the façade's direction.
    if (settings_.mask) {
        const ShadingMask& m = *settings_.mask;
        const PlotPen maskPen{MaskInk, std::max(1.2, 0.3 * s.u)};
        if (m.overhangCutoffDeg < NoShadingDeviceDeg)
            painter.Polyline(atAll(OverhangCurve(m, -89.9, 89.9)), maskPen);
        PlotPen finPen = maskPen;
        finPen.dashed = true;
        if (m.finClockwiseCutoffDeg < NoShadingDeviceDeg)
            painter.Line(at({0, 0}), at(UnitDiscOfSky(0, m.facadeAzimuthDeg + m.finClockwiseCutoffDeg)), finPen);
        if (m.finCounterclockwiseCutoffDeg < NoShadingDeviceDeg)
            painter.Line(at({0, 0}), at(UnitDiscOfSky(0, m.facadeAzimuthDeg - m.finCounterclockwiseCutoffDeg)),
                         finPen);
        // The façade's half of the horizon drawn thick, a triangle at its
        // direction pointing out of the sky.
        std::vector<PlotPoint> half;
        for (int k = -90; k <= 90; k += 2)
            half.push_back(at(UnitDiscOfSky(0, m.facadeAzimuthDeg + k)));
        painter.Polyline(half, PlotPen{MaskInk, std::max(2.0, 0.45 * s.u)});
        const double a = m.facadeAzimuthDeg * Rad;
        const PlotPoint out{std::sin(a), -std::cos(a)}, across{std::cos(a), std::sin(a)};
        const double r0 = R - 1.4 * s.t, r1 = R - 0.2 * s.t, half_w = 0.7 * s.t;
        painter.Polygon({{l.centre.x + out.x * r1, l.centre.y + out.y * r1},
                         {l.centre.x + out.x * r0 + across.x * half_w, l.centre.y + out.y * r0 + across.y * half_w},
                         {l.centre.x + out.x * r0 - across.x * half_w, l.centre.y + out.y * r0 - across.y * half_w}},
                        MaskInk, std::nullopt);
    }
    painter.Circles({l.centre}, R, PlotRgb(0, 0), frame);

    // The azimuths: ticks every 10 deg, labels every 30 deg, the cardinal
    // points by their letters.
    const PlotPen tickPen{AxisInk, 0.12 * s.u};
    for (int a = 0; a < 360; a += 10) {
        const double len = a % 30 == 0 ? 0.9 * s.t : 0.5 * s.t;
        const double x = std::sin(a * Rad), y = -std::cos(a * Rad);
        painter.Line({l.centre.x + x * R, l.centre.y + y * R}, {l.centre.x + x * (R + len), l.centre.y + y * (R + len)},
                     tickPen);
        if (a % 30 != 0)
            continue;
        const bool cardinal = a % 90 == 0;
        const std::string text = cardinal ? CompassName(a) : std::to_string(a) + "°";
        PlotTextStyle style = Style((cardinal ? 1.7 : 1.35) * s.t, PlotAnchor::Center, cardinal ? Ink : SoftInk,
                                    cardinal);
        // The label's centre beyond the tick by about half its box.
        const double w = Characters(text) * 0.6 * style.sizePx, h = style.sizePx;
        const double beyond = R + 1.3 * s.t + std::fabs(x) * w / 2 + std::fabs(y) * h / 2;
        painter.Text(text, {l.centre.x + x * beyond, l.centre.y + y * beyond}, style);
    }

    // The altitudes along the meridian on the side of the pole, away from
    // the sun's noon.
    const double labelAzimuth = site_.latitudeDeg >= 0 ? 0.0 : 180.0;
    PlotTextStyle ringStyle = Style(1.25 * s.t, PlotAnchor::Left, SoftInk);
    ringStyle.background = LabelBack;
    for (int a = 10; a < 90; a += 10) {
        if ((90 - a) * R / 90 < 1.6 * s.t)
            continue;  // too near the zenith for its label
        const PlotPoint p = at(UnitDiscOfSky(a, labelAzimuth));
        painter.Text(std::to_string(a) + "°", {p.x + 0.3 * s.t, p.y}, ringStyle);
    }

    // The months at the west end of their arcs (the sunset), the pairs of
    // months that share an arc together.
    static constexpr int pairs[7][2] = {{12, 0}, {1, 11}, {2, 10}, {3, 9}, {4, 8}, {5, 7}, {6, 0}};
    PlotTextStyle monthStyle = Style(1.35 * s.t, PlotAnchor::Left, ArcInk, true);
    monthStyle.background = LabelBack;
    double lastY = -1e9;
    std::vector<std::pair<PlotPoint, std::string>> monthLabels;
    for (const auto& pair : pairs) {
        const auto& runs = im.dayArcs[static_cast<size_t>(pair[0] - 1)];
        if (runs.empty())
            continue;
        std::string text = PlotMonthName(pair[0]);
        if (pair[1])
            text += std::string("/") + PlotMonthName(pair[1]);
        // The point of the arc farthest west.
        PlotPoint west = runs.front().front();
        for (const auto& run : runs)
            for (const PlotPoint& u : run)
                if (u.x < west.x)
                    west = u;
        monthLabels.push_back({at(west), text});
    }
    // Top down, each at least a line below the one before.
    std::sort(monthLabels.begin(), monthLabels.end(),
              [](const auto& a, const auto& b) { return a.first.y < b.first.y; });
    // The boxes of the labels placed in the sky, which later labels avoid.
    std::vector<PlotRect> placed;
    const auto overlaps = [&placed](const PlotRect& r) {
        return std::any_of(placed.begin(), placed.end(), [&r](const PlotRect& q) {
            return r.left < q.Right() && q.left < r.Right() && r.top < q.Bottom() && q.top < r.Bottom();
        });
    };
    for (const auto& [p, text] : monthLabels) {
        const double y = std::max(p.y, lastY + 1.5 * monthStyle.sizePx);
        painter.Text(text, {p.x + 0.5 * s.t, y}, monthStyle);
        placed.push_back({p.x + 0.5 * s.t, y - 0.65 * monthStyle.sizePx, painter.TextWidth(text, monthStyle),
                          1.3 * monthStyle.sizePx});
        lastY = y;
    }

    // The solar hours at the end of their lines on the summer solstice's arc.
    PlotTextStyle hourStyle = Style(1.3 * s.t, PlotAnchor::Center, HourInk, true);
    hourStyle.background = LabelBack;
    const bool north = site_.latitudeDeg >= 0;
    // Noon first, then the hours farther from it, each left out where it
    // would cover a label already placed.
    std::vector<const Impl::HourLine*> byNoon;
    for (const auto& line : im.hourLines)
        byNoon.push_back(&line);
    std::stable_sort(byNoon.begin(), byNoon.end(), [](const auto* a, const auto* b) {
        return std::abs(a->solarHour - 12) < std::abs(b->solarHour - 12);
    });
    for (const Impl::HourLine* linePointer : byNoon) {
        const Impl::HourLine& line = *linePointer;
        if (line.runs.empty())
            continue;
        const auto& run = north ? line.runs.front() : line.runs.back();
        if (run.size() < 2)
            continue;
        const PlotPoint end = north ? run.front() : run.back();
        const PlotPoint next = north ? run[1] : run[run.size() - 2];
        double dx = end.x - next.x, dy = end.y - next.y;
        const double d = std::hypot(dx, dy);
        if (d <= 0)
            continue;
        dx /= d;
        dy /= d;
        PlotPoint p = at(end);
        p = {p.x + dx * 1.6 * s.t, p.y + dy * 1.6 * s.t};
        // Kept inside the circle.
        const double r = std::hypot(p.x - l.centre.x, p.y - l.centre.y);
        if (r > R - 1.0 * s.t) {
            const double f = (R - 1.0 * s.t) / r;
            p = {l.centre.x + (p.x - l.centre.x) * f, l.centre.y + (p.y - l.centre.y) * f};
        }
        const std::string text = std::to_string(line.solarHour) + " h";
        const double w = painter.TextWidth(text, hourStyle) + 0.4 * s.t, h = 1.3 * hourStyle.sizePx;
        const PlotRect box{p.x - w / 2, p.y - h / 2, w, h};
        if (overlaps(box))
            continue;
        placed.push_back(box);
        painter.Text(text, p, hourStyle);
    }

    // The legend: the colour bar or the classes, the mask's key under it.
    const PlotRect& box = l.legend;
    const std::string title = SunPathQuantityText(settings_.quantity);
    if (dots_.empty()) {
        PlotTextStyle none = Style(1.5 * s.t, PlotAnchor::TopLeft, SoftInk);
        const std::string text = "Nenhuma hora com sol para mostrar";
        painter.Text(text, {box.left, box.top}, Fitted(painter, text, none, box.width, 1.25 * s.t));
    } else if (IsClass(settings_.quantity)) {
        if (im.classes.classes.empty()) {
            PlotTextStyle none = Style(1.5 * s.t, PlotAnchor::TopLeft, SoftInk);
            const std::string text = "Sem análise das estratégias destas horas";
            painter.Text(text, {box.left, box.top}, Fitted(painter, text, none, box.width, 1.25 * s.t));
        } else {
            DrawClassLegend(painter, s, im.classes, title, box.left, box.top, box.Right(), box.Bottom());
        }
    } else {
        const auto colorOf = [&](double v) {
            const double f = (v - im.low) / (im.high - im.low);
            return settings_.quantity == SunPathQuantity::RelativeHumidity ? MoistureScaleColor(f)
                   : settings_.quantity == SunPathQuantity::GlobalHorizontal
                       ? Scale(SunStops, static_cast<int>(std::size(SunStops)), f)
                       : WarmthScaleColor(f);
        };
        if (l.beside) {
            const PlotRect bar{box.left + 1.0 * s.t, box.top + 1.0 * s.t, 2.2 * s.t,
                               std::max(1.0, box.height - 2.0 * s.t)};
            DrawColourBar(painter, s, bar, im.low, im.high, im.ticks, im.decimals, colorOf, title);
        } else {
            // Across under the sky: the title above, the labels under.
            const double barWidth = std::min(box.width, 60.0 * s.t);
            const PlotRect bar{l.centre.x - barWidth / 2, box.top + 2.4 * s.t, barWidth, 1.8 * s.t};
            const PlotTextStyle heading = Style(1.5 * s.t, PlotAnchor::Bottom, Ink);
            painter.Text(title, {l.centre.x, bar.top - 0.4 * s.t},
                         Fitted(painter, title, heading, box.width, 1.25 * s.t));
            const int steps = 96;
            for (int i = 0; i < steps; ++i) {
                const double f = (i + 0.5) / steps;
                painter.Rectangle({bar.left + i * bar.width / steps, bar.top, bar.width / steps + 0.4, bar.height},
                                  colorOf(im.low + f * (im.high - im.low)), std::nullopt);
            }
            painter.Rectangle(bar, PlotRgb(0, 0), PlotPen{FrameInk, 0.1 * s.u});
            const PlotTextStyle label = Style(1.35 * s.t, PlotAnchor::Top, AxisInk);
            double lastRight = -1e9;
            for (double v : im.ticks) {
                const double x = bar.left + (v - im.low) / (im.high - im.low) * bar.width;
                const std::string text = PlotNumber(v, im.decimals);
                const double w = painter.TextWidth(text, label);
                if (x - w / 2 < lastRight + 0.8 * s.t)
                    continue;
                painter.Line({x, bar.Bottom()}, {x, bar.Bottom() + 0.5 * s.t}, PlotPen{AxisInk, 0.12 * s.u});
                painter.Text(text, {x, bar.Bottom() + 0.7 * s.t}, label);
                lastRight = x + w / 2;
            }
        }
    }
    const std::vector<KeyEntry> key = im.MaskKey(*this);
    if (!key.empty())
        DrawKey(painter, s, key, box.left, l.keyTop, !l.beside, box.Right());
}

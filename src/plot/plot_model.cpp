#include "plot_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "chart/moist_air.h"
#include "comfort/ashrae_pmv.h"
#include "comfort/comfort_zone.h"
#include "comfort/pmv.h"
#include "engine/funcoes.h"
#include "engine/moist_air_relations.h"
#include "engine/month_names.h"

namespace {

// Samples per line across the whole dry-bulb range.
constexpr int LineSamples = 400;

// Saturation pressure (kPa) over liquid water at every temperature: the
// IFC-67 line of the conversions, so that an hour at 100 % lies on the
// chart's saturation line below 0 degC too.
double SatPressureKPa(double dryBulbC) { return TFuncoes::SaturationPressure(static_cast<float>(dryBulbC)); }

// Humidity ratio (kg/kg) of air holding vapour at pv under p (kPa).
double HumidityOfVapour(double pvKPa, double pressureKPa) { return MolarMassRatio * pvKPa / (pressureKPa - pvKPa); }

// Humidity ratio (g/kg) of air of dry bulb t and wet bulb twb under p (kPa):
// the ASHRAE wet-bulb relation above freezing, with the air at the wet bulb
// saturated over liquid water, as the conversions find the hours' wet bulb.
double HumidityAtWetBulb(double dryBulbC, double wetBulbC, double pressureKPa)
{
    const double ws = HumidityOfVapour(SatPressureKPa(wetBulbC), pressureKPa);
    return 1000.0 * ((LatentHeatKJPerKg - LatentHeatSlope * wetBulbC) * ws - (dryBulbC - wetBulbC)) /
           (LatentHeatKJPerKg + VapourSpecificHeat * dryBulbC - WaterSpecificHeat * wetBulbC);
}

// Humidity ratio (g/kg) of air of enthalpy h (kJ/kg) at t: the inverse of
// t + (2501 + 1.805 t) w.
double HumidityAtEnthalpy(double dryBulbC, double enthalpyKJPerKg)
{
    return 1000.0 * (enthalpyKJPerKg - dryBulbC) / (LatentHeatKJPerKg + VapourSpecificHeat * dryBulbC);
}

// Humidity ratio (g/kg) of air of specific volume v (m3/kg) at t under p
// (kPa): the inverse of 287.055 (t + 273.15) (1 + 1.6078 w) / p.
double HumidityAtVolume(double dryBulbC, double volumeM3PerKg, double pressureKPa)
{
    const double ratio = volumeM3PerKg * pressureKPa * 1000.0 / (DryAirGasConstant * (dryBulbC + ZeroCelsiusK));
    return 1000.0 * (ratio - 1.0) / VapourGasConstantRatio;
}

// Cuts the segment a-b to the box; false when nothing is left.
bool ClipSegment(const PlotAxes& box, PlotValue& a, PlotValue& b)
{
    double t0 = 0, t1 = 1;
    if (!ClipSegmentFractions(a.dryBulbC, a.humidityGPerKg, b.dryBulbC, b.humidityGPerKg, box.dryBulbMinC,
                              box.dryBulbMaxC, box.humidityMinGPerKg, box.humidityMaxGPerKg, t0, t1))
        return false;
    const double dx = b.dryBulbC - a.dryBulbC;
    const double dy = b.humidityGPerKg - a.humidityGPerKg;
    const PlotValue start{a.dryBulbC + t0 * dx, a.humidityGPerKg + t0 * dy};
    const PlotValue end{a.dryBulbC + t1 * dx, a.humidityGPerKg + t1 * dy};
    a = start;
    b = end;
    return true;
}

// Keeps a piece of a line that has a length: a line that only touches the
// box (at a corner, say) is cut to one point, which would be drawn as an
// empty path. Points closer than a billionth of the axes' ranges count as
// one.
void AddPiece(const PlotAxes& box, const PlotLine& piece, std::vector<PlotLine>& lines)
{
    const double tTiny = 1e-9 * (box.dryBulbMaxC - box.dryBulbMinC);
    const double wTiny = 1e-9 * (box.humidityMaxGPerKg - box.humidityMinGPerKg);
    const PlotValue first = piece.points.front();
    for (const PlotValue& v : piece.points)
        if (std::fabs(v.dryBulbC - first.dryBulbC) > tTiny || std::fabs(v.humidityGPerKg - first.humidityGPerKg) > wTiny) {
            lines.push_back(piece);
            return;
        }
}

// Cuts a polyline to the box; each piece inside with a length becomes one
// line.
void AddClipped(const PlotAxes& box, PlotLine::Kind kind, double value, const std::vector<PlotValue>& points,
                std::vector<PlotLine>& lines)
{
    PlotLine current{kind, value, {}};
    for (size_t i = 1; i < points.size(); ++i) {
        PlotValue a = points[i - 1];
        PlotValue b = points[i];
        if (!ClipSegment(box, a, b)) {
            if (current.points.size() > 1)
                AddPiece(box, current, lines);
            current.points.clear();
            continue;
        }
        if (current.points.empty())
            current.points.push_back(a);
        current.points.push_back(b);
        if (b.dryBulbC != points[i].dryBulbC || b.humidityGPerKg != points[i].humidityGPerKg) {
            if (current.points.size() > 1)
                AddPiece(box, current, lines);
            current.points.clear();
        }
    }
    if (current.points.size() > 1)
        AddPiece(box, current, lines);
}

// The part of the curve w = f(t), t in [tLow, tHigh], between w = 0 and the
// saturation line: sampled every step, its ends found by bisection (40
// halvings of one step).
std::vector<PlotValue> UnderSaturation(const std::function<double(double)>& f, double tLow, double tHigh, double step,
                                       double pressureKPa)
{
    auto inside = [&](double t) {
        const double w = f(t);
        return w >= 0 && w <= SaturationHumidityGPerKg(t, pressureKPa);
    };
    auto edge = [&](double outsideT, double insideT) {
        for (int i = 0; i < 40; ++i) {
            const double mid = 0.5 * (outsideT + insideT);
            (inside(mid) ? insideT : outsideT) = mid;
        }
        return insideT;
    };
    std::vector<PlotValue> points;
    const int n = std::max(1, static_cast<int>(std::ceil((tHigh - tLow) / step)));
    double previousT = tLow;
    bool previousInside = inside(tLow);
    if (previousInside)
        points.push_back({tLow, f(tLow)});
    for (int i = 1; i <= n; ++i) {
        const double t = std::min(tHigh, tLow + i * step);
        const bool now = inside(t);
        if (now && !previousInside) {
            const double e = edge(previousT, t);
            points.push_back({e, f(e)});
        }
        if (now) {
            points.push_back({t, f(t)});
        } else if (previousInside) {
            const double e = edge(t, previousT);
            points.push_back({e, f(e)});
            break;  // the families cross saturation and w = 0 once each
        }
        previousT = t;
        previousInside = now;
    }
    return points;
}

// Round limit: the multiple of step at or beyond v in the given direction.
double RoundDown(double v, double step) { return std::floor(v / step) * step; }
double RoundUp(double v, double step) { return std::ceil(v / step) * step; }

int DateKey(int month, int day, int hour) { return (month * 32 + day) * 24 + hour; }

// Ranges of set bits as "a–b" pieces, named by name(i).
template <size_t N>
std::string BitRanges(const std::bitset<N>& bits, int first, const std::function<std::string(int)>& name)
{
    std::string text;
    size_t i = 0;
    while (i < N) {
        if (!bits[i]) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j + 1 < N && bits[j + 1])
            ++j;
        if (!text.empty())
            text += ", ";
        text += name(static_cast<int>(i) + first);
        if (j > i)
            text += (j == i + 1 ? ", " : "–") + name(static_cast<int>(j) + first);
        i = j + 1;
    }
    return text;
}

}  // namespace

double HumidityAtRhGPerKg(double dryBulbC, double relativeHumidityPercent, double pressureKPa)
{
    return 1000.0 * HumidityOfVapour(SatPressureKPa(dryBulbC) * relativeHumidityPercent / 100.0, pressureKPa);
}

double SaturationHumidityGPerKg(double dryBulbC, double pressureKPa)
{
    return 1000.0 * HumidityOfVapour(SatPressureKPa(dryBulbC), pressureKPa);
}

double IceSaturationHumidityGPerKg(double dryBulbC, double pressureKPa)
{
    // MoistAir's branch below 0 degC is the one over ice.
    const double t = std::min(dryBulbC, -1e-6);
    return 1000.0 * HumidityOfVapour(MoistAir::SatPressurePa(static_cast<float>(t)) / 1000.0, pressureKPa);
}

ComfortSettings PlotModel::ComfortSettingsOf(const PlotComfortZone& zone) const
{
    ComfortSettings s = zone;
    s.pressureKPa = data_.chartPressureKPa;
    return s;
}

std::string PlotComfortSettings(const PlotComfortZone& zone)
{
    const auto number = [](double v) {
        const bool tenths = std::fabs(v * 10.0 - std::round(v * 10.0)) < 1e-6;
        return PlotNumber(v, tenths ? 1 : 2);
    };
    return std::string(PmvModelName(zone.model)) + " · " + number(zone.met) + " met · " + number(zone.clo) + " clo · " + number(zone.airSpeedMS) + " m/s";
}

const char* PlotMonthName(int month) { return MonthAbbreviationLower(month); }

std::string PlotHourDate(const PlotHour& h)
{
    std::string hour = std::to_string(h.hour);
    if (hour.size() < 2)
        hour = "0" + hour;
    return std::to_string(h.day) + "/" + std::to_string(h.month) + " " + hour + " h";
}

PlotModel::PlotModel() : PlotModel(PlotData{}, PlotOptions{}) {}

PlotModel::PlotModel(PlotData data, PlotOptions options) : data_(std::move(data)), options_(options)
{
    Fit();
    BuildLines();
    BuildVisible();
    BuildDensity();
    SetPictureSize(width_, height_);
    BuildComfort();
}

void PlotModel::SetOptions(const PlotOptions& options)
{
    PlotOptions sameZone = options_;
    sameZone.comfort = options.comfort;
    const bool onlyZone = sameZone == options;
    options_ = options;
    if (!onlyZone) {
        Fit();
        BuildLines();
        BuildVisible();
        BuildDensity();
        SetPictureSize(width_, height_);
    }
    BuildComfort();
}

void PlotModel::BuildComfort()
{
    const PlotComfortZone& z = options_.comfort;
    comfortHours_ = 0;
    if (!z.show) {
        comfortOutline_.clear();
        outlineKey_.reset();
        return;
    }
    if (outlineKey_ != z) {
        comfortOutline_.clear();
        const double p = data_.chartPressureKPa;
        // The outline of ComfortZoneOutline: up the cold edge, down the warm one.
        zoneEdges_ = ComfortZoneEdgesOf(ComfortSettingsOf(z), z.rhSteps);
        const std::vector<double>& rh = zoneEdges_.relativeHumidityPercent;
        for (size_t k = 0; k < rh.size(); ++k)
            if (const double t = zoneEdges_.coldDryBulbC[k]; !std::isnan(t))
                comfortOutline_.push_back({t, HumidityAtRhGPerKg(t, rh[k], p)});
        for (size_t k = rh.size(); k-- > 0;)
            if (const double t = zoneEdges_.warmDryBulbC[k]; !std::isnan(t))
                comfortOutline_.push_back({t, HumidityAtRhGPerKg(t, rh[k], p)});
        outlineKey_ = z;
    }
    for (int i : visible_)
        if (InComfortZone(i))
            ++comfortHours_;
}

std::string PlotModel::ComfortText() const
{
    if (!options_.comfort.show)
        return std::string();
    const std::string name = "Zona de conforto (PMV ±0,5)";
    if (visible_.empty())
        return name + ": nenhuma hora mostrada";
    return name + ": " + PlotNumber(ComfortSharePercent(), 1) + " % das horas mostradas";
}

bool PlotModel::InComfortZone(int hourIndex) const
{
    if (hourIndex < 0 || static_cast<size_t>(hourIndex) >= data_.hours.size())
        return false;
    // The hours' answers hold for the model, met, clo and air speed only.
    PlotComfortZone key = options_.comfort;
    key.show = true;
    key.rhSteps = 0;
    if (hoursKey_ != key) {
        comfortInside_.assign(data_.hours.size(), -1);
        hoursKey_ = key;
    }
    signed char& inside = comfortInside_[static_cast<size_t>(hourIndex)];
    if (inside < 0) {
        const PlotHour& h = data_.hours[static_cast<size_t>(hourIndex)];
        // ASHRAE 55's PMV costs some SETs an hour: hours away from the
        // edges are placed by them, and PmvForClass skips the SETs of an
        // hour that the still-air formula already calls cold.
        if (key.model == PmvModel::Ashrae55) {
            if (const std::optional<bool> placed = InsideByEdges(key, h.dryBulbC, h.relativeHumidityPercent)) {
                inside = *placed ? 1 : 0;
                return *placed;
            }
        }
        const std::optional<double> pmv = PmvForClass(ComfortSettingsOf(key), h.dryBulbC, h.relativeHumidityPercent);
        inside = pmv && std::fabs(*pmv) <= 0.5 ? 1 : 0;
    }
    return inside == 1;
}

std::optional<bool> PlotModel::InsideByEdges(const PlotComfortZone& key, double dryBulbC,
                                             double relativeHumidityPercent) const
{
    // The edges bend by far less than this from straight between humidities
    // 2.5 % apart (the chart's 40 steps) or closer. Up to 1.2 met ASHRAE
    // 55's PMV crosses -0.5 and +0.5 once each as the dry bulb rises (looked
    // at in steps of 0.1 K over 0-1.5 clo, 0-2 m/s, 0-100 %, -10 to 50 degC:
    // its few dips, where the cooling effect jumps as the body starts to
    // sweat, lie above PMV 0.6), so beyond the margin the hour's side of each
    // edge is certain. With more activity the dips reach the zone's edges:
    // every hour is then worked out.
    constexpr double ZoneEdgeMarginC = 0.05;
    constexpr int FewestSteps = 40;
    constexpr double MostMet = 1.2;
    if (!outlineKey_ || outlineKey_->rhSteps < FewestSteps || !(key.met <= MostMet))
        return std::nullopt;
    PlotComfortZone edgesKey = *outlineKey_;
    edgesKey.rhSteps = 0;
    const size_t n = zoneEdges_.relativeHumidityPercent.size();
    if (!(edgesKey == key) || n < 2 || !(relativeHumidityPercent >= 0 && relativeHumidityPercent <= 100) ||
        !std::isfinite(dryBulbC))
        return std::nullopt;
    const double position = relativeHumidityPercent / 100.0 * static_cast<double>(n - 1);
    const size_t k = std::min(static_cast<size_t>(position), n - 2);
    const double f = position - static_cast<double>(k);
    const auto at = [k, f](const std::vector<double>& edge) { return edge[k] + f * (edge[k + 1] - edge[k]); };
    const double cold = at(zoneEdges_.coldDryBulbC);
    const double warm = at(zoneEdges_.warmDryBulbC);
    if (std::isnan(cold) || std::isnan(warm))
        return std::nullopt;
    if (dryBulbC < cold - ZoneEdgeMarginC || dryBulbC > warm + ZoneEdgeMarginC)
        return false;
    if (dryBulbC > cold + ZoneEdgeMarginC && dryBulbC < warm - ZoneEdgeMarginC)
        return true;
    return std::nullopt;
}

double PlotModel::ComfortSharePercent() const
{
    if (!options_.comfort.show || visible_.empty())
        return std::numeric_limits<double>::quiet_NaN();
    return 100.0 * comfortHours_ / static_cast<double>(visible_.size());
}

void PlotModel::Fit() { axes_ = FittedAxes(); }

PlotAxes PlotModel::FittedAxes() const
{
    // Fitted to every hour of the data, so that changing the filters does
    // not move the axes, and to the process points.
    double tLow = std::numeric_limits<double>::infinity();
    double tHigh = -tLow;
    double wHigh = 0;
    const auto take = [&](double t, double w) {
        if (!std::isfinite(t) || !std::isfinite(w))
            return;
        tLow = std::min(tLow, t);
        tHigh = std::max(tHigh, t);
        wHigh = std::max(wHigh, w);
    };
    for (const PlotHour& h : data_.hours)
        take(h.dryBulbC, h.humidityRatioGPerKg);
    const bool anyHour = tLow <= tHigh;
    if (processes_)
        for (const PlotProcessLayer::Point& p : processes_->points)
            take(p.dryBulbC, p.humidityGPerKg);
    PlotAxes a;
    if (tLow <= tHigh) {
        // A margin of 1 degC and 1 g/kg keeps the marks off the frame.
        const PlotAxes defaults;
        a.dryBulbMinC = RoundDown(tLow - 1.0, 5.0);
        a.dryBulbMaxC = RoundUp(tHigh + 1.0, 5.0);
        a.humidityMaxGPerKg = std::max(10.0, RoundUp(wHigh + 1.0, 5.0));
        // Points alone widen the default chart, never narrow it.
        if (!anyHour) {
            a.dryBulbMinC = std::min(a.dryBulbMinC, defaults.dryBulbMinC);
            a.dryBulbMaxC = std::max(a.dryBulbMaxC, defaults.dryBulbMaxC);
            a.humidityMaxGPerKg = std::max(a.humidityMaxGPerKg, defaults.humidityMaxGPerKg);
        }
    }
    if (options_.dryBulbMinC)
        a.dryBulbMinC = *options_.dryBulbMinC;
    if (options_.dryBulbMaxC)
        a.dryBulbMaxC = *options_.dryBulbMaxC;
    if (options_.humidityMinGPerKg)
        a.humidityMinGPerKg = std::max(0.0, *options_.humidityMinGPerKg);
    if (options_.humidityMaxGPerKg && *options_.humidityMaxGPerKg > 0)
        a.humidityMaxGPerKg = *options_.humidityMaxGPerKg;
    if (!(a.dryBulbMaxC > a.dryBulbMinC))
        a.dryBulbMaxC = a.dryBulbMinC + 5.0;
    if (!(a.humidityMaxGPerKg > a.humidityMinGPerKg))
        a.humidityMaxGPerKg = a.humidityMinGPerKg + 1.0;
    // The round step that gives about 4 to 12 labelled ticks (the whole
    // steps of a year's chart; tenths and halves when zoomed in close).
    const auto step = [](double range, std::initializer_list<double> steps) {
        double chosen = *steps.begin();
        for (double s : steps)
            if (range / s >= 4)
                chosen = s;
        return chosen;
    };
    const double tRange = a.dryBulbMaxC - a.dryBulbMinC;
    a.dryBulbStepC = tRange > 100 ? 20 : tRange > 50 ? 10 : tRange >= 20 ? 5 : step(tRange, {0.1, 0.2, 0.5, 1, 2, 5});
    const double wRange = a.humidityMaxGPerKg - a.humidityMinGPerKg;
    a.humidityStepGPerKg = wRange > 50 ? 10 : wRange > 12 ? 5 : wRange > 6 ? 2 : step(wRange, {0.1, 0.2, 0.5, 1});
    return a;
}

void PlotModel::SetProcessLayer(std::shared_ptr<const PlotProcessLayer> layer)
{
    processes_ = std::move(layer);
    // Only a change of the axes redoes the lines and the lookup.
    const PlotAxes fitted = FittedAxes();
    if (fitted == axes_)
        return;
    axes_ = fitted;
    BuildLines();
    BuildDensity();
    SetPictureSize(width_, height_);
}

void PlotModel::BuildLines()
{
    lines_.clear();
    const double p = data_.chartPressureKPa;
    const PlotAxes& a = axes_;
    const double step = (a.dryBulbMaxC - a.dryBulbMinC) / LineSamples;

    // Volume lines under the others; the saturation line last, on top.
    const double vLow = (a.dryBulbMinC + ZeroCelsiusK) * DryAirGasConstant / (p * 1000.0);
    const double vHigh = (a.dryBulbMaxC + ZeroCelsiusK) * DryAirGasConstant *
                         (1 + VapourGasConstantRatio * a.humidityMaxGPerKg / 1000.0) / (p * 1000.0);
    for (double v = RoundUp(vLow, 0.02); v <= vHigh + 1e-9; v += 0.02) {
        const double vv = std::round(v * 100.0) / 100.0;
        AddClipped(a, PlotLine::Volume, vv,
                   UnderSaturation([&](double t) { return HumidityAtVolume(t, vv, p); }, a.dryBulbMinC - 40,
                                   a.dryBulbMaxC, step, p),
                   lines_);
    }
    for (int rh = 10; rh <= 90; rh += 10) {
        std::vector<PlotValue> points;
        for (int i = 0; i <= LineSamples; ++i) {
            const double t = a.dryBulbMinC + i * step;
            points.push_back({t, HumidityAtRhGPerKg(t, rh, p)});
        }
        AddClipped(a, PlotLine::RelativeHumidity, rh, points, lines_);
    }
    if (options_.slanted == PlotSlantedLines::WetBulb) {
        for (double twb = RoundUp(a.dryBulbMinC - 10, 5.0); twb <= a.dryBulbMaxC; twb += 5.0) {
            AddClipped(a, PlotLine::WetBulb, twb,
                       UnderSaturation([&](double t) { return HumidityAtWetBulb(t, twb, p); }, twb - 0.5,
                                       twb + 200, step, p),
                       lines_);
        }
    } else {
        const double hHigh = MoistAirEnthalpy(static_cast<float>(a.dryBulbMaxC),
                                              static_cast<float>(a.humidityMaxGPerKg / 1000.0));
        for (double h = RoundUp(a.dryBulbMinC, 10.0); h <= hHigh; h += 10.0) {
            AddClipped(a, PlotLine::Enthalpy, h,
                       UnderSaturation([&](double t) { return HumidityAtEnthalpy(t, h); }, a.dryBulbMinC - 60,
                                       std::min(h, a.dryBulbMaxC) + 0.001, step, p),
                       lines_);
        }
    }
    std::vector<PlotValue> saturation;
    for (int i = 0; i <= LineSamples; ++i) {
        const double t = a.dryBulbMinC + i * step;
        saturation.push_back({t, SaturationHumidityGPerKg(t, p)});
    }
    AddClipped(a, PlotLine::Saturation, 100, saturation, lines_);
    // Over ice beside it below 0 degC, where the two lines part.
    if (a.dryBulbMinC < 0) {
        const double tHigh = std::min(0.0, a.dryBulbMaxC);
        std::vector<PlotValue> ice;
        for (int i = 0; i <= LineSamples; ++i) {
            const double t = a.dryBulbMinC + (tHigh - a.dryBulbMinC) * i / LineSamples;
            // The two relations meet at 0 degC only within 0.4 Pa: the ice
            // line is kept from crossing the water line there.
            ice.push_back({t, std::min(IceSaturationHumidityGPerKg(t, p), SaturationHumidityGPerKg(t, p))});
        }
        AddClipped(a, PlotLine::IceSaturation, 100, ice, lines_);
    }
}

bool PlotModel::Passes(const PlotHour& h) const
{
    if (h.month < 1 || h.month > 12 || h.hour < 0 || h.hour > 23)
        return false;
    if (!options_.months[static_cast<size_t>(h.month - 1)] || !options_.hours[static_cast<size_t>(h.hour)])
        return false;
    const int key = DateKey(h.month, h.day, h.hour);
    const int start = DateKey(options_.start.month, options_.start.day, options_.start.hour);
    const int end = DateKey(options_.end.month, options_.end.day, options_.end.hour);
    if (start <= end)
        return key >= start && key <= end;
    return key >= start || key <= end;
}

void PlotModel::BuildVisible()
{
    visible_.clear();
    for (size_t i = 0; i < data_.hours.size(); ++i)
        if (Passes(data_.hours[i]) && std::isfinite(data_.hours[i].dryBulbC) &&
            std::isfinite(data_.hours[i].humidityRatioGPerKg))
            visible_.push_back(static_cast<int>(i));
}

void PlotModel::BuildDensity()
{
    PlotDensity d;
    d.cellC = options_.densityCellC > 0 ? options_.densityCellC : 1.0;
    d.cellGPerKg = options_.densityCellGPerKg > 0 ? options_.densityCellGPerKg : 1.0;
    d.dryBulbOriginC = RoundDown(axes_.dryBulbMinC, d.cellC);
    d.humidityOriginGPerKg = RoundDown(axes_.humidityMinGPerKg, d.cellGPerKg);
    d.columns = std::max(1, static_cast<int>(std::ceil((axes_.dryBulbMaxC - d.dryBulbOriginC) / d.cellC)));
    d.rows = std::max(1, static_cast<int>(std::ceil((axes_.humidityMaxGPerKg - d.humidityOriginGPerKg) / d.cellGPerKg)));
    d.count.assign(static_cast<size_t>(d.columns) * d.rows, 0);
    for (int i : visible_) {
        const PlotHour& h = data_.hours[static_cast<size_t>(i)];
        const int c = static_cast<int>(std::floor((h.dryBulbC - d.dryBulbOriginC) / d.cellC));
        const int r = static_cast<int>(std::floor((h.humidityRatioGPerKg - d.humidityOriginGPerKg) / d.cellGPerKg));
        if (c < 0 || c >= d.columns || r < 0 || r >= d.rows)
            continue;
        int& n = d.count[static_cast<size_t>(r) * d.columns + c];
        ++n;
        d.maxCount = std::max(d.maxCount, n);
    }
    density_ = std::move(d);
}

void PlotModel::SetTextFloorPx(double px)
{
    textFloorPx_ = std::max(0.0, px);
    SetPictureSize(width_, height_);
}

void PlotModel::SetPictureSize(double width, double height)
{
    width_ = std::max(1.0, width);
    height_ = std::max(1.0, height);
    unit_ = std::min(width_, height_) / 100.0;
    textUnit_ = PlotTextUnit(unit_, textFloorPx_);
    const double u = textUnit_;
    // Left: room for the first dry-bulb label; right: the humidity labels and
    // the axis title; top: the two title lines, or one short line when they
    // would take more than an eighth of the height; bottom: the dry-bulb
    // labels and the axis title.
    compactTitle_ = 11.0 * u > height_ / 8.0;
    baseArea_.left = 4.0 * u;
    baseArea_.top = compactTitle_ ? 3.8 * u : 11.0 * u;
    baseArea_.width = std::max(1.0, width_ - baseArea_.left - 10.0 * u);
    baseArea_.height = std::max(1.0, height_ - baseArea_.top - 9.0 * u);
    area_ = baseArea_;
    area_.width = std::max(1.0, area_.width - legendReserve_.rightPx);
    area_.height = std::max(1.0, area_.height - legendReserve_.bottomPx);
    BuildIndex();
}

void PlotModel::SetLegendReserve(const PlotLegendReserve& reserve)
{
    if (reserve == legendReserve_)
        return;
    legendReserve_ = reserve;
    SetPictureSize(width_, height_);
}

double PlotModel::XOfDryBulb(double t) const
{
    return area_.left + (t - axes_.dryBulbMinC) / (axes_.dryBulbMaxC - axes_.dryBulbMinC) * area_.width;
}

double PlotModel::YOfHumidity(double w) const
{
    return area_.Bottom() -
           (w - axes_.humidityMinGPerKg) / (axes_.humidityMaxGPerKg - axes_.humidityMinGPerKg) * area_.height;
}

double PlotModel::DryBulbOfX(double x) const
{
    return axes_.dryBulbMinC + (x - area_.left) / area_.width * (axes_.dryBulbMaxC - axes_.dryBulbMinC);
}

double PlotModel::HumidityOfY(double y) const
{
    return axes_.humidityMinGPerKg +
           (area_.Bottom() - y) / area_.height * (axes_.humidityMaxGPerKg - axes_.humidityMinGPerKg);
}

PlotPoint PlotModel::ToPicture(PlotValue v) const { return {XOfDryBulb(v.dryBulbC), YOfHumidity(v.humidityGPerKg)}; }

PlotValue PlotModel::ToValue(PlotPoint p) const { return {DryBulbOfX(p.x), HumidityOfY(p.y)}; }

void PlotModel::BuildIndex()
{
    cellPx_ = std::max(2.0, 2.0 * unit_);
    gridColumns_ = std::max(1, static_cast<int>(std::ceil(area_.width / cellPx_)));
    gridRows_ = std::max(1, static_cast<int>(std::ceil(area_.height / cellPx_)));
    const size_t cells = static_cast<size_t>(gridColumns_) * gridRows_;
    visibleAt_.resize(visible_.size());
    std::vector<int> cellOf(visible_.size(), -1);
    gridStart_.assign(cells + 1, 0);
    for (size_t k = 0; k < visible_.size(); ++k) {
        const PlotHour& h = data_.hours[static_cast<size_t>(visible_[k])];
        const PlotPoint p = ToPicture({h.dryBulbC, h.humidityRatioGPerKg});
        visibleAt_[k] = p;
        // Only the hours drawn inside the box are looked up.
        if (!area_.Contains(p))
            continue;
        const int c = std::min(gridColumns_ - 1, static_cast<int>((p.x - area_.left) / cellPx_));
        const int r = std::min(gridRows_ - 1, static_cast<int>((p.y - area_.top) / cellPx_));
        cellOf[k] = r * gridColumns_ + c;
        ++gridStart_[static_cast<size_t>(cellOf[k]) + 1];
    }
    for (size_t i = 1; i <= cells; ++i)
        gridStart_[i] += gridStart_[i - 1];
    gridHours_.assign(static_cast<size_t>(gridStart_[cells]), 0);
    std::vector<int> fill(gridStart_.begin(), gridStart_.end() - 1);
    for (size_t k = 0; k < visible_.size(); ++k)
        if (cellOf[k] >= 0)
            gridHours_[static_cast<size_t>(fill[static_cast<size_t>(cellOf[k])]++)] = static_cast<int>(k);
}

int PlotModel::NearestHour(PlotPoint p, double maxDistancePx) const
{
    if (gridHours_.empty())
        return -1;
    const int pc = std::clamp(static_cast<int>(std::floor((p.x - area_.left) / cellPx_)), 0, gridColumns_ - 1);
    const int pr = std::clamp(static_cast<int>(std::floor((p.y - area_.top) / cellPx_)), 0, gridRows_ - 1);
    double best = maxDistancePx * maxDistancePx;
    int bestK = -1;
    auto visit = [&](int c, int r) {
        if (c < 0 || r < 0 || c >= gridColumns_ || r >= gridRows_)
            return;
        const size_t cell = static_cast<size_t>(r) * gridColumns_ + c;
        for (int i = gridStart_[cell]; i < gridStart_[cell + 1]; ++i) {
            const int k = gridHours_[static_cast<size_t>(i)];
            const double dx = visibleAt_[static_cast<size_t>(k)].x - p.x;
            const double dy = visibleAt_[static_cast<size_t>(k)].y - p.y;
            const double d = dx * dx + dy * dy;
            // Ties go to the earlier hour, as the scan does.
            if (d < best || (d == best && bestK >= 0 && k < bestK) || (d == best && bestK < 0)) {
                best = d;
                bestK = k;
            }
        }
    };
    const int maxRing = std::max(gridColumns_, gridRows_);
    for (int ring = 0; ring <= maxRing; ++ring) {
        if (ring == 0) {
            visit(pc, pr);
        } else {
            for (int c = pc - ring; c <= pc + ring; ++c) {
                visit(c, pr - ring);
                visit(c, pr + ring);
            }
            for (int r = pr - ring + 1; r <= pr + ring - 1; ++r) {
                visit(pc - ring, r);
                visit(pc + ring, r);
            }
        }
        // Every hour of a farther ring lies at least ring cells away.
        const double reach = ring * cellPx_;
        if (reach * reach > best)
            break;
    }
    return bestK < 0 ? -1 : visible_[static_cast<size_t>(bestK)];
}

int PlotModel::NearestHourByScan(PlotPoint p, double maxDistancePx) const
{
    double best = maxDistancePx * maxDistancePx;
    int bestK = -1;
    for (size_t k = 0; k < visibleAt_.size(); ++k) {
        if (!area_.Contains(visibleAt_[k]))
            continue;
        const double dx = visibleAt_[k].x - p.x;
        const double dy = visibleAt_[k].y - p.y;
        const double d = dx * dx + dy * dy;
        if (d < best || (d == best && bestK < 0)) {
            best = d;
            bestK = static_cast<int>(k);
        }
    }
    return bestK < 0 ? -1 : visible_[static_cast<size_t>(bestK)];
}

void PlotModel::ZoomAround(PlotPoint p, double factor)
{
    if (!(factor > 0))
        return;
    const PlotValue at = ToValue(p);
    const PlotAxes& a = axes_;
    // Between 0.5 degC x 0.1 g/kg and 200 degC x 200 g/kg; beyond, the chart
    // stays as it is.
    const double tRange = (a.dryBulbMaxC - a.dryBulbMinC) / factor;
    const double wRange = (a.humidityMaxGPerKg - a.humidityMinGPerKg) / factor;
    if (tRange < 0.5 || wRange < 0.1 || tRange > 200 || wRange > 200)
        return;
    PlotOptions o = options_;
    o.dryBulbMinC = at.dryBulbC - (at.dryBulbC - a.dryBulbMinC) / factor;
    o.dryBulbMaxC = at.dryBulbC + (a.dryBulbMaxC - at.dryBulbC) / factor;
    double wLow = at.humidityGPerKg - (at.humidityGPerKg - a.humidityMinGPerKg) / factor;
    double wHigh = at.humidityGPerKg + (a.humidityMaxGPerKg - at.humidityGPerKg) / factor;
    // No air holds less than no water: the range slides up instead.
    if (wLow < 0) {
        wHigh -= wLow;
        wLow = 0;
    }
    o.humidityMinGPerKg = wLow;
    o.humidityMaxGPerKg = wHigh;
    SetOptions(o);
}

bool PlotModel::ZoomTo(const PlotRect& rect)
{
    if (std::fabs(rect.width) < 4 || std::fabs(rect.height) < 4)
        return false;
    const PlotValue a = ToValue({rect.left, rect.top});
    const PlotValue b = ToValue({rect.Right(), rect.Bottom()});
    PlotOptions o = options_;
    o.dryBulbMinC = std::min(a.dryBulbC, b.dryBulbC);
    o.dryBulbMaxC = std::max(a.dryBulbC, b.dryBulbC);
    o.humidityMinGPerKg = std::max(0.0, std::min(a.humidityGPerKg, b.humidityGPerKg));
    o.humidityMaxGPerKg = std::max(a.humidityGPerKg, b.humidityGPerKg);
    if (!(*o.humidityMaxGPerKg > *o.humidityMinGPerKg))
        return false;
    SetOptions(o);
    return true;
}

void PlotModel::Pan(double dx, double dy)
{
    const double dt = -dx / area_.width * (axes_.dryBulbMaxC - axes_.dryBulbMinC);
    double dw = dy / area_.height * (axes_.humidityMaxGPerKg - axes_.humidityMinGPerKg);
    // Not below no water.
    dw = std::max(dw, -axes_.humidityMinGPerKg);
    PlotOptions o = options_;
    o.dryBulbMinC = axes_.dryBulbMinC + dt;
    o.dryBulbMaxC = axes_.dryBulbMaxC + dt;
    o.humidityMinGPerKg = axes_.humidityMinGPerKg + dw;
    o.humidityMaxGPerKg = axes_.humidityMaxGPerKg + dw;
    SetOptions(o);
}

void PlotModel::ResetZoom()
{
    PlotOptions o = options_;
    o.dryBulbMinC.reset();
    o.dryBulbMaxC.reset();
    o.humidityMinGPerKg.reset();
    o.humidityMaxGPerKg.reset();
    SetOptions(o);
}

bool PlotModel::Zoomed() const
{
    return options_.dryBulbMinC || options_.dryBulbMaxC || options_.humidityMinGPerKg || options_.humidityMaxGPerKg;
}

std::optional<PlotHourComfort> PlotModel::HourComfort(int hourIndex) const
{
    if (!options_.comfort.show || hourIndex < 0 || static_cast<size_t>(hourIndex) >= data_.hours.size())
        return std::nullopt;
    return HourComfortOf(data_.hours[static_cast<size_t>(hourIndex)], options_.comfort, data_.chartPressureKPa);
}

PlotHourComfort HourComfortOf(const PlotHour& h, const PlotComfortZone& z, double pressureKPa)
{
    ComfortSettings s = z;
    s.pressureKPa = pressureKPa;
    const ModelPmv r = PmvBySettings(s, h.dryBulbC, h.dryBulbC, h.relativeHumidityPercent);
    PlotHourComfort c;
    c.model = z.model;
    c.ok = r.PmvOk();
    c.pmv = r.Pmv();
    c.ppd = r.Ppd();
    c.refusal = r.PmvReason();
    return c;
}

std::shared_ptr<const PlotStrategyLayer> PlotStrategyLayerOf(const StrategyAnalysis& analysis,
                                                             const StrategySettings& settings, double pressureKPa)
{
    auto layer = std::make_shared<PlotStrategyLayer>();
    layer->firstByHour.reserve(analysis.hours.size());
    for (const HourStrategies& h : analysis.hours)
        layer->firstByHour.push_back(static_cast<signed char>(h.First()));
    layer->curves = StrategyChartCurvesOf(settings, pressureKPa, 30);
    layer->settings = settings;
    return layer;
}

int PlotModel::DensityCountAt(PlotValue v) const
{
    const PlotDensity& d = density_;
    const double c = std::floor((v.dryBulbC - d.dryBulbOriginC) / d.cellC);
    const double r = std::floor((v.humidityGPerKg - d.humidityOriginGPerKg) / d.cellGPerKg);
    if (!(c >= 0 && c < d.columns && r >= 0 && r < d.rows))
        return -1;
    return d.count[static_cast<size_t>(r) * d.columns + static_cast<size_t>(c)];
}

PlotState PlotModel::StateAt(PlotValue v) const
{
    const double p = data_.chartPressureKPa;
    PlotState s;
    s.dryBulbC = v.dryBulbC;
    s.humidityGPerKg = v.humidityGPerKg;
    const double w = v.humidityGPerKg / 1000.0;
    const double pv = w * p / (w + MolarMassRatio);
    const double ps = SatPressureKPa(v.dryBulbC);
    // Over liquid water below 0 degC too, as the hours' own values.
    s.relativeHumidityPercent = 100.0 * pv / ps;
    s.saturatedOrBeyond = pv >= ps;
    // Dew point over liquid water: bisection on the saturation pressure
    // between -100 and 200 degC, 60 halvings; NaN without vapour.
    if (pv > 0) {
        double lo = -100, hi = 200;
        for (int i = 0; i < 60; ++i) {
            const double mid = 0.5 * (lo + hi);
            (SatPressureKPa(mid) < pv ? lo : hi) = mid;
        }
        s.dewPointC = 0.5 * (lo + hi);
    } else {
        s.dewPointC = std::numeric_limits<double>::quiet_NaN();
    }
    // Wet bulb: bisection on the wet-bulb relation, which grows with the wet
    // bulb, between -100 degC and the dry bulb, 60 halvings.
    if (s.saturatedOrBeyond) {
        s.wetBulbC = v.dryBulbC;
    } else {
        double lo = -100, hi = v.dryBulbC;
        for (int i = 0; i < 60; ++i) {
            const double mid = 0.5 * (lo + hi);
            (HumidityAtWetBulb(v.dryBulbC, mid, p) < v.humidityGPerKg ? lo : hi) = mid;
        }
        s.wetBulbC = 0.5 * (lo + hi);
    }
    s.enthalpyKJPerKg = MoistAirEnthalpy(static_cast<float>(v.dryBulbC), static_cast<float>(w));
    s.specificVolumeM3PerKg =
        MoistAirSpecificVolume(static_cast<float>(v.dryBulbC), static_cast<float>(w), static_cast<float>(p));
    return s;
}

std::string PlotModel::TitleText() const
{
    return data_.station.empty() ? std::string("Estação sem nome") : data_.station;
}

std::string PlotModel::SubtitleText() const
{
    std::string text;
    if (data_.pressureKPa)
        text = "Pressão " + PlotNumber(data_.chartPressureKPa, 3) + " kPa";
    else
        text = "Pressão da estação hora a hora; linhas a " + PlotNumber(data_.chartPressureKPa, 3) + " kPa";
    if (data_.hours.empty()) {
        text += "  ·  sem arquivo climático";
    } else if (visible_.empty()) {
        text += "  ·  nenhuma hora no filtro";
    } else {
        const PlotHour& first = data_.hours[static_cast<size_t>(visible_.front())];
        const PlotHour& last = data_.hours[static_cast<size_t>(visible_.back())];
        text += "  ·  " + std::to_string(first.day) + "/" + std::to_string(first.month) + " " +
                std::to_string(first.hour) + " h a " + std::to_string(last.day) + "/" + std::to_string(last.month) +
                " " + std::to_string(last.hour) + " h";
        text += "  ·  " + std::to_string(visible_.size()) + (visible_.size() == 1 ? " hora" : " horas");
    }
    if (!options_.months.all())
        text += "  ·  meses " + BitRanges(options_.months, 1, [](int m) { return std::string(PlotMonthName(m)); });
    if (!options_.hours.all())
        text += "  ·  horas " + BitRanges(options_.hours, 0, [](int h) { return std::to_string(h); }) + " h";
    return text;
}

int PlotModel::FirstStrategyOf(int hourIndex) const
{
    if (!strategies_ || hourIndex < 0 || static_cast<std::size_t>(hourIndex) >= strategies_->firstByHour.size())
        return -1;
    return strategies_->firstByHour[static_cast<std::size_t>(hourIndex)];
}

std::array<double, StrategyCount> PlotModel::StrategySharesPercent() const
{
    std::array<double, StrategyCount> shares{};
    if (!strategies_ || visible_.empty())
        return shares;
    std::array<int, StrategyCount> counts{};
    for (int i : visible_) {
        const int s = FirstStrategyOf(i);
        if (s >= 0 && s < StrategyCount)
            ++counts[static_cast<std::size_t>(s)];
    }
    for (int s = 0; s < StrategyCount; ++s)
        shares[static_cast<std::size_t>(s)] = 100.0 * counts[static_cast<std::size_t>(s)] / visible_.size();
    return shares;
}

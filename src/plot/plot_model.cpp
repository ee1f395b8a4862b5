#include "plot_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "chart/moist_air.h"
#include "comfort/comfort_zone.h"
#include "comfort/pmv.h"
#include "engine/moist_air_relations.h"
#include "engine/month_names.h"

namespace {

// Samples per line across the whole dry-bulb range.
constexpr int LineSamples = 400;

double SatPressureKPa(double dryBulbC)
{
    return MoistAir::SatPressurePa(static_cast<float>(dryBulbC)) / 1000.0;
}

// Humidity ratio (g/kg) of air of dry bulb t and wet bulb twb under p (kPa):
// the ASHRAE wet-bulb relation of MoistAir.
double HumidityAtWetBulb(double dryBulbC, double wetBulbC, double pressureKPa)
{
    return 1000.0 * MoistAir::HumidityRatioAtWetBulb(static_cast<float>(dryBulbC), static_cast<float>(wetBulbC),
                                                      static_cast<float>(pressureKPa * 1000.0));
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

// Liang-Barsky: cuts the segment a-b to the box; false when nothing is left.
bool ClipSegment(const PlotAxes& box, PlotValue& a, PlotValue& b)
{
    const double dx = b.dryBulbC - a.dryBulbC;
    const double dy = b.humidityGPerKg - a.humidityGPerKg;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.dryBulbC - box.dryBulbMinC, box.dryBulbMaxC - a.dryBulbC,
                         a.humidityGPerKg - box.humidityMinGPerKg, box.humidityMaxGPerKg - a.humidityGPerKg};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    const PlotValue start{a.dryBulbC + t0 * dx, a.humidityGPerKg + t0 * dy};
    const PlotValue end{a.dryBulbC + t1 * dx, a.humidityGPerKg + t1 * dy};
    a = start;
    b = end;
    return true;
}

// Cuts a polyline to the box; each piece inside becomes one line.
void AddClipped(const PlotAxes& box, PlotLine::Kind kind, double value, const std::vector<PlotValue>& points,
                std::vector<PlotLine>& lines)
{
    PlotLine current{kind, value, {}};
    for (size_t i = 1; i < points.size(); ++i) {
        PlotValue a = points[i - 1];
        PlotValue b = points[i];
        if (!ClipSegment(box, a, b)) {
            if (current.points.size() > 1)
                lines.push_back(current);
            current.points.clear();
            continue;
        }
        if (current.points.empty())
            current.points.push_back(a);
        current.points.push_back(b);
        if (b.dryBulbC != points[i].dryBulbC || b.humidityGPerKg != points[i].humidityGPerKg) {
            if (current.points.size() > 1)
                lines.push_back(current);
            current.points.clear();
        }
    }
    if (current.points.size() > 1)
        lines.push_back(current);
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
    const double pv = SatPressureKPa(dryBulbC) * relativeHumidityPercent / 100.0;
    return 1000.0 * MolarMassRatio * pv / (pressureKPa - pv);
}

double SaturationHumidityGPerKg(double dryBulbC, double pressureKPa)
{
    return 1000.0 * MoistAir::SatHumidityRatio(static_cast<float>(dryBulbC), static_cast<float>(pressureKPa * 1000.0));
}

std::string PlotNumber(double value, int decimals)
{
    char buffer[64];
    if (!std::isfinite(value))
        return "—";
    // -0,0 reads as 0,0.
    const double factor = std::pow(10.0, decimals);
    if (std::round(value * factor) == 0)
        value = 0;
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, r.ptr);
    for (char& c : text)
        if (c == '.')
            c = ',';
    if (!text.empty() && text[0] == '-')
        text = "−" + text.substr(1);
    return text;
}

std::string PlotComfortSettings(const PlotComfortZone& zone)
{
    const auto number = [](double v) {
        const bool tenths = std::fabs(v * 10.0 - std::round(v * 10.0)) < 1e-6;
        return PlotNumber(v, tenths ? 1 : 2);
    };
    return number(zone.met) + " met · " + number(zone.clo) + " clo · " + number(zone.airSpeedMS) + " m/s";
}

const char* PlotMonthName(int month) { return MonthAbbreviationLower(month); }

std::string PlotHourDate(const PlotHour& h)
{
    std::string hour = std::to_string(h.hour);
    if (hour.size() < 2)
        hour = "0" + hour;
    return std::to_string(h.day) + "/" + std::to_string(h.month) + " " + hour + " h";
}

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
        for (const ZonePoint& corner : ComfortZoneOutline(z.met, z.clo, z.airSpeedMS, z.rhSteps))
            comfortOutline_.push_back(
                {corner.dryBulbC, HumidityAtRhGPerKg(corner.dryBulbC, corner.relativeHumidityPercent, p)});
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
    // The hours' answers hold for met, clo and air speed only.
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
        const std::optional<double> pmv = PmvUnchecked(
            {h.dryBulbC, h.dryBulbC, key.airSpeedMS, h.relativeHumidityPercent, key.met, key.clo});
        inside = pmv && std::fabs(*pmv) <= 0.5 ? 1 : 0;
    }
    return inside == 1;
}

double PlotModel::ComfortSharePercent() const
{
    if (!options_.comfort.show || visible_.empty())
        return std::numeric_limits<double>::quiet_NaN();
    return 100.0 * comfortHours_ / static_cast<double>(visible_.size());
}

void PlotModel::Fit()
{
    // Fitted to every hour of the data, so that changing the filters does
    // not move the axes.
    double tLow = std::numeric_limits<double>::infinity();
    double tHigh = -tLow;
    double wHigh = 0;
    for (const PlotHour& h : data_.hours) {
        if (!std::isfinite(h.dryBulbC) || !std::isfinite(h.humidityRatioGPerKg))
            continue;
        tLow = std::min(tLow, h.dryBulbC);
        tHigh = std::max(tHigh, h.dryBulbC);
        wHigh = std::max(wHigh, h.humidityRatioGPerKg);
    }
    PlotAxes a;
    if (tLow <= tHigh) {
        // A margin of 1 degC and 1 g/kg keeps the marks off the frame.
        a.dryBulbMinC = RoundDown(tLow - 1.0, 5.0);
        a.dryBulbMaxC = RoundUp(tHigh + 1.0, 5.0);
        a.humidityMaxGPerKg = std::max(10.0, RoundUp(wHigh + 1.0, 5.0));
    }
    if (options_.dryBulbMinC)
        a.dryBulbMinC = *options_.dryBulbMinC;
    if (options_.dryBulbMaxC)
        a.dryBulbMaxC = *options_.dryBulbMaxC;
    if (options_.humidityMaxGPerKg && *options_.humidityMaxGPerKg > 0)
        a.humidityMaxGPerKg = *options_.humidityMaxGPerKg;
    if (!(a.dryBulbMaxC > a.dryBulbMinC))
        a.dryBulbMaxC = a.dryBulbMinC + 5.0;
    const double tRange = a.dryBulbMaxC - a.dryBulbMinC;
    a.dryBulbStepC = tRange > 100 ? 20 : tRange > 50 ? 10 : 5;
    a.humidityStepGPerKg = a.humidityMaxGPerKg > 50 ? 10 : a.humidityMaxGPerKg > 12 ? 5 : a.humidityMaxGPerKg > 6 ? 2 : 1;
    axes_ = a;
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

void PlotModel::SetPictureSize(double width, double height)
{
    width_ = std::max(1.0, width);
    height_ = std::max(1.0, height);
    unit_ = std::min(width_, height_) / 100.0;
    const double u = unit_;
    // Left: room for the first dry-bulb label; right: the humidity labels and
    // the axis title; top: the two title lines; bottom: the dry-bulb labels
    // and the axis title.
    area_.left = 4.0 * u;
    area_.top = 11.0 * u;
    area_.width = std::max(1.0, width_ - area_.left - 10.0 * u);
    area_.height = std::max(1.0, height_ - area_.top - 9.0 * u);
    BuildIndex();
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

PlotState PlotModel::StateAt(PlotValue v) const
{
    const double p = data_.chartPressureKPa;
    PlotState s;
    s.dryBulbC = v.dryBulbC;
    s.humidityGPerKg = v.humidityGPerKg;
    const double w = v.humidityGPerKg / 1000.0;
    const double pv = w * p / (w + MolarMassRatio);
    const double ps = SatPressureKPa(v.dryBulbC);
    s.relativeHumidityPercent = 100.0 * pv / ps;
    s.saturatedOrBeyond = pv >= ps;
    // Dew (frost) point: bisection on the saturation pressure between
    // -100 and 200 degC, 60 halvings; NaN without vapour.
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
    if (visible_.empty()) {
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

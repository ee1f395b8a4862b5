// The PMV comfort zone on the (dry bulb, relative humidity) plane. With the
// mean radiant temperature equal to the dry bulb the PMV rises with the dry
// bulb at every humidity (every heat loss of the balance falls as the air
// warms), so each edge has one crossing.

#include "comfort_zone.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "ashrae_pmv.h"
#include "pmv.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double LowestC = -10.0;
constexpr double HighestC = 50.0;
constexpr double ToleranceC = 1e-4;
constexpr double ZonePmv = 0.5;

using PmvOfDryBulb = std::function<std::optional<double>(double)>;

// The dry bulb in LowestC..HighestC where pmv(t) = targetPmv, pmv rising
// with t; NaN when it does not cross there or an evaluation fails.
// Bisection to within ToleranceC: 20 halvings of 60 degC.
double BisectDryBulb(const PmvOfDryBulb& pmv, double targetPmv)
{
    const auto excess = [&](double t) -> std::optional<double> {
        const std::optional<double> p = pmv(t);
        if (!p)
            return std::nullopt;
        return *p - targetPmv;
    };
    double lo = LowestC;
    double hi = HighestC;
    const std::optional<double> fLo = excess(lo);
    const std::optional<double> fHi = excess(hi);
    if (!fLo || !fHi || *fLo > 0 || *fHi < 0)
        return NaN;
    // Invariant: PMV(lo) <= target <= PMV(hi).
    while (hi - lo > ToleranceC) {
        const double mid = (lo + hi) / 2;
        const std::optional<double> f = excess(mid);
        if (!f)
            return NaN;
        (*f < 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

double IsoDryBulbOfPmv(double targetPmv, double relativeHumidityPercent, double met, double clo, double airSpeedMS)
{
    return BisectDryBulb(
        [&](double t) { return PmvUnchecked({t, t, airSpeedMS, relativeHumidityPercent, met, clo}); }, targetPmv);
}

// ASHRAE 55's edge at humidity rh. The PMV of ASHRAE 55 is P(t - CE(t)),
// P the ISO 7730 formula in still air with the dynamic clothing, CE the
// cooling effect (>= 0) at t. P(x) = target has one root x (by bisection,
// cheap); the answer solves g(t) = t - CE(t) - x = 0, where g is nearly
// t - x (CE changes slowly with the dry bulb). Secant steps on g, the first
// from t0 = x + ceGuessK with slope one (t1 = x + CE(t0)); each step costs
// one cooling effect. Stops when a step is within ToleranceC. ceGuessK
// (the neighbouring humidity's cooling effect, 0 for none) is replaced by the
// cooling effect at the answer. Falls back to bisection on the whole
// procedure when x is not found, a cooling effect is not found or 30 steps
// do not settle.
double AshraeDryBulbOfPmv(double targetPmv, double rh, const ComfortSettings& s, double& ceGuessK)
{
    const double relativeSpeed = RelativeAirSpeedMS(s.airSpeedMS, s.met);
    const double cloDynamic = DynamicClothingClo(s.clo, s.met);
    const auto fallBack = [&] {
        return BisectDryBulb(
            [&](double t) { return AshraePmvUnchecked({t, t, s.airSpeedMS, rh, s.met, s.clo, s.pressureKPa}); },
            targetPmv);
    };
    if (!std::isfinite(relativeSpeed) || !std::isfinite(cloDynamic) || !std::isfinite(s.pressureKPa))
        return NaN;
    // In still air ASHRAE 55 is ISO 7730's formula at v_ar and clo_d.
    if (!(relativeSpeed > StillAirSpeedMS))
        return IsoDryBulbOfPmv(targetPmv, rh, s.met, cloDynamic, relativeSpeed);

    const double x = IsoDryBulbOfPmv(targetPmv, rh, s.met, cloDynamic, StillAirSpeedMS);
    if (std::isnan(x))
        return fallBack();
    const auto coolingEffect = [&](double t) -> std::optional<double> {
        const CoolingEffect ce =
            CoolingEffectOfAirSpeed({t, t, relativeSpeed, rh, s.met, cloDynamic, s.pressureKPa});
        if (!ce.ok())
            return std::nullopt;
        return ce.coolingEffectK;
    };
    double t0 = x + std::max(0.0, ceGuessK);
    const std::optional<double> ce0 = coolingEffect(t0);
    if (!ce0)
        return fallBack();
    double g0 = t0 - *ce0 - x;
    double t1 = x + *ce0;
    for (int step = 0; step < 30; ++step) {
        if (std::fabs(t1 - t0) <= ToleranceC) {
            if (!(t1 <= HighestC))
                return NaN;  // the edge lies beyond the range
            ceGuessK = t1 - x;
            return t1;
        }
        const std::optional<double> ce1 = coolingEffect(t1);
        if (!ce1)
            return fallBack();
        const double g1 = t1 - *ce1 - x;
        // The cooling effect never makes the answer colder than x.
        const double t2 = g1 == g0 ? t1 - g1 : std::max(x, t1 - g1 * (t1 - t0) / (g1 - g0));
        t0 = t1;
        g0 = g1;
        t1 = t2;
    }
    return fallBack();
}

double DryBulbOfPmvGuessed(double targetPmv, double rh, const ComfortSettings& s, double& ceGuessK)
{
    if (s.model == PmvModel::Iso7730)
        return IsoDryBulbOfPmv(targetPmv, rh, s.met, s.clo, s.airSpeedMS);
    return AshraeDryBulbOfPmv(targetPmv, rh, s, ceGuessK);
}

}  // namespace

double DryBulbOfPmv(double targetPmv, double relativeHumidityPercent, const ComfortSettings& settings)
{
    double noGuess = 0;
    return DryBulbOfPmvGuessed(targetPmv, relativeHumidityPercent, settings, noGuess);
}

double DryBulbOfPmv(double targetPmv, double relativeHumidityPercent, double met, double clo, double airSpeedMS)
{
    return IsoDryBulbOfPmv(targetPmv, relativeHumidityPercent, met, clo, airSpeedMS);
}

ComfortZoneEdges ComfortZoneEdgesOf(const ComfortSettings& settings, int rhSteps)
{
    ComfortZoneEdges edges;
    if (rhSteps < 1)
        return edges;
    const size_t count = static_cast<size_t>(rhSteps) + 1;
    edges.relativeHumidityPercent.resize(count);
    edges.coldDryBulbC.resize(count);
    edges.warmDryBulbC.resize(count);
    for (size_t k = 0; k < count; ++k)
        edges.relativeHumidityPercent[k] = 100.0 * static_cast<double>(k) / rhSteps;
    // The neighbouring humidity's cooling effect starts each search: up the
    // cold edge, then down the warm one.
    double ceGuessK = 0;
    for (size_t k = 0; k < count; ++k)
        edges.coldDryBulbC[k] = DryBulbOfPmvGuessed(-ZonePmv, edges.relativeHumidityPercent[k], settings, ceGuessK);
    for (size_t k = count; k-- > 0;)
        edges.warmDryBulbC[k] = DryBulbOfPmvGuessed(ZonePmv, edges.relativeHumidityPercent[k], settings, ceGuessK);
    return edges;
}

std::vector<ZonePoint> ComfortZoneOutline(const ComfortSettings& settings, int rhSteps)
{
    std::vector<ZonePoint> outline;
    const ComfortZoneEdges edges = ComfortZoneEdgesOf(settings, rhSteps);
    const size_t count = edges.relativeHumidityPercent.size();
    for (size_t k = 0; k < count; ++k)
        if (!std::isnan(edges.coldDryBulbC[k]))
            outline.push_back({edges.coldDryBulbC[k], edges.relativeHumidityPercent[k]});
    for (size_t k = count; k-- > 0;)
        if (!std::isnan(edges.warmDryBulbC[k]))
            outline.push_back({edges.warmDryBulbC[k], edges.relativeHumidityPercent[k]});
    return outline;
}

std::vector<ZonePoint> ComfortZoneOutline(double met, double clo, double airSpeedMS, int rhSteps)
{
    ComfortSettings iso;
    iso.met = met;
    iso.clo = clo;
    iso.airSpeedMS = airSpeedMS;
    iso.model = PmvModel::Iso7730;
    return ComfortZoneOutline(iso, rhSteps);
}

// The PMV comfort zone on the (dry bulb, relative humidity) plane. With the
// mean radiant temperature equal to the dry bulb the PMV rises with the dry
// bulb at every humidity (every heat loss of the balance falls as the air
// warms), so each edge has one crossing, found by bisection.

#include "comfort_zone.h"

#include <cmath>
#include <limits>
#include <optional>

#include "pmv.h"

namespace {

constexpr double LowestC = -10.0;
constexpr double HighestC = 50.0;
constexpr double ToleranceC = 1e-4;
constexpr double ZonePmv = 0.5;

}  // namespace

double DryBulbOfPmv(double targetPmv, double relativeHumidityPercent, double met, double clo, double airSpeedMS)
{
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    const auto excess = [&](double t) -> std::optional<double> {
        const std::optional<double> pmv = PmvUnchecked({t, t, airSpeedMS, relativeHumidityPercent, met, clo});
        if (!pmv)
            return std::nullopt;
        return *pmv - targetPmv;
    };
    double lo = LowestC;
    double hi = HighestC;
    const std::optional<double> fLo = excess(lo);
    const std::optional<double> fHi = excess(hi);
    if (!fLo || !fHi || *fLo > 0 || *fHi < 0)
        return NaN;
    // Invariant: PMV(lo) <= target <= PMV(hi); 20 halvings of 60 degC.
    while (hi - lo > ToleranceC) {
        const double mid = (lo + hi) / 2;
        const std::optional<double> f = excess(mid);
        if (!f)
            return NaN;
        (*f < 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

std::vector<ZonePoint> ComfortZoneOutline(double met, double clo, double airSpeedMS, int rhSteps)
{
    std::vector<ZonePoint> outline;
    if (rhSteps < 1)
        return outline;
    const auto rhAt = [rhSteps](int k) { return 100.0 * k / rhSteps; };
    for (int k = 0; k <= rhSteps; ++k) {
        const double t = DryBulbOfPmv(-ZonePmv, rhAt(k), met, clo, airSpeedMS);
        if (!std::isnan(t))
            outline.push_back({t, rhAt(k)});
    }
    for (int k = rhSteps; k >= 0; --k) {
        const double t = DryBulbOfPmv(ZonePmv, rhAt(k), met, clo, airSpeedMS);
        if (!std::isnan(t))
            outline.push_back({t, rhAt(k)});
    }
    return outline;
}

// PMV by ASHRAE 55: relative air speed, dynamic clothing and the cooling
// effect of moving air found from the SET, then ISO 7730's PMV formula in
// still air (ASHRAE 55 section 5.3 and its normative appendix on elevated
// air speed).

#include "ashrae_pmv.h"

#include <cmath>
#include <optional>

#include "standard_effective_temperature.h"

namespace {

constexpr double CoolingEffectToleranceK = 1e-4;

}  // namespace

double RelativeAirSpeedMS(double airSpeedMS, double met)
{
    return met > 1.0 ? airSpeedMS + 0.3 * (met - 1.0) : airSpeedMS;
}

double DynamicClothingClo(double clo, double met)
{
    return met > 1.2 ? clo * (0.6 + 0.4 / met) : clo;
}

namespace {

// The first input outside the ranges, in the order of AshraePmvRange; Ok when none.
AshraePmvRange FirstInputOutOfRange(const AshraePmvInput& in)
{
    if (!AshraePmvMetLimits.Contains(in.met))
        return AshraePmvRange::MetabolicRate;
    if (!AshraePmvCloLimits.Contains(in.clo))
        return AshraePmvRange::Clothing;
    if (!AshraePmvAirTempLimitsC.Contains(in.airTempC))
        return AshraePmvRange::AirTemperature;
    if (!AshraePmvRadiantTempLimitsC.Contains(in.radiantTempC))
        return AshraePmvRange::RadiantTemperature;
    if (!AshraePmvAirSpeedLimitsMS.Contains(in.airSpeedMS))
        return AshraePmvRange::AirSpeed;
    if (!AshraePmvRelativeHumidityLimitsPercent.Contains(in.relativeHumidityPercent))
        return AshraePmvRange::RelativeHumidity;
    if (!AshraePmvPressureLimitsKPa.Contains(in.pressureKPa))
        return AshraePmvRange::Pressure;
    return AshraePmvRange::Ok;
}

}  // namespace

CoolingEffect CoolingEffectOfAirSpeed(const SetInput& in)
{
    CoolingEffect r;
    const auto set = [&in](double drop, double speed) {
        return SetUnchecked({in.airTempC - drop, in.radiantTempC - drop, speed, in.relativeHumidityPercent, in.met,
                             in.clo, in.pressureKPa});
    };
    const std::optional<SetState> moving = set(0.0, in.airSpeedMS);
    if (!moving)
        return r;  // NoConvergence
    r.setC = moving->setC;
    if (!(in.airSpeedMS > StillAirSpeedMS)) {
        r.found = CoolingEffectFound::Ok;
        return r;
    }

    // Bisection on the still air SET's excess over the moving air's, which
    // falls as the drop grows.
    const auto excess = [&](double drop) -> std::optional<double> {
        const std::optional<SetState> still = set(drop, StillAirSpeedMS);
        if (!still)
            return std::nullopt;
        return still->setC - moving->setC;
    };
    const std::optional<double> atZero = excess(0.0);
    const std::optional<double> atBound = excess(MaxCoolingEffectK);
    if (!atZero || !atBound)
        return r;  // NoConvergence
    if (*atZero <= 0.0) {  // the moving air does not cool
        r.found = CoolingEffectFound::Ok;
        return r;
    }
    if (*atBound > 0.0) {
        r.found = CoolingEffectFound::BeyondBound;
        return r;
    }
    double low = 0.0;
    double high = MaxCoolingEffectK;
    while (high - low > CoolingEffectToleranceK) {
        const double mid = 0.5 * (low + high);
        const std::optional<double> e = excess(mid);
        if (!e)
            return r;  // NoConvergence
        (*e > 0.0 ? low : high) = mid;
    }
    r.found = CoolingEffectFound::Ok;
    r.coolingEffectK = 0.5 * (low + high);
    return r;
}

AshraePmvResult ComputeAshraePmv(const AshraePmvInput& in)
{
    AshraePmvResult r;
    r.relativeAirSpeedMS = RelativeAirSpeedMS(in.airSpeedMS, in.met);
    r.cloDynamic = DynamicClothingClo(in.clo, in.met);
    if (const AshraePmvRange refused = FirstInputOutOfRange(in); refused != AshraePmvRange::Ok) {
        r.range = refused;
        return r;
    }

    const CoolingEffect ce = CoolingEffectOfAirSpeed({in.airTempC, in.radiantTempC, r.relativeAirSpeedMS,
                                                      in.relativeHumidityPercent, in.met, r.cloDynamic,
                                                      in.pressureKPa});
    if (!ce.ok()) {
        r.range = ce.found == CoolingEffectFound::BeyondBound ? AshraePmvRange::CoolingEffect
                                                              : AshraePmvRange::NoConvergence;
        return r;
    }

    const double speed = r.relativeAirSpeedMS > StillAirSpeedMS ? StillAirSpeedMS : r.relativeAirSpeedMS;
    const std::optional<double> pmv =
        PmvUnchecked({in.airTempC - ce.coolingEffectK, in.radiantTempC - ce.coolingEffectK, speed,
                      in.relativeHumidityPercent, in.met, r.cloDynamic});
    if (!pmv)
        return r;  // NoConvergence
    r.range = AshraePmvRange::Ok;
    r.pmv = *pmv;
    r.ppd = PpdOfPmv(*pmv);
    r.setC = ce.setC;
    r.coolingEffectK = ce.coolingEffectK;
    r.pmvInRecommendedRange = PmvRecommendedLimits.Contains(*pmv);
    return r;
}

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
// The SETs are settled to 1e-6 K; an excess this small is a root.
constexpr double ExcessResolutionK = 2e-6;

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
    // Both SETs without the activity's bound on the convective coefficient,
    // as the standard's code finds the cooling effect.
    const auto set = [&in](double drop, double speed) {
        return SetUnchecked({in.airTempC - drop, in.radiantTempC - drop, speed, in.relativeHumidityPercent, in.met,
                             in.clo, in.pressureKPa},
                            SetConvection::NoActivityBound);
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
    // Regula falsi with the Illinois correction: the excess is nearly linear
    // in the drop, so a handful of SETs find the root where halving takes
    // twenty. The bracket [low, high] keeps the root; the search stops when
    // the bracket is within the tolerance or the excess is at the SET's own
    // resolution.
    double low = 0.0;
    double high = MaxCoolingEffectK;
    double fLow = *atZero;
    double fHigh = *atBound;
    double root = 0.5 * (low + high);
    int side = 0;  // which end moved last: -1 low, +1 high
    for (int step = 0; step < 200 && high - low > CoolingEffectToleranceK; ++step) {
        root = (low * fHigh - high * fLow) / (fHigh - fLow);
        if (!(root > low && root < high))
            root = 0.5 * (low + high);
        const std::optional<double> e = excess(root);
        if (!e)
            return r;  // NoConvergence
        if (std::fabs(*e) <= ExcessResolutionK)
            break;
        if (*e > 0.0) {
            low = root;
            fLow = *e;
            if (side == -1)
                fHigh *= 0.5;
            side = -1;
        } else {
            high = root;
            fHigh = *e;
            if (side == +1)
                fLow *= 0.5;
            side = +1;
        }
        root = 0.5 * (low + high);
    }
    r.found = CoolingEffectFound::Ok;
    r.coolingEffectK = root;
    return r;
}

namespace {

// The standard's procedure without the range checks; r.range says whether
// the cooling effect, the PMV and (withSet) the SET were found.
AshraePmvResult AshraePmvOf(const AshraePmvInput& in, bool withSet)
{
    AshraePmvResult r;
    r.relativeAirSpeedMS = RelativeAirSpeedMS(in.airSpeedMS, in.met);
    r.cloDynamic = DynamicClothingClo(in.clo, in.met);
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
    if (withSet) {
        // The SET proper, with the activity's bound that the cooling effect's
        // search leaves out, of the air speed and clothing as given: the
        // standard's SET code and its validation table take them so (the
        // activity's bound on h_c already stands for the body's movement).
        const std::optional<SetState> set = SetUnchecked({in.airTempC, in.radiantTempC, in.airSpeedMS,
                                                          in.relativeHumidityPercent, in.met, in.clo,
                                                          in.pressureKPa});
        if (!set)
            return r;  // NoConvergence
        r.setC = set->setC;
    }
    r.range = AshraePmvRange::Ok;
    r.pmv = *pmv;
    r.ppd = PpdOfPmv(*pmv);
    r.coolingEffectK = ce.coolingEffectK;
    r.pmvInRecommendedRange = PmvRecommendedLimits.Contains(*pmv);
    return r;
}

}  // namespace

AshraePmvResult ComputeAshraePmv(const AshraePmvInput& in)
{
    if (const AshraePmvRange refused = FirstInputOutOfRange(in); refused != AshraePmvRange::Ok) {
        AshraePmvResult r;
        r.relativeAirSpeedMS = RelativeAirSpeedMS(in.airSpeedMS, in.met);
        r.cloDynamic = DynamicClothingClo(in.clo, in.met);
        r.range = refused;
        return r;
    }
    return AshraePmvOf(in, true);
}

std::optional<double> AshraePmvUnchecked(const AshraePmvInput& in)
{
    if (!std::isfinite(in.airTempC) || !std::isfinite(in.radiantTempC) || !std::isfinite(in.airSpeedMS) ||
        !std::isfinite(in.relativeHumidityPercent) || !std::isfinite(in.met) || !std::isfinite(in.clo) ||
        !std::isfinite(in.pressureKPa))
        return std::nullopt;
    const AshraePmvResult r = AshraePmvOf(in, false);
    if (!r.ok())
        return std::nullopt;
    return r.pmv;
}

const char* AshraePmvRangeText(AshraePmvRange range)
{
    switch (range) {
    case AshraePmvRange::Ok:
        return "";
    case AshraePmvRange::MetabolicRate:
        return "taxa metabólica fora de 1 a 4 met";
    case AshraePmvRange::Clothing:
        return "vestimenta fora de 0 a 1,5 clo";
    case AshraePmvRange::AirTemperature:
        return "temperatura do ar fora de 10 a 40 °C";
    case AshraePmvRange::RadiantTemperature:
        return "temperatura radiante média fora de 10 a 40 °C";
    case AshraePmvRange::AirSpeed:
        return "velocidade do ar fora de 0 a 2 m/s";
    case AshraePmvRange::RelativeHumidity:
        return "umidade relativa fora de 0 a 100 %";
    case AshraePmvRange::Pressure:
        return "pressão atmosférica fora de 54 a 108 kPa";
    case AshraePmvRange::CoolingEffect:
        return "efeito de resfriamento do ar em movimento acima de 40 K";
    case AshraePmvRange::NoConvergence:
        return "cálculo da SET ou do PMV não convergiu";
    }
    return "";
}

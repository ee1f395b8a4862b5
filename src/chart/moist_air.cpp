// Moist-air relations of the psychrometric chart.

#include "moist_air.h"

#include <cmath>

#include "engine/funcoes.h"

namespace {

// Ratio of the molar masses of water vapour and dry air.
constexpr Extended MolarMassRatio = 0.62198;

// Critical point of water, the reference of the reduced variables.
constexpr Extended CriticalTempK = 647.3;
constexpr Extended CriticalPressurePa = 22120000.0;

// Hyland-Wexler saturation over ice rewritten in Tr = T / 647.3 K:
// ln(p / 22 120 000 Pa) = A/Tr + B + C Tr + D Tr^2 + E Tr^3 + F Tr^4 + G ln Tr.
constexpr Extended IceA = -8.7664698;
constexpr Extended IceB = 16.43008815;
constexpr Extended IceC = -6.26446777;
constexpr Extended IceD = 0.2606821;
constexpr Extended IceE = 0.56271617;
constexpr Extended IceF = -0.16650032;
constexpr Extended IceG = 4.1635019;

}  // namespace

Extended MoistAir::SatPressurePa(float t)
{
    if (t < 0) {
        const Extended tr = (static_cast<Extended>(t) + 273.15) / CriticalTempK;
        const Extended sum = IceA / tr + IceB + IceC * tr + IceD * tr * tr + IceE * tr * tr * tr +
                             IceF * tr * tr * tr * tr + IceG * std::log(tr);
        return CriticalPressurePa * std::exp(sum);
    }
    // The same IFC-67 line as the conversions, in pascals.
    return 1000.0 * TFuncoes::SaturationPressure(t);
}

Extended MoistAir::VapourPressurePa(float t, float rh)
{
    return SatPressurePa(t) * rh * 0.01;
}

Extended MoistAir::HumidityRatioAtRh(float t, float rh, float p)
{
    const Extended pv = VapourPressurePa(t, rh);
    return MolarMassRatio * pv / (p - pv);
}

Extended MoistAir::SatHumidityRatio(float t, float p)
{
    const Extended ps = SatPressurePa(t);
    return ps / (p - ps) * MolarMassRatio;
}

Extended MoistAir::HumidityRatioAtWetBulb(float t, float twb, float p)
{
    const Extended ws = SatHumidityRatio(twb, p);
    const Extended db = t;
    const Extended wb = twb;
    return (ws * (2501.0 - 2.381 * wb) - (db - wb)) / (2501.0 + 1.805 * db - 4.186 * wb);
}

// Downward search in steps of 0.3 degC (t kept in single precision). It
// stops at the first step whose pressure difference, truncated to whole
// pascals, is larger than the one before, and answers the temperature before
// that step. A difference that is not a number (far below absolute zero)
// also stops it.
Extended MoistAir::DewPointOfHumidityRatio(float w, float p, float tStart)
{
    const Extended pv = static_cast<Extended>(p) * w / (MolarMassRatio + w);
    Extended previous = 1e12;
    float t = tStart;
    for (;;) {
        t = static_cast<float>(t - 0.3);
        const Extended d = std::fabs(std::trunc(pv - SatPressurePa(t)));
        if (!(d <= previous))
            break;
        previous = d;
    }
    return static_cast<float>(t + 0.3);
}

// Moist-air property functions of the conversions. Saturation line of the
// 1967 IFC Formulation for Industrial Use (IFC-67), over liquid water at every
// temperature; humidity ratio and wet-bulb relation of the ASHRAE Handbook -
// Fundamentals (the form for a wet bulb above freezing, used throughout).

#include <cmath>
#include <limits>

#include "funcoes.h"
#include "ifc67.h"
#include "moist_air_relations.h"
#include "wet_bulb.h"

namespace {

using Ifc67::K1, Ifc67::K2, Ifc67::K3, Ifc67::K4, Ifc67::K5, Ifc67::K6, Ifc67::K7, Ifc67::K8, Ifc67::K9;

using Ifc67::CriticalTempK, Ifc67::CriticalPressureKPa;

// IFC-67 saturation pressure divided by the critical pressure, at t degC.
double ReducedSaturationPressure(double t)
{
    const double tau = (t + ZeroCelsiusK) / CriticalTempK;
    const double theta = 1 - tau;
    const double theta2 = theta * theta;
    const double n = K1 * theta + K2 * theta2 + K3 * theta2 * theta + K4 * theta2 * theta2 + K5 * theta2 * theta2 * theta;
    const double d = 1 + K6 * theta + K7 * theta2;
    const double q = theta / (K8 * theta2 + K9);
    return std::exp((1 / tau) * (n / d) - q);
}

}  // namespace

double TFuncoes::SaturationPressure(float T)
{
    return CriticalPressureKPa * ReducedSaturationPressure(T);
}

// Newton's method on g(t) = Pv/22120 - e(t) with a forward-difference slope
// (step 0.001 degC). Stops when a step is below the tolerance or not a number,
// or after maxIterations - 1 steps (at least one).
double TFuncoes::DewPoint(float T, float Pv, int maxIterations, float tolerance)
{
    if (!(Pv > 0))
        return std::numeric_limits<double>::quiet_NaN();
    const double target = Pv / CriticalPressureKPa;
    double t = T;
    int i = 1;
    for (;;) {
        const double g0 = target - ReducedSaturationPressure(t);
        const double g1 = target - ReducedSaturationPressure(t + 0.001);
        const double slope = (g1 - g0) / 0.001;
        const double tNew = t - g0 / slope;
        const double step = std::fabs(t - tNew);
        t = tNew;
        ++i;
        if (step < tolerance || std::isnan(step))
            break;
        if (!(i < maxIterations))
            break;
    }
    return t;
}

// The march's answer, found without taking every step (see wet_bulb.cpp).
float TFuncoes::WetBulb(float P, float tStart, float T, float W)
{
    return WetBulbSearch(P, tStart, T, W);
}

// Through the humidity ratio that the wet-bulb relation gives.
float TFuncoes::RelativeHumidity(float T, float Twb, float P)
{
    const float pwb = static_cast<float>(SaturationPressure(Twb));
    const float wswb = HumidityRatioFromVapourPressure(pwb, P);
    const float w = HumidityRatioFromWetBulbRelation(T, Twb, wswb);
    const float pv = VapourPressureFromHumidityRatio(w, P);
    const float ps = static_cast<float>(SaturationPressure(T));
    return static_cast<float>(static_cast<double>(pv) / ps);
}

// Standard-atmosphere fit, one formula up to 1524 m and another above.
void TFuncoes::SetPressureFromAltitude(float altitudeM)
{
    if (altitudeM > 1524)
        Pressure = static_cast<float>(102.12563 * std::exp(-0.000125184 * altitudeM));
    else
        Pressure = static_cast<float>(101.86425 * std::exp(-0.000124087 * altitudeM));
}

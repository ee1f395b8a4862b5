#pragma once

// Moist-air relations of the conversions, ASHRAE Handbook - Fundamentals
// (psychrometrics chapter), with the program's precision: each named result
// is rounded to single precision, the arithmetic between them is done in
// double. Pressures in kPa, temperatures in degC, humidity ratios in kg of
// water per kg of dry air, enthalpy in kJ/kg of dry air, volume in m3/kg of
// dry air.

// Ratio of the molar masses of water vapour and dry air.
inline constexpr double MolarMassRatio = 0.62198;
// Gas constant of dry air, J/(kg K).
inline constexpr double DryAirGasConstant = 287.055;
// Ratio of the gas constants of water vapour and dry air, 1 / MolarMassRatio.
inline constexpr double VapourGasConstantRatio = 1.6078;
// Latent heat of vaporisation at 0 degC (kJ/kg) and the specific heats of
// water vapour and liquid water (kJ/(kg K)) of the enthalpy and wet-bulb
// relations.
inline constexpr double LatentHeatKJPerKg = 2501;
inline constexpr double VapourSpecificHeat = 1.805;
inline constexpr double WaterSpecificHeat = 4.186;
// 4.186 - 1.805: the change of the latent heat with the wet-bulb temperature.
inline constexpr double LatentHeatSlope = 2.381;
// 0 degC in kelvin.
inline constexpr double ZeroCelsiusK = 273.15;

// Humidity ratio (kg/kg) of air holding vapour at pvKPa under pKPa:
// 0.62198 pv / (p - pv). Negative or not finite when pv is not below p.
inline float HumidityRatioFromVapourPressure(float pvKPa, float pKPa)
{
    return static_cast<float>(static_cast<double>(pvKPa) / (static_cast<double>(pKPa) - pvKPa) * MolarMassRatio);
}

// Vapour pressure (kPa) of air of humidity ratio w (kg/kg) under pKPa:
// w p / (w + 0.62198).
inline float VapourPressureFromHumidityRatio(float w, float pKPa)
{
    return static_cast<float>(static_cast<double>(w) * pKPa / (w + MolarMassRatio));
}

// Humidity ratio (kg/kg) that the wet-bulb relation (wet bulb above
// freezing) gives for dry bulb tC and wet bulb twbC, the air at the wet bulb
// being saturated with humidity ratio wsAtWetBulb.
inline float HumidityRatioFromWetBulbRelation(float tC, float twbC, float wsAtWetBulb)
{
    return static_cast<float>(((LatentHeatKJPerKg - LatentHeatSlope * twbC) * wsAtWetBulb - (static_cast<double>(tC) - twbC)) /
                              (LatentHeatKJPerKg + VapourSpecificHeat * tC - WaterSpecificHeat * twbC));
}

// Dew point (degC) of vapour at pvKPa by Newton's method on the IFC-67 line
// from tC: at most 5000 iterations, tolerance 1e-7 degC; NaN when pv is not
// positive.
float DewPointFromVapourPressure(float tC, float pvKPa);

// Specific enthalpy of moist air (kJ/kg dry air): t + (2501 + 1.805 t) w.
inline float MoistAirEnthalpy(float tC, float w)
{
    return static_cast<float>(tC + (VapourSpecificHeat * tC + LatentHeatKJPerKg) * w);
}

// Specific volume of moist air (m3/kg dry air) as an ideal-gas mixture:
// 287.055 (t + 273.15) (1 + 1.6078 w) / p.
inline float MoistAirSpecificVolume(float tC, float w, float pKPa)
{
    return static_cast<float>((tC + ZeroCelsiusK) * DryAirGasConstant * (VapourGasConstantRatio * w + 1) /
                              (pKPa * 1000.0));
}

// The state of an hour of moist air, each quantity in single precision.
struct MoistAirState {
    float dryBulbC = 0;
    float relativeHumidity = 0;  // fraction
    float saturationKPa = 0;     // at the dry bulb
    float vapourKPa = 0;
    float dewPointC = 0;
    float humidityRatio = 0;     // kg/kg
};

// From a dry bulb and a relative humidity (fraction) under pKPa.
MoistAirState StateFromRelativeHumidity(float tC, float relativeHumidity, float pKPa);
// From a dry bulb and a vapour pressure under pKPa.
MoistAirState StateFromVapourPressure(float tC, float pvKPa, float pKPa);
// From a dry bulb and a dew point under pKPa: the vapour pressure is the
// saturation pressure at the dew point, which is kept as given.
MoistAirState StateFromDewPoint(float tC, float dewPointC, float pKPa);
// From a dry bulb and a wet bulb under pKPa (the relative humidity through
// TFuncoes::RelativeHumidity, then the state from it).
MoistAirState StateFromWetBulb(float tC, float twbC, float pKPa);

#pragma once

// Extended precision of the chart's moist-air values and tables.
using Extended = double;

// The chart's own moist-air relations, in pascals, with a saturation branch
// over ice below 0 degC. Temperatures in degC, pressures in Pa, relative
// humidity in percent, humidity ratios in kg of water per kg of dry air.
// Arguments are single precision, results extended.
class MoistAir {
public:
    // Saturation pressure of water vapour (Pa): over ice for t < 0 (the
    // Hyland-Wexler relation in reduced temperature and pressure), over
    // liquid water for t >= 0 (IFC-67 saturation line). The branches meet at
    // 0 degC with a step of about 0.35 Pa.
    static Extended SatPressurePa(float t);
    // Partial pressure of water vapour (Pa) at t and relative humidity rh (%).
    static Extended VapourPressurePa(float t, float rh);
    // Humidity ratio of air at t and rh (%) under p (Pa).
    static Extended HumidityRatioAtRh(float t, float rh, float p);
    // Humidity ratio of saturated air at t under p (Pa).
    static Extended SatHumidityRatio(float t, float p);
    // Humidity ratio of air of dry bulb t and wet bulb twb under p (Pa): the
    // ASHRAE wet-bulb relation above freezing, used at every temperature.
    static Extended HumidityRatioAtWetBulb(float t, float twb, float p);
    // Temperature (degC) at which air of humidity ratio w is saturated under
    // p (Pa): steps of 0.3 degC down from tStart, which must lie above the
    // answer, while the difference of pressures in whole pascals shrinks.
    static Extended DewPointOfHumidityRatio(float w, float p, float tStart);
};

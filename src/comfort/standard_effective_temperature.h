#pragma once

#include <optional>

#include "pmv.h"

// Standard Effective Temperature (SET) by the two-node model of Gagge, as
// ASHRAE 55 (normative appendix, "computer program for calculation of SET")
// gives its code: skin and core temperatures found by one-minute steps over
// 60 minutes of exposure, then the temperature of the standard environment
// (still air, 50 % relative humidity, mean radiant equal to air temperature,
// standard clothing for the activity) in which the skin would lose the same
// heat. In both environments the convective coefficient is at least the
// activity's own, 5.66 (met - 0.85)^0.39 W/(m2 K) above 0.85 met (Gagge,
// Fobelets and Berglund 1986), as the standard's code in the CBE comfort tool
// has it; only the cooling effect's search leaves that bound out
// (SetConvection).
// Temperatures in degC, air speed in m/s, relative humidity in percent,
// metabolic rate in met (1 met = 58.2 W/m2 in this model), clothing in clo,
// barometric pressure in kPa; external work is taken as zero.
struct SetInput {
    double airTempC = 0;
    double radiantTempC = 0;
    double airSpeedMS = 0;  // below 0.1 m/s the model takes 0.1 m/s
    double relativeHumidityPercent = 0;
    double met = 0;
    double clo = 0;
    double pressureKPa = 101.325;
};

// The model's ranges: the spans of the standard's own SET validation table
// (air 0-40 degC, radiant 10-40 degC, 0.1-3 m/s, 0.8-4 met, 0.1-4 clo),
// with the radiant temperature taken over the air temperature's span, still
// air and no clothing included (the code takes them as 0.1 m/s and its
// unclothed case), and barometric pressures from about 5000 m above sea level
// (54 kPa) to the highest at sea level. ComputeSet refuses an input outside.
inline constexpr PmvLimits SetMetLimits{0.8, 4.0};
inline constexpr PmvLimits SetCloLimits{0.0, 4.0};
inline constexpr PmvLimits SetAirTempLimitsC{0.0, 40.0};
inline constexpr PmvLimits SetRadiantTempLimitsC{0.0, 40.0};
inline constexpr PmvLimits SetAirSpeedLimitsMS{0.0, 3.0};
inline constexpr PmvLimits SetRelativeHumidityLimitsPercent{0.0, 100.0};
inline constexpr PmvLimits SetPressureLimitsKPa{54.0, 108.0};

// Why ComputeSet gave no answer: the first input outside the model's ranges,
// checked in this order, or an iteration that did not settle. Ok when it
// answered.
enum class SetRange {
    Ok,
    MetabolicRate,       // outside 0.8-4 met
    Clothing,            // outside 0-4 clo
    AirTemperature,      // outside 0-40 degC
    RadiantTemperature,  // outside 0-40 degC
    AirSpeed,            // outside 0-3 m/s
    RelativeHumidity,    // outside 0-100 %
    Pressure,            // outside 54-108 kPa
    NoConvergence,       // clothing temperature or SET not found (see SetUnchecked)
};

// The two-node model's state after the 60 minutes, and the SET.
struct SetState {
    double setC = 0;
    double skinTempC = 0;
    double coreTempC = 0;
};

struct SetResult {
    SetRange range = SetRange::NoConvergence;
    double setC = 0;       // standard effective temperature (degC), only when ok()
    double skinTempC = 0;  // mean skin temperature after 60 minutes (degC), only when ok()
    double coreTempC = 0;  // core temperature after 60 minutes (degC), only when ok()

    bool ok() const { return range == SetRange::Ok; }
};

// Which lower bounds the convective coefficient takes. The standard's code
// finds the cooling effect of moving air with the activity's coefficient left
// out in both environments, and gives the SET itself with it.
enum class SetConvection {
    ActivityBound,    // h_c at least 5.66 (met - 0.85)^0.39 in the actual and standard environments: the SET
    NoActivityBound,  // h_c from air speed and pressure alone: the SETs the cooling effect compares
};

// SET of the standard's code without range checks. Its two iterations run
// tighter than the code's 0.01 K so that the SET is smooth enough for the
// cooling effect's root search: the clothing surface temperature (fixed
// point, each minute) to 1e-6 K, at most 100 steps; the SET itself (the
// code's secant step of 1e-4 K) to 1e-6 K, at most 100 steps. nullopt when
// either does not settle or the result is not a number.
std::optional<SetState> SetUnchecked(const SetInput& in,
                                     SetConvection convection = SetConvection::ActivityBound);

// SET after ASHRAE 55; refuses (range != Ok) an input outside the model's
// ranges, checked in the order of SetRange, and a failed iteration.
SetResult ComputeSet(const SetInput& in);

// The program's words (Portuguese) for why ComputeSet gave no answer, shown
// by the command line and the windows; "" for Ok.
const char* SetRangeText(SetRange range);

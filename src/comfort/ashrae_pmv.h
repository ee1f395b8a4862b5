#pragma once

#include <optional>

#include "pmv.h"
#include "standard_effective_temperature.h"

// PMV and PPD by the procedure of ASHRAE 55 (section 5.3 and its normative
// appendix on elevated air speed), beside ISO 7730's ComputePmv:
//  - the relative air speed v_ar = v + 0.3 (met - 1) above 1 met;
//  - the dynamic clothing insulation clo (0.6 + 0.4 / met) above 1.2 met;
//  - above 0.1 m/s of relative air speed, the cooling effect CE of the moving
//    air: the drop of air and mean radiant temperature at which still air
//    (0.1 m/s) gives the same SET as the moving air,
//    SET(ta, tr, v_ar) = SET(ta - CE, tr - CE, 0.1 m/s), both with the
//    dynamic clothing;
//  - the PMV of ISO 7730's formula at 0.1 m/s with both temperatures lowered
//    by CE (at v_ar <= 0.1 m/s, the formula at v_ar itself, CE = 0).
// Units as in PmvInput; barometric pressure for the SET in kPa.
struct AshraePmvInput {
    double airTempC = 0;
    double radiantTempC = 0;
    double airSpeedMS = 0;  // air speed as measured, before the body's own movement
    double relativeHumidityPercent = 0;
    double met = 0;
    double clo = 0;
    double pressureKPa = 101.325;
};

// The standard's ranges for the PMV method (ASHRAE 55-2020: 1-4 met,
// 0-1.5 clo, air and mean radiant 10-40 degC, air speed 0-2 m/s, here the
// air speed as given, before the body's movement adds to it). The pressure
// takes the SET's range. ComputeAshraePmv refuses an input outside them.
inline constexpr PmvLimits AshraePmvMetLimits{1.0, 4.0};
inline constexpr PmvLimits AshraePmvCloLimits{0.0, 1.5};
inline constexpr PmvLimits AshraePmvAirTempLimitsC{10.0, 40.0};
inline constexpr PmvLimits AshraePmvRadiantTempLimitsC{10.0, 40.0};
inline constexpr PmvLimits AshraePmvAirSpeedLimitsMS{0.0, 2.0};
inline constexpr PmvLimits AshraePmvRelativeHumidityLimitsPercent{0.0, 100.0};
inline constexpr PmvLimits AshraePmvPressureLimitsKPa{54.0, 108.0};

// Below and at this relative air speed (m/s) the air is still: no cooling
// effect.
inline constexpr double StillAirSpeedMS = 0.1;
// The cooling effect is searched in 0-40 K (the SET's whole air temperature span).
inline constexpr double MaxCoolingEffectK = 40.0;

// Why ComputeAshraePmv gave no answer: the first input outside the ranges,
// checked in this order, or a failed search. Ok when it answered.
enum class AshraePmvRange {
    Ok,
    MetabolicRate,       // outside 1-4 met
    Clothing,            // outside 0-1.5 clo
    AirTemperature,      // outside 10-40 degC
    RadiantTemperature,  // outside 10-40 degC
    AirSpeed,            // outside 0-2 m/s
    RelativeHumidity,    // outside 0-100 %
    Pressure,            // outside 54-108 kPa
    CoolingEffect,       // no cooling effect within 0-40 K matches the moving air's SET
    NoConvergence,       // the SET or the PMV's iteration did not settle
};

struct AshraePmvResult {
    AshraePmvRange range = AshraePmvRange::NoConvergence;
    double pmv = 0;                 // only when ok()
    double ppd = 0;                 // %, only when ok()
    double setC = 0;                // SET of the inputs as given, as the standard's SET table (degC), only when ok()
    double coolingEffectK = 0;      // 0 in still air, only when ok()
    double relativeAirSpeedMS = 0;  // v_ar
    double cloDynamic = 0;          // clo_d
    // The PMV is recommended between -2 and +2; an answer outside is given
    // with this flag false.
    bool pmvInRecommendedRange = false;

    bool ok() const { return range == AshraePmvRange::Ok; }
};

enum class CoolingEffectFound {
    Ok,
    BeyondBound,    // no drop within 0-40 K brings the still air's SET down to the moving air's
    NoConvergence,  // a SET did not settle
};

struct CoolingEffect {
    CoolingEffectFound found = CoolingEffectFound::NoConvergence;
    double coolingEffectK = 0;  // only when ok()
    // SET of the moving air as the search compares it, without the activity's
    // bound on the convective coefficient (degC), only when ok(); the SET
    // proper is SetUnchecked's with SetConvection::ActivityBound.
    double setC = 0;

    bool ok() const { return found == CoolingEffectFound::Ok; }
};

// Cooling effect (K) of the air speed in `in`, taken as the relative air
// speed, with in.clo the clothing as worn (dynamic): the drop CE of air and
// mean radiant temperature with SET(ta - CE, tr - CE, 0.1 m/s) equal to the
// SET of `in`, both SETs without the activity's bound on the convective
// coefficient (SetConvection::NoActivityBound) as the standard's code finds
// it, by regula falsi (Illinois) on 0-40 K to 1e-4 K. No range checks. 0 at
// 0.1 m/s and below, and where the still air's SET is already at or below
// the moving air's (air movement that does not cool); BeyondBound where the
// root lies past 40 K.
CoolingEffect CoolingEffectOfAirSpeed(const SetInput& in);

// Relative air speed (m/s): airSpeedMS + 0.3 (met - 1) above 1 met, else airSpeedMS.
double RelativeAirSpeedMS(double airSpeedMS, double met);

// Dynamic clothing insulation (clo): clo (0.6 + 0.4 / met) above 1.2 met, else clo.
double DynamicClothingClo(double clo, double met);

// PMV and PPD by ASHRAE 55; refuses (range != Ok) an input outside the
// ranges, checked in the order of AshraePmvRange, a cooling effect beyond
// 40 K (CoolingEffect) and a failed iteration. The cooling effect is that of
// CoolingEffectOfAirSpeed at v_ar and clo_d.
AshraePmvResult ComputeAshraePmv(const AshraePmvInput& in);

// The PMV of ComputeAshraePmv without its range checks, for classing the
// hours of a weather year (outdoor hours beyond 10-40 degC are still called
// cold or warm); nullopt when an input is not a number, the cooling effect
// lies beyond 40 K or an iteration does not settle.
std::optional<double> AshraePmvUnchecked(const AshraePmvInput& in);

// The program's words (Portuguese) for why ComputeAshraePmv gave no answer,
// shown by the command line and the windows; "" for Ok.
const char* AshraePmvRangeText(AshraePmvRange range);

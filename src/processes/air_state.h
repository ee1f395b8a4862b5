#pragma once

#include <string>

#include "engine/physical_ranges.h"

// Moist-air states fixed by two properties, with the program's own relations
// (engine/moist_air_relations.h: IFC-67 saturation over liquid water, the
// humidity ratio 0.62198 pv / (p - pv), the wet-bulb relation searched by
// WetBulbSearch, h = t + (2501 + 1.805 t) W, the ideal-gas volume), so that
// a state shows the numbers a properties file shows for the same air.

// The properties a state can be given by. Units: degC, % (relative humidity
// over liquid water), g/kg of dry air, kJ/kg of dry air.
enum class StateKey { DryBulb, WetBulb, DewPoint, RelativeHumidity, HumidityRatio, Enthalpy };
inline constexpr int StateKeyCount = 6;

// The key's name in project files and JSON: "db", "wb", "dp", "rh", "w", "h".
const char* StateKeyJson(StateKey key);
// The key of a JSON name; false when there is none.
bool StateKeyOfJson(const std::string& name, StateKey& key);
// Whether the pair fixes a state: the dry bulb with any other property, or
// the humidity ratio with the enthalpy (in either order).
bool StatePairFixes(StateKey a, StateKey b);

// All eight properties of a state.
struct AirState {
    double dryBulbC = 0;
    double wetBulbC = 0;
    double dewPointC = 0;                 // over liquid water, also below 0 degC
    double relativeHumidityPercent = 0;   // over liquid water
    double humidityGPerKg = 0;            // g of water per kg of dry air
    double enthalpyKJPerKg = 0;           // per kg of dry air
    double specificVolumeM3PerKg = 0;     // per kg of dry air
    double vapourKPa = 0;
};

// Why a state or a process was refused.
enum class StateProblem {
    None,
    PairDoesNotFix,        // two keys that do not fix a state (or the same key twice)
    NotANumber,            // a value that is not a finite number
    DryBulbOutOfRange,     // outside StateDryBulbMinC..StateDryBulbMaxC
    PressureOutOfRange,    // outside StatePressureMinKPa..StatePressureMaxKPa
    NegativeHumidity,      // relative humidity or humidity ratio below zero, or no dew point/vapour
    BeyondSaturation,      // more water than saturated air at the dry bulb holds
    WetBulbAboveDryBulb,
    DewPointAboveDryBulb,
    NoWetBulb,             // the wet-bulb search found no temperature
};

inline constexpr double StateDryBulbMinC = -50;
inline constexpr double StateDryBulbMaxC = 100;
inline constexpr double StatePressureMinKPa = PressureRangeKPa.low;
inline constexpr double StatePressureMaxKPa = PressureRangeKPa.high;

struct StateOutcome {
    StateProblem problem = StateProblem::None;
    AirState state;
    bool ok() const { return problem == StateProblem::None; }
};

// The state of air given by keys a and b with values va and vb under
// pressureKPa; refused with the reason when the pair does not fix a state,
// a value is out of range or the air would hold more water than saturated
// air (the dry bulb found from w and h included).
StateOutcome ComputeAirState(StateKey a, double va, StateKey b, double vb, double pressureKPa);
// The state of air of dry bulb tC and humidity ratio wGPerKg (the chart's
// coordinates).
StateOutcome AirStateFromDryBulbAndHumidity(double tC, double wGPerKg, double pressureKPa);

// Humidity ratio (g/kg) of saturated air at tC under pressureKPa (IFC-67
// over liquid water).
double SaturatedHumidityGPerKg(double tC, double pressureKPa);
// Enthalpy (kJ/kg dry air) of air at tC holding wGPerKg: t + (2501 + 1.805 t) W.
double EnthalpyOf(double tC, double wGPerKg);
// Dry bulb (degC) of air of enthalpy hKJPerKg holding wGPerKg.
double DryBulbOfEnthalpy(double hKJPerKg, double wGPerKg);

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "air_state.h"

// Air-handling processes between moist-air states and their loads, the
// states computed with air_state.h at the project's pressure. Mass flows are
// of dry air: m = V / v at the stream's own state.
//  - Mixing of two or more streams: W and h mixed by mass. A mix beyond
//    saturation condenses: the leaving state is saturated air with the mix's
//    enthalpy less the condensate's (liquid at the leaving dry bulb).
//  - Heating / sensible cooling at constant W, to a dry bulb or by a power.
//  - Cooling coil: apparatus dew point (ADP) with bypass factor BF, leaving
//    W and h = BF entering + (1 - BF) saturated-at-ADP (a coil whose ADP is at
//    or above the entering dew point is dry: W constant, t = BF t1 + (1 - BF)
//    ADP); or a given leaving state. Total Q = m[(h1 - h2) - (W1 - W2) 4.186
//    t2], sensible m[h(t1, W2) - h(t2, W2)], latent = total - sensible,
//    SHR = sensible / total, condensate m (W1 - W2).
//  - Evaporative (adiabatic) humidification: constant wet bulb, leaving dry
//    bulb t1 - e (t1 - WB1); water m (W2 - W1).
//  - Steam humidification to a W or an RH: h2 = h1 + (W2 - W1) h_steam, with
//    h_steam = 2501 + 1.805 t_steam (the vapour term of the enthalpy relation).
// Heating, sensible cooling and steam humidification work to a set point: an
// entering state that already meets the target leaves unchanged with no load
// (the equipment is off), as a controlled heater or humidifier does.
// Loads are positive; the type says the direction.

enum class ProcessType { Mix, Heat, SensibleCool, Coil, Evaporative, Steam };
inline constexpr int ProcessTypeCount = 6;

// The type's name in project files: "mix", "heat", "sensible_cool", "cool",
// "evaporative", "steam" ("coil" is also read as "cool").
const char* ProcessTypeJson(ProcessType type);
bool ProcessTypeOfJson(const std::string& name, ProcessType& type);

// A state given by the user: its name and two properties that fix it.
struct StateDefinition {
    std::string name;
    StateKey keyA = StateKey::DryBulb;
    double valueA = 0;
    StateKey keyB = StateKey::RelativeHumidity;
    double valueB = 0;

    bool operator==(const StateDefinition&) const = default;
};

// The leaving state a coil is given instead of ADP and bypass factor: the
// dry bulb with the relative humidity or the wet bulb.
struct CoilLeaving {
    double dryBulbC = 0;
    StateKey key = StateKey::RelativeHumidity;  // RelativeHumidity or WetBulb
    double value = 0;

    bool operator==(const CoilLeaving&) const = default;
};

// A process as the user wrote it. Its name names its leaving state, which
// later processes may take as input.
struct ProcessDefinition {
    ProcessType type = ProcessType::Heat;
    std::string name;
    std::vector<std::string> inputs;          // two or more for Mix, one for the others
    std::vector<double> flowsM3h;             // Mix: one volumetric flow per input
    std::optional<double> flowM3h;            // the others: needed when the input has no flow yet
    // Heat, SensibleCool: one of these.
    std::optional<double> dryBulbC;           // leaving dry bulb
    std::optional<double> powerKW;            // power added (Heat) or taken (SensibleCool)
    // Coil: ADP with bypass factor, or the leaving state.
    std::optional<double> adpC;
    std::optional<double> bypassFactor;       // 0 to below 1
    std::optional<CoilLeaving> leaving;
    // Evaporative.
    double effectiveness = 0.8;               // saturation effectiveness, 0 to 1
    // Steam: one of these targets.
    std::optional<double> humidityGPerKg;
    std::optional<double> relativeHumidityPercent;
    double steamC = 100;                      // steam temperature

    bool operator==(const ProcessDefinition&) const = default;
};

// Where the project's pressure comes from.
struct ProjectPressure {
    bool fromAltitude = false;
    double pressureKPa = 101.325;
    double altitudeM = 0;

    bool operator==(const ProjectPressure&) const = default;
};

struct ProcessProject {
    ProjectPressure pressure;
    std::vector<StateDefinition> states;
    std::vector<ProcessDefinition> processes;

    bool operator==(const ProcessProject&) const = default;
};

// The pressure (kPa) of the project: typed, or from the altitude by the
// program's altitude fit (TFuncoes::SetPressureFromAltitude).
double ProjectPressureKPa(const ProjectPressure& pressure);

// Why a project was refused, and where: the state or process (its name, or
// its position counted from 1 when it has none) and the key at fault.
enum class ProjectProblem {
    None,
    State,                 // a state's values: see stateProblem
    EmptyName,
    DuplicateName,         // a name already taken by a state or process
    UnknownInput,          // an input that is no state and no earlier process
    WrongInputCount,       // Mix with fewer than two inputs, the others with not one
    FlowCountMismatch,     // Mix: not one flow per input
    FlowMissing,           // a process whose input has no flow and that gives none
    FlowOutOfRange,        // not above 0 or above ProcessFlowMaxM3h
    TargetMissing,         // Heat/SensibleCool/Steam without a target, Coil without ADP+BF or leaving
    TargetConflict,        // two targets where one is wanted
    ValueOutOfRange,       // a parameter outside its range (the key says which)
    WrongDirection,        // heating to a colder dry bulb, a coil that would warm or wet the air...
    PressureOutOfRange,
    InputRefused,          // an input whose own state or process was refused (ComputeProjectEach)
};

inline constexpr double ProcessFlowMaxM3h = 1e7;
inline constexpr double ProcessPowerMaxKW = 1e5;

struct ProjectRefusal {
    ProjectProblem problem = ProjectProblem::None;
    StateProblem stateProblem = StateProblem::None;
    bool inProcess = false;  // where names a process (else a state, or the project when empty)
    std::string where;     // the state's or process's name, or "#N"
    std::string key;       // the project-file key at fault ("db", "adp", "inputs"...)
};

// A state of the result: a defined state or the leaving state of a process.
struct ResultState {
    std::string name;
    AirState air;
    std::optional<double> massFlowKgS;  // dry air; none for a defined state
    int process = -1;                   // the process it leaves, -1 for a defined state
};

struct ProcessResult {
    std::string name;
    ProcessType type = ProcessType::Heat;
    std::vector<int> inputStates;   // indexes into ProjectResult::states
    int leavingState = -1;          // index into ProjectResult::states
    double massFlowKgS = 0;         // dry air through the process (the sum of a mix's streams)
    std::optional<double> totalKW, sensibleKW, latentKW, shr, waterKgH;
    bool condensedInMix = false;    // the mix lay beyond saturation; waterKgH condensed
    bool dryCoil = false;           // the ADP was at or above the entering dew point
    bool idle = false;              // the entering air already met the target: off, no load
};

struct ProjectResult {
    double pressureKPa = 0;
    ProjectRefusal refusal;               // the first refusal
    std::vector<ProjectRefusal> refusals; // every refusal, in the project's order
    std::vector<ResultState> states;      // defined states first, then one per process
    std::vector<ProcessResult> processes;
    // For each state and each process of the project, in its order, the
    // index of its result in states and processes; -1 for one refused or
    // not reached.
    std::vector<int> stateOfDefinition;
    std::vector<int> processOfDefinition;
    bool ok() const { return refusal.problem == ProjectProblem::None; }
};

// Every state and process of the project, in order; the first refusal stops.
ProjectResult ComputeProject(const ProcessProject& project);
// Every state and process of the project, in order, each on its own: a
// refused state or process is left out of the result and said in refusals,
// and so is every process that takes it as an input (InputRefused); the
// others are computed as ComputeProject computes them. A pressure out of
// range refuses the whole project, as there.
ProjectResult ComputeProjectEach(const ProcessProject& project);

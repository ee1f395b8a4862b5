#include "air_processes.h"

#include <cmath>
#include <map>
#include <set>

#include "engine/funcoes.h"
#include "engine/moist_air_relations.h"

namespace {

constexpr const char* TypeNames[ProcessTypeCount] = {"mix", "heat", "sensible_cool", "cool", "evaporative", "steam"};

constexpr double SecondsPerHour = 3600;
// A coil may leave the humidity ratio unchanged within single-precision
// rounding of the leaving state (g/kg).
constexpr double HumidityRoundingGPerKg = 1e-4;

// Steam enthalpy (kJ/kg): the vapour term of the moist-air enthalpy,
// 2501 + 1.805 t (2681.5 at 100 degC; steam tables give 2675.6 for
// saturated steam at 100 degC, 0.2 % less).
double SteamEnthalpy(double steamC) { return LatentHeatKJPerKg + VapourSpecificHeat * steamC; }

// Building the result one state and process at a time; the caller stops at
// the first refusal or goes on past it (the refused names are remembered,
// for their names stay taken and the processes that take them as inputs are
// refused in turn).
class Computation {
public:
    explicit Computation(ProjectResult& r) : r_(r) {}

    bool Refuse(ProjectProblem problem, const std::string& where, const std::string& key,
                StateProblem stateProblem = StateProblem::None)
    {
        const ProjectRefusal refusal{problem, stateProblem, inProcess_, where, key};
        if (r_.refusal.problem == ProjectProblem::None)
            r_.refusal = refusal;
        r_.refusals.push_back(refusal);
        return false;
    }

    // The state of a definition, or its refusal; the index of its result
    // (or -1) goes to stateOfDefinition.
    bool DefinedState(const StateDefinition& d, std::size_t index)
    {
        const bool done = State(d, index);
        if (!done)
            refused_.insert(d.name);
        r_.stateOfDefinition.push_back(done ? static_cast<int>(r_.states.size()) - 1 : -1);
        return done;
    }

    bool DefinedProcess(const ProcessDefinition& d, std::size_t index)
    {
        const bool done = Process(d, index);
        if (!done)
            refused_.insert(d.name);
        r_.processOfDefinition.push_back(done ? static_cast<int>(r_.processes.size()) - 1 : -1);
        return done;
    }

    static std::string Where(const std::string& name, std::size_t index)
    {
        return name.empty() ? "#" + std::to_string(index + 1) : name;
    }

    bool Name(const std::string& name, std::size_t index)
    {
        if (name.empty())
            return Refuse(ProjectProblem::EmptyName, Where(name, index), "name");
        if (byName_.count(name) || refused_.count(name))
            return Refuse(ProjectProblem::DuplicateName, name, "name");
        return true;
    }

    bool State(const StateDefinition& d, std::size_t index)
    {
        if (!Name(d.name, index))
            return false;
        const StateOutcome o = ComputeAirState(d.keyA, d.valueA, d.keyB, d.valueB, r_.pressureKPa);
        if (!o.ok()) {
            std::string key = StateKeyJson(d.keyB);
            if (o.problem == StateProblem::DryBulbOutOfRange && d.keyA == StateKey::DryBulb)
                key = StateKeyJson(d.keyA);
            else if (o.problem == StateProblem::NotANumber && !std::isfinite(d.valueA))
                key = StateKeyJson(d.keyA);
            return Refuse(ProjectProblem::State, d.name, key, o.problem);
        }
        Add(d.name, o.state, std::nullopt, -1);
        return true;
    }

    bool Process(const ProcessDefinition& d, std::size_t index);

private:
    int Add(const std::string& name, const AirState& air, std::optional<double> massFlowKgS, int process)
    {
        byName_[name] = static_cast<int>(r_.states.size());
        r_.states.push_back({name, air, massFlowKgS, process});
        return static_cast<int>(r_.states.size()) - 1;
    }

    // The leaving state at dry bulb t and humidity w (g/kg).
    bool Leaving(const ProcessDefinition& d, double t, double w, const std::string& key, AirState& out)
    {
        const StateOutcome o = AirStateFromDryBulbAndHumidity(t, w, r_.pressureKPa);
        if (!o.ok())
            return Refuse(ProjectProblem::State, d.name, key, o.problem);
        out = o.state;
        return true;
    }

    // Equipment whose set point the entering air already meets: off.
    static bool Idle(const AirState& in, ProcessResult& p, AirState& out)
    {
        out = in;
        p.idle = true;
        p.totalKW = 0.0;
        p.sensibleKW = 0.0;
        p.latentKW = 0.0;
        if (p.type == ProcessType::Steam)
            p.waterKgH = 0.0;
        return true;
    }

    bool Flow(double v, const std::string& where, const std::string& key)
    {
        if (!(v > 0 && v <= ProcessFlowMaxM3h))
            return Refuse(ProjectProblem::FlowOutOfRange, where, key);
        return true;
    }

    bool Mix(const ProcessDefinition& d, ProcessResult& p, AirState& out);
    bool Heat(const ProcessDefinition& d, const AirState& in, ProcessResult& p, AirState& out);
    bool Coil(const ProcessDefinition& d, const AirState& in, ProcessResult& p, AirState& out);
    bool Evaporative(const ProcessDefinition& d, const AirState& in, ProcessResult& p, AirState& out);
    bool Steam(const ProcessDefinition& d, const AirState& in, ProcessResult& p, AirState& out);

    ProjectResult& r_;
    bool inProcess_ = false;
    std::map<std::string, int> byName_;
    std::set<std::string> refused_;  // states and processes refused so far
};

bool Computation::Process(const ProcessDefinition& d, std::size_t index)
{
    inProcess_ = true;
    if (!Name(d.name, index))
        return false;
    const bool mix = d.type == ProcessType::Mix;
    const char* inputKey = mix ? "inputs" : "input";
    if (mix ? d.inputs.size() < 2 : d.inputs.size() != 1)
        return Refuse(ProjectProblem::WrongInputCount, d.name, inputKey);
    ProcessResult p;
    p.name = d.name;
    p.type = d.type;
    for (const std::string& input : d.inputs) {
        const auto found = byName_.find(input);
        if (found == byName_.end())
            return Refuse(refused_.count(input) ? ProjectProblem::InputRefused : ProjectProblem::UnknownInput, d.name,
                          inputKey);
        p.inputStates.push_back(found->second);
    }
    AirState out;
    if (mix) {
        if (!Mix(d, p, out))
            return false;
    } else {
        const ResultState& in = r_.states[p.inputStates[0]];
        if (d.flowM3h) {
            if (!Flow(*d.flowM3h, d.name, "flow_m3h"))
                return false;
            p.massFlowKgS = *d.flowM3h / SecondsPerHour / in.air.specificVolumeM3PerKg;
        } else if (in.massFlowKgS) {
            p.massFlowKgS = *in.massFlowKgS;
        } else {
            return Refuse(ProjectProblem::FlowMissing, d.name, "flow_m3h");
        }
        bool done = false;
        switch (d.type) {
        case ProcessType::Heat:
        case ProcessType::SensibleCool:
            done = Heat(d, in.air, p, out);
            break;
        case ProcessType::Coil:
            done = Coil(d, in.air, p, out);
            break;
        case ProcessType::Evaporative:
            done = Evaporative(d, in.air, p, out);
            break;
        case ProcessType::Steam:
            done = Steam(d, in.air, p, out);
            break;
        case ProcessType::Mix:
            break;
        }
        if (!done)
            return false;
    }
    p.leavingState = Add(d.name, out, p.massFlowKgS, static_cast<int>(r_.processes.size()));
    r_.processes.push_back(std::move(p));
    return true;
}

bool Computation::Mix(const ProcessDefinition& d, ProcessResult& p, AirState& out)
{
    if (d.flowsM3h.size() != d.inputs.size())
        return Refuse(ProjectProblem::FlowCountMismatch, d.name, "flows_m3h");
    double m = 0, mw = 0, mh = 0;
    for (std::size_t i = 0; i < d.inputs.size(); ++i) {
        if (!Flow(d.flowsM3h[i], d.name, "flows_m3h"))
            return false;
        const AirState& a = r_.states[p.inputStates[i]].air;
        const double mi = d.flowsM3h[i] / SecondsPerHour / a.specificVolumeM3PerKg;
        m += mi;
        mw += mi * a.humidityGPerKg;
        mh += mi * a.enthalpyKJPerKg;
    }
    p.massFlowKgS = m;
    const double w = mw / m, h = mh / m;
    double t = DryBulbOfEnthalpy(h, w);
    double wLeaving = w;
    if (w > SaturatedHumidityGPerKg(t, r_.pressureKPa)) {
        // Beyond saturation: the leaving air is saturated at the dry bulb
        // where its enthalpy and the condensate's (liquid at that dry bulb)
        // make up the mix's enthalpy; the heat the condensing water gives up
        // warms it above the unsaturated mix's dry bulb, where the excess
        // below is negative. Bisection to 1e-9 K from there up to a dry bulb
        // where the excess is positive (found in steps of 1 K).
        const auto excess = [&](double tc) {
            const double ws = SaturatedHumidityGPerKg(tc, r_.pressureKPa);
            return EnthalpyOf(tc, ws) + (w - ws) / 1000 * WaterSpecificHeat * tc - h;
        };
        double lo = t, hi = t;
        while (excess(hi) < 0 && hi < StateDryBulbMaxC)
            hi += 1;
        for (int i = 0; i < 100 && hi - lo > 1e-9; ++i) {
            const double mid = (lo + hi) / 2;
            (excess(mid) > 0 ? hi : lo) = mid;
        }
        t = hi;
        wLeaving = SaturatedHumidityGPerKg(t, r_.pressureKPa);
        p.condensedInMix = true;
        p.waterKgH = m * (w - wLeaving) / 1000 * SecondsPerHour;
    }
    return Leaving(d, t, wLeaving, "inputs", out);
}

bool Computation::Heat(const ProcessDefinition& d, const AirState& in, ProcessResult& p, AirState& out)
{
    const bool heating = d.type == ProcessType::Heat;
    if (d.dryBulbC && d.powerKW)
        return Refuse(ProjectProblem::TargetConflict, d.name, "power_kW");
    double t2 = 0;
    if (d.dryBulbC) {
        t2 = *d.dryBulbC;
        if (!std::isfinite(t2) || t2 < StateDryBulbMinC || t2 > StateDryBulbMaxC)
            return Refuse(ProjectProblem::ValueOutOfRange, d.name, "db");
        if (heating ? t2 <= in.dryBulbC : t2 >= in.dryBulbC)
            return Idle(in, p, out);
    } else if (d.powerKW) {
        const double q = *d.powerKW;
        if (!(q >= 0 && q <= ProcessPowerMaxKW))
            return Refuse(ProjectProblem::ValueOutOfRange, d.name, "power_kW");
        t2 = DryBulbOfEnthalpy(in.enthalpyKJPerKg + (heating ? q : -q) / p.massFlowKgS, in.humidityGPerKg);
    } else {
        return Refuse(ProjectProblem::TargetMissing, d.name, "db");
    }
    if (!Leaving(d, t2, in.humidityGPerKg, d.dryBulbC ? "db" : "power_kW", out))
        return false;
    const double q = std::fabs(out.enthalpyKJPerKg - in.enthalpyKJPerKg) * p.massFlowKgS;
    p.totalKW = q;
    p.sensibleKW = q;
    p.latentKW = 0.0;
    p.shr = 1.0;
    return true;
}

bool Computation::Coil(const ProcessDefinition& d, const AirState& in, ProcessResult& p, AirState& out)
{
    const double t1 = in.dryBulbC, w1 = in.humidityGPerKg, h1 = in.enthalpyKJPerKg;
    if (d.leaving && (d.adpC || d.bypassFactor))
        return Refuse(ProjectProblem::TargetConflict, d.name, "leaving");
    if (d.leaving) {
        const CoilLeaving& l = *d.leaving;
        if (l.key != StateKey::RelativeHumidity && l.key != StateKey::WetBulb)
            return Refuse(ProjectProblem::ValueOutOfRange, d.name, "leaving");
        const StateOutcome o = ComputeAirState(StateKey::DryBulb, l.dryBulbC, l.key, l.value, r_.pressureKPa);
        if (!o.ok())
            return Refuse(ProjectProblem::State, d.name, "leaving", o.problem);
        out = o.state;
        if (out.dryBulbC > t1 || out.humidityGPerKg > w1 + HumidityRoundingGPerKg || out.enthalpyKJPerKg >= h1)
            return Refuse(ProjectProblem::WrongDirection, d.name, "leaving");
    } else {
        if (!d.adpC)
            return Refuse(ProjectProblem::TargetMissing, d.name, "adp");
        if (!d.bypassFactor)
            return Refuse(ProjectProblem::TargetMissing, d.name, "bypass_factor");
        const double adp = *d.adpC, bf = *d.bypassFactor;
        if (!std::isfinite(adp) || adp < StateDryBulbMinC || adp > StateDryBulbMaxC)
            return Refuse(ProjectProblem::ValueOutOfRange, d.name, "adp");
        if (!(bf >= 0 && bf < 1))
            return Refuse(ProjectProblem::ValueOutOfRange, d.name, "bypass_factor");
        if (adp >= t1)
            return Refuse(ProjectProblem::WrongDirection, d.name, "adp");
        const double wAdp = SaturatedHumidityGPerKg(adp, r_.pressureKPa);
        double t2 = 0, w2 = 0;
        if (wAdp >= w1) {
            // The coil's surface stays above the entering dew point: it
            // cools without condensing.
            p.dryCoil = true;
            t2 = bf * t1 + (1 - bf) * adp;
            w2 = w1;
        } else {
            w2 = bf * w1 + (1 - bf) * wAdp;
            t2 = DryBulbOfEnthalpy(bf * h1 + (1 - bf) * EnthalpyOf(adp, wAdp), w2);
        }
        if (!Leaving(d, t2, w2, "adp", out))
            return false;
    }
    const double m = p.massFlowKgS;
    const double t2 = out.dryBulbC, w2 = std::fmin(out.humidityGPerKg, w1);
    const double total = m * ((h1 - out.enthalpyKJPerKg) - (w1 - w2) / 1000 * WaterSpecificHeat * t2);
    const double sensible = m * (EnthalpyOf(t1, w2) - EnthalpyOf(t2, w2));
    p.totalKW = total;
    p.sensibleKW = sensible;
    p.latentKW = total - sensible;
    if (total > 0)
        p.shr = sensible / total;
    p.waterKgH = m * (w1 - w2) / 1000 * SecondsPerHour;
    return true;
}

// Loads of a humidifier: the total change of the air's enthalpy, its sensible
// part at the leaving humidity ratio and the latent rest, each as a
// magnitude; the water added.
void HumidifierLoads(const AirState& in, const AirState& out, ProcessResult& p)
{
    const double m = p.massFlowKgS;
    const double total = m * (out.enthalpyKJPerKg - in.enthalpyKJPerKg);
    const double sensible = m * (EnthalpyOf(out.dryBulbC, out.humidityGPerKg) - EnthalpyOf(in.dryBulbC, out.humidityGPerKg));
    p.totalKW = std::fabs(total);
    p.sensibleKW = std::fabs(sensible);
    p.latentKW = std::fabs(total - sensible);
    p.waterKgH = m * (out.humidityGPerKg - in.humidityGPerKg) / 1000 * SecondsPerHour;
}

bool Computation::Evaporative(const ProcessDefinition& d, const AirState& in, ProcessResult& p, AirState& out)
{
    const double e = d.effectiveness;
    if (!(e >= 0 && e <= 1))
        return Refuse(ProjectProblem::ValueOutOfRange, d.name, "effectiveness");
    const double t2 = in.dryBulbC - e * (in.dryBulbC - in.wetBulbC);
    const StateOutcome o = ComputeAirState(StateKey::DryBulb, t2, StateKey::WetBulb, in.wetBulbC, r_.pressureKPa);
    if (!o.ok())
        return Refuse(ProjectProblem::State, d.name, "effectiveness", o.problem);
    out = o.state;
    HumidifierLoads(in, out, p);
    return true;
}

bool Computation::Steam(const ProcessDefinition& d, const AirState& in, ProcessResult& p, AirState& out)
{
    if (d.humidityGPerKg && d.relativeHumidityPercent)
        return Refuse(ProjectProblem::TargetConflict, d.name, "rh");
    if (!std::isfinite(d.steamC) || d.steamC < 0 || d.steamC > 200)
        return Refuse(ProjectProblem::ValueOutOfRange, d.name, "steam_C");
    const double hs = SteamEnthalpy(d.steamC);
    const double w1 = in.humidityGPerKg, h1 = in.enthalpyKJPerKg;
    const auto dryBulbAt = [&](double w2) { return DryBulbOfEnthalpy(h1 + (w2 - w1) / 1000 * hs, w2); };
    double w2 = 0;
    std::string key;
    if (d.humidityGPerKg) {
        key = "w";
        w2 = *d.humidityGPerKg;
        if (!(w2 > 0))
            return Refuse(ProjectProblem::ValueOutOfRange, d.name, key);
        if (w2 <= w1)
            return Idle(in, p, out);
    } else if (d.relativeHumidityPercent) {
        key = "rh";
        const double rh = *d.relativeHumidityPercent;
        if (!(rh > 0 && rh <= 100))
            return Refuse(ProjectProblem::ValueOutOfRange, d.name, key);
        if (rh <= in.relativeHumidityPercent)
            return Idle(in, p, out);
        // Relative humidity (%) after adding steam up to w2; it grows with
        // w2. Bisection to 1e-9 g/kg between the entering humidity and the
        // saturated air at the leaving dry bulb.
        const double p = r_.pressureKPa;
        const auto rhAt = [&](double w) {
            const double pv = w / 1000 * p / (w / 1000 + MolarMassRatio);
            return pv / TFuncoes::SaturationPressure(static_cast<float>(dryBulbAt(w))) * 100;
        };
        double lo = w1, hi = w1;
        for (int i = 0; i < 60 && rhAt(hi) < rh; ++i)
            hi = hi * 1.5 + 1;
        for (int i = 0; i < 200 && hi - lo > 1e-9; ++i) {
            const double mid = (lo + hi) / 2;
            (rhAt(mid) < rh ? lo : hi) = mid;
        }
        w2 = lo;
    } else {
        return Refuse(ProjectProblem::TargetMissing, d.name, "rh");
    }
    if (!Leaving(d, dryBulbAt(w2), w2, key, out))
        return false;
    HumidifierLoads(in, out, p);
    if (*p.totalKW > 0)
        p.shr = *p.sensibleKW / *p.totalKW;
    return true;
}

}  // namespace

const char* ProcessTypeJson(ProcessType type) { return TypeNames[static_cast<int>(type)]; }

bool ProcessTypeOfJson(const std::string& name, ProcessType& type)
{
    if (name == "coil") {
        type = ProcessType::Coil;
        return true;
    }
    for (int k = 0; k < ProcessTypeCount; ++k) {
        if (name == TypeNames[k]) {
            type = static_cast<ProcessType>(k);
            return true;
        }
    }
    return false;
}

double ProjectPressureKPa(const ProjectPressure& pressure)
{
    if (!pressure.fromAltitude)
        return pressure.pressureKPa;
    if (!std::isfinite(pressure.altitudeM))
        return pressure.altitudeM;
    TFuncoes engine;
    engine.SetPressureFromAltitude(static_cast<float>(pressure.altitudeM));
    return engine.Pressure;
}

namespace {

ProjectResult Compute(const ProcessProject& project, bool each)
{
    ProjectResult r;
    r.pressureKPa = ProjectPressureKPa(project.pressure);
    Computation c(r);
    const auto finish = [&] {
        r.stateOfDefinition.resize(project.states.size(), -1);
        r.processOfDefinition.resize(project.processes.size(), -1);
        return r;
    };
    if (!(r.pressureKPa >= StatePressureMinKPa && r.pressureKPa <= StatePressureMaxKPa)) {
        c.Refuse(ProjectProblem::PressureOutOfRange, "", project.pressure.fromAltitude ? "altitude_m" : "pressure_kPa");
        return finish();
    }
    for (std::size_t i = 0; i < project.states.size(); ++i) {
        if (!c.DefinedState(project.states[i], i) && !each)
            return finish();
    }
    for (std::size_t i = 0; i < project.processes.size(); ++i) {
        if (!c.DefinedProcess(project.processes[i], i) && !each)
            return finish();
    }
    return finish();
}

}  // namespace

ProjectResult ComputeProject(const ProcessProject& project) { return Compute(project, false); }

ProjectResult ComputeProjectEach(const ProcessProject& project) { return Compute(project, true); }

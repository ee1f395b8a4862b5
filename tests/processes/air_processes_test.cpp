// Air-handling processes against the worked examples of the ASHRAE Handbook
// - Fundamentals (SI), chapter 1 "Psychrometrics", and against the balances
// every process must close: dry air, water and energy.
//
// The handbook computes with the Hyland-Wexler saturation line and
// h = 1.006 t + W (2501 + 1.86 t); the program with IFC-67 and
// h = t + W (2501 + 1.805 t). Loads differ by up to 1 % (0.006 kJ/(kg K) of
// dry air's specific heat over the temperature change), dry bulbs by up to
// 0.15 K; each tolerance says which applies.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "processes/air_processes.h"

namespace {

constexpr double Sea = 101.325;
constexpr double CpWater = 4.186;

StateDefinition State(const std::string& name, StateKey a, double va, StateKey b, double vb)
{
    return {name, a, va, b, vb};
}

StateDefinition DbRh(const std::string& name, double db, double rh)
{
    return State(name, StateKey::DryBulb, db, StateKey::RelativeHumidity, rh);
}

ProcessDefinition Process(ProcessType type, const std::string& name, std::vector<std::string> inputs)
{
    ProcessDefinition d;
    d.type = type;
    d.name = name;
    d.inputs = std::move(inputs);
    return d;
}

const ResultState& Named(const ProjectResult& r, const std::string& name)
{
    for (const ResultState& s : r.states)
        if (s.name == name)
            return s;
    throw std::runtime_error("no state " + name);
}

const ProcessResult& ProcessNamed(const ProjectResult& r, const std::string& name)
{
    for (const ProcessResult& p : r.processes)
        if (p.name == name)
            return p;
    throw std::runtime_error("no process " + name);
}

// Example 3: moist air saturated at 2 degC enters a heating coil at 10 m3/s
// and leaves at 40 degC. With the handbook's relations (Ws = 4.381 g/kg,
// v = 0.785 m3/kg, 12.74 kg/s, h1 = 12.98 and h2 = 51.52 kJ/kg) the heat is
// 491 kW; 1 % for the specific heat of dry air. Also by power: the same
// power brings the air back to 40 degC.
TEST(AirProcesses, HeatingCoilHandbookExample)
{
    ProcessProject p;
    p.states = {DbRh("A", 2, 100)};
    ProcessDefinition heat = Process(ProcessType::Heat, "B", {"A"});
    heat.flowM3h = 10 * 3600.0;
    heat.dryBulbC = 40;
    p.processes = {heat};
    ProjectResult r = ComputeProject(p);
    ASSERT_TRUE(r.ok());
    const ProcessResult& b = ProcessNamed(r, "B");
    EXPECT_NEAR(b.massFlowKgS, 12.74, 0.02);
    EXPECT_NEAR(*b.totalKW, 491, 491 * 0.01);
    EXPECT_DOUBLE_EQ(*b.sensibleKW, *b.totalKW);
    EXPECT_DOUBLE_EQ(*b.latentKW, 0);
    EXPECT_NEAR(Named(r, "B").air.humidityGPerKg, Named(r, "A").air.humidityGPerKg, 1e-4);

    heat.dryBulbC.reset();
    heat.powerKW = *b.totalKW;
    p.processes = {heat};
    r = ComputeProject(p);
    ASSERT_TRUE(r.ok());
    EXPECT_NEAR(Named(r, "B").air.dryBulbC, 40, 1e-3);
}

// Example 4: moist air at 30 degC and 50 % enters a cooling coil at 5 m3/s
// and leaves saturated at 10 degC, the condensate at 10 degC. The handbook:
// 5.70 kg/s, 197 kW, condensate 5.70 (0.0133 - 0.00766) = 0.0321 kg/s
// (116 kg/h). The leaving state given, and the same coil as ADP 10 degC with
// no bypass: both give the handbook's figures within 1 %.
TEST(AirProcesses, CoolingCoilHandbookExample)
{
    ProcessDefinition byLeaving = Process(ProcessType::Coil, "B", {"A"});
    byLeaving.flowM3h = 5 * 3600.0;
    byLeaving.leaving = CoilLeaving{10, StateKey::RelativeHumidity, 100};
    ProcessDefinition byAdp = Process(ProcessType::Coil, "B", {"A"});
    byAdp.flowM3h = 5 * 3600.0;
    byAdp.adpC = 10;
    byAdp.bypassFactor = 0;
    for (const ProcessDefinition& coil : {byLeaving, byAdp}) {
        SCOPED_TRACE(coil.leaving ? "leaving" : "adp");
        ProcessProject p;
        p.states = {DbRh("A", 30, 50)};
        p.processes = {coil};
        const ProjectResult r = ComputeProject(p);
        ASSERT_TRUE(r.ok());
        const ProcessResult& b = ProcessNamed(r, "B");
        EXPECT_NEAR(b.massFlowKgS, 5.70, 0.01);
        EXPECT_NEAR(*b.totalKW, 197, 197 * 0.01);
        EXPECT_NEAR(*b.waterKgH, 116, 116 * 0.01);
        EXPECT_NEAR(*b.sensibleKW + *b.latentKW, *b.totalKW, 1e-9);
        EXPECT_NEAR(*b.shr, *b.sensibleKW / *b.totalKW, 1e-12);
        // Energy: what enters with the air leaves with the air, the load
        // and the condensate (liquid at the leaving dry bulb).
        const AirState& in = Named(r, "A").air;
        const AirState& out = Named(r, "B").air;
        const double condensateKgS = *b.waterKgH / 3600;
        EXPECT_NEAR(b.massFlowKgS * in.enthalpyKJPerKg,
                    b.massFlowKgS * out.enthalpyKJPerKg + *b.totalKW + condensateKgS * CpWater * out.dryBulbC, 1e-6);
        EXPECT_NEAR(condensateKgS, b.massFlowKgS * (in.humidityGPerKg - out.humidityGPerKg) / 1000, 1e-12);
    }
}

// A coil with ADP and bypass factor leaves the air on the straight line
// from the entering state to saturated air at the ADP, the bypass factor of
// the way from the ADP: by the dry bulbs (the textbooks' temperature
// method, exact but for the specific heat's change with W, 0.01) and
// exactly by W. Above the entering dew point the coil is dry.
TEST(AirProcesses, CoilBypassFactorAndDryCoil)
{
    ProcessProject p;
    p.states = {DbRh("A", 27, 55), DbRh("ADP", 11, 100)};
    ProcessDefinition coil = Process(ProcessType::Coil, "B", {"A"});
    coil.flowM3h = 4000;
    coil.adpC = 11;
    coil.bypassFactor = 0.15;
    p.processes = {coil};
    ProjectResult r = ComputeProject(p);
    ASSERT_TRUE(r.ok());
    const AirState a = Named(r, "A").air;  // copies: r is computed again below
    const AirState adp = Named(r, "ADP").air;
    const AirState b = Named(r, "B").air;
    EXPECT_NEAR((b.dryBulbC - adp.dryBulbC) / (a.dryBulbC - adp.dryBulbC), 0.15, 0.01);
    EXPECT_NEAR((b.humidityGPerKg - adp.humidityGPerKg) / (a.humidityGPerKg - adp.humidityGPerKg), 0.15, 1e-3);
    EXPECT_FALSE(ProcessNamed(r, "B").dryCoil);

    p.processes[0].adpC = 20;  // the entering dew point is 17.4 degC
    r = ComputeProject(p);
    ASSERT_TRUE(r.ok());
    const ProcessResult& dry = ProcessNamed(r, "B");
    EXPECT_TRUE(dry.dryCoil);
    EXPECT_NEAR(Named(r, "B").air.humidityGPerKg, a.humidityGPerKg, 1e-4);
    EXPECT_NEAR(Named(r, "B").air.dryBulbC, 0.15 * 27 + 0.85 * 20, 1e-3);
    EXPECT_NEAR(*dry.latentKW, 0, 1e-3);
    EXPECT_NEAR(*dry.waterKgH, 0, 1e-9);
}

// Example 5 (adiabatic mixing): 2 m3/s of outdoor air at 4 degC dry bulb and
// 2 degC wet bulb with 6.25 m3/s of recirculated air at 25 degC and 50 %.
// The handbook reads 19.5 degC and 14.6 degC wet bulb from its chart; its
// arithmetic gives 19.67 degC, 14.58 degC, 58 %, 8.3 g/kg (the chart's
// reading is worth 0.2 K). Dry air, water and enthalpy are conserved.
TEST(AirProcesses, MixingHandbookExample)
{
    ProcessProject p;
    p.states = {State("O", StateKey::DryBulb, 4, StateKey::WetBulb, 2), DbRh("R", 25, 50)};
    ProcessDefinition mix = Process(ProcessType::Mix, "M", {"O", "R"});
    mix.flowsM3h = {2 * 3600.0, 6.25 * 3600.0};
    p.processes = {mix};
    const ProjectResult r = ComputeProject(p);
    ASSERT_TRUE(r.ok());
    const AirState& m = Named(r, "M").air;
    EXPECT_NEAR(m.dryBulbC, 19.67, 0.15);
    EXPECT_NEAR(m.wetBulbC, 14.58, 0.1);
    EXPECT_NEAR(m.relativeHumidityPercent, 58, 1);
    EXPECT_NEAR(m.humidityGPerKg, 8.3, 0.1);

    const AirState& o = Named(r, "O").air;
    const AirState& ret = Named(r, "R").air;
    const double mo = 2 / o.specificVolumeM3PerKg, mr = 6.25 / ret.specificVolumeM3PerKg;
    const ProcessResult& mp = ProcessNamed(r, "M");
    EXPECT_NEAR(mp.massFlowKgS, mo + mr, 1e-9);
    EXPECT_NEAR(mp.massFlowKgS * m.humidityGPerKg, mo * o.humidityGPerKg + mr * ret.humidityGPerKg, 1e-3);
    // The leaving state is rounded to single precision: 1e-3 kJ/kg.
    EXPECT_NEAR(mp.massFlowKgS * m.enthalpyKJPerKg, mo * o.enthalpyKJPerKg + mr * ret.enthalpyKJPerKg,
                mp.massFlowKgS * 1e-3);
    EXPECT_FALSE(mp.totalKW.has_value());
    EXPECT_FALSE(mp.waterKgH.has_value());
}

// Two saturated streams, cold and warm, mix into fog: the leaving air is
// saturated and the water beyond saturation condenses; water and energy
// (condensate as liquid at the leaving dry bulb) still balance.
TEST(AirProcesses, MixingBeyondSaturationCondenses)
{
    ProcessProject p;
    p.states = {DbRh("F", 2, 100), DbRh("Q", 36, 100)};
    ProcessDefinition mix = Process(ProcessType::Mix, "M", {"F", "Q"});
    mix.flowsM3h = {1000, 1000};
    p.processes = {mix};
    const ProjectResult r = ComputeProject(p);
    ASSERT_TRUE(r.ok());
    const ProcessResult& mp = ProcessNamed(r, "M");
    ASSERT_TRUE(mp.condensedInMix);
    ASSERT_TRUE(mp.waterKgH.has_value());
    EXPECT_GT(*mp.waterKgH, 0);
    const AirState& m = Named(r, "M").air;
    EXPECT_NEAR(m.relativeHumidityPercent, 100, 0.01);
    const AirState& f = Named(r, "F").air;
    const AirState& q = Named(r, "Q").air;
    const double mf = 1000 / 3600.0 / f.specificVolumeM3PerKg, mq = 1000 / 3600.0 / q.specificVolumeM3PerKg;
    const double condensateKgS = *mp.waterKgH / 3600;
    EXPECT_NEAR(mf * f.humidityGPerKg / 1000 + mq * q.humidityGPerKg / 1000,
                mp.massFlowKgS * m.humidityGPerKg / 1000 + condensateKgS, 1e-8);
    EXPECT_NEAR(mf * f.enthalpyKJPerKg + mq * q.enthalpyKJPerKg,
                mp.massFlowKgS * m.enthalpyKJPerKg + condensateKgS * CpWater * m.dryBulbC, mp.massFlowKgS * 2e-3);
}

// Example 6 (water injected into moist air): air at 20 degC dry bulb and
// 8 degC wet bulb, 2 kg/s of dry air, takes saturated steam at 110 degC up
// to a dew point of 13 degC. The handbook's arithmetic (steam at 2691 kJ/kg
// from the steam tables) gives 21.14 degC, W2 = 9.4 g/kg and 0.0151 kg/s of
// steam (54.4 kg/h). The steam's enthalpy here, 2501 + 1.805 t, is 0.3 %
// above the tables': 0.05 K in the dry bulb.
TEST(AirProcesses, SteamHumidificationHandbookExample)
{
    ProcessProject p;
    p.states = {State("A", StateKey::DryBulb, 20, StateKey::WetBulb, 8),
                State("TARGET", StateKey::DryBulb, 20, StateKey::DewPoint, 13)};
    ProjectResult first = ComputeProject(p);
    ASSERT_TRUE(first.ok());
    ProcessDefinition steam = Process(ProcessType::Steam, "B", {"A"});
    steam.flowM3h = 2 * Named(first, "A").air.specificVolumeM3PerKg * 3600;  // 2 kg/s of dry air
    steam.humidityGPerKg = Named(first, "TARGET").air.humidityGPerKg;
    steam.steamC = 110;
    p.processes = {steam};
    const ProjectResult r = ComputeProject(p);
    ASSERT_TRUE(r.ok());
    const AirState& b = Named(r, "B").air;
    EXPECT_NEAR(b.dryBulbC, 21.14, 0.1);
    EXPECT_NEAR(b.dewPointC, 13, 0.01);
    EXPECT_NEAR(b.humidityGPerKg, 9.4, 0.1);
    const ProcessResult& s = ProcessNamed(r, "B");
    EXPECT_NEAR(*s.waterKgH, 54.4, 54.4 * 0.01);
    EXPECT_NEAR(*s.sensibleKW + *s.latentKW, *s.totalKW, 1e-9);

    // To a relative humidity: the leaving air has it.
    p.processes[0].humidityGPerKg.reset();
    p.processes[0].relativeHumidityPercent = 45;
    const ProjectResult byRh = ComputeProject(p);
    ASSERT_TRUE(byRh.ok());
    EXPECT_NEAR(Named(byRh, "B").air.relativeHumidityPercent, 45, 0.01);
}

// Evaporative humidification keeps the wet bulb: the leaving air's own wet
// bulb, searched anew, is the entering one, and the adiabatic-saturation
// balance h2 - h1 = (W2 - W1) 4.186 t_wb holds (the wet-bulb relation,
// within the single-precision search, 0.01 K and 0.02 kJ/kg). At full
// effectiveness the air leaves saturated at the wet bulb.
TEST(AirProcesses, EvaporativeKeepsTheWetBulb)
{
    for (double e : {0.0, 0.5, 0.85, 1.0}) {
        SCOPED_TRACE(e);
        ProcessProject p;
        p.states = {DbRh("A", 35, 30)};
        ProcessDefinition evap = Process(ProcessType::Evaporative, "B", {"A"});
        evap.flowM3h = 3000;
        evap.effectiveness = e;
        p.processes = {evap};
        const ProjectResult r = ComputeProject(p);
        ASSERT_TRUE(r.ok());
        const AirState& a = Named(r, "A").air;
        const AirState& b = Named(r, "B").air;
        EXPECT_NEAR(b.dryBulbC, a.dryBulbC - e * (a.dryBulbC - a.wetBulbC), 1e-4);
        const StateOutcome again = AirStateFromDryBulbAndHumidity(b.dryBulbC, b.humidityGPerKg, Sea);
        ASSERT_TRUE(again.ok());
        EXPECT_NEAR(again.state.wetBulbC, a.wetBulbC, 0.01);
        EXPECT_NEAR(b.enthalpyKJPerKg - a.enthalpyKJPerKg,
                    (b.humidityGPerKg - a.humidityGPerKg) / 1000 * CpWater * a.wetBulbC, 0.02);
        if (e == 1.0) {
            EXPECT_NEAR(b.relativeHumidityPercent, 100, 0.1);
        }
        const ProcessResult& pr = ProcessNamed(r, "B");
        EXPECT_NEAR(*pr.waterKgH, pr.massFlowKgS * (b.humidityGPerKg - a.humidityGPerKg) / 1000 * 3600, 1e-9);
    }
}

// A chain takes each process's flow from its input; a set point the air
// already meets leaves the equipment off.
TEST(AirProcesses, ChainCarriesTheFlowAndIdleEquipment)
{
    ProcessProject p;
    p.states = {State("EXT", StateKey::DryBulb, 32, StateKey::WetBulb, 24), DbRh("RET", 24, 50)};
    ProcessDefinition mix = Process(ProcessType::Mix, "MIS", {"EXT", "RET"});
    mix.flowsM3h = {1000, 3000};
    ProcessDefinition coil = Process(ProcessType::Coil, "INS", {"MIS"});
    coil.adpC = 12;
    coil.bypassFactor = 0.1;
    ProcessDefinition heat = Process(ProcessType::Heat, "SUP", {"INS"});
    heat.dryBulbC = 18;
    ProcessDefinition steam = Process(ProcessType::Steam, "UMI", {"SUP"});
    steam.relativeHumidityPercent = 50;
    p.processes = {mix, coil, heat, steam};
    const ProjectResult r = ComputeProject(p);
    ASSERT_TRUE(r.ok());
    const double m = ProcessNamed(r, "MIS").massFlowKgS;
    for (const char* name : {"INS", "SUP", "UMI"}) {
        SCOPED_TRACE(name);
        EXPECT_DOUBLE_EQ(ProcessNamed(r, name).massFlowKgS, m);
        EXPECT_DOUBLE_EQ(*Named(r, name).massFlowKgS, m);
    }
    EXPECT_FALSE(Named(r, "EXT").massFlowKgS.has_value());
    const ProcessResult& umi = ProcessNamed(r, "UMI");
    EXPECT_TRUE(umi.idle);  // the reheated air is at 70 %
    EXPECT_EQ(*umi.totalKW, 0);
    EXPECT_EQ(Named(r, "UMI").air.humidityGPerKg, Named(r, "SUP").air.humidityGPerKg);
    // Each process points at its states.
    const ProcessResult& ins = ProcessNamed(r, "INS");
    ASSERT_EQ(ins.inputStates.size(), 1u);
    EXPECT_EQ(r.states[ins.inputStates[0]].name, "MIS");
    EXPECT_EQ(r.states[ins.leavingState].name, "INS");
}

TEST(AirProcesses, RefusalsNameTheStateOrProcessAndKey)
{
    struct Case {
        const char* what;
        std::function<void(ProcessProject&)> change;
        ProjectProblem problem;
        bool inProcess;
        const char* where;
        const char* key;
    };
    const auto base = [] {
        ProcessProject p;
        p.states = {DbRh("A", 30, 50), DbRh("B", 20, 50)};
        ProcessDefinition heat = Process(ProcessType::Heat, "H", {"A"});
        heat.flowM3h = 1000;
        heat.dryBulbC = 40;
        p.processes = {heat};
        return p;
    };
    const Case cases[] = {
        {"state beyond saturation", [](ProcessProject& p) { p.states[1].valueB = 120; }, ProjectProblem::State, false,
         "B", "rh"},
        {"state without a name", [](ProcessProject& p) { p.states[1].name = ""; }, ProjectProblem::EmptyName, false,
         "#2", "name"},
        {"name taken", [](ProcessProject& p) { p.processes[0].name = "A"; }, ProjectProblem::DuplicateName, true, "A",
         "name"},
        {"unknown input", [](ProcessProject& p) { p.processes[0].inputs = {"X"}; }, ProjectProblem::UnknownInput, true,
         "H", "input"},
        {"no flow", [](ProcessProject& p) { p.processes[0].flowM3h.reset(); }, ProjectProblem::FlowMissing, true, "H",
         "flow_m3h"},
        {"zero flow", [](ProcessProject& p) { p.processes[0].flowM3h = 0; }, ProjectProblem::FlowOutOfRange, true, "H",
         "flow_m3h"},
        {"no target", [](ProcessProject& p) { p.processes[0].dryBulbC.reset(); }, ProjectProblem::TargetMissing, true,
         "H", "db"},
        {"two targets", [](ProcessProject& p) { p.processes[0].powerKW = 3; }, ProjectProblem::TargetConflict, true,
         "H", "power_kW"},
        {"mix of one", [](ProcessProject& p) {
             p.processes[0].type = ProcessType::Mix;
             p.processes[0].flowsM3h = {100};
         },
         ProjectProblem::WrongInputCount, true, "H", "inputs"},
        {"flows of a mix", [](ProcessProject& p) {
             p.processes[0].type = ProcessType::Mix;
             p.processes[0].inputs = {"A", "B"};
             p.processes[0].flowsM3h = {100};
         },
         ProjectProblem::FlowCountMismatch, true, "H", "flows_m3h"},
        {"coil ADP above the air", [](ProcessProject& p) {
             p.processes[0].type = ProcessType::Coil;
             p.processes[0].dryBulbC.reset();
             p.processes[0].adpC = 31;
             p.processes[0].bypassFactor = 0.1;
         },
         ProjectProblem::WrongDirection, true, "H", "adp"},
        {"bypass factor of 1", [](ProcessProject& p) {
             p.processes[0].type = ProcessType::Coil;
             p.processes[0].dryBulbC.reset();
             p.processes[0].adpC = 10;
             p.processes[0].bypassFactor = 1;
         },
         ProjectProblem::ValueOutOfRange, true, "H", "bypass_factor"},
        {"coil that warms", [](ProcessProject& p) {
             p.processes[0].type = ProcessType::Coil;
             p.processes[0].dryBulbC.reset();
             p.processes[0].leaving = CoilLeaving{35, StateKey::RelativeHumidity, 20};
         },
         ProjectProblem::WrongDirection, true, "H", "leaving"},
        {"sensible cooling below the dew point", [](ProcessProject& p) {
             p.processes[0].type = ProcessType::SensibleCool;
             p.processes[0].dryBulbC = 10;
         },
         ProjectProblem::State, true, "H", "db"},
        {"effectiveness above 1", [](ProcessProject& p) {
             p.processes[0].type = ProcessType::Evaporative;
             p.processes[0].effectiveness = 1.2;
         },
         ProjectProblem::ValueOutOfRange, true, "H", "effectiveness"},
        {"steam beyond saturation", [](ProcessProject& p) {
             p.processes[0].type = ProcessType::Steam;
             p.processes[0].dryBulbC.reset();
             p.processes[0].humidityGPerKg = 40;
         },
         ProjectProblem::State, true, "H", "w"},
        {"pressure", [](ProcessProject& p) { p.pressure.pressureKPa = 30; }, ProjectProblem::PressureOutOfRange, false,
         "", "pressure_kPa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProcessProject p = base();
        c.change(p);
        const ProjectResult r = ComputeProject(p);
        EXPECT_EQ(r.refusal.problem, c.problem);
        EXPECT_EQ(r.refusal.inProcess, c.inProcess);
        EXPECT_EQ(r.refusal.where, c.where);
        EXPECT_EQ(r.refusal.key, c.key);
    }
}

// Computed each on its own, an impossible state (30 degC at 120 %, a wet
// bulb above the dry bulb) refuses only itself and the processes that take
// it, directly or down the chain; the handbook's heating coil (example 3
// above, 491 kW) beside them keeps its load, and a process after it too.
TEST(AirProcesses, EachStateAndProcessIsRefusedOnItsOwn)
{
    ProcessProject p;
    p.states = {DbRh("A", 2, 100), DbRh("BAD", 30, 120), State("WB", StateKey::DryBulb, 25, StateKey::WetBulb, 28)};
    ProcessDefinition heat = Process(ProcessType::Heat, "H", {"A"});
    heat.flowM3h = 10 * 3600.0;
    heat.dryBulbC = 40;
    ProcessDefinition mix = Process(ProcessType::Mix, "M", {"A", "BAD"});
    mix.flowsM3h = {1000, 1000};
    ProcessDefinition coil = Process(ProcessType::Coil, "C", {"M"});
    coil.adpC = 10;
    coil.bypassFactor = 0.1;
    ProcessDefinition cool = Process(ProcessType::SensibleCool, "S", {"H"});
    cool.dryBulbC = 30;
    p.processes = {heat, mix, coil, cool};

    const ProjectResult r = ComputeProjectEach(p);
    EXPECT_FALSE(r.ok());
    struct Refused {
        ProjectProblem problem;
        StateProblem stateProblem;
        bool inProcess;
        const char* where;
    };
    const Refused refused[] = {
        {ProjectProblem::State, StateProblem::BeyondSaturation, false, "BAD"},
        {ProjectProblem::State, StateProblem::WetBulbAboveDryBulb, false, "WB"},
        {ProjectProblem::InputRefused, StateProblem::None, true, "M"},
        {ProjectProblem::InputRefused, StateProblem::None, true, "C"},
    };
    ASSERT_EQ(r.refusals.size(), std::size(refused));
    for (std::size_t i = 0; i < std::size(refused); ++i) {
        SCOPED_TRACE(refused[i].where);
        EXPECT_EQ(r.refusals[i].problem, refused[i].problem);
        EXPECT_EQ(r.refusals[i].stateProblem, refused[i].stateProblem);
        EXPECT_EQ(r.refusals[i].inProcess, refused[i].inProcess);
        EXPECT_EQ(r.refusals[i].where, refused[i].where);
    }
    EXPECT_EQ(r.refusal.where, "BAD");
    EXPECT_EQ(r.stateOfDefinition, (std::vector<int>{0, -1, -1}));
    EXPECT_EQ(r.processOfDefinition, (std::vector<int>{0, -1, -1, 1}));
    ASSERT_EQ(r.processes.size(), 2u);
    EXPECT_NEAR(*ProcessNamed(r, "H").totalKW, 491, 491 * 0.01);
    // 40 to 30 degC at the same flow: a quarter of the 38 K of heating.
    EXPECT_NEAR(*ProcessNamed(r, "S").sensibleKW, 491 * 10.0 / 38.0, 491 * 10.0 / 38.0 * 0.01);

    // Stopping at the first refusal as before: nothing after it.
    const ProjectResult first = ComputeProject(p);
    EXPECT_EQ(first.refusal.where, "BAD");
    EXPECT_TRUE(first.processes.empty());
    EXPECT_EQ(first.processOfDefinition, (std::vector<int>{-1, -1, -1, -1}));

    // A refused name stays taken; a project without refusals computes the
    // same either way.
    p.processes[3].name = "BAD";
    EXPECT_EQ(ComputeProjectEach(p).refusals.back().problem, ProjectProblem::DuplicateName);
    p.states.resize(1);
    p.processes = {heat, cool};
    const ProjectResult whole = ComputeProject(p), each = ComputeProjectEach(p);
    ASSERT_TRUE(each.ok());
    EXPECT_TRUE(each.refusals.empty());
    EXPECT_EQ(*each.processes[1].totalKW, *whole.processes[1].totalKW);
}

// The altitude fit gives the pressure, and the states follow it.
TEST(AirProcesses, PressureFromAltitude)
{
    ProcessProject p;
    p.pressure.fromAltitude = true;
    p.pressure.altitudeM = 760;
    p.states = {DbRh("A", 24, 50)};
    const ProjectResult r = ComputeProject(p);
    ASSERT_TRUE(r.ok());
    // ASHRAE Handbook - Fundamentals, chapter 1, table 1 (standard
    // atmosphere): 92.5 kPa at 760 m, between 95.461 at 500 m and 89.875 at
    // 1000 m; the program's fit of measured stations is within 0.3 %.
    EXPECT_NEAR(r.pressureKPa, 92.5, 0.3);
    ProcessProject sea = p;
    sea.pressure = {};
    EXPECT_GT(Named(r, "A").air.humidityGPerKg, Named(ComputeProject(sea), "A").air.humidityGPerKg);
}

}  // namespace

#include "process_report.h"

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/text_utf8.h"
#include "report/report_number.h"
#include "report/report_table.h"
#include "engine/physical_ranges.h"

namespace {

using json = nlohmann::ordered_json;

// The processes' Portuguese words, each in one place.
namespace text {
constexpr const char* kState = "Estado ";
constexpr const char* kProcess = "Processo ";
constexpr const char* kProject = "Projeto";
constexpr const char* kKey = ", chave \"";

constexpr const char* kNotJson = "o arquivo não é JSON válido";
// ProjectMaxDepth and ProjectMaxValues.
constexpr const char* kTooDeep = "o arquivo aninha objetos e listas em mais de 64 níveis";
constexpr const char* kTooMany = "o arquivo tem mais de um milhão de valores";
// "chave desconhecida \"x\" (use a, b e c)"
constexpr const char* kUnknownKey = "chave desconhecida \"";
constexpr const char* kUse = "\" (use ";
constexpr const char* kAnd = " e ";
constexpr const char* kLeavingKeys = "\" (use db com rh ou wb)";
constexpr const char* kRepeatedKey = "chave repetida \"";
constexpr const char* kNoStates = "dê um estado ou mais";
constexpr const char* kNotObject = "o projeto deve ser um objeto JSON";
constexpr const char* kNotArray = "deve ser uma lista";
constexpr const char* kNotText = "deve ser um texto";
constexpr const char* kNotNumber = "deve ser um número";
constexpr const char* kNotNumbers = "deve ser uma lista de números";
constexpr const char* kNotTexts = "deve ser um texto ou uma lista de textos";
constexpr const char* kNotEntry = "cada item deve ser um objeto JSON";
constexpr const char* kTwoProperties = "dê duas propriedades do estado (db, wb, dp, rh, w, h)";
constexpr const char* kUnknownType =
    "tipo desconhecido (use mix, heat, sensible_cool, cool, evaporative ou steam)";
constexpr const char* kPressureAndAltitude = "dê \"pressure_kPa\" ou \"altitude_m\", não os dois";
constexpr const char* kLeavingPair = "dê \"db\" com \"rh\" ou \"wb\"";

constexpr const char* kPairDoesNotFix =
    "o par de propriedades não define o estado (use TBS com outra propriedade, ou W com h)";
constexpr const char* kNotANumber = "valor que não é um número";
constexpr const char* kDryBulbRange = "TBS fora de -50 a 100 °C";
constexpr const char* kPressureRange = "pressão fora de 50 a 110 kPa";
constexpr const char* kAltitudeRange = "altitude fora de -400 a 5500 m";
static_assert(PressureRangeKPa.low == 50 && PressureRangeKPa.high == 110, "the words of kPressureRange");
static_assert(AltitudeRangeM.low == -400 && AltitudeRangeM.high == 5500, "the words of kAltitudeRange");
constexpr const char* kNoVapour = "umidade nula ou negativa: o ar não teria vapor";
constexpr const char* kBeyondSaturation =
    "além da saturação: mais água do que o ar saturado contém a essa temperatura";
constexpr const char* kWetBulbAbove = "TBU acima da TBS";
constexpr const char* kDewPointAbove = "TO acima da TBS";
constexpr const char* kNoWetBulb = "a busca da TBU não achou temperatura";

constexpr const char* kEmptyName = "falta o nome";
constexpr const char* kDuplicateName = "nome repetido (estados e processos têm nomes diferentes)";
constexpr const char* kUnknownInput = "entrada que não é um estado nem um processo anterior";
constexpr const char* kInputRefused = "uma entrada não tem estado: o estado ou processo que a dá foi recusado";
constexpr const char* kMixInputs = "a mistura precisa de duas ou mais entradas";
constexpr const char* kOneInput = "o processo tem uma só entrada";
constexpr const char* kFlowCount = "dê uma vazão para cada entrada";
constexpr const char* kFlowMissing = "a entrada ainda não tem vazão: dê \"flow_m3h\"";
constexpr const char* kFlowRange = "vazão acima de 0 e até 10000000 m³/h";
constexpr const char* kTargetHeat = "dê \"db\" ou \"power_kW\"";
constexpr const char* kTargetCoil = "dê \"adp\" com \"bypass_factor\", ou \"leaving\"";
constexpr const char* kTargetSteam = "dê \"w\" ou \"rh\"";
constexpr const char* kConflict = "dê um só alvo";
constexpr const char* kPowerRange = "potência de 0 a 100000 kW";
constexpr const char* kBypassRange = "fator de by-pass de 0 a menos de 1";
constexpr const char* kEffectivenessRange = "efetividade de 0 a 1";
constexpr const char* kSteamRange = "temperatura do vapor de 0 a 200 °C";
constexpr const char* kRhRange = "UR acima de 0 e até 100 %";
constexpr const char* kWRange = "W acima de 0 g/kg";
constexpr const char* kOutOfRange = "valor fora da faixa";
constexpr const char* kWrongAdp = "o ponto de orvalho do aparelho (ADP) deve estar abaixo da TBS de entrada";
constexpr const char* kWrongLeaving =
    "a saída da serpentina deve ser mais fria, não mais úmida e de menor entalpia que a entrada";
constexpr const char* kWrongDirection = "no sentido contrário ao do processo";

constexpr const char* kKeyLabels[StateKeyCount] = {"TBS (°C)", "TBU (°C)", "TO (°C)",
                                                   "UR (%)",   "W (g/kg)", "h (kJ/kg)"};
constexpr const char* kTypeNames[ProcessTypeCount] = {"Mistura",
                                                      "Aquecimento",
                                                      "Resfriamento sensível",
                                                      "Serpentina de resfriamento",
                                                      "Umidificação evaporativa",
                                                      "Umidificação a vapor"};
constexpr const char* kNoteCondensed = "mistura além da saturação: a água condensa";
constexpr const char* kNoteDryCoil = "serpentina seca: ADP acima do ponto de orvalho da entrada";
constexpr const char* kNoteIdle = "desligado: a entrada já atende ao alvo";
constexpr const char* kNoteEvaporative = "adiabático: o calor sensível retirado volta como latente";

constexpr const char* kStatesTitle = "Estados";
constexpr const char* kProcessesTitle = "Processos";
constexpr const char* kPressureNote = "Pressão: ";
constexpr const char* kName = "Nome";
constexpr const char* kType = "Tipo";
constexpr const char* kInput = "Entrada";
constexpr const char* kVolume = "v (m³/kg)";
constexpr const char* kVapour = "pv (kPa)";
constexpr const char* kMassFlow = "Vazão de ar seco (kg/s)";
constexpr const char* kTotal = "Total (kW)";
constexpr const char* kSensible = "Sensível (kW)";
constexpr const char* kLatent = "Latente (kW)";
constexpr const char* kShr = "FCS";
constexpr const char* kWater = "Água (kg/h)";
constexpr const char* kNote = "Observação";
constexpr const char* kFileLine = "Arquivo";
constexpr const char* kErrorLine = "Erro";
constexpr const char* kProcessesNote =
    "Cargas positivas: o tipo diz o sentido. FCS: fator de calor sensível. Água: condensada na "
    "serpentina ou na mistura, acrescentada nos umidificadores. TO e UR sobre água líquida.";
}  // namespace text

// A reading error: where and which key.
struct ReadError {
    std::string where;
    std::string key;
    std::string reason;
};

std::string Place(bool inProcess, const std::string& where, const std::string& key)
{
    std::string s =
        where.empty() ? text::kProject : std::string(inProcess ? text::kProcess : text::kState) + TextAsUtf8(where);
    if (!key.empty())
        s += text::kKey + key + "\"";
    return s + ": ";
}

// One step of the way from the project's object to a value: a key, or an
// index in a list.
struct PathStep {
    bool isIndex = false;
    std::string key;
    std::size_t index = 0;
};

// What the text holds before the document is built: nesting no deeper
// than ProjectMaxDepth, at most ProjectMaxValues values, and the first key
// repeated within one object with the way to that object. The parse stops
// at the first fault, so a deep or endless text costs no more memory than
// these limits allow.
class ProjectScan : public json::json_sax_t {
public:
    enum class Fault { None, NotJson, TooDeep, TooMany, RepeatedKey };

    Fault fault = Fault::None;
    std::vector<PathStep> repeatedAt;  // the object holding the repeated key
    std::string repeatedKey;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }

    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& k) override
    {
        Level& level = levels_.back();
        if (!level.keys.insert(k).second) {
            fault = Fault::RepeatedKey;
            repeatedKey = k;
            for (std::size_t i = 0; i + 1 < levels_.size(); ++i)
                repeatedAt.push_back(levels_[i].step);
            return false;
        }
        level.step = PathStep{false, k, 0};
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        fault = Fault::NotJson;
        return false;
    }

private:
    struct Level {
        bool object = false;
        std::size_t count = 0;  // a list's values so far
        PathStep step;          // the key or index of the value being read
        std::set<std::string> keys;
    };

    // A value starts: counted, and in a list its index is the step.
    bool Value()
    {
        if (++values_ > ProjectMaxValues) {
            fault = Fault::TooMany;
            return false;
        }
        if (!levels_.empty() && !levels_.back().object)
            levels_.back().step = PathStep{true, "", levels_.back().count++};
        return true;
    }

    bool Open(bool object)
    {
        if (!Value())
            return false;
        if (static_cast<int>(levels_.size()) >= ProjectMaxDepth) {
            fault = Fault::TooDeep;
            return false;
        }
        levels_.push_back(Level{object, 0, {}, {}});
        return true;
    }

    bool Close()
    {
        levels_.pop_back();
        return true;
    }

    std::vector<Level> levels_;
    long values_ = 0;
};

// Reads the project's JSON, throwing ReadError at the first fault.
class Reader {
public:
    explicit Reader(bool inProcess, std::string where) : inProcess_(inProcess), where_(std::move(where)) {}

    [[noreturn]] void Fail(const std::string& key, const std::string& reason) const
    {
        throw ReadError{Place(inProcess_, where_, key), key, reason};
    }

    std::optional<double> Number(const json& o, const char* key) const
    {
        const auto it = o.find(key);
        if (it == o.end() || it->is_null())
            return std::nullopt;
        if (!it->is_number() || !std::isfinite(it->get<double>()))
            Fail(key, text::kNotNumber);
        return it->get<double>();
    }

    std::optional<std::string> Text(const json& o, const char* key) const
    {
        const auto it = o.find(key);
        if (it == o.end() || it->is_null())
            return std::nullopt;
        if (!it->is_string())
            Fail(key, text::kNotText);
        return it->get<std::string>();
    }

    std::vector<double> Numbers(const json& o, const char* key) const
    {
        std::vector<double> v;
        const auto it = o.find(key);
        if (it == o.end() || it->is_null())
            return v;
        if (!it->is_array())
            Fail(key, text::kNotNumbers);
        for (const json& x : *it) {
            if (!x.is_number() || !std::isfinite(x.get<double>()))
                Fail(key, text::kNotNumbers);
            v.push_back(x.get<double>());
        }
        return v;
    }

    // Refuses the first key of o that is not among known, naming the keys
    // to use, or ending the reason with hint when one is given. key names
    // where o stands ("" for the entry itself).
    void Keys(const json& o, const std::vector<const char*>& known, const char* hint = nullptr,
              const std::string& key = "") const
    {
        for (const auto& item : o.items()) {
            bool found = false;
            for (const char* k : known)
                found = found || item.key() == k;
            if (found)
                continue;
            std::string use = text::kUse;
            for (std::size_t i = 0; i < known.size(); ++i)
                use += (i == 0 ? "" : i + 1 == known.size() ? text::kAnd : ", ") + std::string(known[i]);
            Fail(key, text::kUnknownKey + item.key() + (hint ? std::string(hint) : use + ")"));
        }
    }

    // "input": a text, or "inputs": a list of texts (either key, either form).
    std::vector<std::string> Inputs(const json& o) const
    {
        std::vector<std::string> v;
        for (const char* key : {"input", "inputs"}) {
            const auto it = o.find(key);
            if (it == o.end() || it->is_null())
                continue;
            if (it->is_string()) {
                v.push_back(it->get<std::string>());
                continue;
            }
            if (!it->is_array())
                Fail(key, text::kNotTexts);
            for (const json& x : *it) {
                if (!x.is_string())
                    Fail(key, text::kNotTexts);
                v.push_back(x.get<std::string>());
            }
        }
        return v;
    }

    // The two properties of a state among the keys of o, in the keys' order.
    void Pair(const json& o, StateKey& a, double& va, StateKey& b, double& vb) const
    {
        int found = 0;
        for (int k = 0; k < StateKeyCount; ++k) {
            const StateKey key = static_cast<StateKey>(k);
            const std::optional<double> v = Number(o, StateKeyJson(key));
            if (!v)
                continue;
            if (found == 0) {
                a = key;
                va = *v;
            } else if (found == 1) {
                b = key;
                vb = *v;
            }
            ++found;
        }
        if (found != 2)
            Fail("", text::kTwoProperties);
    }

private:
    bool inProcess_;
    std::string where_;
};

std::string Where(const json& o, std::size_t index)
{
    const auto it = o.find("name");
    if (it != o.end() && it->is_string() && !it->get<std::string>().empty())
        return it->get<std::string>();
    return "#" + std::to_string(index + 1);
}

const json& Entries(const json& project, const char* key, json& empty)
{
    const auto it = project.find(key);
    if (it == project.end() || it->is_null())
        return empty;
    if (!it->is_array())
        Reader(false, "").Fail(key, text::kNotArray);
    for (const json& x : *it) {
        if (!x.is_object())
            Reader(false, "").Fail(key, text::kNotEntry);
    }
    return *it;
}

// The keys of a project file where they stand.
const std::vector<const char*> ProjectKeys = {"pressure_kPa", "altitude_m", "states", "processes"};
const std::vector<const char*> ProcessKeys = {"type", "name", "input", "inputs", "flows_m3h", "flow_m3h",
                                              "db", "power_kW", "adp", "bypass_factor", "leaving",
                                              "effectiveness", "w", "rh", "steam_C"};

// The six state properties, and "name" before them for a state.
std::vector<const char*> StateKeys(bool withName)
{
    std::vector<const char*> keys;
    if (withName)
        keys.push_back("name");
    for (int k = 0; k < StateKeyCount; ++k)
        keys.push_back(StateKeyJson(static_cast<StateKey>(k)));
    return keys;
}

StateDefinition ReadState(const json& o, std::size_t index)
{
    const Reader r(false, Where(o, index));
    r.Keys(o, StateKeys(true));
    StateDefinition d;
    d.name = r.Text(o, "name").value_or("");
    r.Pair(o, d.keyA, d.valueA, d.keyB, d.valueB);
    return d;
}

ProcessDefinition ReadProcess(const json& o, std::size_t index)
{
    const Reader r(true, Where(o, index));
    r.Keys(o, ProcessKeys);
    ProcessDefinition d;
    const std::optional<std::string> type = r.Text(o, "type");
    if (!type || !ProcessTypeOfJson(*type, d.type))
        r.Fail("type", text::kUnknownType);
    d.name = r.Text(o, "name").value_or("");
    d.inputs = r.Inputs(o);
    d.flowsM3h = r.Numbers(o, "flows_m3h");
    d.flowM3h = r.Number(o, "flow_m3h");
    d.dryBulbC = r.Number(o, "db");
    d.powerKW = r.Number(o, "power_kW");
    d.adpC = r.Number(o, "adp");
    d.bypassFactor = r.Number(o, "bypass_factor");
    const auto leaving = o.find("leaving");
    if (leaving != o.end() && !leaving->is_null()) {
        if (!leaving->is_object())
            r.Fail("leaving", text::kLeavingPair);
        r.Keys(*leaving, StateKeys(false), text::kLeavingKeys, "leaving");
        CoilLeaving l;
        StateKey a = StateKey::DryBulb, b = StateKey::DryBulb;
        double va = 0, vb = 0;
        try {
            r.Pair(*leaving, a, va, b, vb);
        } catch (const ReadError&) {
            r.Fail("leaving", text::kLeavingPair);
        }
        if (a != StateKey::DryBulb || (b != StateKey::RelativeHumidity && b != StateKey::WetBulb))
            r.Fail("leaving", text::kLeavingPair);
        l.dryBulbC = va;
        l.key = b;
        l.value = vb;
        d.leaving = l;
    }
    d.effectiveness = r.Number(o, "effectiveness").value_or(d.effectiveness);
    d.humidityGPerKg = r.Number(o, "w");
    d.relativeHumidityPercent = r.Number(o, "rh");
    d.steamC = r.Number(o, "steam_C").value_or(d.steamC);
    return d;
}

// The document as written, two spaces a level. Every text put in is UTF-8
// already; should one not be, it is written with U+FFFD rather than thrown.
std::string Dump(const json& j) { return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n"; }

// Rounded as the report rounds, null when absent.
json Rounded(const std::optional<double>& v, int decimals) { return ReportJsonNumber(v, decimals); }

std::string Cell(const std::optional<double>& v, int decimals) { return ReportCell(v, decimals); }

std::string PressureCell(double kPa) { return ReportCell(kPa, kPressureDecimals) + " kPa"; }

std::string InputNames(const ProjectResult& result, const ProcessResult& p)
{
    std::string s;
    for (int i : p.inputStates)
        s += (s.empty() ? "" : " + ") + TextAsUtf8(result.states[i].name);
    return s;
}

}  // namespace

namespace {

// Where a repeated key stands, as the reading names places: the project, a
// state or a process, with the key of the project, state or process under
// which the object lies.
std::string RepeatedKeyReason(const json& project, const ProjectScan& scan)
{
    const std::vector<PathStep>& at = scan.repeatedAt;
    const std::string reason = text::kRepeatedKey + scan.repeatedKey + "\"";
    const auto keyAt = [&at](std::size_t i) { return i < at.size() && !at[i].isIndex ? at[i].key : std::string(); };
    if (at.size() >= 2 && !at[0].isIndex && at[1].isIndex && (at[0].key == "states" || at[0].key == "processes")) {
        // The document keeps the last of a list given twice: the entry the
        // scan found may lie in an earlier, longer one, and is then named by
        // its place alone.
        const auto list = project.is_object() ? project.find(at[0].key) : project.end();
        const bool inList = list != project.end() && list->is_array() && at[1].index < list->size();
        const std::string where = inList ? Where((*list)[at[1].index], at[1].index)
                                         : Where(json(), at[1].index);
        return Place(at[0].key == "processes", where, keyAt(2)) + reason;
    }
    return Place(false, "", keyAt(0)) + reason;
}

}  // namespace

ProjectReading ReadProjectJson(std::string_view bytes)
{
    ProjectReading reading;
    // Files written in Brazil by older editors are Windows-1252.
    std::string converted;
    std::string_view text = bytes;
    if (!IsUtf8(bytes)) {
        converted = TextAsUtf8(bytes);
        text = converted;
    }
    ProjectScan scan;
    json::sax_parse(text.begin(), text.end(), &scan);
    switch (scan.fault) {
    case ProjectScan::Fault::NotJson:
        reading.reason = text::kNotJson;
        return reading;
    case ProjectScan::Fault::TooDeep:
        reading.reason = text::kTooDeep;
        return reading;
    case ProjectScan::Fault::TooMany:
        reading.reason = text::kTooMany;
        return reading;
    case ProjectScan::Fault::None:
    case ProjectScan::Fault::RepeatedKey:
        break;
    }
    const json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        reading.reason = text::kNotJson;
        return reading;
    }
    if (scan.fault == ProjectScan::Fault::RepeatedKey) {
        reading.reason = RepeatedKeyReason(j, scan);
        return reading;
    }
    if (!j.is_object()) {
        reading.reason = text::kNotObject;
        return reading;
    }
    try {
        const Reader project(false, "");
        project.Keys(j, ProjectKeys);
        ProcessProject& p = reading.project;
        const std::optional<double> kPa = project.Number(j, "pressure_kPa");
        const std::optional<double> altitude = project.Number(j, "altitude_m");
        if (kPa && altitude)
            project.Fail("altitude_m", text::kPressureAndAltitude);
        if (kPa)
            p.pressure.pressureKPa = *kPa;
        if (altitude && !AltitudeRangeM.Contains(*altitude))
            project.Fail("altitude_m", text::kAltitudeRange);
        if (altitude) {
            p.pressure.fromAltitude = true;
            p.pressure.altitudeM = *altitude;
        }
        json empty = json::array();
        const json& states = Entries(j, "states", empty);
        for (std::size_t i = 0; i < states.size(); ++i)
            p.states.push_back(ReadState(states[i], i));
        const json& processes = Entries(j, "processes", empty);
        for (std::size_t i = 0; i < processes.size(); ++i)
            p.processes.push_back(ReadProcess(processes[i], i));
        if (p.states.empty())
            project.Fail("states", text::kNoStates);
    } catch (const ReadError& e) {
        reading.project = {};
        reading.reason = e.where + e.reason;
        return reading;
    }
    reading.ok = true;
    return reading;
}

std::string ProjectJson(const ProcessProject& project)
{
    json j = json::object();
    if (project.pressure.fromAltitude)
        j["altitude_m"] = project.pressure.altitudeM;
    else
        // A pressure taken from a weather file is a float widened to double
        // (101.72530364990234): the file holds it as the tables show it.
        j["pressure_kPa"] = RoundedNumber(project.pressure.pressureKPa, kPressureDecimals);
    json states = json::array();
    for (const StateDefinition& s : project.states) {
        json o = {{"name", TextAsUtf8(s.name)}};
        o[StateKeyJson(s.keyA)] = s.valueA;
        o[StateKeyJson(s.keyB)] = s.valueB;
        states.push_back(o);
    }
    json processes = json::array();
    for (const ProcessDefinition& d : project.processes) {
        json o = {{"type", ProcessTypeJson(d.type)}, {"name", TextAsUtf8(d.name)}};
        json inputs = json::array();
        for (const std::string& input : d.inputs)
            inputs.push_back(TextAsUtf8(input));
        if (d.type == ProcessType::Mix) {
            o["inputs"] = inputs;
            o["flows_m3h"] = d.flowsM3h;
        } else {
            if (inputs.size() == 1)
                o["input"] = inputs[0];
            else
                o["inputs"] = inputs;
            if (d.flowM3h)
                o["flow_m3h"] = *d.flowM3h;
        }
        const auto put = [&o](const char* key, const std::optional<double>& v) {
            if (v)
                o[key] = *v;
        };
        put("db", d.dryBulbC);
        put("power_kW", d.powerKW);
        put("adp", d.adpC);
        put("bypass_factor", d.bypassFactor);
        if (d.leaving)
            o["leaving"] = {{"db", d.leaving->dryBulbC}, {StateKeyJson(d.leaving->key), d.leaving->value}};
        if (d.type == ProcessType::Evaporative)
            o["effectiveness"] = d.effectiveness;
        put("w", d.humidityGPerKg);
        put("rh", d.relativeHumidityPercent);
        if (d.type == ProcessType::Steam)
            o["steam_C"] = d.steamC;
        processes.push_back(o);
    }
    j["states"] = states;
    j["processes"] = processes;
    return Dump(j);
}

std::string StateProblemText(StateProblem problem)
{
    switch (problem) {
    case StateProblem::None:
        return "";
    case StateProblem::PairDoesNotFix:
        return text::kPairDoesNotFix;
    case StateProblem::NotANumber:
        return text::kNotANumber;
    case StateProblem::DryBulbOutOfRange:
        return text::kDryBulbRange;
    case StateProblem::PressureOutOfRange:
        return text::kPressureRange;
    case StateProblem::NegativeHumidity:
        return text::kNoVapour;
    case StateProblem::BeyondSaturation:
        return text::kBeyondSaturation;
    case StateProblem::WetBulbAboveDryBulb:
        return text::kWetBulbAbove;
    case StateProblem::DewPointAboveDryBulb:
        return text::kDewPointAbove;
    case StateProblem::NoWetBulb:
        return text::kNoWetBulb;
    }
    return "";
}

namespace {

std::string RangeText(const std::string& key)
{
    if (key == "power_kW")
        return text::kPowerRange;
    if (key == "bypass_factor")
        return text::kBypassRange;
    if (key == "effectiveness")
        return text::kEffectivenessRange;
    if (key == "steam_C")
        return text::kSteamRange;
    if (key == "db" || key == "adp")
        return text::kDryBulbRange;
    if (key == "rh")
        return text::kRhRange;
    if (key == "w")
        return text::kWRange;
    if (key == "leaving")
        return text::kLeavingPair;
    return text::kOutOfRange;
}

std::string DirectionText(const std::string& key)
{
    if (key == "adp")
        return text::kWrongAdp;
    if (key == "leaving")
        return text::kWrongLeaving;
    return text::kWrongDirection;
}

std::string TargetText(const std::string& key)
{
    if (key == "adp" || key == "bypass_factor")
        return text::kTargetCoil;
    if (key == "rh")
        return text::kTargetSteam;
    return text::kTargetHeat;
}

}  // namespace

std::string ProjectRefusalText(const ProjectRefusal& r)
{
    std::string reason;
    switch (r.problem) {
    case ProjectProblem::None:
        return "";
    case ProjectProblem::State:
        reason = StateProblemText(r.stateProblem);
        break;
    case ProjectProblem::EmptyName:
        reason = text::kEmptyName;
        break;
    case ProjectProblem::DuplicateName:
        reason = text::kDuplicateName;
        break;
    case ProjectProblem::UnknownInput:
        reason = text::kUnknownInput;
        break;
    case ProjectProblem::WrongInputCount:
        reason = r.key == "inputs" ? text::kMixInputs : text::kOneInput;
        break;
    case ProjectProblem::FlowCountMismatch:
        reason = text::kFlowCount;
        break;
    case ProjectProblem::FlowMissing:
        reason = text::kFlowMissing;
        break;
    case ProjectProblem::FlowOutOfRange:
        reason = text::kFlowRange;
        break;
    case ProjectProblem::TargetMissing:
        reason = TargetText(r.key);
        break;
    case ProjectProblem::TargetConflict:
        reason = text::kConflict;
        break;
    case ProjectProblem::ValueOutOfRange:
        reason = RangeText(r.key);
        break;
    case ProjectProblem::WrongDirection:
        reason = DirectionText(r.key);
        break;
    case ProjectProblem::PressureOutOfRange:
        reason = text::kPressureRange;
        break;
    case ProjectProblem::InputRefused:
        reason = text::kInputRefused;
        break;
    }
    return Place(r.inProcess, r.where, r.key) + reason;
}

const char* StateKeyLabel(StateKey key) { return text::kKeyLabels[static_cast<int>(key)]; }

const char* ProcessTypeName(ProcessType type) { return text::kTypeNames[static_cast<int>(type)]; }

std::string ProcessNote(const ProcessResult& p)
{
    if (p.condensedInMix)
        return text::kNoteCondensed;
    if (p.dryCoil)
        return text::kNoteDryCoil;
    if (p.idle)
        return text::kNoteIdle;
    if (p.type == ProcessType::Evaporative)
        return text::kNoteEvaporative;
    return "";
}

namespace {

json ResultJson(const ProjectResult& result)
{
    json states = json::array();
    for (const ResultState& s : result.states) {
        const AirState& a = s.air;
        states.push_back({{"name", TextAsUtf8(s.name)},
                          {"db", Rounded(a.dryBulbC, kTemperatureDecimals)},
                          {"wb", Rounded(a.wetBulbC, kTemperatureDecimals)},
                          {"dp", Rounded(a.dewPointC, kTemperatureDecimals)},
                          {"rh", Rounded(a.relativeHumidityPercent, kPercentDecimals)},
                          {"w", Rounded(a.humidityGPerKg, kHumidityRatioDecimals)},
                          {"h", Rounded(a.enthalpyKJPerKg, kEnthalpyDecimals)},
                          {"v", Rounded(a.specificVolumeM3PerKg, kVolumeDecimals)},
                          {"pv", Rounded(a.vapourKPa, kVapourDecimals)},
                          {"mass_flow_kg_s", Rounded(s.massFlowKgS, kMassFlowDecimals)}});
    }
    json processes = json::array();
    for (const ProcessResult& p : result.processes) {
        json input;
        if (p.type == ProcessType::Mix) {
            input = json::array();
            for (int i : p.inputStates)
                input.push_back(TextAsUtf8(result.states[i].name));
        } else {
            input = TextAsUtf8(result.states[p.inputStates[0]].name);
        }
        const std::string note = ProcessNote(p);
        processes.push_back({{"name", TextAsUtf8(p.name)},
                             {"type", ProcessTypeJson(p.type)},
                             {"input", input},
                             {"mass_flow_kg_s", Rounded(p.massFlowKgS, kMassFlowDecimals)},
                             {"total_kW", Rounded(p.totalKW, kPowerDecimals)},
                             {"sensible_kW", Rounded(p.sensibleKW, kPowerDecimals)},
                             {"latent_kW", Rounded(p.latentKW, kPowerDecimals)},
                             {"shr", Rounded(p.shr, kShrDecimals)},
                             {"water_kg_h", Rounded(p.waterKgH, kWaterDecimals)},
                             {"note", note.empty() ? json(nullptr) : json(note)}});
    }
    return {{"pressure_kPa", Rounded(result.pressureKPa, kPressureDecimals)},
            {"states", states},
            {"processes", processes}};
}

}  // namespace

std::string ProjectResultJson(const ProjectResult& result) { return Dump(ResultJson(result)); }

namespace {

ReportTable StatesTable(const ProjectResult& result)
{
    return {text::kStatesTitle,
            {text::kName, text::kKeyLabels[0], text::kKeyLabels[1], text::kKeyLabels[2], text::kKeyLabels[3],
             text::kKeyLabels[4], text::kKeyLabels[5], text::kVolume, text::kVapour, text::kMassFlow},
            {},
            text::kPressureNote + PressureCell(result.pressureKPa)};
}

std::vector<std::string> StateRow(const ResultState& s)
{
    const AirState& a = s.air;
    return {TextAsUtf8(s.name), Cell(a.dryBulbC, kTemperatureDecimals), Cell(a.wetBulbC, kTemperatureDecimals),
            Cell(a.dewPointC, kTemperatureDecimals), Cell(a.relativeHumidityPercent, kPercentDecimals),
            Cell(a.humidityGPerKg, kHumidityRatioDecimals), Cell(a.enthalpyKJPerKg, kEnthalpyDecimals),
            Cell(a.specificVolumeM3PerKg, kVolumeDecimals), Cell(a.vapourKPa, kVapourDecimals),
            Cell(s.massFlowKgS, kMassFlowDecimals)};
}

ReportTable ProcessesTable()
{
    return {text::kProcessesTitle,
            {text::kName, text::kType, text::kInput, text::kTotal, text::kSensible, text::kLatent, text::kShr,
             text::kWater, text::kNote},
            {},
            text::kProcessesNote};
}

std::vector<std::string> ProcessRow(const ProjectResult& result, const ProcessResult& p)
{
    return {TextAsUtf8(p.name),        ProcessTypeName(p.type),          InputNames(result, p),
            Cell(p.totalKW, kPowerDecimals), Cell(p.sensibleKW, kPowerDecimals), Cell(p.latentKW, kPowerDecimals),
            Cell(p.shr, kShrDecimals),   Cell(p.waterKgH, kWaterDecimals), ProcessNote(p)};
}

// A row of a refused state or process: its name (and a process's type and
// inputs), the figures absent.
std::vector<std::string> AbsentRow(std::vector<std::string> known, std::size_t columns)
{
    known.resize(columns, Cell(std::nullopt, 0));
    return known;
}

}  // namespace

std::vector<ReportTable> ProjectResultTables(const ProjectResult& result)
{
    ReportTable states = StatesTable(result);
    for (const ResultState& s : result.states)
        states.rows.push_back(StateRow(s));
    ReportTable processes = ProcessesTable();
    for (const ProcessResult& p : result.processes)
        processes.rows.push_back(ProcessRow(result, p));
    return {states, processes};
}

std::vector<ReportTable> ProjectResultTables(const ProcessProject& project, const ProjectResult& result)
{
    const auto at = [](const std::vector<int>& indexes, std::size_t k) {
        return k < indexes.size() ? indexes[k] : -1;
    };
    ReportTable states = StatesTable(result);
    const std::size_t stateColumns = states.columns.size();
    for (std::size_t k = 0; k < project.states.size(); ++k) {
        const int i = at(result.stateOfDefinition, k);
        states.rows.push_back(i >= 0 ? StateRow(result.states[static_cast<std::size_t>(i)])
                                     : AbsentRow({TextAsUtf8(project.states[k].name)}, stateColumns));
    }
    for (std::size_t k = 0; k < project.processes.size(); ++k) {
        const int i = at(result.processOfDefinition, k);
        const ProcessResult* p = i >= 0 ? &result.processes[static_cast<std::size_t>(i)] : nullptr;
        states.rows.push_back(p ? StateRow(result.states[static_cast<std::size_t>(p->leavingState)])
                                : AbsentRow({TextAsUtf8(project.processes[k].name)}, stateColumns));
    }
    ReportTable processes = ProcessesTable();
    const std::size_t processColumns = processes.columns.size();
    for (std::size_t k = 0; k < project.processes.size(); ++k) {
        const int i = at(result.processOfDefinition, k);
        const ProcessDefinition& d = project.processes[k];
        std::string inputs;
        for (const std::string& in : d.inputs)
            inputs += (inputs.empty() ? "" : " + ") + TextAsUtf8(in);
        processes.rows.push_back(i >= 0 ? ProcessRow(result, result.processes[static_cast<std::size_t>(i)])
                                        : AbsentRow({TextAsUtf8(d.name), ProcessTypeName(d.type), inputs}, processColumns));
    }
    return {states, processes};
}

std::string ProjectResultText(const ProjectResult& result)
{
    std::string s;
    for (const ReportTable& t : ProjectResultTables(result))
        s += (s.empty() ? "" : "\n") + ReportTableText(t);
    return s;
}

std::string ProjectResultCsv(const ProjectResult& result)
{
    return ReportTablesCsv(ProjectResultTables(result), CsvStyle{',', '.'});
}

std::string ProjectAnswersJson(const std::vector<ProjectAnswer>& answers)
{
    json array = json::array();
    for (const ProjectAnswer& a : answers) {
        json element = {{"file", TextAsUtf8(a.file)}};
        if (a.result) {
            const json result = ResultJson(*a.result);
            for (const auto& item : result.items())
                element[item.key()] = item.value();
        } else {
            element["error"] = TextAsUtf8(a.error);
        }
        array.push_back(element);
    }
    return Dump(array);
}

std::string ProjectAnswersCsv(const std::vector<ProjectAnswer>& answers)
{
    std::string out;
    for (const ProjectAnswer& a : answers) {
        if (!out.empty())
            out += '\n';
        out += std::string(text::kFileLine) + ',' + CsvField(TextAsUtf8(a.file)) + '\n';
        if (a.result)
            out += ProjectResultCsv(*a.result);
        else
            out += std::string(text::kErrorLine) + ',' + CsvField(TextAsUtf8(a.error)) + '\n';
    }
    return out;
}

std::string ProjectAnswersText(const std::vector<ProjectAnswer>& answers)
{
    std::string out;
    for (const ProjectAnswer& a : answers) {
        if (!a.result)
            continue;
        if (answers.size() > 1)
            out += (out.empty() ? "# " : "\n# ") + TextAsUtf8(a.file) + "\n";
        out += ProjectResultText(*a.result);
    }
    return out;
}

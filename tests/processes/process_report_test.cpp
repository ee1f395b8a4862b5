// Project files read and written, refusals word for word, and the result
// as JSON.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "processes/process_report.h"

namespace {

const char* const Chain = R"({"pressure_kPa": 101.325,
  "states": [{"name": "EXT", "db": 32, "wb": 24}, {"name": "RET", "db": 24, "rh": 50}],
  "processes": [
    {"type": "mix", "name": "MIS", "inputs": ["EXT", "RET"], "flows_m3h": [1000, 3000]},
    {"type": "cool", "name": "INS", "input": "MIS", "adp": 12, "bypass_factor": 0.1},
    {"type": "heat", "name": "SUP", "input": "INS", "db": 18},
    {"type": "evaporative", "name": "EVA", "input": "EXT", "effectiveness": 0.8, "flow_m3h": 2000},
    {"type": "steam", "name": "UMI", "input": "SUP", "rh": 50}]})";

TEST(ProcessReport, ReadsTheProjectAndWritesItBack)
{
    const ProjectReading r = ReadProjectJson(Chain);
    ASSERT_TRUE(r.ok) << r.reason;
    ASSERT_EQ(r.project.states.size(), 2u);
    EXPECT_EQ(r.project.states[0].keyA, StateKey::DryBulb);
    EXPECT_EQ(r.project.states[0].keyB, StateKey::WetBulb);
    ASSERT_EQ(r.project.processes.size(), 5u);
    EXPECT_EQ(r.project.processes[0].type, ProcessType::Mix);
    EXPECT_EQ(r.project.processes[0].flowsM3h, (std::vector<double>{1000, 3000}));
    EXPECT_EQ(*r.project.processes[1].adpC, 12);
    EXPECT_EQ(r.project.processes[3].effectiveness, 0.8);
    EXPECT_EQ(*r.project.processes[4].relativeHumidityPercent, 50);

    ProcessProject every = r.project;
    ProcessDefinition coil;
    coil.type = ProcessType::Coil;
    coil.name = "C2";
    coil.inputs = {"EXT"};
    coil.flowM3h = 500;
    coil.leaving = CoilLeaving{14, StateKey::WetBulb, 13};
    ProcessDefinition cool;
    cool.type = ProcessType::SensibleCool;
    cool.name = "SC";
    cool.inputs = {"RET"};
    cool.flowM3h = 800;
    cool.powerKW = 2.5;
    every.processes.push_back(coil);
    every.processes.push_back(cool);
    every.pressure = {true, 101.325, 760};  // the kPa of an altitude project is not written
    const ProjectReading back = ReadProjectJson(ProjectJson(every));
    ASSERT_TRUE(back.ok) << back.reason;
    EXPECT_EQ(back.project, every);
}

// A project whose pressure came from a weather file (the engine keeps
// floats) was saved as "pressure_kPa": 101.72530364990234; it is saved to
// 0.001 kPa, as every table shows it.
TEST(ProcessReport, SavedPressureIsRoundedToTheTables)
{
    ProcessProject project;
    project.pressure = {false, static_cast<double>(101.7253f), 0};
    project.states = {{"A", StateKey::DryBulb, 30, StateKey::RelativeHumidity, 40}};
    const std::string json = ProjectJson(project);
    EXPECT_EQ(nlohmann::json::parse(json)["pressure_kPa"].get<double>(), 101.725) << json;
    EXPECT_EQ(json.find("101.7253"), std::string::npos) << json;
}

TEST(ProcessReport, RefusesBadFilesWordForWord)
{
    struct Case {
        const char* json;
        const char* reason;
    };
    const Case cases[] = {
        {"{", "o arquivo não é JSON válido"},
        {"[1]", "o projeto deve ser um objeto JSON"},
        {R"({"pressure_kPa": 90, "altitude_m": 100})",
         "Projeto, chave \"altitude_m\": dê \"pressure_kPa\" ou \"altitude_m\", não os dois"},
        {R"({"pressure_kPa": "90"})", "Projeto, chave \"pressure_kPa\": deve ser um número"},
        {R"({"states": {}})", "Projeto, chave \"states\": deve ser uma lista"},
        {R"({"states": [3]})", "Projeto, chave \"states\": cada item deve ser um objeto JSON"},
        {R"({"states": [{"name": "A", "db": 20}]})",
         "Estado A: dê duas propriedades do estado (db, wb, dp, rh, w, h)"},
        {R"({"states": [{"db": 20, "rh": 50, "w": 3}]})",
         "Estado #1: dê duas propriedades do estado (db, wb, dp, rh, w, h)"},
        {R"({"states": [{"name": "A", "db": 20, "rh": true}]})", "Estado A, chave \"rh\": deve ser um número"},
        {R"({"processes": [{"name": "P", "type": "boil"}]})",
         "Processo P, chave \"type\": tipo desconhecido (use mix, heat, sensible_cool, cool, evaporative ou steam)"},
        {R"({"processes": [{"name": "P", "type": "mix", "inputs": ["A", 2]}]})",
         "Processo P, chave \"inputs\": deve ser um texto ou uma lista de textos"},
        {R"({"processes": [{"name": "P", "type": "mix", "flows_m3h": [1, "2"]}]})",
         "Processo P, chave \"flows_m3h\": deve ser uma lista de números"},
        {R"({"processes": [{"name": "P", "type": "cool", "leaving": {"db": 12, "w": 8}}]})",
         "Processo P, chave \"leaving\": dê \"db\" com \"rh\" ou \"wb\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const ProjectReading r = ReadProjectJson(c.json);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.reason, c.reason);
    }
}

TEST(ProcessReport, RefusalTexts)
{
    struct Case {
        const char* json;
        const char* text;
    };
    const Case cases[] = {
        {R"({"states": [{"name": "A", "db": 20, "rh": 120}]})",
         "Estado A, chave \"rh\": além da saturação: mais água do que o ar saturado contém a essa temperatura"},
        {R"({"states": [{"name": "A", "db": 20, "rh": 50}],
             "processes": [{"name": "P", "type": "heat", "input": "A", "db": 30}]})",
         "Processo P, chave \"flow_m3h\": a entrada ainda não tem vazão: dê \"flow_m3h\""},
        {R"({"states": [{"name": "A", "db": 20, "rh": 50}],
             "processes": [{"name": "P", "type": "cool", "input": "A", "adp": 25, "bypass_factor": 0.1,
                            "flow_m3h": 100}]})",
         "Processo P, chave \"adp\": o ponto de orvalho do aparelho (ADP) deve estar abaixo da TBS de entrada"},
        // The project's pressure is refused under the key that gave it. These
        // projects gained a state once a project without states was refused.
        // An altitude is held to the program's one range of altitudes, as
        // --altitude and the windows' altitude are.
        {R"({"altitude_m": 9000, "states": [{"name": "A", "db": 20, "rh": 50}]})",
         "Projeto, chave \"altitude_m\": altitude fora de -400 a 5500 m"},
        {R"({"altitude_m": 5600, "states": [{"name": "A", "db": 20, "rh": 50}]})",
         "Projeto, chave \"altitude_m\": altitude fora de -400 a 5500 m"},
        {R"({"altitude_m": -1e9, "states": [{"name": "A", "db": 20, "rh": 50}]})",
         "Projeto, chave \"altitude_m\": altitude fora de -400 a 5500 m"},
        {R"({"altitude_m": 1e300, "states": [{"name": "A", "db": 20, "rh": 50}]})",
         "Projeto, chave \"altitude_m\": altitude fora de -400 a 5500 m"},
        {R"({"pressure_kPa": 200, "states": [{"name": "A", "db": 20, "rh": 50}]})",
         "Projeto, chave \"pressure_kPa\": pressão fora de 50 a 110 kPa"},
        {R"({"pressure_kPa": 0, "states": [{"name": "A", "db": 20, "rh": 50}]})",
         "Projeto, chave \"pressure_kPa\": pressão fora de 50 a 110 kPa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // An altitude out of its range is refused as the file is read, the
        // rest once the project is computed.
        const ProjectReading r = ReadProjectJson(c.json);
        EXPECT_EQ(r.ok ? ProjectRefusalText(ComputeProject(r.project).refusal) : r.reason, c.text);
    }
}

TEST(ProcessReport, ResultJsonHasEveryFigureOrNull)
{
    const ProjectResult r = ComputeProject(ReadProjectJson(Chain).project);
    ASSERT_TRUE(r.ok());
    const nlohmann::json j = nlohmann::json::parse(ProjectResultJson(r));
    EXPECT_EQ(j["pressure_kPa"], 101.325);
    ASSERT_EQ(j["states"].size(), 7u);  // two given, one per process
    for (const char* key : {"name", "db", "wb", "dp", "rh", "w", "h", "v", "pv", "mass_flow_kg_s"})
        EXPECT_TRUE(j["states"][0].contains(key)) << key;
    EXPECT_TRUE(j["states"][0]["mass_flow_kg_s"].is_null());
    EXPECT_TRUE(j["states"][2]["mass_flow_kg_s"].is_number());
    const nlohmann::json& mix = j["processes"][0];
    EXPECT_EQ(mix["input"], nlohmann::json::array({"EXT", "RET"}));
    EXPECT_TRUE(mix["total_kW"].is_null());
    const nlohmann::json& coil = j["processes"][1];
    EXPECT_EQ(coil["type"], "cool");
    EXPECT_EQ(coil["input"], "MIS");
    for (const char* key : {"total_kW", "sensible_kW", "latent_kW", "shr", "water_kg_h"})
        EXPECT_TRUE(coil[key].is_number()) << key;
    EXPECT_TRUE(coil["note"].is_null());
    EXPECT_EQ(j["processes"][4]["note"], "desligado: a entrada já atende ao alvo");
    EXPECT_TRUE(j["processes"][2]["water_kg_h"].is_null());
}

TEST(ProcessReport, TextAndCsvTables)
{
    const ProjectResult r = ComputeProject(ReadProjectJson(Chain).project);
    const std::string text = ProjectResultText(r);
    EXPECT_NE(text.find("Estados"), std::string::npos);
    EXPECT_NE(text.find("Serpentina de resfriamento"), std::string::npos);
    EXPECT_NE(text.find("101,325 kPa"), std::string::npos);
    const std::string csv = ProjectResultCsv(r);
    EXPECT_NE(csv.find("Nome,TBS (°C),TBU (°C),TO (°C),UR (%),W (g/kg),h (kJ/kg)"), std::string::npos);
    EXPECT_NE(csv.find("\nINS,Serpentina de resfriamento,MIS,"), std::string::npos);
    EXPECT_EQ(csv.find("13,4"), std::string::npos);  // decimal points
}

// The tables of a project with refused rows: every state and process in
// the project's order, a refused one with its name (a process's type and
// inputs) and empty figures, so that CSV and copy still hold the others.
TEST(ProcessReport, TablesOfAProjectWithRefusedRowsKeepEveryRow)
{
    const ProjectReading reading = ReadProjectJson(R"({"states": [{"name": "A", "db": 20, "rh": 50},
        {"name": "X", "db": 30, "rh": 120}, {"name": "B", "db": 30, "rh": 40}],
        "processes": [{"name": "M", "type": "mix", "input": ["A", "X"], "flows_m3h": [100, 100]},
                      {"name": "Q", "type": "heat", "input": "B", "db": 35, "flow_m3h": 1000}]})");
    ASSERT_TRUE(reading.ok) << reading.reason;
    const ProjectResult r = ComputeProjectEach(reading.project);
    const std::vector<ReportTable> tables = ProjectResultTables(reading.project, r);
    ASSERT_EQ(tables.size(), 2u);
    const auto names = [](const ReportTable& t) {
        std::vector<std::string> n;
        for (const auto& row : t.rows)
            n.push_back(row[0]);
        return n;
    };
    EXPECT_EQ(names(tables[0]), (std::vector<std::string>{"A", "X", "B", "M", "Q"}));
    EXPECT_EQ(names(tables[1]), (std::vector<std::string>{"M", "Q"}));
    const std::string csv = ReportTablesCsv(tables, CsvStyle{',', '.'});
    EXPECT_NE(csv.find("\nX,,,,,,,,,\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\nM,,,,,,,,,\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\nM,Mistura,A + X,,,,,,\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\nB,30.00,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\nQ,Aquecimento,B,"), std::string::npos) << csv;
    // The refusal of the mix says why it has no state.
    EXPECT_EQ(ProjectRefusalText(r.refusals.back()),
              "Processo M, chave \"inputs\": uma entrada não tem estado: o estado ou processo que a dá foi recusado");
    // Without refusals, the tables of the result alone.
    ProcessProject fine = reading.project;
    fine.states.erase(fine.states.begin() + 1);
    fine.processes.erase(fine.processes.begin());
    const ProjectResult ok = ComputeProjectEach(fine);
    ASSERT_TRUE(ok.ok());
    const std::vector<ReportTable> same = ProjectResultTables(fine, ok), alone = ProjectResultTables(ok);
    ASSERT_EQ(same.size(), alone.size());
    for (std::size_t i = 0; i < same.size(); ++i) {
        EXPECT_EQ(same[i].rows, alone[i].rows);
        EXPECT_EQ(same[i].columns, alone[i].columns);
        EXPECT_EQ(same[i].note, alone[i].note);
    }
}

// A misspelt key once read as absent: "altitude" gave sea level and
// "efectiveness" the default effectiveness, without a word.
TEST(ProcessReport, UnknownKeyIsRefusedNamingItAndWhere)
{
    struct Case {
        const char* json;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"altitude": 760, "states": [{"name": "A", "db": 20, "rh": 50}]})",
         "Projeto: chave desconhecida \"altitude\" (use pressure_kPa, altitude_m, states e processes)"},
        {R"({"states": [{"name": "A", "db": 20, "rh": 50}, {"db": 20, "RH": 50}]})",
         "Estado #2: chave desconhecida \"RH\" (use name, db, wb, dp, rh, w e h)"},
        {R"({"states": [{"name": "A", "db": 20, "rh": 50, "comment": "sala"}]})",
         "Estado A: chave desconhecida \"comment\" (use name, db, wb, dp, rh, w e h)"},
        {R"({"states": [{"name": "EXT", "db": 32, "wb": 24}],
             "processes": [{"type": "evaporative", "name": "EVA", "input": "EXT", "flow_m3h": 100,
                            "efectiveness": 0.6}]})",
         "Processo EVA: chave desconhecida \"efectiveness\" (use type, name, input, inputs, flows_m3h, flow_m3h, "
         "db, power_kW, adp, bypass_factor, leaving, effectiveness, w, rh e steam_C)"},
        {R"({"states": [{"name": "EXT", "db": 32, "wb": 24}],
             "processes": [{"type": "cool", "name": "INS", "input": "EXT", "flow_m3h": 100,
                            "leaving": {"db": 14, "rh": 90, "tbs": 14}}]})",
         "Processo INS, chave \"leaving\": chave desconhecida \"tbs\" (use db com rh ou wb)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const ProjectReading r = ReadProjectJson(c.json);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.reason, c.reason);
    }
}

// A key given twice in one object once took its last value silently.
TEST(ProcessReport, RepeatedKeyIsRefusedNamingItAndWhere)
{
    struct Case {
        const char* json;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"pressure_kPa": 90, "pressure_kPa": 101.325, "states": [{"name": "A", "db": 20, "rh": 50}]})",
         "Projeto: chave repetida \"pressure_kPa\""},
        {R"({"states": [{"name": "A", "db": 20, "rh": 50, "rh": 60}]})", "Estado A: chave repetida \"rh\""},
        {R"({"states": [{"name": "A", "db": 20, "rh": 50}, {"db": 20, "db": 21, "rh": 60}]})",
         "Estado #2: chave repetida \"db\""},
        {R"({"states": [{"name": "EXT", "db": 32, "wb": 24}],
             "processes": [{"type": "cool", "name": "INS", "input": "EXT", "adp": 12, "adp": 10,
                            "bypass_factor": 0.1, "flow_m3h": 100}]})",
         "Processo INS: chave repetida \"adp\""},
        {R"({"states": [{"name": "EXT", "db": 32, "wb": 24}],
             "processes": [{"type": "cool", "name": "INS", "input": "EXT", "flow_m3h": 100,
                            "leaving": {"db": 14, "rh": 90, "db": 15}}]})",
         "Processo INS, chave \"leaving\": chave repetida \"db\""},
        {R"({"states": {"a": 1, "a": 2}})", "Projeto, chave \"states\": chave repetida \"a\""},
        // A list given twice keeps its last: the repetition lay in an entry
        // beyond the kept list's end, and reading it threw out of range.
        {R"({"processes": [{}, {"name": "M", "name": "R"}], "processes": []})",
         "Processo #2: chave repetida \"name\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const ProjectReading r = ReadProjectJson(c.json);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.reason, c.reason);
    }
    // The same key in different objects is no repetition.
    EXPECT_TRUE(ReadProjectJson(R"({"states": [{"name": "A", "db": 20, "rh": 50}, {"name": "B", "db": 20, "rh": 60}]})")
                    .ok);
}

// "{}" once gave empty tables and success.
TEST(ProcessReport, ProjectWithoutStatesIsRefused)
{
    for (const char* json : {"{}", R"({"states": []})", R"({"pressure_kPa": 90, "states": null, "processes": []})"}) {
        SCOPED_TRACE(json);
        const ProjectReading r = ReadProjectJson(json);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.reason, "Projeto, chave \"states\": dê um estado ou mais");
    }
}

// Nesting ten million lists deep once built the whole document (764 MB)
// before it was refused; the depth is now counted as the text is parsed.
TEST(ProcessReport, DeepNestingIsRefusedBeforeTheDocumentIsBuilt)
{
    const auto nested = [](std::size_t lists) {
        return R"({"states": [{"name": "A", "db": 20, "rh": 50}], "pressure_kPa": )" + std::string(lists, '[') +
               std::string(lists, ']') + "}";
    };
    const std::string tooDeep = "o arquivo aninha objetos e listas em mais de 64 níveis";
    // 63 lists under the project's object make 64 levels: read, and refused
    // for what they are.
    EXPECT_EQ(ReadProjectJson(nested(ProjectMaxDepth - 1)).reason, "Projeto, chave \"pressure_kPa\": deve ser um número");
    EXPECT_EQ(ReadProjectJson(nested(ProjectMaxDepth)).reason, tooDeep);
    EXPECT_EQ(ReadProjectJson("{\"states\": " + std::string(10000000, '[')).reason, tooDeep);
    EXPECT_EQ(ReadProjectJson(std::string(10000000, '{')).reason, "o arquivo não é JSON válido");
}

TEST(ProcessReport, MoreValuesThanAProjectCouldHoldAreRefused)
{
    // The project's object and the list are two values.
    const auto list = [](long zeros) {
        std::string s = R"({"states": [)";
        for (long i = 0; i < zeros; ++i)
            s += i ? ",0" : "0";
        return s + "]}";
    };
    EXPECT_EQ(ReadProjectJson(list(ProjectMaxValues - 2)).reason,
              "Projeto, chave \"states\": cada item deve ser um objeto JSON");
    EXPECT_EQ(ReadProjectJson(list(ProjectMaxValues - 1)).reason, "o arquivo tem mais de um milhão de valores");
}

// A project written in Windows-1252 (latin-1) was refused as not JSON.
TEST(ProcessReport, Windows1252FileIsReadAsUtf8)
{
    const ProjectReading r = ReadProjectJson("{\"states\": [{\"name\": \"SAL\xC3O\", \"db\": 24, \"rh\": 50}]}");
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.project.states[0].name, "SAL\u00C3O");
}

// A name holding a NUL byte or bytes that are not UTF-8 (a project built by
// a program, not read): the JSON writers once threw on the latter, and the
// text writers now keep the former whole.
TEST(ProcessReport, NamesWithNulOrNotUtf8AreWrittenWhole)
{
    const std::string nul("R\0ET", 4);
    const std::string latin1 = "SAL\xC3O";
    ProcessProject project;
    project.states = {{nul, StateKey::DryBulb, 24, StateKey::RelativeHumidity, 50},
                      {latin1, StateKey::DryBulb, 32, StateKey::WetBulb, 24}};
    ProcessDefinition mix;
    mix.type = ProcessType::Mix;
    mix.name = "MIS\xE9";
    mix.inputs = {nul, latin1};
    mix.flowsM3h = {3000, 1000};
    project.processes = {mix};
    const ProjectResult result = ComputeProject(project);
    ASSERT_TRUE(result.ok()) << ProjectRefusalText(result.refusal);

    const nlohmann::json j = nlohmann::json::parse(ProjectResultJson(result));
    EXPECT_EQ(j["states"][0]["name"], nul);
    EXPECT_EQ(j["states"][1]["name"], "SAL\u00C3O");
    EXPECT_EQ(j["processes"][0]["name"], "MIS\u00E9");
    EXPECT_EQ(j["processes"][0]["input"], nlohmann::json::array({nul, "SAL\u00C3O"}));

    for (const std::string& out : {ProjectResultText(result), ProjectResultCsv(result)}) {
        EXPECT_NE(out.find(nul), std::string::npos);
        EXPECT_NE(out.find(nul + " + SAL\u00C3O"), std::string::npos);
        EXPECT_NE(out.find("Processos"), std::string::npos);  // nothing cut after the NUL
    }

    const ProjectReading back = ReadProjectJson(ProjectJson(project));
    ASSERT_TRUE(back.ok) << back.reason;
    EXPECT_EQ(back.project.states[0].name, nul);
    EXPECT_EQ(back.project.states[1].name, "SAL\u00C3O");
    EXPECT_EQ(back.project.processes[0].inputs[1], "SAL\u00C3O");
}

TEST(ProcessReport, AnswersAsJsonAreAlwaysAListNamingTheirFiles)
{
    const ProjectResult result = ComputeProject(ReadProjectJson(Chain).project);
    ASSERT_TRUE(result.ok());
    const nlohmann::ordered_json one = nlohmann::ordered_json::parse(ProjectAnswersJson({{"a.json", result, ""}}));
    ASSERT_TRUE(one.is_array());
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].begin().key(), "file");
    EXPECT_EQ(one[0]["file"], "a.json");
    EXPECT_EQ(one[0]["states"].size(), 7u);

    // A file name in latin-1 bytes once aborted the program on writing.
    const nlohmann::json two = nlohmann::json::parse(
        ProjectAnswersJson({{"proj\xE9.json", std::nullopt, "Projeto proj\xE9.json: falhou"}, {"b.json", result, ""}}));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], (nlohmann::json{{"file", "proj\u00E9.json"}, {"error", "Projeto proj\u00E9.json: falhou"}}));
    EXPECT_EQ(two[1]["file"], "b.json");
    EXPECT_EQ(two[1]["pressure_kPa"], 101.325);
}

TEST(ProcessReport, AnswersAsCsvAreABlockPerProject)
{
    const ProjectResult result = ComputeProject(ReadProjectJson(Chain).project);
    ASSERT_TRUE(result.ok());
    const std::string csv = ProjectAnswersCsv(
        {{"a.json", result, ""}, {"b,c.json", std::nullopt, "Projeto b,c.json: Projeto: chave repetida \"db\""}});
    const std::string first = "Arquivo,a.json\n" + ProjectResultCsv(result);
    EXPECT_EQ(csv, first + "\nArquivo,\"b,c.json\"\nErro,\"Projeto b,c.json: Projeto: chave repetida \"\"db\"\"\"\n");
    EXPECT_EQ(ProjectResultCsv(result).rfind("Estados\n", 0), 0u);
}

TEST(ProcessReport, AnswersAsTextNameTheirFilesWhenSeveral)
{
    const ProjectResult result = ComputeProject(ReadProjectJson(Chain).project);
    const std::string tables = ProjectResultText(result);
    EXPECT_EQ(ProjectAnswersText({{"a.json", result, ""}}), tables);
    EXPECT_EQ(ProjectAnswersText({{"a.json", result, ""}, {"b.json", std::nullopt, "x"}, {"c\xE9.json", result, ""}}),
              "# a.json\n" + tables + "\n# c\u00E9.json\n" + tables);
}

}  // namespace

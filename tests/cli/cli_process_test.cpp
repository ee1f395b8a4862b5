// hygrovia-cli process as a user runs it: the example projects, several
// projects at once, standard input, the refusals with their exit codes, and
// inputs that are no project at all.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli_run.h"

namespace fs = std::filesystem;

namespace {

class Process : public ::testing::Test {
protected:
    void SetUp() override { dir = MakeScratchDir("process"); }
    void TearDown() override { fs::remove_all(dir); }

    CliRun Cmd(const std::string& args) { return RunCliIn(dir, "process " + args); }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    fs::path dir;
    const std::string summer = ShellWord((fs::path(HYGROVIA_EXAMPLES) / "processos-verao.json").string());
    const std::string winter = ShellWord((fs::path(HYGROVIA_EXAMPLES) / "processos-inverno.json").string());
};

TEST_F(Process, ExampleProjectAsTextAndJson)
{
    const CliRun text = Cmd(summer);
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("Serpentina de resfriamento"), std::string::npos);
    EXPECT_EQ(text.err, "");

    // JSON is a list also for one project (it was a bare object, unlike the
    // list of several), and the project names its file as a refused one does.
    const CliRun json = Cmd(summer + " --format=json");
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(json.out);
    ASSERT_TRUE(j.is_array());
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].begin().key(), "file");
    EXPECT_TRUE(j[0]["file"].get<std::string>().ends_with("processos-verao.json"));
    EXPECT_EQ(j[0]["processes"][1]["name"], "INS");
    EXPECT_GT(j[0]["processes"][1]["total_kW"].get<double>(), 0);

    // CSV: a block per project, each starting with the line of its file
    // (once left out for one project), then the states' table.
    const CliRun csv = Cmd(summer + " --format csv");
    EXPECT_EQ(csv.exitCode, 0);
    EXPECT_EQ(csv.out.rfind("Arquivo,", 0), 0u);
    const std::size_t secondLine = csv.out.find('\n') + 1;
    EXPECT_TRUE(csv.out.substr(0, secondLine).ends_with("processos-verao.json\n"));
    EXPECT_EQ(csv.out.compare(secondLine, 8, "Estados\n"), 0);
}

TEST_F(Process, SeveralProjectsMakeAnArrayAndAFailureSaysWhich)
{
    Write("bad.json", R"({"states": [{"name": "A", "db": 20, "rh": 150}]})");
    const CliRun run = Cmd(summer + " bad.json " + winter + " --format json");
    EXPECT_EQ(run.exitCode, 1);
    const nlohmann::json j = nlohmann::json::parse(run.out);
    ASSERT_TRUE(j.is_array());
    ASSERT_EQ(j.size(), 3u);
    EXPECT_TRUE(j[0]["file"].get<std::string>().ends_with("processos-verao.json"));
    EXPECT_TRUE(j[0].contains("states"));
    const std::string why = "Projeto bad.json: Estado A, chave \"rh\": além da saturação: mais água do que o ar "
                            "saturado contém a essa temperatura";
    EXPECT_EQ(j[1]["error"], why);
    EXPECT_EQ(run.err, why + "\n");
    EXPECT_EQ(j[2]["pressure_kPa"], 92.697);  // from its altitude

    const CliRun csv = Cmd(summer + " bad.json " + winter + " --format csv");
    EXPECT_EQ(csv.exitCode, 1);
    // The message as a CSV field: quoted, its quotes doubled.
    const std::string field = "\"Projeto bad.json: Estado A, chave \"\"rh\"\": além da saturação: mais água do que o "
                              "ar saturado contém a essa temperatura\"";
    EXPECT_NE(csv.out.find("\n\nArquivo,bad.json\nErro," + field + "\n\nArquivo,"), std::string::npos);
    EXPECT_EQ(csv.err, why + "\n");
}

TEST_F(Process, ReadsStandardInput)
{
    Write("p.json", R"({"states": [{"name": "A", "db": 20, "rh": 50}]})");
    const CliRun run = RunCliIn(dir, "process - --format json < p.json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j[0]["file"], "entrada padrão");
    EXPECT_EQ(j[0]["states"][0]["rh"], 50.0);
}

// Faults of a project file once passed unseen: a misspelt key read as
// absent, a key given twice taking its last value, "{}" giving empty tables
// with success.
TEST_F(Process, UnknownOrRepeatedKeysAndNoStatesAreRefused)
{
    struct Case {
        const char* json;
        const char* err;
    };
    const Case cases[] = {
        {R"({"altitude": 760, "states": [{"name": "A", "db": 20, "rh": 50}]})",
         "Projeto p.json: Projeto: chave desconhecida \"altitude\" (use pressure_kPa, altitude_m, states e processes)"},
        {R"({"states": [{"name": "A", "db": 20, "rh": 50, "db": 25}]})",
         "Projeto p.json: Estado A: chave repetida \"db\""},
        {"{}", "Projeto p.json: Projeto, chave \"states\": dê um estado ou mais"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Write("p.json", c.json);
        const CliRun text = Cmd("p.json");
        EXPECT_EQ(text.exitCode, 1);
        EXPECT_EQ(text.err, std::string(c.err) + "\n");
        EXPECT_EQ(text.out, "");
        const CliRun json = Cmd("p.json --format json");
        EXPECT_EQ(json.exitCode, 1);
        const nlohmann::json element = {{"file", "p.json"}, {"error", c.err}};
        EXPECT_EQ(nlohmann::json::parse(json.out), nlohmann::json::array({element}));
    }
}

// Ten million nested lists once took 764 MB before their refusal.
TEST_F(Process, DeepNestingIsRefused)
{
    Write("deep.json", "{\"states\": " + std::string(10000000, '[') + std::string(10000000, ']') + "}");
    const CliRun run = Cmd("deep.json");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Projeto deep.json: o arquivo aninha objetos e listas em mais de 64 níveis\n");
}

// A state named "R\u0000ET" once cut the text output at the NUL, losing the
// rest of it and the next project's tables.
TEST_F(Process, NulInANameIsWrittenWhole)
{
    Write("nul.json", R"({"states": [{"name": "R\u0000ET", "db": 24, "rh": 50}, {"name": "EXT", "db": 32, "wb": 24}]})");
    const std::string nul("R\0ET", 4);
    for (const char* format : {"text", "csv"}) {
        SCOPED_TRACE(format);
        const CliRun run = Cmd("nul.json " + winter + " --format " + format);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::size_t at = run.out.find(nul);
        ASSERT_NE(at, std::string::npos);
        EXPECT_NE(run.out.find("EXT", at), std::string::npos);
        EXPECT_NE(run.out.find("processos-inverno.json", at), std::string::npos);
    }
    const CliRun json = Cmd("nul.json --format json");
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(nlohmann::json::parse(json.out)[0]["states"][0]["name"], nul);
}

// A file name in latin-1 bytes once aborted the JSON output (the JSON
// library throws on text that is not UTF-8); names now come out as UTF-8,
// the state's name of a latin-1 project too.
TEST_F(Process, Latin1NamesComeOutAsUtf8)
{
    Write("proj\xE9.json", "{\"states\": [{\"name\": \"SAL\xC3O\", \"db\": 24, \"rh\": 50}]}");
    Write("bad\xE9.json", "{\"states\": []}");
    const CliRun json = Cmd(ShellWord("proj\xE9.json") + " " + ShellWord("bad\xE9.json") + " --format json");
    EXPECT_EQ(json.exitCode, 1);
    const nlohmann::json j = nlohmann::json::parse(json.out);
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0]["file"], "proj\u00E9.json");
    EXPECT_EQ(j[0]["states"][0]["name"], "SAL\u00C3O");
    EXPECT_EQ(j[1]["file"], "bad\u00E9.json");
    EXPECT_EQ(j[1]["error"], "Projeto bad\u00E9.json: Projeto, chave \"states\": dê um estado ou mais");

    const CliRun text = Cmd(ShellWord("proj\xE9.json") + " " + ShellWord("proj\xE9.json"));
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_EQ(text.out.rfind("# proj\u00E9.json\n", 0), 0u);
    EXPECT_NE(text.out.find("SAL\u00C3O"), std::string::npos);
}

// /dev/zero, as a file or as standard input, once read until memory ran
// out; a FIFO no one writes to must not wait for a writer.
TEST_F(Process, EndlessOrSilentInputsAreRefused)
{
    struct Case {
        std::string args;
        std::string err;
    };
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    const Case cases[] = {
        {"/dev/zero",
         "Arquivo de projeto não pode ser aberto: /dev/zero (não é um arquivo de texto (contém um byte nulo))"},
        {"- < /dev/zero",
         "Arquivo de projeto não pode ser aberto: entrada padrão (não é um arquivo de texto (contém um byte nulo))"},
        {"fifo", "Projeto fifo: o arquivo não é JSON válido"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = Cmd(c.args + " --format json");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.err + "\n");
        EXPECT_EQ(nlohmann::json::parse(run.out).at(0).at("error"), c.err);
    }
}

TEST_F(Process, RefusalsAndUsage)
{
    struct Case {
        const char* args;
        int exitCode;
        const char* firstLine;
    };
    Write("not.json", "{\"states\": [");
    const Case cases[] = {
        {"", 2, "hygrovia-cli: falta o arquivo do projeto"},
        {"p.json --format xml", 2, "hygrovia-cli: formato inválido em --format: xml (use text, json ou csv)"},
        {"missing.json", 1, "Arquivo de projeto não pode ser aberto: missing.json (arquivo inexistente)"},
        {".", 1, "Arquivo de projeto não pode ser aberto: . (é uma pasta)"},
        {"not.json", 1, "Projeto not.json: o arquivo não é JSON válido"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = Cmd(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstLine);
        EXPECT_EQ(run.out, "");
    }
    const CliRun help = Cmd("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("Uso: hygrovia-cli process", 0), 0u);
}

}  // namespace

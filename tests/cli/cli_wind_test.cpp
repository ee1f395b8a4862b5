// hygrovia-cli wind as a user runs it: the real program on the example files.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "cli_run.h"

namespace fs = std::filesystem;

namespace {

// Checks the wind command from the outside: the tests hand argument strings to Cmd, which runs the
// program in a scratch directory, and then compare its exit code, output and error text. SetUp
// copies one EPW and one TRY file there before each test and TearDown deletes the directory, so no
// test sees files left by another. JSON output is parsed and checked by counts that must add up,
// text and CSV by their headings. Refusals are compared by message, with exit code 1 for an input
// file that fails and 2 for a bad command line.
class Wind : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The directory has to exist before the copies; the tests then name the files without a
        // path, and the output is expected to repeat those bare names.
        dir = MakeScratchDir("wind");
        for (const char* name : {"synthetic.epw", "synthetic.TRY"})
            fs::copy_file(fs::path(HYGROVIA_EXAMPLES) / name, dir / name);
    }
    void TearDown() override { fs::remove_all(dir); }

    CliRun Cmd(const std::string& args) { return RunCliIn(dir, "wind " + args); }

    fs::path dir;
};

}  // namespace

TEST_F(Wind, JsonOfAnEpwFileHasEveryKey)
{
    const CliRun run = Cmd("synthetic.epw --format json");
    // Stops here on failure, because parsing output that is not JSON would throw and hide the
    // program's own error text.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json j = nlohmann::json::parse(run.out);
    ASSERT_TRUE(j.is_array());
    ASSERT_EQ(j.size(), 1U);
    const nlohmann::json& f = j[0];
    for (const char* key :
         {"file", "station", "when", "hours", "calm", "missing", "speed_edges", "sectors", "months"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(f.contains(key));
    }
    EXPECT_EQ(f["file"], "synthetic.epw");
    EXPECT_EQ(f["when"], "all");
    // The edges are lower limits of speed classes. Wind under 0.5 is calm and the last class is
    // open above 8, so five edges give the five counts per sector checked below.
    EXPECT_EQ(f["speed_edges"], nlohmann::json({0.5, 2, 4, 6, 8}));
    ASSERT_EQ(f["sectors"].size(), 16U);
    EXPECT_EQ(f["sectors"][0]["direction"], "N");
    // Sixteen sectors are 22.5° apart clockwise from north, so index 4 is 4 × 22.5 = 90°, east.
    EXPECT_EQ(f["sectors"][4]["direction"], "E");
    EXPECT_EQ(f["sectors"][4]["azimuth"], 90.0);
    // Every hour of the year is in a sector, calm or missing, once.
    int inSectors = 0;
    for (const nlohmann::json& s : f["sectors"]) {
        ASSERT_EQ(s["counts"].size(), 5U);
        for (const nlohmann::json& c : s["counts"])
            inSectors += c.get<int>();
        EXPECT_TRUE(s.contains("mean_speed"));
    }
    // The hours figure includes calm hours but not missing ones, so the missing hours are added
    // only in the next check, where the sum must reach 365 × 24 = 8760.
    EXPECT_EQ(inSectors + f["calm"].get<int>(), f["hours"].get<int>());
    EXPECT_EQ(f["hours"].get<int>() + f["missing"].get<int>(), 8760);
    ASSERT_EQ(f["months"].size(), 12U);
    for (const nlohmann::json& m : f["months"]) {
        EXPECT_TRUE(m.contains("prevailing"));
        EXPECT_TRUE(m.contains("mean_speed"));
        EXPECT_TRUE(m.contains("calm"));
    }

    const nlohmann::json eight =
        nlohmann::json::parse(Cmd("synthetic.epw --format json --sectors 8 --speeds 1,3").out);
    ASSERT_EQ(eight[0]["sectors"].size(), 8U);
    // With eight sectors the step is 45°, so index 1 is NE. The edges 1 and 3 leave two classes:
    // from 1 to 3, and from 3 up.
    EXPECT_EQ(eight[0]["sectors"][1]["direction"], "NE");
    EXPECT_EQ(eight[0]["sectors"][1]["counts"].size(), 2U);
    const nlohmann::json twelve = nlohmann::json::parse(Cmd("synthetic.epw --format json --sectors 12").out);
    // A 30° step falls between the compass names, so this sector is labelled by its angle.
    EXPECT_EQ(twelve[0]["sectors"][1]["direction"], "30°");
}

TEST_F(Wind, TheChoiceOfHoursNarrowsTheRose)
{
    // Returns how many hours the options select. Missing hours are added back so that gaps in the
    // wind data do not change the count.
    const auto total = [this](const std::string& args) {
        const CliRun run = Cmd("synthetic.epw --format json " + args);
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // lambda that returns int.
        EXPECT_EQ(run.exitCode, 0) << args << ": " << run.err;
        const nlohmann::json j = nlohmann::json::parse(run.out);
        return j[0]["hours"].get<int>() + j[0]["missing"].get<int>();
    };
    const int all = total("");
    const int warm = total("--when warm");
    const int cold = total("--when cold");
    const int ventilation = total("--when ventilation");
    EXPECT_GT(warm, 0);
    EXPECT_GT(cold, 0);
    EXPECT_LE(ventilation, warm);  // ventilation is a strategy of warm hours
    // No hour may be both warm and cold, but some may be neither, hence "at most" and not "equal".
    EXPECT_LE(warm + cold, all);
    // January has 31 × 24 = 744 hours; a single hour of the day occurs 365 times.
    EXPECT_EQ(total("--months 1"), 744);
    EXPECT_EQ(total("--hours 12"), 365);
    // -70 is the lowest limit the option accepts, so it must exclude nothing.
    EXPECT_EQ(total("--db-min -70"), all);
    const CliRun range = Cmd("synthetic.epw --format json --db-min 20 --db-max 25");
    const nlohmann::json j = nlohmann::json::parse(range.out);
    EXPECT_EQ(j[0]["when"], "dry_bulb_range");
    EXPECT_EQ(j[0]["dry_bulb_min"], 20.0);
    EXPECT_EQ(j[0]["dry_bulb_max"], 25.0);
}

TEST_F(Wind, SeveralFilesAreAnArrayWithEachFailureInItsPlace)
{
    const CliRun run = Cmd("synthetic.epw synthetic.TRY nada.epw --format json --jobs 2");
    // One failed file is enough for exit code 1, yet the JSON is still complete and in
    // command-line order, also with two jobs.
    EXPECT_EQ(run.exitCode, 1);
    const nlohmann::json j = nlohmann::json::parse(run.out);
    ASSERT_TRUE(j.is_array());
    ASSERT_EQ(j.size(), 3U);
    EXPECT_EQ(j[0]["file"], "synthetic.epw");
    EXPECT_FALSE(j[0].contains("error"));
    // Comparing the whole object also proves that a failed entry carries no keys besides these
    // two.
    EXPECT_EQ(j[1], nlohmann::json({{"file", "synthetic.TRY"},
                                    {"error", "sem dados de vento: só arquivos EPW têm vento"}}));
    EXPECT_EQ(j[2]["file"], "nada.epw");
    EXPECT_EQ(j[2].size(), 2U);
    EXPECT_TRUE(j[2]["error"].is_string());
}

TEST_F(Wind, ATryFileIsRefused)
{
    const CliRun run = Cmd("synthetic.TRY");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "synthetic.TRY: sem dados de vento: só arquivos EPW têm vento\n");
    EXPECT_EQ(run.out, "");
}

TEST_F(Wind, TextAndCsvHaveTheTables)
{
    const CliRun text = Cmd("synthetic.epw");
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const char* heading : {"Rosa dos ventos", "0,5–2 m/s", "≥ 8 m/s", "Velocidade média (m/s)", "Calmaria",
                              "Direção predominante e velocidade média por mês", "todas as horas"}) {
        SCOPED_TRACE(heading);
        EXPECT_NE(text.out.find(heading), std::string::npos);
    }
    const CliRun csv = Cmd("synthetic.epw synthetic.epw --format csv");
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const std::string first = "arquivo,synthetic.epw\n";
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(csv.out.rfind(first, 0), 0U);
    const size_t second = csv.out.find("\n\n" + first);
    ASSERT_NE(second, std::string::npos);
    // The same file twice must give two identical blocks with an empty line between them. The
    // first half keeps the line end at second; the other half starts after both line ends, at
    // second + 2.
    EXPECT_EQ(csv.out.substr(0, second + 1), csv.out.substr(second + 2));
    EXPECT_NE(csv.out.find("Rosa dos ventos"), std::string::npos);
}

TEST_F(Wind, BadOptionsAreUsageErrorsNamingTheOption)
{
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--sectors 7", "número de setores inválido em --sectors: 7 (use 8, 12 ou 16)"},
        {"--speeds 2,1", "velocidades fora de ordem em --speeds: 2,1 (use velocidades crescentes)"},
        {"--speeds 0,2", "valor inválido em --speeds: 0,2 (a primeira velocidade, limite da calmaria, deve ser "
                         "maior que 0)"},
        {"--speeds 1,41", "valor inválido em --speeds: 1,41 (use até 10 valores de 0 a 40 separados por vírgula, "
                          "decimais com ponto)"},
        {"--speeds 1,2,2", "valor repetido em --speeds: 1,2,2"},
        {"--when hot", "escolha de horas inválida em --when: hot (use all, ventilation, warm ou cold)"},
        {"--db-min 30 --db-max 20", "--db-min (30 °C) não pode ser maior que --db-max (20 °C)"},
        {"--db-min 20 --when warm", "--db-min já escolhe as horas pelo TBS: não combina com --when"},
        {"--when all --db-max 20", "--db-max já escolhe as horas pelo TBS: não combina com --when"},
        {"--db-max 71", "valor inválido em --db-max: 71 (use de -70 a 70)"},
        {"--months 13", "meses inválidos em --months: 13 (use por exemplo 6-8 ou 1,2,12)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = Cmd(std::string("synthetic.epw ") + c.args);
        EXPECT_EQ(run.exitCode, 2);
        // Only the first line of the error output is compared, so more text may follow the
        // message.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), std::string("hygrovia-cli: ") + c.message);
        EXPECT_EQ(run.out, "");
    }
    // Options without a file name are a usage error too, not an empty result.
    const CliRun missing = Cmd("--format json");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err.substr(0, missing.err.find('\n')), "hygrovia-cli: falta o arquivo de entrada");
    const CliRun help = Cmd("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--speeds"), std::string::npos);
}

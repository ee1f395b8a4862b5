// hygrovia-cli sun as a user runs it: the real program on the example files
// and on files made here.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "cli_run.h"

namespace fs = std::filesystem;

namespace {

// Runs the sun command as a separate process and checks its exit code, standard output and
// standard error. SetUp fills a new scratch directory with one EPW and one TRY example, Cmd runs
// the program there, and TearDown deletes the directory, so no test sees another's files. JSON
// answers are parsed and compared by key, while text and CSV answers are searched for fixed
// Portuguese phrases, which must change together with the program's wording. The tests hold the
// program to three exit codes: 0 for success, 1 when an input file cannot be answered, 2 for a
// wrong command line.
class Sun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // dir has to be set first, because the copies below and the commands both work inside it.
        dir = MakeScratchDir("sun");
        // The copies keep their plain names, so a command can give them without a path and the
        // "file" key can be compared with the bare name.
        for (const char* name : {"synthetic.epw", "synthetic.TRY"})
            fs::copy_file(fs::path(HYGROVIA_EXAMPLES) / name, dir / name);
    }
    // GoogleTest runs this even after an ASSERT has ended the test body, so a failed test leaves
    // no directory behind.
    void TearDown() override { fs::remove_all(dir); }

    CliRun Cmd(const std::string& args) { return RunCliIn(dir, "sun " + args); }

    fs::path dir;
};

}  // namespace

// Contains-checks on the listed keys together with a check of the object's size fix the exact set
// of keys for radiation and shading: nothing missing, nothing extra.
TEST_F(Sun, JsonOfAnEpwFileHasEveryKey)
{
    const CliRun run = Cmd("synthetic.epw --format json --facade 0 --overhang 60 --hot 27 --cold 17");
    // An ASSERT, because parsing the output of a failed run would throw and hide the program's own
    // message.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json j = nlohmann::json::parse(run.out);
    ASSERT_TRUE(j.is_array());
    ASSERT_EQ(j.size(), 1U);
    const nlohmann::json& f = j[0];
    for (const char* key : {"file", "station", "latitude", "longitude", "time_zone", "sky", "albedo", "radiation",
                            "radiation_missing_hours", "shading"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(f.contains(key));
    }
    // Positions are left out, not null, unless --positions asks for them.
    EXPECT_FALSE(f.contains("positions"));
    EXPECT_EQ(f["file"], "synthetic.epw");
    EXPECT_EQ(f["latitude"], -23.0);
    EXPECT_EQ(f["longitude"], -47.0);
    EXPECT_EQ(f["time_zone"], -3.0);
    // Neither --sky nor --albedo was given, so these two are the program's defaults.
    EXPECT_EQ(f["sky"], "perez");
    EXPECT_EQ(f["albedo"], 0.2);
    EXPECT_EQ(f["radiation_missing_hours"], 0);
    for (const char* key : {"horizontal", "N", "NE", "E", "SE", "S", "SW", "W", "NW"}) {
        SCOPED_TRACE(key);
        // f is const, and reading a missing key of a const json object is undefined, so presence
        // is asserted before the next two lines index it.
        ASSERT_TRUE(f["radiation"].contains(key));
        ASSERT_EQ(f["radiation"][key]["months"].size(), 12U);
        EXPECT_TRUE(f["radiation"][key]["year"].is_number());
    }
    EXPECT_EQ(f["radiation"].size(), 9U);
    const nlohmann::json& s = f["shading"];
    for (const char* key : {"facade_azimuth", "overhang", "fin_cw", "fin_ccw", "hot", "cold", "sunlit",
                            "sunlit_overheated", "shaded_overheated", "sunlit_underheated", "shaded_underheated",
                            "beam_kWh_m2", "beam_blocked_kWh_m2", "proposed_overhang"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(s.contains(key));
    }
    EXPECT_EQ(s.size(), 14U);
    EXPECT_EQ(s["overhang"], 60);
    // No fin option was given: 90 is the angle reported for a fin left unset.
    EXPECT_EQ(s["fin_cw"], 90);
    EXPECT_EQ(s["hot"], 27);
    EXPECT_EQ(s["cold"], 17);
    // Shaded hours are counted among the sunlit ones, and blocked beam is part of the whole beam,
    // so neither may exceed its total.
    EXPECT_LE(s["shaded_overheated"].get<int>(), s["sunlit_overheated"].get<int>());
    EXPECT_LE(s["beam_blocked_kWh_m2"].get<double>(), s["beam_kWh_m2"].get<double>());

    const nlohmann::json iso = nlohmann::json::parse(Cmd("synthetic.epw --format json --sky isotropic --albedo 0.5").out);
    EXPECT_EQ(iso[0]["sky"], "isotropic");
    EXPECT_EQ(iso[0]["albedo"], 0.5);
    // Without --facade there is no shading object at all.
    EXPECT_FALSE(iso[0].contains("shading"));
}

// One failure turns the exit code to 1 but does not drop the other answers: the array keeps one
// entry per argument, in argument order, with two jobs running.
TEST_F(Sun, SeveralFilesAreAnArrayWithEachFailureInItsPlace)
{
    const CliRun run = Cmd("synthetic.epw synthetic.TRY nada.epw --format json --jobs 2");
    EXPECT_EQ(run.exitCode, 1);
    const nlohmann::json j = nlohmann::json::parse(run.out);
    ASSERT_TRUE(j.is_array());
    ASSERT_EQ(j.size(), 3U);
    EXPECT_EQ(j[0]["file"], "synthetic.epw");
    EXPECT_FALSE(j[0].contains("error"));
    // A TRY file without its site.
    EXPECT_EQ(j[1], nlohmann::json({{"file", "synthetic.TRY"},
                                    {"error", "sem local: dê --latitude, --longitude e --time-zone"}}));
    // No file of this name exists in the scratch directory. The entry holds only the name and the
    // message.
    EXPECT_EQ(j[2]["file"], "nada.epw");
    EXPECT_EQ(j[2].size(), 2U);
    EXPECT_TRUE(j[2]["error"].is_string());
    // The failure is also told on standard error, after the file's name, for a user who sends
    // standard output to a file.
    EXPECT_NE(run.err.find("synthetic.TRY: sem local: dê --latitude, --longitude e --time-zone"), std::string::npos);
}

TEST_F(Sun, ATryFileNamesOnlyTheMissingPartsOfItsSite)
{
    const CliRun partial = Cmd("synthetic.TRY --latitude -23");
    EXPECT_EQ(partial.exitCode, 1);
    // Exit 1 and not 2: the options given are valid, it is the file that lacks a site. The message
    // lists just the options still to be given.
    EXPECT_EQ(partial.err, "synthetic.TRY: sem local: dê --longitude e --time-zone\n");
    const CliRun one = Cmd("synthetic.TRY --latitude -23 --longitude -47");
    EXPECT_EQ(one.err, "synthetic.TRY: sem local: dê --time-zone\n");

    const CliRun site = Cmd("synthetic.TRY --latitude -23 --longitude -47 --time-zone -3 --facade 0 --format json");
    ASSERT_EQ(site.exitCode, 0) << site.err;
    const nlohmann::json j = nlohmann::json::parse(site.out);
    // The sun's path needs only the site, so the hours of sun on the facade are counted, while
    // everything measured in kWh needs radiation the TRY file lacks and is null.
    EXPECT_TRUE(j[0]["radiation"].is_null());
    EXPECT_TRUE(j[0]["radiation_missing_hours"].is_null());
    EXPECT_GT(j[0]["shading"]["sunlit"].get<int>(), 0);
    EXPECT_TRUE(j[0]["shading"]["beam_kWh_m2"].is_null());
    const CliRun text = Cmd("synthetic.TRY --latitude -23 --longitude -47 --time-zone -3");
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("sem radiação: arquivo sem dados de radiação (só EPW)"), std::string::npos);
    EXPECT_NE(text.out.find("Local"), std::string::npos);
}

TEST_F(Sun, PositionsAreOnePerHourOfTheInterval)
{
    // 1 to 3 February, 0 h to 23 h: 72 hours.
    const CliRun run = Cmd("synthetic.epw --positions --format json --start 1/2/0 --end 3/2/23");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json j = nlohmann::json::parse(run.out);
    const nlohmann::json& p = j[0]["positions"];
    // Both ends of the interval count: 3 days x 24 hours = 72.
    ASSERT_EQ(p.size(), 72U);
    // The two angles are copied from the answer itself, so this compares the date and the set of
    // keys, not the angles. The options count hours from 0 and the answer from 1, so 0 h becomes
    // hour 1.
    EXPECT_EQ(p[0], nlohmann::json({{"month", 2}, {"day", 1}, {"hour", 1}, {"altitude", p[0]["altitude"]},
                                    {"azimuth", p[0]["azimuth"]}}));
    EXPECT_LT(p[0]["altitude"].get<double>(), 0);  // the sun below the horizon at 0:30
    EXPECT_EQ(p[71]["hour"], 24);
    const nlohmann::json whole = nlohmann::json::parse(Cmd("synthetic.epw --positions --format json").out);
    EXPECT_EQ(whole[0]["positions"].size(), 8760U);
    // In CSV the positions are one more table.
    const CliRun csv = Cmd("synthetic.epw --positions --format csv --start 1/2/0 --end 1/2/23");
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(csv.out.rfind("arquivo,synthetic.epw\n", 0), 0U);
    EXPECT_NE(csv.out.find("Posição do sol"), std::string::npos);
}

// The same file given twice must yield two identical blocks, which makes the separator between
// them easy to check.
TEST_F(Sun, CsvHasABlockPerFile)
{
    const CliRun run = Cmd("synthetic.epw synthetic.epw --format csv --facade 180");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string first = "arquivo,synthetic.epw\n";
    EXPECT_EQ(run.out.rfind(first, 0), 0U);
    const size_t second = run.out.find("\n\n" + first);
    ASSERT_NE(second, std::string::npos);
    // At second stands the newline that ends the first block and at second + 1 the blank line. The
    // first block thus runs to second inclusive and the next begins at second + 2.
    EXPECT_EQ(run.out.substr(0, second + 1), run.out.substr(second + 2));
    EXPECT_NE(run.out.find("Radiação solar incidente (kWh/m²)"), std::string::npos);
    EXPECT_NE(run.out.find("Máscara de sombra"), std::string::npos);
}

TEST_F(Sun, BadOptionsAreUsageErrorsNamingOptionAndRange)
{
    struct Case {
        const char* args;
        const char* message;
    };
    // Values just past a limit (-181, 91, 71) stand beside options that need another one and a
    // pair of temperatures in the wrong order.
    const Case cases[] = {
        {"--latitude 100", "valor inválido em --latitude: 100 (use de -90 a 90)"},
        {"--longitude -181", "valor inválido em --longitude: -181 (use de -180 a 180)"},
        {"--time-zone 15", "valor inválido em --time-zone: 15 (use de -12 a 14)"},
        {"--facade 400", "valor inválido em --facade: 400 (use de 0 a 360)"},
        {"--facade 0 --overhang -5", "valor inválido em --overhang: -5 (use de 0 a 90)"},
        {"--facade 0 --fin-cw 91", "valor inválido em --fin-cw: 91 (use de 0 a 90)"},
        {"--albedo 2", "valor inválido em --albedo: 2 (use de 0 a 1)"},
        {"--overhang 30", "--overhang pede --facade"},
        {"--sky x", "modelo de céu inválido em --sky: x (use perez ou isotropic)"},
        {"--hot 30", "--hot pede --facade"},
        {"--facade 0 --hot 71", "valor inválido em --hot: 71 (use de -70 a 70)"},
        {"--facade 0 --hot 18 --cold 20", "--hot (18 °C) deve ser maior que --cold (20 °C)"},
        {"--positions", "--positions pede --format json ou csv"},
        {"--surface 180", "valor inválido em --surface: 180 (use AZIMUTE/INCLINAÇÃO, de 0 a 360 e de 0 a 90; "
                          "no máximo 8 superfícies)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The input file is a good one, so the option is the only reason for the refusal.
        const CliRun run = Cmd(std::string("synthetic.epw ") + c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), std::string("hygrovia-cli: ") + c.message);
        EXPECT_EQ(run.out, "");
    }
    const CliRun missing = Cmd("--format json");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err.substr(0, missing.err.find('\n')), "hygrovia-cli: falta o arquivo de entrada");
    const CliRun help = Cmd("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--overhang"), std::string::npos);
}

TEST_F(Sun, TheClimateSummaryCarriesTheSunOfAFileWithASite)
{
    // Exit 0 even with the TRY file in the list: a missing site fails the sun command but not the
    // summary.
    const CliRun json = RunCliIn(dir, "summary synthetic.epw synthetic.TRY --format json");
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const nlohmann::json j = nlohmann::json::parse(json.out);
    const nlohmann::json& solar = j[0]["solar"];
    EXPECT_EQ(solar["site"], nlohmann::json({{"latitude", -23.0}, {"longitude", -47.0}, {"time_zone", -3.0},
                                             {"from_file", true}}));
    EXPECT_EQ(solar["sky"], "perez");
    EXPECT_EQ(solar["albedo"], 0.2);
    EXPECT_EQ(solar["radiation_missing_hours"], 0);
    // The same sums as the command sun's.
    const nlohmann::json sun = nlohmann::json::parse(Cmd("synthetic.epw --format json").out);
    EXPECT_EQ(solar["radiation"], sun[0]["radiation"]);
    // A TRY file has no site.
    EXPECT_TRUE(j[1].contains("solar"));
    // The key stays, with null, so every entry of the array can be read alike.
    EXPECT_TRUE(j[1]["solar"].is_null());

    const CliRun text = RunCliIn(dir, "summary synthetic.epw");
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("Radiação solar: local"), std::string::npos);
    EXPECT_NE(text.out.find("Radiação solar incidente (kWh/m²)"), std::string::npos);
    // In text the section is left out altogether for a file without a site.
    EXPECT_EQ(RunCliIn(dir, "summary synthetic.TRY").out.find("Radiação solar"), std::string::npos);

    const CliRun csv = RunCliIn(dir, "summary synthetic.epw synthetic.TRY --format csv");
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    EXPECT_NE(csv.out.find(",solar_horizontal_kWh_m2,solar_N_kWh_m2,"), std::string::npos);
}

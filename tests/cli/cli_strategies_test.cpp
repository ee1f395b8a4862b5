// hygrovia-cli strategies as a user runs it: the real program on files made
// here and on the real years beside the project when present.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli_run.h"

namespace fs = std::filesystem;

namespace {

class Strategies : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("hygrovia_strategies_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(fs::path(HYGROVIA_TEST_DATA) / "two_days.TRY", dir / "two_days.TRY");
    }
    void TearDown() override { fs::remove_all(dir); }

    CliRun Cmd(const std::string& args) { return RunCliIn(dir, "strategies " + args); }

    fs::path dir;
};

// One EPW record: EPW hour 1-24 of 1 January, dry bulb, dew point, relative
// humidity and global horizontal radiation (field 14); 35 fields.
std::string EpwRecord(int hour, double db, double dp, int rh, int ghi)
{
    std::ostringstream r;
    r << "2001,1,1," << hour << ",0,A7A7," << db << "," << dp << "," << rh << ",101325,0,0,300," << ghi
      << ",0,0,0,0,0,0,180,2.5,0,0,20,77777,9,999999999,0,0,0,88,0.2,0,1";
    return r.str();
}

// A day of 1 January at sea level: 8 sunny cold hours (9 degC, 700 W/m2)
// from 0 h, the ninth hour 10 degC and sunny, then neutral dark hours.
std::string SunnyMorningEpw()
{
    std::string text =
        "LOCATION,Manhã de sol,SP,BRA,Teste,000002,-23.5,-46.6,-3.0,0\n"
        "DESIGN CONDITIONS,0\nTYPICAL/EXTREME PERIODS,0\nGROUND TEMPERATURES,0\n"
        "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\nCOMMENTS 1,feito para os testes\nCOMMENTS 2,\n"
        "DATA PERIODS,1,1,Data,Monday, 1/ 1, 1/ 1\n";
    for (int h = 1; h <= 24; ++h) {
        if (h <= 8)
            text += EpwRecord(h, 9, 3, 66, 700) + "\n";
        else if (h == 9)
            text += EpwRecord(h, 10, 3, 62, 700) + "\n";
        else
            text += EpwRecord(h, 22, 10, 46, 0) + "\n";
    }
    return text;
}

}  // namespace

TEST_F(Strategies, SolarGainsLookBackIntoTheFileBeforeTheInterval)
{
    // 9-10 degC with 700 W/m2 over 8 hours: 9 + 700/50 = 23 degC, above
    // T_low (about 21 degC at 4.7 g/kg): passive solar once 8 hours of
    // radiation lie behind the hour (0-based hours 7 and 8); the earlier ones
    // lack them in a one-day file and need heating.
    std::ofstream(dir / "sol.epw") << SunnyMorningEpw();
    const CliRun whole = Cmd("sol.epw --format json");
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    const nlohmann::json w = nlohmann::json::parse(whole.out);
    ASSERT_TRUE(w.is_array());
    ASSERT_EQ(w.size(), 1U);
    EXPECT_EQ(w[0]["hours"], 24);
    EXPECT_EQ(w[0]["strategies"]["passive_solar"], 2);
    EXPECT_EQ(w[0]["strategies"]["heating"], 7);
    EXPECT_EQ(w[0]["strategies"]["comfort"], 15);
    EXPECT_EQ(w[0]["classes"]["cold"], 9);
    EXPECT_EQ(w[0]["months"][0]["strategies"]["passive_solar"], 2);
    EXPECT_EQ(w[0]["months"][1]["hours"], 0);
    // From 8 h on: the hour at 8 h still sees the sunny hours before it.
    const CliRun late = Cmd("sol.epw --start 1/1/8 --format json");
    ASSERT_EQ(late.exitCode, 0) << late.err;
    const nlohmann::json l = nlohmann::json::parse(late.out);
    EXPECT_EQ(l[0]["hours"], 16);
    EXPECT_EQ(l[0]["strategies"]["passive_solar"], 1);
    EXPECT_EQ(l[0]["strategies"]["heating"], 0);
    // A bigger capacity per degree: 700/200 = 3.5 K is not enough.
    const nlohmann::json c = nlohmann::json::parse(Cmd("sol.epw --solar-capacity 200 --format json").out);
    EXPECT_EQ(c[0]["strategies"]["passive_solar"], 0);
    EXPECT_EQ(c[0]["settings"]["solar_capacity"], 200);
}

TEST_F(Strategies, AFileWithoutRadiationHasNoSolarAnswerInEveryFormat)
{
    const CliRun json = Cmd("two_days.TRY --format json");
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const nlohmann::json j = nlohmann::json::parse(json.out);
    EXPECT_TRUE(j[0]["strategies"]["passive_solar"].is_null());
    EXPECT_EQ(j[0]["hours"], 48);
    const nlohmann::json& k = j[0]["classes"];
    EXPECT_EQ(k["cold"].get<int>() + k["neutral"].get<int>() + k["warm"].get<int>(), 48);

    const CliRun csv = Cmd("two_days.TRY --format csv");
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    std::istringstream lines(csv.out);
    std::string header, row;
    std::getline(lines, header);
    std::getline(lines, row);
    EXPECT_EQ(header,
              "file,station,hours,pressure_kPa,cold,neutral,warm,comfort,dehumidification,ventilation,"
              "evaporative_cooling,thermal_mass_night_ventilation,internal_gains,passive_solar,air_conditioning,"
              "heating,passive_total,error");
    // passive_solar is the 14th field: empty.
    std::vector<std::string> fields;
    std::stringstream split(row);
    for (std::string f; std::getline(split, f, ',');)
        fields.push_back(f);
    ASSERT_GE(fields.size(), 14U);
    EXPECT_EQ(fields[0], "two_days.TRY");
    EXPECT_EQ(fields[13], "");
    EXPECT_EQ(fields[2], "48");

    const CliRun text = Cmd("two_days.TRY");
    EXPECT_NE(text.out.find("Aquecimento solar passivo"), std::string::npos);
    EXPECT_NE(text.out.find("sem dados"), std::string::npos);
    EXPECT_NE(text.out.find("O arquivo não traz radiação solar"), std::string::npos);
}

TEST_F(Strategies, SeveralFilesAreAnArrayWithEachFailureInItsPlace)
{
    const CliRun run = Cmd("two_days.TRY nada.epw two_days.TRY --format json --jobs 2");
    EXPECT_EQ(run.exitCode, 1);
    const nlohmann::json j = nlohmann::json::parse(run.out);
    ASSERT_EQ(j.size(), 3U);
    EXPECT_EQ(j[0]["file"], "two_days.TRY");
    EXPECT_EQ(j[1]["file"], "nada.epw");
    EXPECT_TRUE(j[1].contains("error"));
    EXPECT_EQ(j[0], j[2]);
    EXPECT_NE(run.err.find("nada.epw"), std::string::npos);
}

TEST_F(Strategies, ParametersOutsideTheirRangesAreUsageErrors)
{
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--met 0.9", "valor inválido em --met: 0.9 (use de 1 a 4)"},
        {"--clo-summer 2", "valor inválido em --clo-summer: 2 (use de 0 a 1,5)"},
        {"--w-max=abc", "valor inválido em --w-max: abc (use de 1 a 30)"},
        {"--vent-speed 3", "valor inválido em --vent-speed: 3 (use de 0,1 a 2)"},
        {"--evap-effectiveness 1.2", "valor inválido em --evap-effectiveness: 1.2 (use de 0 a 1)"},
        {"--mass-lag 0", "valor inválido em --mass-lag: 0 (use um número inteiro de 1 a 24)"},
        {"--mass-lag 25", "valor inválido em --mass-lag: 25 (use um número inteiro de 1 a 24)"},
        {"--solar-hours 2.5", "valor inválido em --solar-hours: 2.5 (use um número inteiro de 1 a 24)"},
        {"--solar-capacity 0", "valor inválido em --solar-capacity: 0 (use de 1 a 1000)"},
        {"--balance-point", "falta o valor de --balance-point"},
        {"--air-speed 1", "opção desconhecida: --air-speed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = Cmd(std::string("two_days.TRY ") + c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), std::string("hygrovia-cli: ") + c.message);
        EXPECT_EQ(run.out, "");
    }
    const CliRun missing = Cmd("--format json");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err.substr(0, missing.err.find('\n')), "hygrovia-cli: falta o arquivo de entrada");
    const CliRun help = Cmd("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--mass-lag"), std::string::npos);
}

TEST_F(Strategies, RealYearsMatchTheirClimates)
{
    const fs::path data = HYGROVIA_SHARED_DATA;
    if (!fs::exists(data / "miami.epw"))
        GTEST_SKIP() << "the real weather years are not beside the project";
    const CliRun run = RunCliIn(dir, "strategies " + (data / "miami.epw").string() + " " +
                                         (data / "denver.epw").string() + " " + (data / "chicago.epw").string() +
                                         " --format json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json j = nlohmann::json::parse(run.out);
    ASSERT_EQ(j.size(), 3U);
    const auto share = [&](int file, const char* strategy) {
        return j[file]["strategies"][strategy].get<double>() / j[file]["hours"].get<double>();
    };
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(j[f]["station"].get<std::string>());
        EXPECT_EQ(j[f]["hours"], 8760);
        int months = 0;
        for (const nlohmann::json& m : j[f]["months"])
            months += m["hours"].get<int>();
        EXPECT_EQ(months, 8760);
        EXPECT_FALSE(j[f]["strategies"]["passive_solar"].is_null());
    }
    // Miami, warm and humid: ventilation and dehumidification lead, hardly
    // any heating. Denver, high and dry with sun: solar gains and thermal mass
    // above the others' shares, evaporative cooling works. Chicago: heating
    // more than half the year.
    EXPECT_GT(share(0, "ventilation"), 0.2);
    EXPECT_GT(share(0, "dehumidification"), 0.3);
    EXPECT_LT(share(0, "heating"), 0.05);
    EXPECT_GT(share(1, "passive_solar"), share(2, "passive_solar"));
    EXPECT_GT(share(1, "thermal_mass_night_ventilation"), share(0, "thermal_mass_night_ventilation"));
    EXPECT_GT(share(1, "evaporative_cooling"), 10 * share(0, "evaporative_cooling"));
    EXPECT_GT(share(2, "heating"), 0.5);
}

TEST_F(Strategies, TheClimateSummaryCarriesTheSameCounts)
{
    // summary reads the hours without radiation; its strategies still see
    // the file's sunshine, and every count is the strategies command's.
    std::ofstream(dir / "sol.epw") << SunnyMorningEpw();
    const nlohmann::json alone = nlohmann::json::parse(Cmd("sol.epw --format json").out);
    const CliRun summary = RunCliIn(dir, "summary sol.epw --format json");
    ASSERT_EQ(summary.exitCode, 0) << summary.err;
    const nlohmann::json s = nlohmann::json::parse(summary.out);
    ASSERT_TRUE(s[0].contains("strategies"));
    EXPECT_EQ(s[0]["strategies"]["strategies"], alone[0]["strategies"]);
    EXPECT_EQ(s[0]["strategies"]["classes"], alone[0]["classes"]);
    EXPECT_EQ(s[0]["strategies"]["settings"], alone[0]["settings"]);
    EXPECT_EQ(s[0]["strategies"]["strategies"]["passive_solar"], 2);
    const CliRun text = RunCliIn(dir, "summary sol.epw");
    EXPECT_NE(text.out.find("Estratégias bioclimáticas: horas por estratégia"), std::string::npos);
    EXPECT_NE(text.out.find("Estratégias bioclimáticas: horas por mês"), std::string::npos);
}

// What hygrovia-cli reads is not trusted to be UTF-8, free of NUL bytes, a
// regular file or within physical reason, and what it writes is written whole
// or not at all: faults once met by a demanding user, each run as that user
// ran it.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_run.h"
#include "epw_text.h"
#include "small_disk.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class UntrustedIo : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = MakeScratchDir("untrusted");
        fs::copy_file(fs::path(HYGROVIA_EXAMPLES) / "synthetic.epw", dir / "year.epw");
    }
    void TearDown() override { fs::remove_all(dir); }

    // A command run through bash in the scratch folder, its standard output
    // sent where `redirect` says; `timeout` turns a hang into a failure.
    int Bash(const std::string& command) const
    {
        const std::string line = "cd '" + dir.string() + "' && timeout 60 bash -c " +
                                 ShellWord("'" HYGROVIA_CLI "' " + command) + " 2>stderr.txt";
        const int status = std::system(line.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
};

}  // namespace

TEST_F(UntrustedIo, Latin1StationAndFileNamesNeverAbortTheJson)
{
    // "São Paulo" as a latin-1 editor writes it; a missing file named in latin-1.
    Write(dir / "sp.epw",
          EpwHeaderText("LOCATION,S\xE3o Paulo,SP,BRA,INMET,837810,-23.5,-46.6,-3.0,760") + EpwRecordsText(48));
    for (const char* command : {"summary", "strategies"}) {
        SCOPED_TRACE(command);
        const CliRun r = RunCliIn(dir, std::string(command) + " sp.epw 'caf\xE9.epw' --format json");
        EXPECT_EQ(r.exitCode, 1) << r.err;  // the missing file
        const nlohmann::json j = nlohmann::json::parse(r.out);
        ASSERT_EQ(j.size(), 2u);
        EXPECT_FALSE(j[0].contains("error"));
        EXPECT_NE(r.out.find("S\xC3\xA3o Paulo"), std::string::npos) << r.out.substr(0, 400);
        EXPECT_EQ(j[1]["file"], "caf\xC3\xA9.epw");
        EXPECT_NE(r.err.find("caf\xC3\xA9.epw"), std::string::npos) << r.err;
    }
    const CliRun text = RunCliIn(dir, "summary sp.epw");
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("S\xC3\xA3o Paulo"), std::string::npos);
}

TEST_F(UntrustedIo, NulInAStationNameIsWrittenWhole)
{
    Write(dir / "nul.epw",
          EpwHeaderText(std::string("LOCATION,Mia") + '\0' + "mi,FL,USA,TMY3,722020,25.8,-80.3,-5.0,2") + EpwRecordsText(48));
    const CliRun text = RunCliIn(dir, "summary nul.epw year.epw");
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find(std::string("Mia\0mi", 6)), std::string::npos);
    // The second file's report follows the first whole.
    EXPECT_NE(text.out.find("Estacao Sintetica Hygrovia"), std::string::npos);
    const CliRun json = RunCliIn(dir, "summary nul.epw --format json");
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(nlohmann::json::parse(json.out).size(), 1u);
    EXPECT_NE(json.out.find("Mia\\u0000mi"), std::string::npos);
}

TEST_F(UntrustedIo, FullDiskIsAFailureAndTheOldFileStays)
{
    const fs::path disk = dir / "disk";
    SmallDisk small(disk, 16);
    if (!small.Mounted())
        GTEST_SKIP() << small.Why();
    struct Case {
        const char* output;
        const char* command;
        const char* message;
    };
    // Each output is far larger than the disk's 16 KiB.
    const Case cases[] = {
        {"disk/report.json", "summary year.epw --format json --output disk/report.json --force",
         "Arquivo do resumo não pôde ser gravado: disk/report.json (disco cheio)"},
        {"disk/report.pdf", "summary year.epw --format pdf --output disk/report.pdf --force",
         "Arquivo do relatório não pôde ser gravado: disk/report.pdf (disco cheio)"},
        {"disk/chart.svg", "plot year.epw disk/chart.svg --force",
         "Arquivo da carta não pôde ser gravado: disk/chart.svg (disco cheio)"},
        {"disk/chart.pdf", "plot year.epw disk/chart.pdf --force",
         "Arquivo da carta não pôde ser gravado: disk/chart.pdf (disco cheio)"},
        {"disk/map.svg", "plot year.epw disk/map.svg --kind heatmap --force",
         "Arquivo da figura não pôde ser gravado: disk/map.svg (disco cheio)"},
        {"disk/year.props", "props year.epw disk/year.props --force", "Erro ao gravar o arquivo de saída"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Write(dir / c.output, "the good old file\n");
        const CliRun r = RunCliIn(dir, c.command);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        for (const char* success : {"gravado em", "gravada em", "gravados em", "horas gravadas"})
            EXPECT_EQ(r.err.find(success), std::string::npos) << r.err;
        EXPECT_EQ(Slurp(dir / c.output), "the good old file\n");
        fs::remove(dir / c.output);
        EXPECT_TRUE(fs::is_empty(disk)) << "a fragment was left";
    }
}

TEST_F(UntrustedIo, OutputLinkedToAFullDeviceIsAFailure)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    fs::create_symlink("/dev/full", dir / "chart.png");
    fs::create_symlink("/dev/full", dir / "plot.svg");
    for (const char* command : {"chart year.epw chart.png --force", "plot year.epw plot.svg --force"}) {
        SCOPED_TRACE(command);
        const CliRun r = RunCliIn(dir, command);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find("(disco cheio)"), std::string::npos) << r.err;
    }
    EXPECT_TRUE(fs::is_symlink(dir / "chart.png"));
}

TEST_F(UntrustedIo, StandardOutputThatRefusesWritesIsAFailure)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    for (const char* command : {"summary year.epw", "summary year.epw --format json", "strategies year.epw",
                                "props year.epw -", "--help", "summary --help", "--version"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(Bash(std::string(command) + " >/dev/full"), 1);
    }
}

TEST_F(UntrustedIo, PipeOrFifoIsNamedForWhatItIsAndNeverWaits)
{
    ASSERT_EQ(::mkfifo((dir / "fifo.epw").c_str(), 0600), 0);
    for (const char* command : {"summary fifo.epw", "props fifo.epw out.txt", "strategies fifo.epw",
                                "plot fifo.epw out.png"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(Bash(command), 1);  // a hang fails, not blocks
        const std::string err = Slurp(dir / "stderr.txt");
        EXPECT_NE(err.find("não é um arquivo regular"), std::string::npos) << err;
    }
    // The path of a pipe, as the shell gives it.
    EXPECT_EQ(Bash("summary <(cat year.epw)"), 1);
    const std::string err = Slurp(dir / "stderr.txt");
    EXPECT_NE(err.find("não é um arquivo regular"), std::string::npos) << err;
    EXPECT_EQ(err.find("erro 0"), std::string::npos) << err;
    EXPECT_EQ(err.find("Arquivo TRY"), std::string::npos) << err;
}

TEST_F(UntrustedIo, PressureAltitudeAndDryBulbHaveOneRangeInEveryCommand)
{
    struct Case {
        const char* option;
        const char* message;
    };
    const Case refused[] = {
        {"--pressure 500", "valor inválido em --pressure: 500 (use de 50 a 110 kPa)"},
        {"--pressure=5000", "valor inválido em --pressure: 5000 (use de 50 a 110 kPa)"},
        {"--pressure 49.9", "valor inválido em --pressure: 49.9 (use de 50 a 110 kPa)"},
        {"--pressure 0", "valor inválido em --pressure: 0 (use de 50 a 110 kPa)"},
        {"--altitude 20000", "valor inválido em --altitude: 20000 (use de -400 a 5500 m)"},
        {"--altitude=-401", "valor inválido em --altitude: -401 (use de -400 a 5500 m)"},
        {"--altitude 1e3", "valor inválido em --altitude: 1e3 (use de -400 a 5500 m)"},
    };
    const char* commands[] = {"props year.epw out.txt", "try year.epw out.TRY", "summary year.epw",
                              "strategies year.epw", "plot year.epw out.png"};
    for (const char* command : commands) {
        for (const Case& c : refused) {
            SCOPED_TRACE(std::string(command) + " " + c.option);
            const CliRun r = RunCliIn(dir, std::string(command) + " " + c.option);
            EXPECT_EQ(r.exitCode, 2) << r.err;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        }
    }
    for (const char* accepted : {"--pressure 50", "--pressure 110", "--altitude -400", "--altitude 5500"}) {
        SCOPED_TRACE(accepted);
        const CliRun r = RunCliIn(dir, std::string("summary year.epw ") + accepted);
        EXPECT_EQ(r.exitCode, 0) << r.err;
    }

    // An EPW elevation gives every hour's pressure: out of the range it is
    // refused, unless a pressure is given.
    Write(dir / "high.epw", EpwHeaderText("LOCATION,Alto,XX,XXX,Teste,000001,10.0,10.0,0.0,20000") + EpwRecordsText(48));
    // A dry bulb no air has: the EPW format's own range.
    Write(dir / "hot.epw", EpwHeaderText() + EpwRecordsText(48, "200.0"));
    const std::string elevation = "Elevação de 20000 m na linha 1 do arquivo de entrada (LOCATION, campo 10): fora "
                                  "da faixa de -400 a 5500 m";
    const std::string hot = "fora da faixa de um arquivo EPW (de -70 a 70 °C)";
    for (const std::string command : {"props X out.txt --force", "try X out.TRY --force", "summary X", "strategies X",
                                      "plot X out.png --force", "chart X out.png --force"}) {
        for (const auto& [file, message] : {std::pair{"high.epw", elevation}, std::pair{"hot.epw", hot}}) {
            std::string line = command;
            line.replace(line.find('X'), 1, file);
            SCOPED_TRACE(line);
            const CliRun r = RunCliIn(dir, line);
            EXPECT_EQ(r.exitCode, 1) << r.err;
            EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        }
    }
    const CliRun given = RunCliIn(dir, "summary high.epw --pressure 101.325");
    EXPECT_EQ(given.exitCode, 0) << given.err;
}

TEST_F(UntrustedIo, JobsOutputAndRepeatedOptionsFollowOneGrammar)
{
    struct Case {
        const char* args;
        const char* message;
    };
    const Case usage[] = {
        {"summary year.epw --jobs 9999", "valor inválido em --jobs: 9999 (use um número inteiro de 1 a 64)"},
        {"strategies year.epw --jobs 0", "valor inválido em --jobs: 0 (use um número inteiro de 1 a 64)"},
        {"summary year.epw --force", "--force vale só com --output ARQUIVO"},
        {"summary year.epw --format json --format csv", "opção repetida: --format"},
        {"props year.epw out.txt --pressure 90 --pressure=95", "opção repetida: --pressure"},
        {"summary year.epw --format pdf --output -", "o PDF precisa de --output ARQUIVO.pdf"},
        {"plot year.epw -", "a figura é gravada num arquivo: - (a saída padrão) não vale aqui"},
        {"chart year.epw - --force", "a figura é gravada num arquivo: - (a saída padrão) não vale aqui"},
    };
    for (const Case& c : usage) {
        SCOPED_TRACE(c.args);
        const CliRun r = RunCliIn(dir, c.args);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    const CliRun jobs = RunCliIn(dir, "summary year.epw year.epw --jobs 64 --format csv");
    EXPECT_EQ(jobs.exitCode, 0) << jobs.err;
    // "--output -" is standard output, as without --output.
    const CliRun dash = RunCliIn(dir, "summary year.epw --output - --format json");
    const CliRun plain = RunCliIn(dir, "summary year.epw --format json");
    EXPECT_EQ(dash.exitCode, 0) << dash.err;
    EXPECT_EQ(dash.out, plain.out);
    EXPECT_FALSE(fs::exists(dir / "-"));
}

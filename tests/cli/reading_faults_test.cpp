// Weather files that once lost or invented hours without a word, run through
// every command that reads them: each is refused (exit 1, naming line and
// field) or read whole, the same way by every command.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "epw_text.h"

namespace fs = std::filesystem;

namespace {

std::string Header() { return EpwHeaderText(); }

std::string Records(int hours) { return EpwRecordsText(hours); }

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class ReadingFaults : public ::testing::Test {
protected:
    void SetUp() override { dir = MakeScratchDir("reading"); }
    void TearDown() override { fs::remove_all(dir); }

    // Every command that reads a weather file, on one input.
    // Every command that reads a weather file, on one input; each writes a
    // file of its own, named after the input. `try` reads EPW and raw files:
    // a TRY file is no input of it.
    std::vector<std::string> Commands(const std::string& input) const
    {
        const std::string out = "out-" + input;
        std::vector<std::string> commands = {"props " + input + " " + out + ".txt", "summary " + input,
                                             "plot " + input + " " + out + "-plot.png --size 200x200",
                                             "chart " + input + " " + out + ".png"};
        if (input.find(".epw") != std::string::npos)
            commands.push_back("try " + input + " " + out + ".TRY");
        return commands;
    }

    fs::path dir;
};

}  // namespace

TEST_F(ReadingFaults, FilesWithoutAnHourAreRefusedByEveryCommand)
{
    Write(dir / "empty.epw", "");
    Write(dir / "header.epw", Header());
    Write(dir / "blank.TRY", "\n\n");
    for (const char* input : {"empty.epw", "header.epw", "blank.TRY"}) {
        for (const std::string& command : Commands(input)) {
            SCOPED_TRACE(command);
            const CliRun r = RunCliIn(dir, command);
            EXPECT_EQ(r.exitCode, 1) << r.err;
            EXPECT_NE(r.err.find("Nenhuma hora do intervalo no arquivo de entrada"), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find("gravad"), std::string::npos) << r.err;
            EXPECT_FALSE(fs::exists(dir / ("out-" + std::string(input) + ".txt")));
            EXPECT_FALSE(fs::exists(dir / ("out-" + std::string(input) + ".png")));
        }
    }
    Write(dir / "blank.raw", "\n");
    const CliRun raw = RunCliIn(dir, "try blank.raw out.TRY");
    EXPECT_EQ(raw.exitCode, 1);
    EXPECT_EQ(raw.err, "Nenhuma hora do intervalo no arquivo de entrada\n");
    EXPECT_FALSE(fs::exists(dir / "out.TRY"));
}

TEST_F(ReadingFaults, TextThatIsNoTryFileIsRefusedAtItsFirstLine)
{
    Write(dir / "README.md", "# Hygrovia\n\nHygrovia turns hourly weather data into moist-air properties\n");
    Write(dir / "notes.TRY", "Hygrovia turns hourly weather data into moist-air properties\n");
    for (const std::string& command : Commands("notes.TRY")) {
        SCOPED_TRACE(command);
        const CliRun r = RunCliIn(dir, command);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find("Valor inválido na linha 1 do arquivo de entrada, colunas 6-8 (temperatura de bulbo "
                             "seco): \"via\""),
                  std::string::npos)
            << r.err;
    }
    const CliRun readme = RunCliIn(dir, "props README.md out.txt");
    EXPECT_EQ(readme.exitCode, 1);
    EXPECT_EQ(readme.err, "Registro incompleto na linha 1 do arquivo de entrada: faltam as colunas 9-11 "
                          "(temperatura de bulbo úmido)\n0 horas gravadas\n");
}

TEST_F(ReadingFaults, RecordCutShortIsRefusedByEveryCommand)
{
    const std::string whole = Header() + Records(30);
    // The file ends after field 27 of its last record.
    std::string cut = whole.substr(0, whole.size() - 1);
    for (int k = 0; k < 35 - 27; ++k)
        cut = cut.substr(0, cut.rfind(','));
    Write(dir / "cut.epw", cut);
    Write(dir / "cut.TRY", "82599253198\n82599253198\n8259925319");
    for (const char* input : {"cut.epw", "cut.TRY"}) {
        for (const std::string& command : Commands(input)) {
            SCOPED_TRACE(command);
            const CliRun r = RunCliIn(dir, command);
            EXPECT_EQ(r.exitCode, 1) << r.err;
            const std::string where = std::string(input) == "cut.epw" ? "Registro incompleto na linha 38 do arquivo "
                                                                        "de entrada: falta o campo 28"
                                                                      : "Registro incompleto na linha 3 do arquivo "
                                                                        "de entrada: faltam as colunas 9-11";
            EXPECT_NE(r.err.find(where), std::string::npos) << r.err;
        }
    }
}

TEST_F(ReadingFaults, SeedChartRefusesABrokenRecordNamingLineAndField)
{
    std::string text = Header() + Records(30);
    const size_t line20 = [&] {
        size_t at = 0;
        for (int k = 0; k < 19; ++k)
            at = text.find('\n', at) + 1;
        return at;
    }();
    text.replace(text.find(",*,", line20) + 3, 4, "99.9");
    Write(dir / "broken.epw", text);
    const CliRun r = RunCliIn(dir, "chart broken.epw out.png");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Valor ausente na linha 20 do arquivo de entrada, campo 7 (temperatura de bulbo seco): "
                     "\"99.9\"\n");
    EXPECT_FALSE(fs::exists(dir / "out.png"));
}

TEST_F(ReadingFaults, EpwWithByteOrderMarkOrWithoutDataPeriodsReadsEveryHour)
{
    const std::string header = Header();
    Write(dir / "plain.epw", header + Records(48));
    Write(dir / "bom.epw", "\xEF\xBB\xBF" + header + Records(48));
    Write(dir / "short.epw", header.substr(0, header.rfind("DATA PERIODS")) + Records(48));
    ASSERT_EQ(RunCliIn(dir, "props plain.epw plain.txt").exitCode, 0);
    const std::string expected = Slurp(dir / "plain.txt");
    EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 49);
    for (const char* input : {"bom.epw", "short.epw"}) {
        SCOPED_TRACE(input);
        const CliRun r = RunCliIn(dir, std::string("props ") + input + " out.txt --force");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(Slurp(dir / "out.txt"), expected);
        const CliRun chart = RunCliIn(dir, std::string("chart ") + input + " " + input + ".png");
        EXPECT_NE(chart.err.find("48 horas marcadas"), std::string::npos) << chart.err;
    }
}

TEST_F(ReadingFaults, FileThatEndsBeforeTheIntervalSaysWhere)
{
    Write(dir / "part.epw", Header() + Records(24 * 3 + 5));
    const CliRun r = RunCliIn(dir, "props part.epw out.txt");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.err.find("77 horas gravadas\nO arquivo de entrada terminou em 4/1 às 4 h, antes do fim do "
                         "intervalo\n"),
              std::string::npos)
        << r.err;
    // An interval the file covers says nothing of it.
    const CliRun inside = RunCliIn(dir, "props part.epw in.txt --end 2/1/23");
    EXPECT_EQ(inside.err.find("terminou"), std::string::npos) << inside.err;
}

TEST_F(ReadingFaults, InputThatCannotBeOpenedIsNamedWithTheReason)
{
    fs::create_directories(dir / "pasta.epw");
    struct Case {
        std::string command;
        std::string message;
    };
    const Case cases[] = {
        {"props clima.epw out.txt", "Arquivo EPW de entrada não pode ser aberto: clima.epw (arquivo inexistente)\n"},
        {"props pasta.epw out.txt", "Arquivo EPW de entrada não pode ser aberto: pasta.epw (é uma pasta)\n"},
        {"props clima.TRY out.txt", "Arquivo TRY de entrada não pode ser aberto: clima.TRY (arquivo inexistente)\n"},
        {"try dados.raw out.TRY", "Arquivo Arq de entrada não pode ser aberto: dados.raw (arquivo inexistente)\n"},
        {"chart clima.epw out.png",
         "Arquivo EPW de entrada não pode ser aberto: clima.epw (arquivo inexistente)\n"},
        {"summary clima.epw",
         "clima.epw: Arquivo EPW de entrada não pode ser aberto: clima.epw (arquivo inexistente)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const CliRun r = RunCliIn(dir, c.command);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, c.message);
    }
}

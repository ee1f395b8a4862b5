// hygrovia-cli comfort on hostile input and a failing output: its writers
// in process, then the program as a user runs it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/comfort_cases.h"
#include "cli/comfort_output.h"
#include "cli_run.h"
#include "engine/text_utf8.h"

namespace fs = std::filesystem;

namespace {

// A literal's bytes, NUL bytes included.
template <size_t N>
std::string Bytes(const char (&text)[N])
{
    return std::string(text, N - 1);
}

// A table with a row answered by every model asked for, an unreadable row,
// a row outside the PMV's range and one with the EN model.
const char* const SmallTable = "tdb;rh;t_rm;wind10\n25;50;20;1\n25;abc;20;1\n45;50;20;1\n27,5;60;;\n";

// The whole output of the table's answers in one format.
std::string Written(const ComfortCaseTable& table, ComfortFormat format, bool& answered)
{
    std::string out;
    EXPECT_TRUE(WriteComfortCaseAnswers(table, PmvModel::Ashrae55, format,
                                        [&out](const std::string& piece) {
                                            out += piece;
                                            return true;
                                        },
                                        answered));
    return out;
}

const char* const WriteError = "Erro ao gravar o arquivo de saída\n";

class ComfortCommand : public ::testing::Test {
protected:
    void SetUp() override { dir = MakeScratchDir("comfort"); }
    void TearDown() override { fs::remove_all(dir); }

    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(dir / name, std::ios::binary) << text;
    }

    // `[before] hygrovia-cli ARGS >stdoutTo` in the scratch folder. `timeout`
    // only keeps a command that would block or read without end from
    // holding up the tests (its exit code, 124, then fails them); it measures
    // nothing.
    CliRun Run(const std::string& args, const std::string& stdoutTo = "stdout.txt", const std::string& before = "") const
    {
        return RunCliThrough(dir, args, stdoutTo, before + "timeout 120 ");
    }

    fs::path dir;
};

}  // namespace

// The JSON of a table was built whole in memory (6.6 GB for a million rows)
// and is now written a row at a time: the text must stay what the dump of
// the whole array with indent 2 gave, byte for byte, also without rows.
TEST(ComfortOutput, StreamedJsonIsTheDumpOfTheWholeArray)
{
    for (const char* text : {SmallTable, "tdb,rh\n", "tdb,rh\n25,50\n"}) {
        SCOPED_TRACE(text);
        ComfortCase defaults;
        defaults.tpmaC = 20;  // the adaptive objects and their arrays too
        const ComfortCaseTable table = ReadComfortCases(text, defaults);
        ASSERT_TRUE(table.ok()) << table.error;
        nlohmann::json rows = nlohmann::json::array();
        for (const ComfortCaseRow& row : table.rows)
            rows.push_back(ComfortRowJson(row));
        bool answered = false;
        EXPECT_EQ(Written(table, ComfortFormat::Json, answered), rows.dump(2) + "\n");
    }
}

// Whatever a write fails on, the writer says so and writes nothing more.
TEST(ComfortOutput, WritingStopsAtTheFirstFailedWrite)
{
    const ComfortCaseTable table = ReadComfortCases(SmallTable, ComfortCase());
    for (const ComfortFormat format : {ComfortFormat::Text, ComfortFormat::Json, ComfortFormat::Csv}) {
        int writes = 0;
        bool answered = false;
        ASSERT_TRUE(WriteComfortCaseAnswers(table, PmvModel::Ashrae55, format,
                                            [&writes](const std::string&) { return ++writes > 0; }, answered));
        ASSERT_GE(writes, 4);  // a piece per row at least
        for (int failing = 0; failing < writes; ++failing) {
            SCOPED_TRACE(testing::Message() << "format " << static_cast<int>(format) << ", failing write " << failing);
            int calls = 0;
            const bool ok = WriteComfortCaseAnswers(table, PmvModel::Ashrae55, format,
                                                    [&calls, failing](const std::string&) { return calls++ != failing; },
                                                    answered);
            EXPECT_FALSE(ok);
            EXPECT_EQ(calls, failing + 1);
        }
    }
}

// A row's reason is written whole into its CSV line, so that no row merges
// with the next, even with a NUL byte in it (the reader never gives one; a
// reason with one was once cut at it, and the line with it).
TEST(ComfortOutput, CsvLinesAreWrittenWhole)
{
    ComfortCaseTable table;
    ComfortCaseRow nul;
    nul.line = 2;
    nul.reason = Bytes("a\0b, \"c\"");
    ComfortCaseRow next;
    next.line = 3;
    next.reason = "outro";
    table.rows = {nul, next};
    bool answered = true;
    const std::string out = Written(table, ComfortFormat::Csv, answered);
    EXPECT_FALSE(answered);
    EXPECT_EQ(out.substr(out.find('\n') + 1),
              Bytes("2,ashrae,,,,,,,,,,,,,\"a\0b, \"\"c\"\"\"\n3,ashrae,,,,,,,,,,,,,outro\n"));
}

// A table in latin-1 (a spreadsheet's "CSV" on Windows) made the JSON writer
// abort (exit 134); a UTF-8 cell cut at 40 bytes inside a character did the
// same. Every format now answers in UTF-8, the cell read as Windows-1252.
TEST_F(ComfortCommand, TextThatIsNotUtf8NeverAborts)
{
    const std::string cut(39, 'x');
    Write("latin.csv", "tdb;rh\n25;50\n25;S\xE3o\n");
    Write("cut.csv", "tdb,rh\n25," + cut + "ããã\n");
    Write("header.csv", "tdb,rh,press\xE3o\n25,50,1\n");

    CliRun r = Run("comfort --cases latin.csv --format json");
    EXPECT_EQ(r.exitCode, 1);  // the unreadable row
    ASSERT_TRUE(IsUtf8(r.out)) << r.out;
    nlohmann::json rows = nlohmann::json::parse(r.out);
    ASSERT_EQ(rows.size(), 2u) << r.out;
    EXPECT_TRUE(rows[0]["pmv"].is_number());
    EXPECT_EQ(rows[1], nlohmann::json({{"row", 3}, {"reason", "número inválido em rh: São"}}));

    r = Run("comfort --cases latin.csv --format csv");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("\n3,ashrae,,,,,,,,,,,,,número inválido em rh: São\n"), std::string::npos) << r.out;
    r = Run("comfort --cases - < latin.csv");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("Linha 3:\nLinha ilegível: número inválido em rh: São\n"), std::string::npos) << r.out;

    r = Run("comfort --cases cut.csv --format json");
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_TRUE(IsUtf8(r.out)) << r.out;
    EXPECT_EQ(nlohmann::json::parse(r.out)[0]["reason"], "número inválido em rh: " + cut + "ã...");

    r = Run("comfort --cases header.csv --format json");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Arquivo de casos header.csv: coluna desconhecida no cabeçalho: pressão (use tdb, rh, tr, air_speed, "
                     "met, clo, t_pma, t_rm ou wind10)\n");
    // A file name in latin-1, as an old archive may hold one.
    r = Run("comfort --cases 'ver\xE3o.csv' --format json");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Arquivo de casos não pode ser aberto: verão.csv (arquivo inexistente)\n");
    EXPECT_EQ(r.out, "");
}

// SET was low by up to 2.8 K for active people. The standard's SET table
// (CBE validation data, ts_set.json): 25 degC, 50 %, 0.15 m/s, 4 met,
// 0.5 clo gives 30.5 degC (the program printed 27.7), by either model, and
// the same row in a table of cases.
TEST_F(ComfortCommand, SetOfActivePeopleFollowsTheStandardsTable)
{
    Write("active.csv", "tdb,rh,air_speed,met,clo\n25,50,0.15,4,0.5\n");
    for (const std::string& command :
         {std::string("comfort --tdb 25 --rh 50 --air-speed 0.15 --met 4 --clo 0.5 --format json"),
          std::string("comfort --model iso --tdb 25 --rh 50 --air-speed 0.15 --met 4 --clo 0.5 --format json"),
          std::string("comfort --cases active.csv --format json")}) {
        SCOPED_TRACE(command);
        const CliRun r = Run(command);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        nlohmann::json j = nlohmann::json::parse(r.out);
        if (j.is_array())
            j = j[0];
        ASSERT_TRUE(j.contains("set") && j["set"].is_number()) << r.out;
        EXPECT_NEAR(j["set"].get<double>(), 30.5, 0.1) << r.out;
    }
}

// The program's JSON of a table is the dump of the array it parses to.
TEST_F(ComfortCommand, JsonOfATableIsItsArrayDumped)
{
    Write("cases.csv", SmallTable);
    const CliRun r = Run("comfort --cases cases.csv --format json --t-pma 20");
    EXPECT_EQ(r.exitCode, 1);
    const nlohmann::json rows = nlohmann::json::parse(r.out);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(r.out, rows.dump(2) + "\n");
}

// Output to a full disk was lost without a word and the exit code said
// success, in every format, even for --help. Now every write is checked:
// the program's message for a failed output and exit 1.
TEST_F(ComfortCommand, FailedWritesAreErrorsInEveryFormat)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this system";
    Write("good.csv", "tdb,rh\n25,50\n26,45\n");
    // More output than one piece written at a time (64 KiB), in every format.
    std::string many = "tdb,rh\n";
    for (int i = 0; i < 3000; ++i)
        many += "25,50\n";
    Write("many.csv", many);
    const char* const commands[] = {
        "comfort --help",
        "comfort --tdb 25 --rh 50",
        "comfort --tdb 25 --rh 50 --format json",
        "comfort --cases good.csv",
        "comfort --cases good.csv --format json",
        "comfort --cases - --format csv < good.csv",
        "comfort --cases many.csv",
        "comfort --cases many.csv --format json",
        "comfort --cases many.csv --format csv",
    };
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        // Each answers in full with exit 0 where the output can be written.
        EXPECT_EQ(Run(command).exitCode, 0);
        const CliRun r = Run(command, "/dev/full");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, WriteError);
    }
}

// /dev/zero as a table, named or on standard input, was read without end
// (8 GB and more); so was an endless text. A NUL byte refuses the input at
// once, as 256 MiB of text do; a FIFO without a writer reads as empty
// instead of waiting for one. A NUL byte in a cell of a file refuses the
// file: no row of it is answered, none merges with another.
TEST_F(ComfortCommand, InputsWithoutEndOrWithNulBytesAreRefused)
{
    const std::string notText = "não é um arquivo de texto (contém um byte nulo)\n";
    CliRun r = Run("comfort --cases /dev/zero --format json");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Arquivo de casos /dev/zero: " + notText);
    EXPECT_EQ(r.out, "");

    r = Run("comfort --cases - --format csv < /dev/zero");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Arquivo de casos entrada padrão: " + notText);
    EXPECT_EQ(r.out, "");

    Write("nul.csv", Bytes("tdb,rh\n25,5\0" "0\n26,40\n"));
    r = Run("comfort --cases nul.csv --format csv");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Arquivo de casos nul.csv: " + notText);
    EXPECT_EQ(r.out, "");

    r = Run("comfort --cases -", "stdout.txt", "yes 25,50 | ");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Arquivo de casos entrada padrão: maior que 256 MiB\n");
    EXPECT_EQ(r.out, "");

    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    r = Run("comfort --cases fifo");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Arquivo de casos fifo: falta o cabeçalho com os nomes das colunas (use tdb, rh, tr, air_speed, met, "
                     "clo, t_pma, t_rm ou wind10)\n");
}

// At 25.39 degC and 50 % the ASHRAE 55 PMV is a hair below zero: it was
// written "PMV: -0,00" in the text answer and -0.0 in JSON, beside 0,00 in
// every table of the program. A number written as zero carries no sign.
TEST_F(ComfortCommand, APmvThatRoundsToZeroIsWrittenWithoutASign)
{
    CliRun r = Run("comfort --tdb 25.39 --rh 50");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("PMV: 0,00\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("-0,00"), std::string::npos) << r.out;

    r = Run("comfort --tdb 25.39 --rh 50 --format json");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"pmv\": 0.0,"), std::string::npos) << r.out;

    Write("zero.csv", "tdb;rh\n25,39;50\n");
    r = Run("comfort --cases zero.csv --format csv");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\n2,ashrae,0.00,"), std::string::npos) << r.out;
}

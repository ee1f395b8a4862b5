// hygrovia-cli as a user runs it: the real program in a scratch directory.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli_run.h"

namespace fs = std::filesystem;

namespace {

// Runs each hygrovia-cli command as a separate process on small files written or copied into a
// scratch directory, then checks exit code, both output streams and the files left behind. The
// fixture makes that directory the current one, so the program and the test's own file calls share
// the same relative names. Cmd turns a command line into a Result, and the tests compare its parts
// with fixed Portuguese messages, parsed JSON or the bytes of shipped examples. Many tests are
// tables of cases, with SCOPED_TRACE naming the row that failed. Exit 0 means success, 1 a file or
// value the command could not process, 2 a usage error.
struct Result {
    int code = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Changes the current directory, which belongs to the whole process, so two of these tests must
// not run at once in one process. Separate processes do not disturb each other.
class Cli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep the directories of tests run in parallel
        // processes apart.
        dir = fs::temp_directory_path() /
              ("hygrovia_cli_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a directory left by an interrupted run may already have this
        // name.
        fs::remove_all(dir);
        // Creates dir along with sub. The tests use sub as a folder given for a file and as a
        // detour in paths such as sub/../hours.TRY.
        fs::create_directories(dir / "sub");
        // Has to be read before the change below, or TearDown would have no directory to go back
        // to.
        old = fs::current_path();
        fs::current_path(dir);
        // Three hours of wet-bulb raw data and the TRY file they make.
        fs::copy_file(fs::path(HYGROVIA_TEST_DATA) / "hours.wb.raw", "hours.raw");
        // The relative destination works only because the current directory is already dir.
        fs::copy_file(fs::path(HYGROVIA_TEST_DATA) / "hours.TRY", "hours.TRY");
    }
    void TearDown() override
    {
        // Leaves the directory before it is deleted. Otherwise the process would stand in a
        // directory that no longer exists, and the next SetUp's current_path() would fail.
        fs::current_path(old);
        fs::remove_all(dir);
    }

    // Binary mode writes the \r\n of some cases as given. The temporary stream is closed at the
    // end of the statement, so the file is complete before a command reads it.
    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

    // The tests put shell syntax into args: quotes around paths, < for standard input, $(basename
    // $PWD). A path that may hold blanks therefore has to be quoted by the caller.
    Result Cmd(const std::string& args)
    {
        const CliRun run = RunCliIn(fs::current_path(), args);
        return {run.exitCode, run.out, run.err};
    }

    fs::path dir, old;
};

// "WIDTHxHEIGHT" from a PNG file's header (big-endian, bytes 16-23).
std::string PngSize(const fs::path& path)
{
    const std::string bytes = Slurp(path);
    // The length test also protects the reads of bytes 16 to 23 below. The letters start at byte
    // 1, since byte 0 of a PNG is not a letter. A text result lets the comparison fail with a
    // readable message instead of an exception.
    if (bytes.size() < 24 || bytes.substr(1, 3) != "PNG")
        return "not a PNG";
    const auto word = [&](size_t at) {
        unsigned long v = 0;
        // Each step moves the bytes read so far up by eight bits and adds the next: 0, 0, 1, 144
        // gives 1 x 256 + 144 = 400. Without the cast a byte of 128 or more, like this 144, would
        // be negative where char is signed and spoil the higher bits.
        for (size_t i = at; i < at + 4; ++i)
            v = v << 8 | static_cast<unsigned char>(bytes[i]);
        return std::to_string(v);
    };
    return word(16) + "x" + word(20);
}

}  // namespace

TEST_F(Cli, HelpAndUsageErrors)
{
    struct Case {
        const char* args;
        int code;
        const char* says;
    };
    // Dates are day/month/hour. The rows cover a day that does not exist (31/2), hour 24 where the
    // last is 23, and day 0, each to be answered with the option's name.
    const Case cases[] = {
        {"--help", 0, ""},
        {"props --help", 0, ""},
        {"try --help", 0, ""},
        {"", 2, "falta o comando"},
        {"frobnicate", 2, "comando desconhecido"},
        {"props hours.TRY", 2, "faltam os arquivos"},
        {"props hours.TRY out.txt --bogus", 2, "opção desconhecida: --bogus"},
        {"props hours.TRY out.txt --start", 2, "falta o valor de --start"},
        {"props hours.TRY out.txt --start 31/2/0", 2, "--start"},
        {"props hours.TRY out.txt --end 1/1/24", 2, "--end"},
        {"try hours.raw out.TRY --data-start 0/1/0", 2, "--data-start"},
        {"props hours.raw out.TRY --rh", 2, "opção desconhecida: --rh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = Cmd(c.args);
        EXPECT_EQ(r.code, c.code);
        // An empty text is found at position 0 of any string, so for the help rows this line
        // passes and the exit code and the usage text do the checking.
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Help that was asked for is an answer and goes to standard output. After an error the
        // same text goes to standard error, so that a redirected output stays free of it.
        if (c.code == 0) {
            EXPECT_NE(r.out.find("Uso: hygrovia-cli"), std::string::npos);
        } else {
            EXPECT_NE(r.err.find("Uso: hygrovia-cli"), std::string::npos);
        }
    }
    EXPECT_FALSE(fs::exists("out.txt.props"));
}

// The version of project() in CMake, alone on standard output.
TEST_F(Cli, VersionNamesTheProjectVersion)
{
    const Result r = Cmd("--version");
    EXPECT_EQ(r.code, 0);
    // The macro is a string literal that joins its neighbours at compile time. Comparing the whole
    // output means that a script can take the line as it is.
    EXPECT_EQ(r.out, "hygrovia-cli " HYGROVIA_PROJECT_VERSION "\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(Cli, PropsConvertsAndReports)
{
    Result r = Cmd("props hours.TRY out.props");
    EXPECT_EQ(r.code, 0);
    // The reports go to standard error, which leaves standard output free for the data when the
    // output is "-". A file that ends before the interval does is still a success, with a note
    // saying where it ended.
    EXPECT_EQ(r.err, "Arquivo psicrométrico gerado\n3 horas gravadas\n"
                     "O arquivo de entrada terminou em 1/1 às 2 h, antes do fim do intervalo\n");
    const std::string props = Slurp("out.props");
    // The column titles must be the very first thing in the file, hence the search at position 0
    // only.
    EXPECT_EQ(props.rfind("  TBS   TBU", 0), 0u);
    EXPECT_NE(props.find("\n25.00 18.00 "), std::string::npos);

    // A pressure with a decimal comma, an interval, and standard output.
    r = Cmd("props hours.TRY - --pressure 101,325 --start 1/1/1 --end 1/1/1");
    EXPECT_EQ(r.code, 0);
    // The interval from hour 1 to hour 1 includes both ends and so holds one hour, the second of
    // the file. The 25.00 row of the first hour must not appear.
    EXPECT_NE(r.out.find("\n20.00 15.00 59.00 "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("25.00"), std::string::npos);
    EXPECT_NE(r.err.find("1 horas gravadas"), std::string::npos);
}

TEST_F(Cli, RefusedRunsLeaveTheOutputUntouched)
{
    // Every row below names this file as its output, so any run that opened it for writing too
    // early would lose the text.
    Write("keep.txt", "precious\n");
    struct Case {
        const char* args;
        int code;
        const char* message;  // the first line of standard error
    };
    // A pressure or an altitude outside the program's ranges is a usage
    // error naming the option, as every other refused option value.
    const Case cases[] = {
        {"props hours.TRY keep.txt", 1, "Arquivo psicrométrico já existente."},
        {"props hours.TRY keep.txt --force --pressure -1", 2,
         "hygrovia-cli: valor inválido em --pressure: -1 (use de 50 a 110 kPa)"},
        {"props hours.TRY keep.txt --force --pressure 0", 2,
         "hygrovia-cli: valor inválido em --pressure: 0 (use de 50 a 110 kPa)"},
        {"props hours.TRY keep.txt --force --pressure abc", 2,
         "hygrovia-cli: valor inválido em --pressure: abc (use de 50 a 110 kPa)"},
        {"props hours.TRY keep.txt --force --altitude -401", 2,
         "hygrovia-cli: valor inválido em --altitude: -401 (use de -400 a 5500 m)"},
        {"props hours.TRY keep.txt --force --pressure 1e2", 2,
         "hygrovia-cli: valor inválido em --pressure: 1e2 (use de 50 a 110 kPa)"},
        {"props hours.TRY keep.txt --force --start 2/1/0 --end 1/1/0", 1,
         "Intervalo de tempo não adequado: o fim vem antes do início"},
        {"props missing.TRY keep.txt --force", 1,
         "Arquivo TRY de entrada não pode ser aberto: missing.TRY (arquivo inexistente)"},
        {"try hours.raw keep.txt", 1, "Arquivo TRY já existente."},
        {"try missing.raw keep.txt --force", 1,
         "Arquivo Arq de entrada não pode ser aberto: missing.raw (arquivo inexistente)"},
        {"try hours.raw keep.txt --force --start 1/1/5 --data-start 1/1/6", 1,
         "Início dos dados no arquivo não adequado: a primeira linha vem depois do início do intervalo"},
        {"try hours.raw keep.txt --force --start 2/1/0 --end 1/1/0 --data-start 3/1/0", 1,
         "Intervalo de tempo não adequado: o fim vem antes do início"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = Cmd(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.message);
        // With exit 1 the message is all there is. With exit 2 the usage text follows it, so for
        // those rows only the first line is compared.
        if (c.code == 1)
            EXPECT_EQ(r.err, std::string(c.message) + "\n");
        EXPECT_EQ(Slurp("keep.txt"), "precious\n");
    }
    // The output's folder is not created for the user: a path through missing folders is a plain
    // failure to open.
    const Result r = Cmd("props hours.TRY no/such/dir/out.txt");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "Arquivo de saída não pode ser aberto\n");
}

TEST_F(Cli, SameFileByIdentityIsRefusedWhateverTheSpelling)
{
    // The link gives the same file a second name, which a comparison of paths as text would miss.
    fs::create_symlink("hours.TRY", "link.TRY");
    const std::string before = Slurp("hours.TRY");
    // --force gives leave to replace an output but not to destroy the input, so it changes nothing
    // here. In the last row the shell puts in the scratch directory's own name, giving a path that
    // leaves the directory and comes back.
    for (const char* args : {"props hours.TRY hours.TRY --force", "props hours.TRY ./hours.TRY --force",
                             "props hours.TRY sub/../hours.TRY --force", "props link.TRY hours.TRY --force",
                             "try hours.TRY ../$(basename $PWD)/hours.TRY --force"}) {
        SCOPED_TRACE(args);
        const Result r = Cmd(args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "Arquivos iguais em entrada e saída\n");
        // The refusal has to come before the output is opened, because opening it for writing
        // would already have emptied the input.
        EXPECT_EQ(Slurp("hours.TRY"), before);
    }
}

TEST_F(Cli, TryGeneratesAndRoundTripsThroughProps)
{
    Result r = Cmd("try hours.raw made.TRY");
    EXPECT_EQ(r.code, 0);
    // The last line tells which reading of the second column was used, since the raw file itself
    // looks the same for wet bulb and relative humidity.
    EXPECT_EQ(r.err, "Arquivo TRY gerado\n3 registros gravados\n"
                     "O arquivo de entrada terminou em 1/1 às 2 h, antes do fim do intervalo\n"
                     "Umidade: da temperatura de bulbo úmido (2ª coluna)\n");
    // Byte for byte: the shipped TRY file is the expected result for the raw file it is paired
    // with.
    EXPECT_EQ(Slurp("made.TRY"), Slurp("hours.TRY"));

    r = Cmd("props made.TRY made.props");
    EXPECT_EQ(r.code, 0);
    r = Cmd("props hours.TRY hours.props");
    // Converting the generated and the shipped TRY file must give the same table, so nothing is
    // lost on the way through try.
    EXPECT_EQ(Slurp("made.props"), Slurp("hours.props"));

    // Relative humidity, an altitude and a later interval with its data start.
    Write("rh.raw", "250 50\n200 60\n");
    // --data-start says the first line is 4 h on 3 February, so an interval starting at 5 h skips
    // "250 50" and uses "200 60", that is 20,0 degC and 60 %.
    r = Cmd("try rh.raw - --rh --altitude 0 --data-start 3/2/4 --start 3/2/5 --end 3/2/5");
    EXPECT_EQ(r.code, 0);
    // 200 and 151 are the dry bulb of 20,0 degC and the wet bulb of 15,1 degC worked out from the
    // 60 %. The record ends in month 2, day 3, hour 5.
    EXPECT_EQ(r.out, "82599200151 22 90 2110112  0     .     .      .       .                59 2 3 5\n");

    // A name with ".rh." reads relative humidities without --rh, and says so;
    // --wet-bulb still reads the same lines as wet bulbs (60 % RH would be a
    // 6,0 °C wet bulb, below the 20 °C dry bulb's dew point range).
    Write("site.RH.raw", "250 50\n200 60\n");
    // The part of the name that decides is written in capitals here, so the match must not depend
    // on case.
    r = Cmd("try site.RH.raw - --altitude 0 --data-start 3/2/4 --start 3/2/5 --end 3/2/5");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "82599200151 22 90 2110112  0     .     .      .       .                59 2 3 5\n");
    EXPECT_NE(r.err.find("Umidade: da umidade relativa (2ª coluna)\n"), std::string::npos) << r.err;
    r = Cmd("try site.RH.raw - --wet-bulb --altitude 0 --data-start 3/2/4 --start 3/2/5 --end 3/2/5");
    EXPECT_EQ(r.code, 0);
    // The explicit option wins over the name: the 60 goes into the wet-bulb field as it stands,
    // padded with a blank to three characters.
    EXPECT_EQ(r.out.substr(0, 11), "82599200 60");
    EXPECT_NE(r.err.find("Umidade: da temperatura de bulbo úmido (2ª coluna)\n"), std::string::npos) << r.err;
}

TEST_F(Cli, TryStoppedByABadLineSaysWhereAndKeepsTheGoodRecords)
{
    // -15,0 degC would need the four characters -150 in a field of three. The good line after it
    // must not be written either.
    Write("bad.raw", "250 180\n200 150\n-150 -160\n100 100\n");
    const Result r = Cmd("try bad.raw bad.TRY");
    EXPECT_EQ(r.code, 1);
    // The message names the line, the value and the limits, and the count tells how much of the
    // file can be used.
    EXPECT_EQ(r.err,
              "Temperatura de bulbo seco de -15,0 °C na linha 3 do arquivo de entrada não cabe no campo de 3 "
              "caracteres do registro TRY (de -9,9 a 99,9 °C). Escolha um intervalo sem essa hora.\n"
              "2 registros gravados\n");
    // A record takes 80 bytes with its newline, so 160 bytes are the two hours before the bad one.
    EXPECT_EQ(Slurp("bad.TRY"), Slurp("hours.TRY").substr(0, 160));
}

// A run refused at its first line left an empty TRY file (an EPW file of
// Denver, -18 degC in its first hour): a stop before the first record
// writes nothing, and a file that was there stays as it was.
TEST_F(Cli, TryStoppedAtTheFirstLineLeavesNoFile)
{
    // Here the very first line does not fit, while the second would. The run stops at the first
    // and does not skip to the next.
    Write("cold.raw", "-180 -190\n200 150\n");
    Result r = Cmd("try cold.raw cold.TRY");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
              "Temperatura de bulbo seco de -18,0 °C na linha 1 do arquivo de entrada não cabe no campo de 3 "
              "caracteres do registro TRY (de -9,9 a 99,9 °C). Escolha um intervalo sem essa hora.\n"
              "0 registros gravados\n");
    // No empty file may stay behind, since it would look like a result and make the next run ask
    // for --force.
    EXPECT_FALSE(fs::exists(dir / "cold.TRY"));

    Write("kept.TRY", "an earlier file\n");
    r = Cmd("try cold.raw kept.TRY --force");
    // --force allowed the replacement, yet no record was ready to write, so the earlier file must
    // survive.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(Slurp("kept.TRY"), "an earlier file\n");
}

TEST_F(Cli, ExampleFilesAreTheGeneratorsAndBothRawKindsMakeTheSameTry)
{
    // Runs the generator with the scratch directory as its target. Zero from std::system means
    // that the shell ran and the program ended with 0. The quotes keep a path with blanks in one
    // piece.
    ASSERT_EQ(std::system((std::string("'") + HYGROVIA_MAKE_EXAMPLES + "' .").c_str()), 0);
    const fs::path shipped = HYGROVIA_EXAMPLES;
    // Comparing bytes ties the shipped examples to the generator: a change to one without the
    // other fails here.
    for (const char* name : {"synthetic.rh.raw", "synthetic.wb.raw", "synthetic.TRY", "synthetic.epw"})
        EXPECT_EQ(Slurp(name), Slurp(shipped / name)) << name;

    // The two raw files describe the same year, one by relative humidity and one by wet bulb, so
    // both have to end in the same TRY file.
    Result r = Cmd("try synthetic.rh.raw rh.TRY --rh");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(Slurp("rh.TRY"), Slurp("synthetic.TRY"));
    r = Cmd("try synthetic.wb.raw wb.TRY --wet-bulb");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(Slurp("wb.TRY"), Slurp("synthetic.TRY"));
    r = Cmd("props synthetic.TRY year.props");
    // The file covers the whole year, so the note about ending before the interval does must be
    // absent. The whole of standard error is compared to make sure.
    EXPECT_EQ(r.err, "Arquivo psicrométrico gerado\n8760 horas gravadas\n");
}

TEST_F(Cli, InputThatIsNoRegularFileIsRefusedNotConverted)
{
    struct Case {
        const char* args;
        const char* message;
    };
    // A folder can be opened for reading on Linux, but its contents cannot be read as a file, so
    // it needs a check of its own. The two quotes reach the program as an empty argument, a name
    // that no file has.
    const Case cases[] = {
        {"props sub out.props", "Arquivo TRY de entrada não pode ser aberto: sub (é uma pasta)"},
        {"props '' out.props", "Arquivo TRY de entrada não pode ser aberto:  (arquivo inexistente)"},
        {"try sub out.TRY", "Arquivo Arq de entrada não pode ser aberto: sub (é uma pasta)"},
        {"try '' out.TRY", "Arquivo Arq de entrada não pode ser aberto:  (arquivo inexistente)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = Cmd(c.args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, std::string(c.message) + "\n");
        // The input is checked first, so a refused run does not create its output.
        EXPECT_FALSE(fs::exists("out.props"));
        EXPECT_FALSE(fs::exists("out.TRY"));
    }
}

TEST_F(Cli, FailedWriteSaysOnlyThatTheWriteFailed)
{
    // On Linux every write to /dev/full fails as if the disk were full. Systems without the device
    // skip the test.
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // A year: the write fails in the middle of the run, not at the close.
    const std::string year = "'" + (fs::path(HYGROVIA_EXAMPLES) / "synthetic.wb.raw").string() + "'";
    // --force is needed because the device already exists as a file.
    Result r = Cmd("try " + year + " /dev/full --force");
    EXPECT_EQ(r.code, 1);
    // The whole of standard error is compared: no count of records and no message of success may
    // stand beside the failure.
    EXPECT_EQ(r.err, "Erro ao gravar o arquivo TRY\n");
    // Three hours make so little text that it may stay in the stream's buffer until the file is
    // closed, so a failure reported only then must be noticed too.
    r = Cmd("props hours.TRY /dev/full --force");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "Erro ao gravar o arquivo de saída\n");
}

TEST_F(Cli, PropsBelowTheVapourPressureStopsAtTheLineAndKeepsTheLinesBefore)
{
    // 5.0/4.0 degC holds about 0.8 kPa of vapour, 95.0/94.0 degC about 81 kPa,
    // above the lowest pressure the program takes (50 kPa).
    Write("cold_then_hot.TRY", "82599 50 40\n82599 50 40\n82599950940\n82599 50 40\n");
    // The third line's 81 kPa of vapour exceeds the 50 kPa given, which no moist air can have. The
    // line after it would be possible again but is not reached.
    const Result r = Cmd("props cold_then_hot.TRY low.props --pressure 50");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
              "Pressão barométrica de 50 kPa abaixo da pressão de vapor do ar na linha 3 do arquivo de entrada\n"
              "2 horas gravadas\n");
    const std::string props = Slurp("low.props");
    // Three newlines are the titles and the two hours before the stop.
    EXPECT_EQ(std::count(props.begin(), props.end(), '\n'), 3) << props;
    // A ratio computed with a vapour pressure above the total would come out negative, so no minus
    // sign may be in the file.
    EXPECT_EQ(props.find('-'), std::string::npos) << props;
}

TEST_F(Cli, InvalidNumberQuotesTheWholeLine)
{
    struct Case {
        const char* raw;
        const char* message;
    };
    const Case cases[] = {
        {"250 180\n100ergs 5\n", "Valor inválido na linha 2 do arquivo de entrada: \"100ergs 5\""},
        {"250 180\n-\n", "Valor inválido na linha 2 do arquivo de entrada: \"-\""},
        {"234 65e\n", "Valor inválido na linha 1 do arquivo de entrada: \"234 65e\""},
        {"250 180\r\n200 1x50\r\n", "Valor inválido na linha 2 do arquivo de entrada: \"200 1x50\""},
        {"250\n18o\n", "Valor inválido na linha 2 do arquivo de entrada: \"18o\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        Write("bad.raw", c.raw);
        const Result r = Cmd("try bad.raw - --rh");
        EXPECT_EQ(r.code, 1);
        // Only the first line is compared, which leaves the program free to add its count of
        // records after it.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.message);
    }
}

// Starts from the shipped raw file in its own folder, given by a full path in quotes, and not from
// a copy made by the generator.
TEST_F(Cli, TheReadmeTryExampleMakesTheShippedTryFile)
{
    const fs::path shipped = HYGROVIA_EXAMPLES;
    const Result r = Cmd("try '" + (shipped / "synthetic.rh.raw").string() + "' year.TRY --rh");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(Slurp("year.TRY"), Slurp(shipped / "synthetic.TRY"));
}

TEST_F(Cli, EpwFilesThroughPropsAndTry)
{
    const fs::path shipped = HYGROVIA_EXAMPLES;
    const std::string epw = "'" + (shipped / "synthetic.epw").string() + "'";
    Result r = Cmd("props " + epw + " year.props");
    EXPECT_EQ(r.code, 0);
    // Without a pressure option the pressure follows from the altitude in the EPW header, and
    // without --humidity the dew point is used. The report names both sources, since either choice
    // changes the results.
    EXPECT_EQ(r.err,
              "Arquivo psicrométrico gerado\n8760 horas gravadas\nEstação: Estacao Sintetica Hygrovia\n"
              "Pressão: 92,697 kPa (altitude do arquivo EPW, 760 m)\nUmidade: do ponto de orvalho (campo 8)\n");
    r = Cmd("props " + epw + " - --csv --humidity rh --pressure 101,325 --start 2/1/0 --end 2/1/1");
    EXPECT_EQ(r.code, 0);
    // Titles plus two hours: 2/1/0 to 2/1/1 includes both ends.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3) << r.out;
    EXPECT_EQ(r.out.rfind("TBS_C,TBU_C,", 0), 0u);
    // A typed pressure replaces the one from the altitude, and the report changes its wording to
    // match.
    EXPECT_NE(r.err.find("Pressão: 101,325 kPa (pressão digitada)\nUmidade: da umidade relativa (campo 9)"), std::string::npos);
    r = Cmd("try " + epw + " year.TRY --station-pressure");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("8760 registros gravados"), std::string::npos);

    struct Case {
        const char* args;
        const char* says;
    };
    // The station's hourly pressure, a typed pressure and an altitude exclude one another. Two of
    // them at once are refused as a usage error, so that neither is silently ignored.
    for (const Case& c : {Case{"--humidity wet", "valor inválido em --humidity: wet"},
                          Case{"--pressure 90 --station-pressure", "use só uma de"},
                          Case{"--altitude 90 --pressure 90", "use só uma de"}}) {
        SCOPED_TRACE(c.args);
        r = Cmd("props " + epw + " x.props " + c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // Exit 1 and not 2: the option is a valid one, but a TRY file has no hourly pressure for it to
    // use.
    r = Cmd("props hours.TRY x.props --station-pressure");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "A pressão horária da estação só existe em arquivos EPW\n");
}

TEST_F(Cli, SummaryOfSeveralFilesReportsEachFailureAndSummarisesTheOthers)
{
    const fs::path shipped = HYGROVIA_EXAMPLES;
    const std::string epw = "'" + (shipped / "synthetic.epw").string() + "'";
    const std::string tryFile = "'" + (shipped / "synthetic.TRY").string() + "'";
    // A file with a header line and no hours. It can be opened, so its failure differs from that
    // of the missing file.
    Write("bad.epw", "LOCATION,x,,,,,,,,10\n");

    Result one = Cmd("summary " + epw + " --format json");
    EXPECT_EQ(one.code, 0) << one.err;
    // One input still gives an array, so a reader needs no special case for it.
    EXPECT_EQ(one.out.rfind("[\n  {", 0), 0u);
    EXPECT_NE(one.out.find("\"station\": \"Estacao Sintetica Hygrovia\""), std::string::npos);
    EXPECT_NE(one.out.find("\"pressure_kPa\": 92.697"), std::string::npos);

    // The work may be shared among one, two or three jobs, but messages and rows have to come out
    // in the order of the arguments each time.
    for (const char* jobs : {"1", "2", "3"}) {
        SCOPED_TRACE(jobs);
        const Result r = Cmd("summary " + epw + " bad.epw missing.TRY " + tryFile + " --format csv --jobs " + jobs);
        EXPECT_EQ(r.code, 1);
        // Each message starts with the argument's name, because with several inputs the text alone
        // might not tell which one failed.
        EXPECT_EQ(r.err, "bad.epw: Nenhuma hora do intervalo no arquivo de entrada\n"
                         "missing.TRY: Arquivo TRY de entrada não pode ser aberto: missing.TRY (arquivo inexistente)\n");
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 5) << r.out;  // header and four rows, in order
        // A text that is not found gives npos, the largest size_t, so a missing left side makes
        // its comparison fail.
        EXPECT_LT(r.out.find("synthetic.epw"), r.out.find("\nbad.epw,"));
        EXPECT_LT(r.out.find("\nbad.epw,"), r.out.find("\nmissing.TRY,"));
        EXPECT_LT(r.out.find("\nmissing.TRY,"), r.out.find("synthetic.TRY"));
    }
    const Result json = Cmd("summary " + epw + " " + tryFile + " --format json --jobs 2");
    EXPECT_EQ(json.out.rfind("[", 0), 0u);

    const Result text = Cmd("summary " + tryFile + " --start 1/2/0 --end 28/2/23");
    EXPECT_EQ(text.code, 0);
    // February without a leap day: 28 days x 24 hours = 672.
    EXPECT_NE(text.out.find("Horas: 672"), std::string::npos) << text.out;

    const Result none = Cmd("summary " + tryFile + " --start 1/2/0 --end 28/2/23 --pressure 0");
    // The pressure is checked as an option, before the file has any part in it, hence exit 2.
    EXPECT_EQ(none.code, 2);
    EXPECT_NE(none.err.find("valor inválido em --pressure: 0 (use de 50 a 110 kPa)"), std::string::npos);
    EXPECT_EQ(Cmd("summary --format xml " + tryFile).code, 2);
    EXPECT_EQ(Cmd("summary").code, 2);
}

TEST_F(Cli, ComfortGivesPmvAndTheAdaptiveModel)
{
    // ISO 7730:2005, Annex D: PMV within 0.1 and PPD within 1 %.
    struct Iso {
        const char* args;
        double pmv;
        double ppd;
    };
    // One row writes the clothing as 1,0: the decimal comma is accepted beside the point. The rows
    // without --air-speed rely on the program's default for it.
    const Iso iso[] = {
        {"--model iso --tdb 22 --rh 60 --met 1.2 --clo 0.5", -0.75, 17},
        {"--model iso --tdb 27 --rh 60 --met 1.6 --clo 0.5", 1.17, 34},
        {"--model iso --tdb 19 --rh 40 --met 1.2 --clo 1,0", -0.60, 13},
        {"--model iso --tdb 27 --rh 60 --air-speed 0.3 --met 1.2 --clo 0.5", 0.44, 9},
    };
    // Takes the text from the end of the label to the next blank or newline and reads it as a
    // number. For example "PMV: -0,75" followed by a newline gives -0.75.
    const auto number = [](const std::string& out, const std::string& label) {
        const size_t at = out.find(label);
        // A missing label gives a value far from every expected one, so the comparison fails and
        // shows the output, where std::stod would have thrown.
        if (at == std::string::npos)
            return 1e9;
        std::string text = out.substr(at + label.size(), out.find_first_of(" \n", at + label.size()) - at - label.size());
        // The text answer has decimal commas, and std::stod in the C locale stops at a comma: 0,44
        // would be read as 0.
        for (char& c : text)
            if (c == ',')
                c = '.';
        return std::stod(text);
    };
    for (const Iso& c : iso) {
        SCOPED_TRACE(c.args);
        const Result r = Cmd(std::string("comfort ") + c.args);
        EXPECT_EQ(r.code, 0);
        EXPECT_NEAR(number(r.out, "PMV: "), c.pmv, 0.1) << r.out;
        EXPECT_NEAR(number(r.out, "PPD: "), c.ppd, 1) << r.out;
    }

    // ASHRAE 55: 0.31 t_pma + 17.8 degC, acceptable within 3.5 and 2.5 degC,
    // defined for t_pma from 10 to 33.5 degC.
    struct Case {
        const char* args;
        int code;
        const char* says;
    };
    // At t_pma 20 the comfort temperature is 0.31 x 20 + 17.8 = 24.0, so 80 % reaches from 20.5 to
    // 27.5 and 25 degC passes. At t_pma 10 it is 20.9 with an upper limit of 24.4, and 25 degC
    // does not. The limit 10 itself is still inside the model, 9,99 is not. At 0.6 m/s the upper
    // limit rises by 1.2 to 25.6.
    const Case cases[] = {
        {"--tdb 25 --rh 50 --t-pma 20", 0,
         "Temperatura operativa de conforto: 24,00 °C\nAceitável 80 %: 20,50 a 27,50 °C (sim)\n"
         "Aceitável 90 %: 21,50 a 26,50 °C (sim)\n"},
        {"--tdb 25 --rh 50 --t-pma 10", 0, "Temperatura operativa de conforto: 20,90 °C\nAceitável 80 %: 17,40 a 24,40 °C (não)"},
        {"--tdb 25 --rh 50 --t-pma 9,99", 1,
         "Modelo adaptativo: fora do domínio (temperatura externa média predominante fora de 10 a 33,5 °C)\n"},
        {"--tdb 25 --rh 50 --t-pma 33.51", 1,
         "Modelo adaptativo: fora do domínio (temperatura externa média predominante fora de 10 a 33,5 °C)\n"},
        {"--model iso --tdb 35 --rh 60", 1, "PMV: fora do domínio do modelo (temperatura do ar fora de 10 a 30 °C)\n"},
        {"--tdb 41 --rh 60", 1, "PMV: fora do domínio do modelo (temperatura do ar fora de 10 a 40 °C)\n"},
        // ASHRAE 55 (section 5.4.2.1): at 0.9 m/s and an operative temperature
        // of 25 degC or more the upper limits rise by 1.8 degC, so 25 degC is
        // acceptable at t_pma 10 (upper 80 % limit 20.9 + 3.5 + 1.8 = 26.2).
        {"--tdb 25 --rh 50 --air-speed 0.9 --t-pma 10", 0, "Aceitável 80 %: 17,40 a 26,20 °C (sim)"},
        {"--tdb 25 --rh 50 --air-speed 0.6 --t-pma 10", 0, "Aceitável 80 %: 17,40 a 25,60 °C (sim)"},
        {"--tdb 24 --rh 50 --air-speed 0.9 --t-pma 10", 0, "Aceitável 80 %: 17,40 a 24,40 °C (sim)"},  // below 25: no rise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = Cmd(std::string("comfort ") + c.args);
        // A state outside a model's domain gives exit 1 and not 2, since the options themselves
        // are well formed. The reason is part of the answer, so it is looked for on standard
        // output.
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
    // 33.5 is the upper end of the model and still counts: 0.31 x 33.5 + 17.8 = 28.185, given as
    // 28.19. The 27 degC lie within 2.5 degC of it, so both classes are met.
    const Result json = Cmd("comfort --model iso --tdb 27 --rh 60 --air-speed 0.3 --met 1.2 --t-pma 33.5 --format json");
    EXPECT_EQ(json.code, 0);
    for (const char* key : {"\"pmv\": 0.4", "\"ppd\": ", "\"comfort_temperature\": 28.19", "\"limits_80\"",
                            "\"limits_90\"", "\"acceptable_80\": true", "\"acceptable_90\": true"})
        EXPECT_NE(json.out.find(key), std::string::npos) << key << "\n" << json.out;
    // Operative temperature weighted by air speed (ASHRAE 55 Appendix A):
    // A = 0.7 from 0.6 to 1.0 m/s, t_o = 0.7 * 25 + 0.3 * 31 = 26.8 degC.
    const Result weighted = Cmd("comfort --tdb 25 --tr 31 --rh 50 --air-speed 0.7 --t-pma 20 --format json");
    EXPECT_NE(weighted.out.find("\"operative_temperature\": 26.8"), std::string::npos) << weighted.out;
    // The relative humidity has no default, so leaving it out is a usage error, as is a value that
    // is no number.
    EXPECT_EQ(Cmd("comfort --tdb 22").code, 2);
    EXPECT_EQ(Cmd("comfort --tdb 22 --rh abc").code, 2);
}

TEST_F(Cli, AnIntervalTakesThePrevailingMeanFromTheDaysBeforeItInTheFile)
{
    // March of a whole year: the 7 days before 1 March are in the file, so
    // no hour of the interval is outside the adaptive model, and each March
    // hour is classed.
    const std::string file = std::string("'") + HYGROVIA_EXAMPLES + "/synthetic.epw'";
    // The interval's end is inclusive, so 31/3/23 takes in the last hour of March.
    const Result march = Cmd("summary " + file + " --start 1/3/0 --end 31/3/23 --format json");
    ASSERT_EQ(march.code, 0) << march.err;
    const nlohmann::json m = nlohmann::json::parse(march.out)[0]["comfort"]["adaptive"];
    EXPECT_EQ(m["outside_model"], 0);
    // 31 days x 24 hours = 744. The three counts must add up to it, so each hour falls into
    // exactly one class.
    EXPECT_EQ(m["acceptable_80"].get<int>() + m["cold"].get<int>() + m["warm"].get<int>(), 744);
    // Also from within a month.
    const Result late = Cmd("summary " + file + " --start 8/3/0 --end 31/3/23 --format json");
    ASSERT_EQ(late.code, 0) << late.err;
    // Starting on 8 March, the 7 earlier days are 1 to 7 March: outside the interval, but in the
    // file.
    EXPECT_EQ(nlohmann::json::parse(late.out)[0]["comfort"]["adaptive"]["outside_model"], 0);
}

TEST_F(Cli, SummaryCountsTheHoursOfEachComfortClass)
{
    // Three days: 25 degC (comfortable at 1.1 met, 0.5 clo), 15 degC (cold),
    // 32 degC (warm), all at a 10 degC dew point. A partial file: no day has 7
    // earlier days, so no hour has a prevailing mean outdoor temperature.
    std::string epw =
        "LOCATION,Conforto,,,,,,,,0\nDESIGN CONDITIONS,0\nTYPICAL/EXTREME PERIODS,0\nGROUND TEMPERATURES,0\n"
        "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\nCOMMENTS 1,x\nCOMMENTS 2,x\nDATA PERIODS,1,1,Data,Sunday, 1/ 1,1/ 3\n";
    // One temperature for each day, so each day falls as a whole into one class and the counts are
    // multiples of 24.
    const char* temps[3] = {"25", "15", "32"};
    for (int d = 1; d <= 3; ++d)
        for (int h = 1; h <= 24; ++h)
            epw += "2001,1," + std::to_string(d) + "," + std::to_string(h) + ",0,x," + temps[d - 1] +
                   ",10,50,101325,0,0,0\n";
    Write("comfort.epw", epw);
    Result r = Cmd("summary comfort.epw --format json");
    ASSERT_EQ(r.code, 0) << r.err;
    // No comfort option was given, so 1.1 met, 0.5 clo and 0.1 m/s are the defaults, reported with
    // the counts that depend on them. The 72 hours without a prevailing mean are 3 days x 24 and
    // are not counted as acceptable.
    for (const char* key : {"\"comfortable\": 24", "\"cold\": 24", "\"warm\": 24", "\"met\": 1.1", "\"clo\": 0.5",
                            "\"air_speed\": 0.1", "\"outside_model\": 72", "\"acceptable_80\": 0"})
        EXPECT_NE(r.out.find(key), std::string::npos) << key;
    // Heavier clothing makes the 15 degC day less cold, not comfortable.
    r = Cmd("summary comfort.epw --format json --clo 1.5 --met 1.2");
    EXPECT_NE(r.out.find("\"clo\": 1.5"), std::string::npos);
    // The comma after 24 closes the number, so a longer one starting with 24 would not match. On
    // failure only the part around the comfort object is printed.
    EXPECT_EQ(r.out.find("\"comfortable\": 24,"), std::string::npos) << r.out.substr(r.out.find("\"comfort\""), 200);
    r = Cmd("summary comfort.epw");
    EXPECT_NE(r.out.find("Conforto térmico: PMV"), std::string::npos);
    EXPECT_EQ(Cmd("summary comfort.epw --met abc").code, 2);
}

TEST_F(Cli, SummaryJsonIsAnArrayInArgumentOrderWithEachFailedInputInItsPlace)
{
    const fs::path shipped = HYGROVIA_EXAMPLES;
    const std::string epw = "'" + (shipped / "synthetic.epw").string() + "'";
    Write("bad.epw", "LOCATION,x,,,,,,,,10\n");
    // The file opens and has a header line, so the message is about the hours, not about the file.
    const std::string badHeader = "Nenhuma hora do intervalo no arquivo de entrada";

    // One good input: an array of one.
    Result r = Cmd("summary hours.TRY --format json");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("[\n  {\n", 0), 0u) << r.out.substr(0, 40);
    // The last six characters are the end of the object, the end of the array and the final
    // newline.
    EXPECT_EQ(r.out.substr(r.out.size() - 6), "  }\n]\n");

    // One failed input: an array of its error, exit 1, the message also on standard error.
    r = Cmd("summary missing.TRY --format json");
    EXPECT_EQ(r.code, 1);
    // The whole text is compared, so the order of the keys (error before file) and the indentation
    // are fixed as well.
    EXPECT_EQ(r.out, "[\n  {\n    \"error\": \"Arquivo TRY de entrada não pode ser aberto: missing.TRY (arquivo "
                     "inexistente)\",\n    \"file\": \"missing.TRY\"\n  }\n]\n");
    // The same message goes to standard error with the input's name in front, while standard
    // output remains valid JSON.
    EXPECT_EQ(r.err, "missing.TRY: Arquivo TRY de entrada não pode ser aberto: missing.TRY (arquivo inexistente)\n");

    // Good and failed inputs in the order given, whatever the number of jobs.
    for (const char* jobs : {"1", "3"}) {
        SCOPED_TRACE(jobs);
        r = Cmd("summary bad.epw hours.TRY missing.TRY " + epw + " --format json --jobs " + jobs);
        EXPECT_EQ(r.code, 1);
        const size_t bad = r.out.find("\"error\": \"" + badHeader + "\",\n    \"file\": \"bad.epw\"");
        const size_t hours = r.out.find("\"file\": \"hours.TRY\"");
        const size_t missing = r.out.find("\"file\": \"missing.TRY\"");
        // The EPW file is recognised by its station, because its name is given as a long path that
        // depends on the machine.
        const size_t station = r.out.find("\"station\": \"Estacao Sintetica Hygrovia\"");
        EXPECT_EQ(r.out.rfind("[\n  {\n    \"error\": ", 0), 0u);
        EXPECT_NE(bad, std::string::npos) << r.out.substr(0, 400);
        EXPECT_LT(bad, hours);
        EXPECT_LT(hours, missing);
        EXPECT_LT(missing, station);
        // A missing station would be npos and satisfy the comparison above as the largest value,
        // so its presence is checked on its own. The bad file's entry needs the same check less,
        // since npos on the left already fails.
        EXPECT_NE(station, std::string::npos);
    }

    // CSV: the failed input's row holds its name, empty values and the message.
    r = Cmd("summary missing.TRY bad.epw --format csv");
    EXPECT_EQ(r.code, 1);
    const size_t header = r.out.find('\n');
    ASSERT_NE(header, std::string::npos);
    const std::string head = r.out.substr(0, header);
    // The message sits in the last column, which lets the rows below be built from the header
    // alone.
    EXPECT_EQ(head.substr(head.size() - 6), ",error");
    // A row has as many commas as the header. One is already written after the file name, so the
    // others stand for the empty values: a header with 3 commas gives "name," then ",," then the
    // message. Columns added later need no change here.
    const std::string empties(static_cast<size_t>(std::count(head.begin(), head.end(), ',')) - 1, ',');
    EXPECT_EQ(r.out.substr(header + 1), "missing.TRY," + empties +
                                            "Arquivo TRY de entrada não pode ser aberto: missing.TRY (arquivo "
                                            "inexistente)\n" +
                                            "bad.epw," + empties + badHeader + "\n");
}

TEST_F(Cli, UnknownOptionIsTheSameUsageErrorForEveryCommand)
{
    // Each command line is complete without the added option, so the unknown option is the only
    // fault.
    const char* commands[] = {
        "props hours.TRY out.props", "try hours.raw out.TRY",      "summary hours.TRY",
        "chart hours.TRY out.png",   "plot hours.TRY out.png",     "comfort --tdb 25 --rh 50",
    };
    for (const char* command : commands) {
        // With =1 attached the message has to name the option alone, without the value.
        for (const char* bogus : {"--bogus", "--bogus=1"}) {
            // The unknown option stands before --format, so it is the one to be named even by a
            // command that should not take --format.
            const std::string args = std::string(command) + " " + bogus + " --format json";
            SCOPED_TRACE(args);
            const Result r = Cmd(args);
            EXPECT_EQ(r.code, 2);
            EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "hygrovia-cli: opção desconhecida: --bogus");
            EXPECT_NE(r.err.find("\nUso: hygrovia-cli "), std::string::npos);
            EXPECT_EQ(r.out, "");
        }
    }
    // The command line is checked as a whole before any output is created.
    EXPECT_FALSE(fs::exists("out.props") || fs::exists("out.TRY") || fs::exists("out.png"));
}

TEST_F(Cli, ComfortSettingsOutsideTheModelAreUsageErrorsForEveryCommandThatHasThem)
{
    struct Case {
        const char* args;
        const char* message;
    };
    // In the first row --model iso comes last and still sets the range quoted for --met, so the
    // ranges can be applied only after all options have been read. Of its two bad values the one
    // for --met is reported. Messages repeat a value as it was typed, 1,5 or 2.5, but write the
    // limits with a comma. An exponent as in 1.2e0 is refused as no number, though its value would
    // be in range.
    const Case cases[] = {
        // Each model has its own ranges (ISO 7730 and ASHRAE 55, the default),
        // whichever order --model comes in.
        {"summary hours.TRY --met 9 --air-speed 3 --model iso",
         "hygrovia-cli: valor inválido em --met: 9 (use de 0,8 a 4 com o modelo ISO 7730)"},
        {"summary hours.TRY --model=iso --air-speed 3",
         "hygrovia-cli: valor inválido em --air-speed: 3 (use de 0 a 1 com o modelo ISO 7730)"},
        {"summary hours.TRY --air-speed 3",
         "hygrovia-cli: valor inválido em --air-speed: 3 (use de 0 a 2 com o modelo ASHRAE 55)"},
        {"summary hours.TRY --clo -1", "hygrovia-cli: valor inválido em --clo: -1 (use de 0 a 1,5 com o modelo ASHRAE 55)"},
        {"summary hours.TRY --model fanger", "hygrovia-cli: modelo inválido em --model: fanger (use ashrae ou iso)"},
        {"plot hours.TRY out.png --comfort-zone --met 5",
         "hygrovia-cli: valor inválido em --met: 5 (use de 1 a 4 com o modelo ASHRAE 55)"},
        {"plot hours.TRY out.png --model iso", "hygrovia-cli: --model, --met, --clo e --air-speed valem só com --comfort-zone"},
        {"comfort --tdb 25 --rh 50 --met 0.9", "hygrovia-cli: valor inválido em --met: 0.9 (use de 1 a 4 com o modelo ASHRAE 55)"},
        {"comfort --tdb 25 --rh 50 --met 9 --model iso",
         "hygrovia-cli: valor inválido em --met: 9 (use de 0,8 a 4 com o modelo ISO 7730)"},
        {"comfort --tdb 25 --rh 50 --clo 2.5 --format json",
         "hygrovia-cli: valor inválido em --clo: 2.5 (use de 0 a 1,5 com o modelo ASHRAE 55)"},
        {"comfort --tdb 25 --rh 50 --air-speed=1,5 --model iso",
         "hygrovia-cli: valor inválido em --air-speed: 1,5 (use de 0 a 1 com o modelo ISO 7730)"},
        {"comfort --tdb 25 --rh 50 --met 1.2e0", "hygrovia-cli: número inválido em --met: 1.2e0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = Cmd(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.message);
        EXPECT_EQ(r.out, "");
    }
    // The plot rows were refused before a picture was made.
    EXPECT_FALSE(fs::exists("out.png"));

    // Within the ranges, in either form and with either sign or decimal mark.
    for (const char* args : {"summary hours.TRY --met +1.1 --format csv", "summary hours.TRY --met=4 --clo=2 --model iso",
                             "plot hours.TRY ok.png --comfort-zone --met +1.1 --air-speed=1",
                             "comfort --tdb 25 --rh 50 --met=1.2", "comfort --tdb 25 --rh 50 --met +0,8 --clo 0 --model iso"}) {
        // These sit on or near the limits of their model: 2 clo is above the 1,5 of ASHRAE 55 but
        // allowed with ISO 7730, and 0,8 met is the lowest value ISO 7730 takes.
        SCOPED_TRACE(args);
        const Result r = Cmd(args);
        EXPECT_EQ(r.code, 0) << r.err;
    }
}

TEST_F(Cli, NameEqualsValueIsTakenByEveryCommand)
{
    struct Case {
        const char* args;
        const char* says;  // on standard output or error
    };
    // The expected texts show that the values arrived and did not fall back to defaults: one hour
    // for 1/1/1 to 1/1/1, two records up to 1/1/1, and 2 of the 3 hours for 0-1.
    const Case cases[] = {
        {"props hours.TRY - --start=1/1/1 --end=1/1/1 --pressure=101,325", "1 horas gravadas"},
        {"try hours.raw - --data-start=1/1/0 --end=1/1/1", "2 registros gravados"},
        {"summary hours.TRY --format=csv --jobs=1", "\nhours.TRY,"},
        {"chart hours.TRY chart.png --size=600x400", "Carta psicrométrica gravada em chart.png"},
        {"plot hours.TRY plot.png --size=600x400 --hours=0-1", "2 de 3 horas mostradas"},
        {"comfort --tdb=25 --rh=50 --format=json", "\"pmv\": "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = Cmd(c.args);
        EXPECT_EQ(r.code, 0) << r.err;
        // Depending on the command the text is in the answer or in the report, so both streams are
        // searched together.
        EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << r.out << r.err;
    }
    // The size in the file itself shows that --size=600x400 was used, which no message confirms.
    for (const char* picture : {"chart.png", "plot.png"})
        EXPECT_EQ(PngSize(picture), "600x400") << picture;
}

TEST_F(Cli, PicturesNeverWriteOverTheirInput)
{
    // A TRY file under a picture's name, and links to it.
    fs::copy_file("hours.TRY", "hours.png");
    // A link's relative target is resolved from the folder the link is in. This one lies beside
    // its target, while the one in sub gets an absolute path.
    fs::create_symlink("hours.TRY", "link.png");
    fs::create_symlink(dir / "hours.png", "sub/absolute.png");
    const std::string before = Slurp("hours.TRY");
    // Some rows leave out --force although the output exists. They must still get the message
    // about equal files, so that check has to come before the one for an existing output.
    const char* cases[] = {
        "chart hours.png hours.png",        "chart hours.png ./hours.png --force", "chart hours.TRY link.png --force",
        "chart hours.png sub/absolute.png", "plot hours.png hours.png --force",    "plot hours.TRY link.png",
        "plot hours.png sub/../hours.png --force",
    };
    for (const char* args : cases) {
        SCOPED_TRACE(args);
        const Result r = Cmd(args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "Arquivos iguais em entrada e saída\n");
        EXPECT_EQ(Slurp("hours.TRY"), before);
        // hours.png began as a copy of hours.TRY, so the same saved text serves for both.
        EXPECT_EQ(Slurp("hours.png"), before);
    }
}

TEST_F(Cli, PicturesReplaceAnExistingOutputOnlyWithForce)
{
    struct Case {
        const char* command;
        const char* output;
        const char* exists;
    };
    // The two commands word the refusal differently, imagem for chart and carta for plot. The
    // file's ending selects the picture format, and the rule has to hold for each of them.
    const Case cases[] = {
        {"chart hours.TRY ", "old.png", "Arquivo de imagem já existente.\n"},
        {"chart hours.TRY ", "old.bmp", "Arquivo de imagem já existente.\n"},
        {"plot hours.TRY ", "old.png", "Arquivo da carta já existente.\n"},
        {"plot hours.TRY ", "old.svg", "Arquivo da carta já existente.\n"},
        {"plot hours.TRY ", "old.pdf", "Arquivo da carta já existente.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + c.output);
        Write(c.output, "precious\n");
        Result r = Cmd(std::string(c.command) + c.output);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, c.exists);
        // Refused without --force, the old contents must still be there for the second run to
        // replace.
        EXPECT_EQ(Slurp(c.output), "precious\n");

        r = Cmd(std::string(c.command) + c.output + " --force");
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), std::string("Carta psicrométrica gravada em ") + c.output);
        // Checks that the old text is gone, not what the picture shows.
        EXPECT_NE(Slurp(c.output), "precious\n");
    }
}

TEST_F(Cli, ComfortJsonRoundsTheAdaptiveLimitsAndSaysWhyTheModelDoesNotApply)
{
    // ASHRAE 55 at t_pma 20.123 degC: comfort 0.31 x 20.123 + 17.8 = 24.03813 degC,
    // limits 3.5 and 2.5 degC either side, each to 0.01 as the text gives them.
    Result r = Cmd("comfort --tdb 25 --rh 50 --t-pma 20.123 --format json");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"comfort_temperature\": 24.04,\n"), std::string::npos) << r.out;
    // 24.03813 - 3.5 = 20.53813 and 24.03813 + 3.5 = 27.53813, rounded to 20.54 and 27.54. Without
    // the rounding the JSON would carry all the digits of the computation.
    EXPECT_NE(r.out.find("\"limits_80\": [\n      20.54,\n      27.54\n    ],"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"limits_90\": [\n      21.54,\n      26.54\n    ]"), std::string::npos) << r.out;
    const Result text = Cmd("comfort --tdb 25 --rh 50 --t-pma 20.123");
    EXPECT_NE(text.out.find("Aceitável 80 %: 20,54 a 27,54 °C (sim)\nAceitável 90 %: 21,54 a 26,54 °C (sim)\n"),
              std::string::npos)
        << text.out;

    // Outside 10-33.5 degC the adaptive model does not apply: the answer says why.
    for (const char* tpma : {"9.99", "33.51"}) {
        // Each value lies 0.01 outside one end of the model's domain.
        SCOPED_TRACE(tpma);
        r = Cmd(std::string("comfort --tdb 25 --rh 50 --format json --t-pma ") + tpma);
        EXPECT_EQ(r.code, 1);
        // The object holds the reason in place of the numbers, so a reader can tell a model that
        // does not apply from one that was not asked for.
        EXPECT_NE(r.out.find("  \"adaptive\": {\n    \"reason\": \"temperatura externa média predominante fora de 10 "
                             "a 33,5 °C\"\n  },\n"),
                  std::string::npos)
            << r.out;
        // The JSON library writes a value that is not a number as null, so a null would mean that
        // a result had been computed and written all the same.
        EXPECT_EQ(r.out.find("null"), std::string::npos) << r.out;
    }
}

TEST_F(Cli, SummaryNamesThePmvModelAndGivesTheNewComfortTables)
{
    // The three days of SummaryCountsTheHoursOfEachComfortClass with a wind
    // of 2 m/s (EPW field 22): the model named in JSON, CSV and text, the
    // EN 16798-1 and UTCI counts present, and a TRY file's UTCI replaced by
    // the reason.
    std::string epw =
        "LOCATION,Conforto,,,,,,,,0\nDESIGN CONDITIONS,0\nTYPICAL/EXTREME PERIODS,0\nGROUND TEMPERATURES,0\n"
        "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\nCOMMENTS 1,x\nCOMMENTS 2,x\nDATA PERIODS,1,1,Data,Sunday, 1/ 1,1/ 3\n";
    // One temperature for each day, as in the other test. The zeros in the records below fill
    // fields 11 to 21 so that the wind lands in field 22.
    const char* temps[3] = {"25", "15", "32"};
    for (int d = 1; d <= 3; ++d)
        for (int h = 1; h <= 24; ++h)
            epw += "2001,1," + std::to_string(d) + "," + std::to_string(h) + ",0,x," + temps[d - 1] +
                   ",10,50,101325,0,0,0,0,0,0,0,0,0,0,0,2\n";
    Write("vento.epw", epw);
    struct Case {
        const char* option;
        const char* key;
        const char* name;
    };
    // The empty option stands for the default, which has to be ASHRAE 55. Key is the name in JSON
    // and CSV, name the one in the text.
    const Case cases[] = {{"", "ashrae", "ASHRAE 55"}, {" --model iso", "iso", "ISO 7730"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const Result json = Cmd(std::string("summary vento.epw --format json") + c.option);
        ASSERT_EQ(json.code, 0) << json.err;
        const nlohmann::json comfort = nlohmann::json::parse(json.out)[0]["comfort"];
        EXPECT_EQ(comfort["model"], c.key);
        // No day of the partial file has 7 days before it.
        EXPECT_EQ(comfort["en16798"]["year"]["outside_model"], 72);
        EXPECT_EQ(comfort["en16798"]["hours_without_t_rm"], 72);
        // All hours of the file are in January, the first of the months, and with a wind of 2 m/s
        // each of them is inside the UTCI's domain.
        EXPECT_EQ(comfort["utci"]["shade_file_wind"]["months"][0]["outside_model"], 0);
        const Result text = Cmd(std::string("summary vento.epw") + c.option);
        EXPECT_NE(text.out.find(std::string("Conforto térmico: PMV (") + c.name + ")"), std::string::npos);
        // The text has to explain the missing running mean, as the JSON does with its count: 3
        // days x 24 = 72 hours.
        EXPECT_NE(text.out.find("Sem t_rm em 72 horas"), std::string::npos);
        const Result csv = Cmd(std::string("summary vento.epw --format csv") + c.option);
        // The commas on both sides make sure that the model is the whole content of a cell.
        EXPECT_NE(csv.out.find(std::string(",") + c.key + ","), std::string::npos) << csv.out;
    }
    const std::string tryFile = std::string("'") + HYGROVIA_TEST_DATA + "/two_days.TRY'";
    const Result tryJson = Cmd("summary " + tryFile + " --format json");
    ASSERT_EQ(tryJson.code, 0) << tryJson.err;
    // Even the entry for shade without wind gives the reason, since a TRY file gets no UTCI at
    // all. The run as a whole still succeeds.
    EXPECT_EQ(nlohmann::json::parse(tryJson.out)[0]["comfort"]["utci"]["shade_no_wind"]["reason"],
              "O arquivo não traz vento (só arquivos EPW trazem): sem UTCI.");
}

TEST_F(Cli, ComfortComputesEveryModelAskedForInJson)
{
    // 26 degC air and radiant, 50 %, still air; ASHRAE 55 by default.
    Result r = Cmd("comfort --tdb 26 --rh 50 --t-pma 20 --t-rm 20 --wind10 1 --tr 26 --format json");
    // --t-pma, --t-rm and --wind10 each ask for one more model. With all of them inside their
    // domains the exit code is 0.
    EXPECT_EQ(r.code, 0) << r.out;
    nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["model"], "ashrae");
    for (const char* key : {"pmv", "ppd", "set", "cooling_effect", "relative_air_speed", "clo_dynamic"})
        EXPECT_TRUE(j[key].is_number()) << key;
    // 1.1 met: v_ar = 0.1 + 0.3 x 0.1 m/s, the clothing as worn below 1.2 met.
    EXPECT_EQ(j["relative_air_speed"], 0.13);
    // The clothing is reported as a number of its own because movement can lower it. At 1.1 met it
    // stays at the default of 0.5.
    EXPECT_EQ(j["clo_dynamic"], 0.5);
    EXPECT_EQ(j["cooling_effect"], 0);  // still air
    // The ASHRAE adaptive result is given under two keys with the same contents, so readers of
    // either key get the same answer.
    EXPECT_EQ(j["adaptive_ashrae"], j["adaptive"]);
    // Air and radiant temperature are both 26 degC, and so is any weighting of the two.
    EXPECT_EQ(j["adaptive_ashrae"]["operative_temperature"], 26);
    // EN 16798-1 (Annex B): 0.33 t_rm + 18.8 = 25.4 degC; categories I-III
    // +2/-3, +3/-4, +4/-5 K.
    const nlohmann::json expectedEn = {{"running_mean", 20.0},
                                       {"operative_temperature", 26.0},
                                       {"comfort_temperature", 25.4},
                                       {"category_i", {22.4, 27.4}},
                                       {"category_ii", {21.4, 28.4}},
                                       {"category_iii", {20.4, 29.4}},
                                       {"category", "I"}};
    EXPECT_EQ(j["adaptive_en"], expectedEn) << j["adaptive_en"].dump();
    EXPECT_TRUE(j["utci"]["value"].is_number());
    EXPECT_TRUE(j["utci"]["category"].is_string());

    // ISO 7730: no ASHRAE figures; the SET of the inputs as given.
    r = Cmd("comfort --model iso --tdb 26 --rh 50 --format json");
    EXPECT_EQ(r.code, 0) << r.out;
    j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["model"], "iso");
    EXPECT_TRUE(j["set"].is_number());
    // Models not asked for and figures that ISO 7730 does not have are left out, not written as
    // null.
    for (const char* key : {"cooling_effect", "relative_air_speed", "clo_dynamic", "adaptive", "adaptive_en", "utci"})
        EXPECT_FALSE(j.contains(key)) << key;

    // UTCI: the CBE comfort-model validation table (ts_utci.json), 30 degC
    // air, 27 degC radiant, 1 m/s, 50 %: 29.6 degC within the table's own
    // 0.1 degC, moderate heat stress.
    r = Cmd("comfort --tdb 30 --tr 27 --rh 50 --wind10 1 --format json");
    j = nlohmann::json::parse(r.out);
    EXPECT_NEAR(j["utci"]["value"].get<double>(), 29.6, 0.1);
    // 29.6 degC lies between 26 and 32 degC, the band the UTCI scale calls moderate heat stress.
    EXPECT_EQ(j["utci"]["category"], "estresse por calor moderado");
}

TEST_F(Cli, ComfortModelsChooseThePmv)
{
    // 25 degC air, 35 degC radiant, 30 %, 1 m/s, 3 met, unclothed: ISO 7730's
    // formula gives +1.33 (warm); ASHRAE 55 takes the body's movement and the
    // cooling effect of the fast air and votes cool.
    const std::string state = " --tdb 25 --tr 35 --rh 30 --air-speed 1 --met 3 --clo 0 --format json";
    // All three runs share the same state, so the model is the only thing that can make the
    // answers differ.
    const nlohmann::json iso = nlohmann::json::parse(Cmd("comfort --model iso" + state).out);
    const nlohmann::json ashrae = nlohmann::json::parse(Cmd("comfort --model ashrae" + state).out);
    const nlohmann::json byDefault = nlohmann::json::parse(Cmd("comfort" + state).out);
    // The tolerance is half a unit of the second decimal, which allows for a result rounded to
    // two.
    EXPECT_NEAR(iso["pmv"].get<double>(), 1.33, 0.005);
    EXPECT_LT(ashrae["pmv"].get<double>(), -1);
    // Comparing the whole objects shows that the default equals --model ashrae in every figure,
    // not only in the vote.
    EXPECT_EQ(byDefault, ashrae);
    EXPECT_EQ(ashrae["relative_air_speed"], 1.6);  // 1 + 0.3 x (3 - 1)
    EXPECT_GT(ashrae["cooling_effect"].get<double>(), 10);
}

TEST_F(Cli, ComfortSaysWhyEachModelDoesNotApply)
{
    struct Case {
        const char* args;
        const char* key;
        const char* reason;
    };
    // One state can fail several results, each with its own limits: at 41 degC the PMV names 10 to
    // 40 and the SET 0 to 40. In the last row the radiant temperature is 96 - 25 = 71 K above the
    // air, just past the limit of 70 K.
    const Case cases[] = {
        {"--tdb 41 --rh 50", "pmv", "temperatura do ar fora de 10 a 40 °C"},
        {"--tdb 41 --rh 50", "ppd", "temperatura do ar fora de 10 a 40 °C"},
        {"--tdb 41 --rh 50", "cooling_effect", "temperatura do ar fora de 10 a 40 °C"},
        {"--tdb 41 --rh 50", "set", "temperatura do ar fora de 0 a 40 °C"},
        {"--model iso --tdb 31 --rh 50", "pmv", "temperatura do ar fora de 10 a 30 °C"},
        {"--tdb 25 --rh 50 --t-pma 34", "adaptive_ashrae", "temperatura externa média predominante fora de 10 a 33,5 °C"},
        {"--tdb 25 --rh 50 --t-pma 34", "adaptive", "temperatura externa média predominante fora de 10 a 33,5 °C"},
        {"--tdb 25 --rh 50 --t-rm 30.5", "adaptive_en", "temperatura externa média móvel fora de 10 a 30 °C"},
        {"--tdb 25 --rh 50 --wind10 18", "utci", "velocidade do vento a 10 m fora de 0 a 17 m/s"},
        {"--tdb 25 --tr 96 --rh 50 --wind10 1", "utci", "temperatura radiante média menos a do ar fora de -30 a 70 K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.args) + " " + c.key);
        const Result r = Cmd(std::string("comfort --format json ") + c.args);
        // One model outside its domain is enough for exit 1, even when others have answered.
        EXPECT_EQ(r.code, 1);
        const nlohmann::json j = nlohmann::json::parse(r.out);
        // The object with the reason takes the place of the number and must hold nothing else.
        EXPECT_EQ(j[c.key], nlohmann::json({{"reason", c.reason}})) << r.out;
    }
    // The models that apply still answer beside the one that does not.
    const nlohmann::json j = nlohmann::json::parse(Cmd("comfort --tdb 25 --rh 50 --t-rm 9 --format json").out);
    // Only the running mean of 9 degC is outside its domain, so the PMV is still computed.
    EXPECT_TRUE(j["pmv"].is_number());
    EXPECT_TRUE(j["adaptive_en"].contains("reason"));
}

TEST_F(Cli, ComfortTextGivesEveryModelInWords)
{
    // Asks for all models at once. The wind of 0.2 m/s is below what the UTCI takes, so it is
    // raised to 0,5 and the text says so.
    Result r = Cmd("comfort --tdb 26 --rh 50 --t-rm 12 --t-pma 20 --wind10 0.2");
    EXPECT_EQ(r.code, 0) << r.out;
    // At t_rm 12 the comfort temperature is 0.33 x 12 + 18.8 = 22.76, so the upper limits are
    // 24.76, 25.76 and 26.76. An operative 26 degC is above the second and below the third:
    // category III. The long texts fix the order of the lines as well.
    for (const char* line : {"Modelo: ASHRAE 55 (PMV e PPD)\nPMV: ", "\nSET: ", "\nEfeito de resfriamento: 0,00 K\n",
                             "\nVelocidade relativa do ar: 0,13 m/s\nVestimenta dinâmica: 0,50 clo\n",
                             "\nTemperatura operativa de conforto: 24,00 °C\n",
                             // EN 16798-1 at t_rm 12 degC: 22.76 degC, upper limits only below 15 degC.
                             "\nEN 16798-1, temperatura de conforto: 22,76 °C (t_rm 12,00 °C, operativa 26,00 °C)\n"
                             "Categoria I: até 24,76 °C\nCategoria II: até 25,76 °C\nCategoria III: até 26,76 °C\n"
                             "Categoria EN 16798-1: III\n",
                             "\nUTCI: ", "\n(vento abaixo de 0,5 m/s tomado como 0,5 m/s)\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;

    // Two different ways of being outside: 32 degC lies beyond every category of EN 16798-1, which
    // is an answer, while a wind of 20 m/s is beyond what the UTCI can compute.
    r = Cmd("comfort --tdb 32 --rh 50 --t-rm 20 --wind10 20");
    EXPECT_EQ(r.code, 1);
    for (const char* line : {"Categoria EN 16798-1: fora\n",
                             "UTCI: fora do domínio do modelo (velocidade do vento a 10 m fora de 0 a 17 m/s)\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;

    r = Cmd("comfort --help");
    EXPECT_EQ(r.code, 0);
    // Each model has to appear in the help together with the option that asks for it.
    for (const char* model : {"ASHRAE 55 (--model ashrae", "ISO 7730 (--model iso)", "SET", "Adaptativo ASHRAE 55 (--t-pma)",
                              "Adaptativo EN 16798-1 (--t-rm)", "UTCI (--wind10)", "--cases"})
        EXPECT_NE(r.out.find(model), std::string::npos) << model;
}

TEST_F(Cli, ComfortCasesGiveOneResultPerRow)
{
    Write("cases.csv", "tdb;rh;t_rm;wind10\r\n25;50;20;1\r\n25;abc;20;1\r\n\r\n45;50;20;1\r\n27,5;60;;\r\n");

    // JSON: the rows in order, each with its line; the unreadable one and the
    // one outside the models with their reasons, the others unaffected.
    Result r = Cmd("comfort --cases cases.csv --format json");
    // Two of the rows have something to report, which sets the exit code, but every row is still
    // in the answer.
    EXPECT_EQ(r.code, 1);
    const nlohmann::json rows = nlohmann::json::parse(r.out);
    // Five lines follow the header and the blank one gives no row, so four remain.
    ASSERT_EQ(rows.size(), 4u) << r.out;
    EXPECT_EQ(rows[0]["row"], 2);
    EXPECT_TRUE(rows[0]["pmv"].is_number());
    EXPECT_EQ(rows[0]["adaptive_en"]["category"], "I");
    // An unreadable cell stops its whole row: only the line and the reason are given, and no model
    // is computed from the cells that could be read.
    EXPECT_EQ(rows[1], nlohmann::json({{"row", 3}, {"reason", "número inválido em rh: abc"}}));
    EXPECT_EQ(rows[2]["row"], 5);
    EXPECT_EQ(rows[2]["pmv"]["reason"], "temperatura do ar fora de 10 a 40 °C");
    // At 45 degC the PMV does not apply but the UTCI does, so a row can hold a reason and a result
    // side by side.
    EXPECT_TRUE(rows[2]["utci"]["value"].is_number());
    EXPECT_EQ(rows[3]["row"], 6);
    EXPECT_TRUE(rows[3]["pmv"].is_number());
    EXPECT_FALSE(rows[3].contains("adaptive_en"));  // blank cell, no option: not asked for
    // Each answer is the one the single case gives.
    const nlohmann::json single = nlohmann::json::parse(Cmd("comfort --tdb 25 --rh 50 --t-rm 20 --wind10 1 --format json").out);
    // A copy, because rows is const. The line number is removed since a single case has none.
    nlohmann::json first = rows[0];
    first.erase("row");
    EXPECT_EQ(first, single);

    // CSV from standard input, the options filling the columns the file lacks.
    r = Cmd("comfort --cases - --format csv --model iso --t-rm 20 < cases.csv");
    EXPECT_EQ(r.code, 1);
    // The columns are the same for every model and option, so cells without a value stay empty and
    // a reader can rely on the positions.
    const std::string header =
        "row,model,pmv,ppd,set,cooling_effect,operative_temperature,adaptive_ashrae_comfort_temperature,"
        "adaptive_ashrae_acceptable_80,adaptive_ashrae_acceptable_90,adaptive_en_comfort_temperature,"
        "adaptive_en_category,utci,utci_category,reason\n";
    // An ASSERT, because the lines below cut the output at the header's length and would throw on
    // a shorter one.
    ASSERT_EQ(r.out.substr(0, header.size()), header) << r.out;
    std::vector<std::string> lines;
    std::istringstream in(r.out.substr(header.size()));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[0].substr(0, 6), "2,iso,");
    // Operative temperature 25.00, three empty cells for the ASHRAE adaptive model that was not
    // asked for, then the EN 16798-1 comfort temperature 0.33 x 20 + 18.8 = 25.40 and its
    // category.
    EXPECT_NE(lines[0].find(",25.00,,,,25.40,I,"), std::string::npos) << lines[0];
    // The cells from pmv to utci_category are empty, and the reason comes last.
    EXPECT_EQ(lines[1], "3,iso,,,,,,,,,,,,,número inválido em rh: abc");
    // PMV, PPD, SET and cooling effect are empty, but the operative temperature is defined at 45
    // degC too and is given.
    EXPECT_EQ(lines[2].substr(0, 15), "5,iso,,,,,45.00") << lines[2];
    // The reasons of several models share the last column, each after its model's name and
    // separated by a semicolon, so no further comma is needed.
    EXPECT_EQ(lines[2].substr(lines[2].find(",PMV")),
              ",PMV ISO 7730: temperatura do ar fora de 10 a 30 °C; SET: temperatura do ar fora de 0 a 40 °C")
        << lines[2];
    // The option's t_rm in the blank cell; no wind, no UTCI; nothing refused.
    EXPECT_EQ(lines[3].substr(lines[3].size() - 12), ",25.40,II,,,") << lines[3];

    // Every row answered: exit 0; text has one block per row.
    Write("good.csv", "tdb,rh\n25,50\n26,45\n");
    r = Cmd("comfort --cases good.csv");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("Linha 2:\nModelo: ASHRAE 55 (PMV e PPD)\nPMV: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nLinha 3:\n"), std::string::npos) << r.out;
}

TEST_F(Cli, ComfortCasesRefuseABadHeaderOrAMissingFile)
{
    struct Case {
        const char* args;
        const char* says;
    };
    // Each file has one fault in its header: a column the program does not know, one given twice,
    // and a missing rh. The rows below the headers are well formed, apart from lacking what the
    // header lacks.
    Write("unknown.csv", "tdb,rh,vento\n25,50,1\n");
    Write("twice.csv", "tdb,rh,rh\n25,50,50\n");
    Write("norh.csv", "tdb\n25\n");
    // The table read from standard input is named entrada padrão in the message, as it has no file
    // name.
    const Case cases[] = {
        {"--cases unknown.csv",
         "Arquivo de casos unknown.csv: coluna desconhecida no cabeçalho: vento (use tdb, rh, tr, air_speed, met, clo, "
         "t_pma, t_rm ou wind10)\n"},
        {"--cases twice.csv --format json", "Arquivo de casos twice.csv: coluna repetida no cabeçalho: rh\n"},
        {"--cases - --format csv < norh.csv", "Arquivo de casos entrada padrão: falta a coluna rh no cabeçalho\n"},
        {"--cases missing.csv", "Arquivo de casos não pode ser aberto: missing.csv (arquivo inexistente)\n"},
        {"--cases .", "Arquivo de casos não pode ser aberto: . (é uma pasta)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = Cmd(std::string("comfort ") + c.args);
        // The options are correct and the table is not, so this is exit 1 without the usage text.
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, c.says);
        // The header is judged before any row is answered. With --format json too, nothing is
        // written, not even an empty array.
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(Cli, ComfortHelpExamplesAndTheShippedTableRun)
{
    // Every example line of the help (indented by six blanks) as a user
    // would paste it, each answering with exit 0.
    const Result help = Cmd("comfort --help");
    std::istringstream lines(help.out);
    int examples = 0;
    for (std::string line; std::getline(lines, line);) {
        // Only lines with that indentation that also contain the command are examples. Everything
        // else in the help is passed over.
        if (line.rfind("      ", 0) != 0 || line.find("hygrovia-cli comfort") == std::string::npos)
            continue;
        SCOPED_TRACE(line);
        ++examples;
        const size_t at = line.find("hygrovia-cli");
        // Puts the quoted path of the program under test in place of its name, whose length is 12,
        // and keeps the rest of the line on both sides, including anything that stands before the
        // name.
        const std::string command = line.substr(0, at) + "'" HYGROVIA_CLI "'" + line.substr(at + 12);
        // The shell runs the line as a user's terminal would. The cd makes relative names in the
        // example resolve inside the scratch directory, and both streams are kept for the failure
        // message.
        const int status = std::system(("cd '" + dir.string() + "' && " + command + " > example.txt 2>&1").c_str());
        // std::system returns a wait status and not the exit code, so a normal end has to be
        // confirmed before the code is taken out of it.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Slurp(dir / "example.txt");
        EXPECT_NE(Slurp(dir / "example.txt"), "");
    }
    // Without this count a change in the help's layout would leave the loop with nothing to run,
    // and the test would pass.
    EXPECT_EQ(examples, 6);  // the two PMV models, the two adaptive models, the UTCI, a table of cases

    const Result shipped =
        Cmd("comfort --format json --cases '" + (fs::path(HYGROVIA_EXAMPLES) / "comfort-cases.csv").string() + "'");
    // Exit 0 means that no row of the shipped table is unreadable or outside a model it asks for.
    EXPECT_EQ(shipped.code, 0) << shipped.out;
    const nlohmann::json rows = nlohmann::json::parse(shipped.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[2]["utci"].contains("value"));
}

// The bases chosen name the CSV columns and the JSON entries, in the order given.
TEST_F(Cli, SummaryDegreeDaysAtTheBasesChosen)
{
    const std::string epw = "'" + (fs::path(HYGROVIA_EXAMPLES) / "synthetic.epw").string() + "'";
    // Here the comma separates two bases, so a base with a decimal part has to use a point. One
    // option is given with a blank and the other with an equals sign.
    Result r = Cmd("summary " + epw + " --format csv --hdd-base 18,20.5 --cdd-base=26");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(",hdd_18,hdd_20.5,cdd_26,hdh_18,hdh_20.5,cdh_26,range_hottest_month,solar_horizontal_kWh_m2,"),
              std::string::npos)
        << r.out.substr(0, r.out.find('\n'));

    r = Cmd("summary " + epw + " --format json --hdd-base 20.5,18");
    ASSERT_EQ(r.code, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out)[0];
    ASSERT_EQ(j["degree_days"]["heating"].size(), 2u);
    // The order follows the option, not the size of the bases: 20.5 was given first and stays
    // first.
    EXPECT_EQ(j["degree_days"]["heating"][0]["base"], 20.5);
    EXPECT_EQ(j["degree_days"]["heating"][1]["base"], 18.0);
    // No cooling base was given in this run, so the default of 18 is used.
    EXPECT_EQ(j["degree_hours"]["cooling"][0]["base"], 18.0);
    EXPECT_EQ(j["degree_days"]["heating"][0]["months"].size(), 12u);
    // A higher heating base never gives fewer degree-days.
    EXPECT_GE(j["degree_days"]["heating"][0]["year"].get<double>(), j["degree_days"]["heating"][1]["year"].get<double>());
    // The design day is a profile with one value for each hour. Its key is a text, not a number.
    EXPECT_EQ(j["design_day"]["0.4"].size(), 24u);
    EXPECT_EQ(j["average_day"]["months"].size(), 12u);
    EXPECT_EQ(j["average_day"]["months"][0]["rh"].size(), 24u);

    r = Cmd("summary " + epw);
    EXPECT_NE(r.out.find("Graus-dia"), std::string::npos);
    // The same base twice would give two columns of one name, so the repetition is refused as a
    // usage error.
    EXPECT_EQ(Cmd("summary " + epw + " --hdd-base 18,18").code, 2);
}

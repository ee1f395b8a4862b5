/*
 * Runs raw weather text through TFuncoes::GenerateTry and checks the records written and the
 * result returned. A raw line holds the dry bulb in tenths of a degree and then either the wet
 * bulb in tenths or the relative humidity in percent, as the rh setting says. Generate applies the
 * settings, runs the conversion and returns the records as lines. The tests cover the choice of
 * hours, the limits of the three-character fields, input that ends early, and the values and read
 * errors that stop a run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "convert/conversion_messages.h"
#include "engine/funcoes.h"
#include "failing_stream.h"
#include "recording_progress.h"
#include "temp_file.h"

namespace {

struct TryRun {
    std::vector<std::string> records;
    RunResult result;
    RecordingProgress progress;
};

// The defaults read wet bulbs for a whole year at sea-level pressure, so a test sets only what it
// is about. Both arrays give the day before the month; dataStart is the hour that the first raw
// line stands for.
struct Settings {
    bool rh = false;
    std::array<int, 6> interval{1, 1, 0, 31, 12, 23};
    std::array<int, 3> dataStart{1, 1, 0};
    float pressure = 101.325f;
};

// Works on a fresh TFuncoes each time, so no setting passes from one run to the next. The output
// is read before CloseTryOutput, since a tmpfile is gone once closed.
TryRun Generate(const std::string& raw, const Settings& s = {})
{
    TryRun run;
    TFuncoes f;
    f.RawFile = StreamOf(raw);
    f.TryOutFile = std::tmpfile();
    EXPECT_TRUE(f.SetInterval(s.interval[0], s.interval[1], s.interval[2], s.interval[3], s.interval[4], s.interval[5]));
    EXPECT_TRUE(f.SetDataStart(s.dataStart[0], s.dataStart[1], s.dataStart[2]));
    f.SetPressure(s.pressure);
    f.SetRhInput(s.rh);
    run.result = f.GenerateTry(run.progress);
    std::istringstream in(ContentOf(f.TryOutFile));
    for (std::string line; std::getline(in, line);)
        run.records.push_back(line);
    f.CloseRawInput();
    f.CloseTryOutput();
    return run;
}

std::string Lines(int n, const char* line)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += line;
    return text;
}

// The raw line of hour k: a dry bulb that names the hour, and a wet bulb.
std::string NumberedYear(int n)
{
    // The remainder by 900 keeps the dry bulb at 89.9 degC or less, so it fits its three
    // characters; the hour is thus named only within a block of 900. The wet bulb is half of it,
    // rounded down, and so does not exceed it.
    std::string text;
    for (int k = 0; k < n; ++k)
        text += std::to_string(k % 900) + " " + std::to_string(k % 900 / 2) + "\n";
    return text;
}

std::string Temps(const std::string& record) { return record.substr(5, 6); }
// The last six of the 79 characters: month, day and hour, two each and padded with spaces, so "
// 310 0" is 10 March, hour 0.
std::string Date(const std::string& record) { return record.substr(73, 6); }

}  // namespace

TEST(GenerateTry, WholeYearOfWetBulbInput)
{
    const TryRun run = Generate(NumberedYear(8760));
    ASSERT_TRUE(run.result.ok());
    ASSERT_EQ(run.records.size(), 8760u);
    EXPECT_EQ(run.result.records, 8760);
    EXPECT_EQ(run.records[0].size(), 79u);
    EXPECT_EQ(Temps(run.records[0]), "  0  0");
    // Hour 901 leaves 1 after division by 900, and half of 1 rounds down to 0.
    EXPECT_EQ(Temps(run.records[901]), "  1  0");
    EXPECT_EQ(Date(run.records.back()), "123123");
    EXPECT_EQ(run.progress.minimum, 1);
    EXPECT_EQ(run.progress.maximum, 8760);
    EXPECT_EQ(run.progress.steps, 8760);
}

TEST(GenerateTry, SkipsWholeLinesBeforeTheInterval)
{
    struct Case {
        std::array<int, 6> interval;
        std::array<int, 3> dataStart;
        size_t records;
        const char* firstTemps;
        const char* firstDate;
        const char* lastDate;
    };
    // The lines to skip are the hours from the data start to the interval start. For 10 March that
    // is 68 days, 1632 lines; 1632 leaves 732 after division by 900, hence "732366". In the last
    // case both starts agree, so the first raw line becomes 1 July and nothing is skipped.
    const Case cases[] = {
        {{1, 1, 5, 31, 12, 23}, {1, 1, 0}, 8755, "  5  2", " 1 1 5", "123123"},
        {{10, 3, 0, 10, 3, 23}, {1, 1, 0}, 24, "732366", " 310 0", " 31023"},  // 1632 lines skipped
        {{1, 7, 0, 31, 12, 23}, {1, 1, 0}, 4416, "744372", " 7 1 0", "123123"},  // 4344 skipped
        {{1, 7, 0, 31, 12, 23}, {1, 7, 0}, 4416, "  0  0", " 7 1 0", "123123"},  // data start = interval start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstDate);
        Settings s;
        s.interval = c.interval;
        s.dataStart = c.dataStart;
        const TryRun run = Generate(NumberedYear(8760), s);
        ASSERT_TRUE(run.result.ok());
        ASSERT_EQ(run.records.size(), c.records);
        EXPECT_EQ(Temps(run.records[0]), c.firstTemps);
        EXPECT_EQ(Date(run.records[0]), c.firstDate);
        EXPECT_EQ(Date(run.records.back()), c.lastDate);
    }
}

TEST(GenerateTry, EmptyLinesCountWhenSkippedAndNotWhenRead)
{
    Settings s;
    // Hours 2 to 4 need two lines skipped, "10 5" and the empty one, so reading starts at "30 15".
    // An empty line met while reading uses up no hour: "40 20" still gets hour 3. The interval is
    // full before "60 30".
    s.interval = {1, 1, 2, 1, 1, 4};
    const TryRun run = Generate("10 5\n\n30 15\n\n40 20\n50 25\n60 30\n", s);
    ASSERT_TRUE(run.result.ok());
    ASSERT_EQ(run.records.size(), 3u);
    EXPECT_EQ(Temps(run.records[0]), " 30 15");
    EXPECT_EQ(Temps(run.records[1]), " 40 20");  // the empty line is passed over
    EXPECT_EQ(Date(run.records[1]), " 1 1 3");
}

TEST(GenerateTry, WetBulbIsLimitedToTheDryBulb)
{
    struct Case {
        bool rh;
        const char* raw;
        float pressure;
        const char* temps;
    };
    // A wet bulb above the dry bulb, or a humidity of 100 % or more, gives the dry bulb itself. At
    // 99 % the wet bulb still comes out a tenth lower, so the limit must not swallow air that is
    // merely close to saturation.
    const Case cases[] = {
        {false, "234 240\n", 101.325f, "234234"},
        {true, "234 100\n", 101.325f, "234234"},
        {true, "234 101\n", 101.325f, "234234"},
        {true, "234 99\n", 101.86425f, "234233"},
        {false, "-5 -5\n", 101.325f, " -5 -5"},
        {false, "4 4", 101.325f, "  4  4"},  // no line end after the last number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        Settings s;
        s.rh = c.rh;
        s.pressure = c.pressure;
        const TryRun run = Generate(c.raw, s);
        ASSERT_TRUE(run.result.ok());
        ASSERT_EQ(run.records.size(), 1u);
        EXPECT_EQ(Temps(run.records[0]), c.temps);
    }
}

TEST(GenerateTry, RelativeHumidityGivesTheWetBulbOfTheAir)
{
    // 25 degC at 50 % and 101.325 kPa: wet bulb 17.876627 degC.
    Settings s;
    s.rh = true;
    const TryRun run = Generate("250 50\n", s);
    ASSERT_EQ(run.records.size(), 1u);
    // 17.876627 is rounded to 17.9; cutting it off would give 178.
    EXPECT_EQ(Temps(run.records[0]), "250179");
}

TEST(GenerateTry, ShortFilesEndWithoutAnError)
{
    Settings twentyHours;
    twentyHours.interval = {1, 1, 0, 1, 1, 19};
    const std::string ten = Lines(10, "100 50\n");
    EXPECT_EQ(Generate(ten, twentyHours).records.size(), 10u);
    // Drops the last line end; the tenth hour must still count.
    EXPECT_EQ(Generate(ten.substr(0, ten.size() - 1), twentyHours).records.size(), 10u);
    EXPECT_EQ(Generate(ten + "100\n", twentyHours).records.size(), 10u);  // a lone number is no hour

    Settings later;
    // The file has three lines and five are to be skipped, so it ends before the interval begins.
    // That is a normal end with no records.
    later.interval = {1, 1, 5, 31, 12, 23};
    const TryRun run = Generate(Lines(3, "100 50\n"), later);
    EXPECT_TRUE(run.result.ok());
    EXPECT_TRUE(run.records.empty());
}

TEST(GenerateTry, StopsAtTheFirstValueThatCannotMakeARightRecord)
{
    struct Case {
        bool rh;
        // Each text places the bad value after zero or more good lines; records counts the good
        // ones, which stay in the output, and line counts from 1 with empty lines included.
        const char* raw;
        RunStop stop;
        long line;
        size_t records;
        // A null pointer means that the wording is not checked for this case.
        const char* message;
    };
    // The temperature limits come from the field width: 100.0 would need the four characters 1000,
    // and -10.0 would need -100. In the last case the dry bulb of -9.5 fits, but the wet bulb
    // computed from 30 % humidity does not.
    const Case cases[] = {
        {false, "100 50\n200 60\n300 abc\n400 70\n", RunStop::InvalidNumber, 3, 2,
         "Valor inválido na linha 3 do arquivo de entrada: \"300 abc\""},
        {false, "100 50\nx1 60\n", RunStop::InvalidNumber, 2, 1,
         "Valor inválido na linha 2 do arquivo de entrada: \"x1 60\""},
        {false, "100 50\n200 nan\n", RunStop::InvalidNumber, 2, 1,
         "Valor inválido na linha 2 do arquivo de entrada: \"200 nan\""},
        {true, "100 50\n200 0\n", RunStop::HumidityNotPositive, 2, 1,
         "Umidade relativa de 0 % na linha 2 do arquivo de entrada: não existe ponto de orvalho"},
        {true, "100 -5\n", RunStop::HumidityNotPositive, 1, 0,
         "Umidade relativa de -5 % na linha 1 do arquivo de entrada: não existe ponto de orvalho"},
        {false, "100 50\n\n-123 -130\n", RunStop::DryBulbOutOfRange, 3, 1,
         "Temperatura de bulbo seco de -12,3 °C na linha 3 do arquivo de entrada não cabe no campo de 3 "
         "caracteres do registro TRY (de -9,9 a 99,9 °C). Escolha um intervalo sem essa hora."},
        {false, "1000 50\n", RunStop::DryBulbOutOfRange, 1, 0, nullptr},
        {false, "-90 -100\n", RunStop::WetBulbOutOfRange, 1, 0, nullptr},
        {true, "-95 30\n", RunStop::WetBulbOutOfRange, 1, 0, nullptr},  // computed wet bulb below -9.95
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        Settings s;
        s.rh = c.rh;
        const TryRun run = Generate(c.raw, s);
        EXPECT_EQ(run.result.stop, c.stop);
        EXPECT_EQ(run.result.line, c.line);
        EXPECT_EQ(run.records.size(), c.records);
        EXPECT_EQ(run.result.records, static_cast<int>(c.records));
        if (c.message) {
            EXPECT_EQ(DescribeRunStop(run.result), c.message);
        }
    }
}

// Found by fuzzing: at a pressure far below the vapour pressure every hour
// marched a million steps towards a meaningless wet bulb.
TEST(GenerateTry, PressureBelowTheVapourPressureStopsAtOnce)
{
    for (float pressure : {2.6e-6f, 1.0f, 1.5f}) {
        SCOPED_TRACE(pressure);
        Settings s;
        s.rh = true;
        s.pressure = pressure;
        const TryRun run = Generate("50 60\n250 50\n", s);  // 0.52 and 1.58 kPa of vapour
        EXPECT_EQ(run.result.stop, RunStop::PressureTooLow);
        EXPECT_EQ(run.result.line, pressure >= 1.0f ? 2 : 1);
        EXPECT_EQ(run.records.size(), pressure >= 1.0f ? 1u : 0u);
    }
    Settings s;
    s.rh = true;
    s.pressure = 1.0f;
    EXPECT_EQ(DescribeRunStop(Generate("250 50\n", s).result),
              "Pressão barométrica de 1 kPa abaixo da pressão de vapor do ar na linha 1 do arquivo de entrada");
}

TEST(GenerateTry, LineNumbersCountTheSkippedLines)
{
    Settings s;
    s.interval = {1, 1, 3, 31, 12, 23};
    const TryRun run = Generate("1 1\n2 2\n3 3\n4 4\n5 ?\n", s);
    EXPECT_EQ(run.result.stop, RunStop::InvalidNumber);
    EXPECT_EQ(run.result.line, 5);
    EXPECT_EQ(run.records.size(), 1u);
}

namespace {

// A file that cannot be opened gives an empty string, which the caller takes as the sign to skip
// its test.
std::string SharedData(const char* name)
{
    std::ifstream in(std::string(HYGROVIA_SHARED_DATA) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(GenerateTry, RealYears)
{
    const std::string miami = SharedData("miami.rh.raw");
    const std::string chicago = SharedData("chicago.rh.raw");
    if (miami.empty() || chicago.empty())
        GTEST_SKIP() << "real weather data not present";

    Settings s;
    s.rh = true;
    TryRun run = Generate(miami, s);
    EXPECT_TRUE(run.result.ok());
    EXPECT_EQ(run.records.size(), 8760u);

    // Chicago's first hour is -12.2 degC: it does not fit a TRY record.
    run = Generate(chicago, s);
    EXPECT_EQ(run.result.stop, RunStop::DryBulbOutOfRange);
    EXPECT_EQ(run.result.line, 1);
    // The value is in degrees, not in the tenths of the raw file.
    EXPECT_FLOAT_EQ(static_cast<float>(run.result.value), -12.2f);
    EXPECT_TRUE(run.records.empty());

    // April to October is clear of such hours.
    s.interval = {1, 4, 0, 31, 10, 23};
    run = Generate(chicago, s);
    EXPECT_TRUE(run.result.ok()) << DescribeRunStop(run.result);
    EXPECT_EQ(run.records.size(), 5136u);
    EXPECT_EQ(Date(run.records[0]), " 4 1 0");
}

TEST(GenerateTry, ReadErrorIsReportedNotTakenAsTheEnd)
{
    TFuncoes f;
    f.RawFile = FailingStream("250 180\n200 150\n");
    f.TryOutFile = std::tmpfile();
    f.SetPressure(101.325f);
    f.SetRhInput(false);
    const RunResult r = f.GenerateTry();
    EXPECT_EQ(r.stop, RunStop::ReadFailed);
    EXPECT_EQ(r.line, 3);
    EXPECT_EQ(r.records, 2);
    f.CloseRawInput();
    f.CloseTryOutput();
}

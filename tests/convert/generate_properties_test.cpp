/*
 * Runs TRY text through TFuncoes::GenerateProperties and checks the table it writes, the progress
 * it reports and the reason it stops. Convert does the common work: it puts the text in a stream,
 * sets interval and pressure, runs the conversion and reads the output back as lines before the
 * streams are closed. The tests then compare dates, columns and counts. Dates in the output come
 * from a record's position in the input, which is why the input can carry any date.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/funcoes.h"
#include "formats/try_record.h"
#include "convert/conversion_messages.h"
#include "failing_stream.h"
#include "recording_progress.h"
#include "temp_file.h"

namespace {

// Kept with its line end, which Lines() strips; a comparison has to add it back.
const char* const Header = "  TBS   TBU    UR    TO         W    P_SAT  P_vapor  Entalpia  Vol_esp  Data\n";

// A TRY file of n records; record k holds 20.0 + (k % 50) / 10 and 2 degC less.
std::string TryFile(int n)
{
    // Each record gets the same date, 1 January hour 0, so the right dates in a result can come
    // only from counting. The temperatures repeat every 50 records, from 20.0 to 24.9.
    std::FILE* f = std::tmpfile();
    for (int k = 0; k < n; ++k) {
        const float t = 20.0f + static_cast<float>(k % 50) / 10;
        WriteTryRecord(f, t, t - 2, 1, 1, 0);
    }
    std::string text = ContentOf(f);
    std::fclose(f);
    return text;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Gives month, day and hour as "1 2 0", counted from the end of the line so that the columns
// before them do not matter. A line of fewer than three fields gives an empty string.
std::string DateOf(const std::string& line)
{
    // The last three fields.
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string f; in >> f;)
        fields.push_back(f);
    return fields.size() < 3 ? "" : fields[fields.size() - 3] + " " + fields[fields.size() - 2] + " " + fields.back();
}

struct PropsRun {
    std::vector<std::string> lines;  // header included
    RecordingProgress progress;
    int written = 0;
    RunResult result;
};

// The interval is first day, month, hour, then last day, month, hour; the default is the whole
// year. Day comes before month here, while the output has month before day.
PropsRun Convert(const std::string& tryFile, std::array<int, 6> interval = {1, 1, 0, 31, 12, 23}, float pressure = 101.325f)
{
    PropsRun run;
    TFuncoes f;
    f.TryInFile = StreamOf(tryFile);
    f.PropsFile = std::tmpfile();
    // An ASSERT needs a function that returns void, so a refused interval is noted as a failure
    // and the run goes on.
    EXPECT_TRUE(f.SetInterval(interval[0], interval[1], interval[2], interval[3], interval[4], interval[5]));
    f.SetPressure(pressure);
    run.result = f.GenerateProperties(run.progress);
    run.written = run.result.records;
    // A tmpfile is deleted when it is closed, so the text must be taken before ClosePropsOutput.
    run.lines = Lines(ContentOf(f.PropsFile));
    f.CloseTryInput();
    f.ClosePropsOutput();
    return run;
}

}  // namespace

TEST(GenerateProperties, WholeYearGivesOneLinePerHour)
{
    const PropsRun run = Convert(TryFile(8760));
    ASSERT_EQ(run.lines.size(), 8761u);
    EXPECT_EQ(run.lines[0] + "\n", Header);
    EXPECT_EQ(DateOf(run.lines[1]), "1 1 0");
    EXPECT_EQ(DateOf(run.lines.back()), "12 31 23");
    EXPECT_EQ(run.written, 8760);
    EXPECT_EQ(run.progress.minimum, 1);
    EXPECT_EQ(run.progress.maximum, 8760);
    EXPECT_EQ(run.progress.step, 1);
    EXPECT_EQ(run.progress.steps, 8760);
}

TEST(GenerateProperties, IntervalsCountRecordsFromTheFileStart)
{
    struct Case {
        int records;
        std::array<int, 6> interval;
        size_t lines;
        const char* first;
        const char* last;
        // Skipped records step the progress too. For 5 March at 10 h, 63 days and 10 hours make
        // 1522 skipped records, and the one written makes 1523.
        int steps;
    };
    const Case cases[] = {
        {8760, {2, 1, 0, 2, 1, 23}, 24, "1 2 0", "1 2 23", 48},  // records 25 to 48
        {8760, {5, 3, 10, 5, 3, 10}, 1, "3 5 10", "3 5 10", 1523},  // one hour
        {100, {1, 1, 0, 31, 12, 23}, 100, "1 1 0", "1 5 3", 100}, // the file ends first
        {9000, {1, 1, 0, 31, 12, 23}, 8760, "1 1 0", "12 31 23", 8760},
        {30, {1, 2, 0, 31, 12, 23}, 0, "", "", 31},  // after the last record: header only; the
        // end of the file shows only on the 31st skip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        const PropsRun run = Convert(TryFile(c.records), c.interval);
        ASSERT_EQ(run.lines.size(), c.lines + 1);
        // With no data lines there is just the header, and run.lines[1] would be out of range.
        if (c.lines > 0) {
            EXPECT_EQ(DateOf(run.lines[1]), c.first);
            EXPECT_EQ(DateOf(run.lines.back()), c.last);
        }
        EXPECT_EQ(run.progress.steps, c.steps);
    }
}

TEST(GenerateProperties, WritesThePropertiesOfEachHour)
{
    // 25 degC dry bulb, 18 degC wet bulb at 101.325 kPa: relative humidity
    // 0.507587 by the ASHRAE relation, saturation pressure 3.165990 kPa.
    const PropsRun run = Convert("82599250180\n");
    ASSERT_EQ(run.lines.size(), 2u);
    std::istringstream in(run.lines[1]);
    double t, tw, rh, td, w, ps, pv, h, v;
    int month, day, hour;
    in >> t >> tw >> rh >> td >> w >> ps >> pv >> h >> v >> month >> day >> hour;
    EXPECT_EQ(t, 25.00);
    EXPECT_EQ(tw, 18.00);
    EXPECT_NEAR(rh, 50.76, 0.005);
    EXPECT_NEAR(ps, 3.165990, 1e-6);
    EXPECT_NEAR(pv, 3.165990 * 0.507587, 2e-6);
    // At the dew point the saturation pressure equals the vapour pressure. Rounding td to 0.01
    // degC shifts the pressure by about 0.0005 kPa at most here, hence the wider tolerance.
    EXPECT_NEAR(TFuncoes::SaturationPressure(static_cast<float>(td)), pv, 1e-3);  // td has 2 decimals
    // Humidity ratio, enthalpy and volume of this air by the psychrometric
    // chart of the ASHRAE Handbook: 10.0 g/kg, 50.5 kJ/kg, 0.858 m3/kg.
    EXPECT_NEAR(w, 10.0, 0.1);
    EXPECT_NEAR(h, 50.5, 0.3);
    EXPECT_NEAR(v, 0.858, 0.001);
    // Month 1, day 1, hour 0 in a single number: 10000 + 100 + 0.
    EXPECT_EQ(month * 10000 + day * 100 + hour, 10100);
    EXPECT_EQ(run.lines[1].substr(0, 18), "25.00 18.00 50.76 ");
}

TEST(GenerateProperties, SaturatedAirHasItsDewPointAtTheDryBulb)
{
    const PropsRun run = Convert("82599200200\n");
    ASSERT_EQ(run.lines.size(), 2u);
    // Saturation must come out exact in print: a dew point of 19.99 or a humidity of 99.99 would
    // fail.
    EXPECT_EQ(run.lines[1].substr(0, 24), "20.00 20.00 100.00 20.00");
}

TEST(GenerateProperties, NegativeZeroFieldPrintsAsZero)
{
    // A floating-point negative zero would print as -0.00 if its sign were kept.
    const PropsRun run = Convert("82599 -0 -0\n");
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[1].substr(0, 10), "0.00 0.00 ");
}

TEST(GenerateProperties, PressureNotAboveTheVapourPressureStopsAtItsLine)
{
    // 5/4 degC holds about 0.8 kPa of vapour and saturates at 0.81 kPa at its
    // wet bulb; 25/18 degC saturates at 2.06 kPa at its wet bulb.
    struct Case {
        float pressure;
        const char* tryFile;
        long line;
        size_t lines;  // header included
    };
    // In the first case two records fit under 1 kPa and the third does not, so the header and two
    // lines remain and the fourth record, which would fit, is not reached. The last case lies just
    // below the 2.06 kPa limit.
    const Case cases[] = {
        {1.0f, "82599 50 40\n82599 50 40\n82599250180\n82599 50 40\n", 3, 3},
        {0.0f, "82599250180\n82599200150\n", 1, 1},
        {2.0f, "82599250180\n", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tryFile);
        const PropsRun run = Convert(c.tryFile, {1, 1, 0, 31, 12, 23}, c.pressure);
        EXPECT_EQ(run.result.stop, RunStop::PressureTooLow);
        EXPECT_EQ(run.result.line, c.line);
        EXPECT_EQ(run.result.value, c.pressure);
        EXPECT_EQ(run.lines.size(), c.lines);
        // No minus sign may appear: a pressure below the vapour pressure would turn humidity ratio
        // and volume negative.
        for (size_t i = 1; i < run.lines.size(); ++i)
            EXPECT_EQ(run.lines[i].find('-'), std::string::npos) << run.lines[i];
    }
}

TEST(GenerateProperties, FileDatesAreNeverRead)
{
    // Records dated March are still taken as 1 January onwards.
    std::FILE* f = std::tmpfile();
    WriteTryRecord(f, 10, 8, 3, 1, 0);
    WriteTryRecord(f, 11, 9, 3, 1, 1);
    const PropsRun run = Convert(ContentOf(f));
    std::fclose(f);
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_EQ(DateOf(run.lines[2]), "1 1 1");
}

TEST(GenerateProperties, ReadErrorIsReportedNotTakenAsTheEnd)
{
    TFuncoes f;
    f.TryInFile = FailingStream("82599250180\n82599200150\n82599");
    f.PropsFile = std::tmpfile();
    f.SetPressure(101.325f);
    const RunResult r = f.GenerateProperties();
    EXPECT_EQ(r.stop, RunStop::ReadFailed);
    EXPECT_EQ(r.line, 3);
    EXPECT_EQ(r.records, 2);
    EXPECT_EQ(DescribeRunStop(r), "Erro ao ler o arquivo de entrada na linha 3");
    f.CloseTryInput();
    f.ClosePropsOutput();
}

// The whole properties file of two days at altitude 0 m, as stored.
TEST(GenerateProperties, TwoDaysMakeTheStoredPropertiesFile)
{
    TFuncoes f;
    ASSERT_TRUE(f.OpenTryInput(HYGROVIA_TEST_DATA "/two_days.TRY"));
    f.PropsFile = std::tmpfile();
    f.SetPressureFromAltitude(0);
    ASSERT_TRUE(f.GenerateProperties().ok());
    std::FILE* expected = std::fopen(HYGROVIA_TEST_DATA "/two_days.props", "r");
    ASSERT_NE(expected, nullptr);
    // Compares the complete text, so a change in one digit, space or column width fails here even
    // if the value stays within the tolerances used above.
    EXPECT_EQ(ContentOf(f.PropsFile), ContentOf(expected));
    std::fclose(expected);
    f.CloseTryInput();
    f.ClosePropsOutput();
}

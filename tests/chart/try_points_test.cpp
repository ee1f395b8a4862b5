#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "chart/moist_air.h"
#include "chart/try_points.h"
#include "formats/try_record.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder per test, removed afterwards.
class TryPointsTest : public ::testing::Test {
protected:
    fs::path dir;
    HourPointArray points{};
    int last = -2;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("hygrovia_try_points_" + std::to_string(::getpid()) + "_" + std::string(info->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // An EPW file: the eight header lines, then n hourly records from 1
    // January hour 1, the given leap year or not, each with the given dry
    // bulb and dew point.
    std::string WriteEpw(const std::string& name, int n, bool leapYear, double dryBulb, double dewPoint,
                         const std::string& station = "Teste")
    {
        const std::string path = (dir / name).string();
        std::ofstream out(path, std::ios::binary);
        out << "LOCATION," << station << ",SP,BRA,Teste,000001,-23.50,-46.60,-3.0,760.5\n"
            << "DESIGN CONDITIONS,0\nTYPICAL/EXTREME PERIODS,0\nGROUND TEMPERATURES,0\n"
            << "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\nCOMMENTS 1,x\nCOMMENTS 2,x\n"
            << "DATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31\n";
        const int days[] = {31, leapYear ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int month = 1, day = 1, hour = 1;
        for (int k = 0; k < n; ++k) {
            out << "2004," << month << ',' << day << ',' << hour << ",60,A7A7," << dryBulb << ',' << dewPoint
                << ",50,101325,0,0,310\n";
            if (++hour > 24) {
                hour = 1;
                if (++day > days[month - 1]) {
                    day = 1;
                    month = month % 12 + 1;
                }
            }
        }
        return path;
    }

    // A TRY file of n records with the given temperatures, in the writer's
    // form; finalLineEnd false drops the last line feed.
    std::string WriteTry(const std::string& name, int n, float dryBulb, float wetBulb, bool finalLineEnd = true)
    {
        const std::string path = (dir / name).string();
        std::FILE* out = std::fopen(path.c_str(), "w");
        for (int k = 0; k < n; ++k)
            WriteTryRecord(out, dryBulb, wetBulb, 1, 1, k % 24);
        std::fclose(out);
        if (!finalLineEnd && n > 0)
            fs::resize_file(path, fs::file_size(path) - 1);
        return path;
    }
};

}  // namespace

TEST_F(TryPointsTest, FirstRecordGivesDryBulbAndHumidityRatioInGramsPerKilogram)
{
    const std::string path = WriteTry("a.TRY", 1, 25.0f, 18.0f);
    ASSERT_EQ(ReadTryPoints(path, points, last), 0);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(points[0].DryBulb, 25.0f);
    EXPECT_NEAR(points[0].Humidity, 10.05f, 0.005f);
    // Stored in single precision before and after the product.
    const float w = static_cast<float>(MoistAir::HumidityRatioAtWetBulb(25.0f, 18.0f, 101125));
    EXPECT_EQ(points[0].Humidity, static_cast<float>(1000.0 * w));
}

TEST_F(TryPointsTest, RecordCounts)
{
    struct Case {
        int records;
        bool finalLineEnd;
        int lastIndex;
    };
    const Case cases[] = {
        {3, true, 2},
        {3, false, 2},        // a last line without its line end still counts
        {8760, true, 8759},
        {9000, true, 8759},   // at most one year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.records) + (c.finalLineEnd ? "" : " no final line end"));
        const std::string path = WriteTry("n.TRY", c.records, 20.0f, 15.0f, c.finalLineEnd);
        last = -2;
        ASSERT_EQ(ReadTryPoints(path, points, last), 0);
        EXPECT_EQ(last, c.lastIndex);
    }
}

// An empty file, text that is no TRY file and a line cut short were once
// charted as no hours, as 0 degC hours or as hours made of the next line.
TEST_F(TryPointsTest, FilesThatAreNoTryYearAreRefusedNamingLineAndField)
{
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"empty", "", "Nenhuma hora do intervalo no arquivo de entrada"},
        {"text", "Hygrovia turns hourly weather data\n",
         "Valor inválido na linha 1 do arquivo de entrada, colunas 6-8 (temperatura de bulbo seco): \"via\""},
        {"cut line", "82599250180\n82599 -5\n82599250180\n",
         "Registro incompleto na linha 2 do arquivo de entrada: faltam as colunas 9-11 (temperatura de bulbo úmido)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (dir / "bad.TRY").string();
        std::ofstream(path, std::ios::binary) << c.text;
        last = 41;
        ChartFileInfo info;
        EXPECT_EQ(ReadChartPoints(path, points, last, info), 2);
        EXPECT_EQ(last, 41);
        EXPECT_EQ(ChartReadMessage(info), c.message);
    }
}

TEST_F(TryPointsTest, RecordsAreTakenInFileOrderWhateverTheirDates)
{
    const std::string path = (dir / "order.TRY").string();
    std::ofstream out(path, std::ios::binary);
    // Carriage-return line ends, dates out of order, short tail.
    out << "82599250180 rest of the line\r\n"
        << "82599 -5 -9 59 12 31 23\r\n"
        << "82599  7  7\n"
        << "\n";
    out.close();
    ASSERT_EQ(ReadTryPoints(path, points, last), 0);
    ASSERT_EQ(last, 2);
    EXPECT_EQ(points[0].DryBulb, 25.0f);
    EXPECT_FLOAT_EQ(points[1].DryBulb, -0.5f);
    EXPECT_FLOAT_EQ(points[2].DryBulb, 0.7f);
    EXPECT_EQ(points[2].Humidity,
              static_cast<float>(1000.0 * static_cast<float>(MoistAir::HumidityRatioAtWetBulb(0.7f, 0.7f, 101125))));
}

TEST_F(TryPointsTest, FileThatCannotBeOpenedLeavesEverythingUntouched)
{
    points[0].DryBulb = 99;
    last = 41;
    const std::string names[] = {(dir / "missing.TRY").string(), (dir / "*.TRY").string(), dir.string()};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadTryPoints(name, points, last), 1);
        EXPECT_EQ(last, 41);
        EXPECT_EQ(points[0].DryBulb, 99.0f);
    }
}

// Humidity ratios (g/kg) at the chart's 101.125 kPa of the vapour pressure
// saturated at the dew point, the conversions' dew-point path: the IFC-67
// saturation pressures 2.336562 kPa at 20 degC and 0.610801 kPa at 0 degC
// (the published values of tests/engine/properties_test.cpp), then
// W = 0.62198 pw / (p - pw) worked out by hand. The tolerance is the last
// digit kept.
TEST_F(TryPointsTest, EpwHoursGiveDryBulbAndTheHumidityRatioOfTheirDewPoint)
{
    HourPointArray points{};
    int last = -2;
    ChartFileInfo info;
    ASSERT_EQ(ReadChartPoints(HYGROVIA_TEST_DATA "/tiny.epw", points, last, info), 0);
    EXPECT_TRUE(info.epw);
    EXPECT_EQ(info.station, "Estação Teste Hygrovia");
    ASSERT_EQ(last, 5);  // its six records
    struct Case {
        int index;
        float dryBulb;
        float humidityGPerKg;
    };
    const Case cases[] = {
        {1, 24.0f, 14.7112f},  // dew point 20
        {4, 22.8f, 3.7796f},   // dew point -0.0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_FLOAT_EQ(points[c.index].DryBulb, c.dryBulb);
        EXPECT_NEAR(points[c.index].Humidity, c.humidityGPerKg, 0.0001f);
    }
    EXPECT_FLOAT_EQ(points[2].DryBulb, -3.0f);

    // Line ends CR LF: the same hours.
    HourPointArray crlf{};
    int crlfLast = -2;
    ChartFileInfo crlfInfo;
    ASSERT_EQ(ReadChartPoints(HYGROVIA_TEST_DATA "/tiny_crlf.epw", crlf, crlfLast, crlfInfo), 0);
    EXPECT_EQ(crlfLast, last);
    EXPECT_EQ(crlfInfo.station, info.station);
    for (int i = 0; i <= last; ++i) {
        EXPECT_EQ(crlf[i].DryBulb, points[i].DryBulb);
        EXPECT_EQ(crlf[i].Humidity, points[i].Humidity);
    }
}

TEST_F(TryPointsTest, EpwDewPointAboveTheDryBulbIsSaturatedAir)
{
    ChartFileInfo info;
    ASSERT_EQ(ReadChartPoints(WriteEpw("fog.epw", 1, false, 20.0, 25.0), points, last, info), 0);
    ASSERT_EQ(last, 0);
    EXPECT_NEAR(points[0].Humidity, 14.7112f, 0.0001f);  // saturated at 20 degC, as above
}

TEST_F(TryPointsTest, EpwHourCountsUpToALeapYear)
{
    struct Case {
        const char* what;
        int records;
        bool leapYear;
        int lastIndex;
    };
    const Case cases[] = {
        {"a common year", 8760, false, 8759},
        {"a leap year, 29 February included", 8784, true, 8783},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        last = -2;
        ChartFileInfo info;
        ASSERT_EQ(ReadChartPoints(WriteEpw("year.epw", c.records, c.leapYear, 15.0, 10.0), points, last, info), 0);
        EXPECT_EQ(last, c.lastIndex);
        EXPECT_TRUE(info.epw);
    }
}

// The chart once drew the hours before such a record as if they were the
// whole file; it now refuses the file as every other command does.
TEST_F(TryPointsTest, EpwHourThatCannotBeChartedRefusesTheFileNamingLineAndField)
{
    const auto withLine = [&](const std::string& name, const std::string& record) {
        std::string path = WriteEpw(name, 3, false, 15.0, 10.0);
        std::ofstream(path, std::ios::app | std::ios::binary) << record << "2004,1,1,5,60,A7A7,15,10,50,101325,0,0,310\n";
        return path;
    };
    struct Case {
        const char* what;
        std::string record;  // the fourth record, after three good ones
        int field;
    };
    const Case cases[] = {
        {"missing dew point", "2004,1,1,4,60,A7A7,15,99.9,50,101325,0,0,310\n", 8},
        {"dry bulb no number", "2004,1,1,4,60,A7A7,abc,10,50,101325,0,0,310\n", 7},
        {"dry bulb above 70 degC", "2004,1,1,4,60,A7A7,70.1,10,50,101325,0,0,310\n", 7},
        {"dry bulb below -70 degC", "2004,1,1,4,60,A7A7,-70.1,-80,50,101325,0,0,310\n", 7},
        {"date out of sequence", "2004,1,1,9,60,A7A7,15,10,50,101325,0,0,310\n", 4},
        {"too few fields", "2004,1,1,4,60,A7A7,15\n", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        last = -2;
        ChartFileInfo info;
        ASSERT_EQ(ReadChartPoints(withLine("bad.epw", c.record), points, last, info), 2);
        EXPECT_EQ(last, -2);
        EXPECT_EQ(info.result.run.line, 12);
        EXPECT_EQ(info.result.run.field, c.field);
        const std::string message = ChartReadMessage(info);
        EXPECT_NE(message.find("na linha 12 do arquivo de entrada"), std::string::npos) << message;
        EXPECT_NE(message.find("campo " + std::to_string(c.field)), std::string::npos) << message;
    }
    ChartFileInfo hot;
    ASSERT_EQ(ReadChartPoints(withLine("hot.epw", cases[2].record), points, last, hot), 2);
    EXPECT_EQ(ChartReadMessage(hot), "Temperatura de bulbo seco de 70,1 °C na linha 12 do arquivo de entrada, campo 7 "
                                     "(temperatura de bulbo seco): fora da faixa de um arquivo EPW (de -70 a 70 °C)");
    // At the edges of the range an hour is charted.
    last = -2;
    ChartFileInfo info;
    ASSERT_EQ(ReadChartPoints(withLine("edge.epw", "2004,1,1,4,60,A7A7,70,-70,50,101325,0,0,310\n"), points, last, info),
              0);
    EXPECT_EQ(last, 4);
}

TEST_F(TryPointsTest, EpwHeaderWithoutRecordsIsRefusedAsNoHours)
{
    const std::string path = (dir / "short.epw").string();
    std::ofstream(path, std::ios::binary) << "LOCATION,Curto,SP,BRA,x,1,0,0,0,10\nDESIGN CONDITIONS,0\n";
    ChartFileInfo info;
    last = 41;
    ASSERT_EQ(ReadChartPoints(path, points, last, info), 2);
    EXPECT_EQ(last, 41);
    EXPECT_EQ(ChartReadMessage(info), "Nenhuma hora do intervalo no arquivo de entrada");
}

TEST_F(TryPointsTest, ChartPointsOfATryFileAreItsTryPoints)
{
    const std::string path = WriteTry("a.TRY", 9000, 25.0f, 18.0f);
    HourPointArray tryPoints{};
    int tryLast = -2;
    ASSERT_EQ(ReadTryPoints(path, tryPoints, tryLast), 0);
    ChartFileInfo info;
    info.station = "antes";
    ASSERT_EQ(ReadChartPoints(path, points, last, info), 0);
    EXPECT_EQ(last, 8759);  // a TRY year still ends at 8760 hours
    EXPECT_EQ(last, tryLast);
    EXPECT_FALSE(info.epw);
    EXPECT_EQ(info.station, "");
    EXPECT_EQ(points[8759].Humidity, tryPoints[8759].Humidity);
}

TEST_F(TryPointsTest, ChartFileThatCannotBeOpenedLeavesEverythingUntouched)
{
    points[0].DryBulb = 99;
    last = 41;
    ChartFileInfo info;
    info.station = "antes";
    for (const std::string& name : {(dir / "missing.epw").string(), dir.string()}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadChartPoints(name, points, last, info), 1);
        EXPECT_EQ(last, 41);
        EXPECT_EQ(points[0].DryBulb, 99.0f);
        EXPECT_EQ(info.station, "antes");
    }
}

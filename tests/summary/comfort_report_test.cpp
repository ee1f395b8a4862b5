#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "summary/comfort_report.h"
#include "summary/file_summary.h"
#include "summary/summary_report.h"

// The comfort part of the summary of small weather files made here: the
// days before an interval, the UTCI of EPW files and its absence from
// others, and its tables, JSON, CSV and text.

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// An EPW file of `days` days from 1 January, every hour at 20 degC, 50 %
// relative humidity (field 9), 10 degC dew point, 90 kPa and a wind of 3 m/s
// (field 22), the other fields 0.
std::string Epw(int days)
{
    std::string text =
        "LOCATION,Vento,,,,,,,,900\nDESIGN CONDITIONS,0\nTYPICAL/EXTREME PERIODS,0\nGROUND TEMPERATURES,0\n"
        "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\nCOMMENTS 1,x\nCOMMENTS 2,x\nDATA PERIODS,1,1,Data,Sunday, 1/ 1,1/" +
        std::to_string(days) + "\n";
    for (int d = 1; d <= days; ++d)
        for (int h = 1; h <= 24; ++h)
            text += "2001,1," + std::to_string(d) + "," + std::to_string(h) +
                    ",0,x,20,10,50,90000,0,0,0,0,0,0,0,0,0,0,0,3,0,0,0\n";
    return text;
}

class ComfortReport : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("hygrovia_comfort_report_" + std::string(info->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& text)
    {
        const fs::path path = dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // The file's summary over an interval of January, read by relative humidity.
    static FileSummary Summary(const std::string& path, int startDay, int endDay, bool withWind = true)
    {
        ConversionEntries e;
        e.inputPath = path;
        e.humidity = HumiditySource::RelativeHumidity;
        e.pressureSource = PressureSource::FileElevation;
        e.start = {startDay, 1, 0};
        e.end = {endDay, 1, 23};
        if (startDay == 1 && endDay == 31)
            e.end = {31, 12, 23};
        if (withWind)
            return SummariseFile(e);
        // As the analysis window reads a file: without its radiation and wind.
        return SummariseHours(LoadWeatherHours(e), e);
    }
};

int Utci(const UtciHourCounts& c, UtciStress s)
{
    return c.stress[static_cast<int>(s)];
}

}  // namespace

TEST_F(ComfortReport, HoursWithoutTheDaysBeforeThemAreCountedAndSaid)
{
    // Twenty days from 1 January, a partial file: days 1-7 have no 7 days
    // before them, in the file or wrapped round the year.
    const std::string file = Write("vento.epw", Epw(20));
    struct Case {
        int start, end;
        int missing;  // hours without t_pma and without t_rm
    };
    const Case cases[] = {
        {1, 31, 7 * 24},   // the whole file
        {4, 20, 4 * 24},   // 4-7 January lack days before them; 1-3 are in the file but too few
        {8, 20, 0},        // 1-7 January are in the file
        {11, 15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "-" << c.end);
        const FileSummary r = Summary(file, c.start, c.end);
        ASSERT_TRUE(r.summary) << static_cast<int>(r.result.outcome);
        const ComfortSummary& k = *r.summary->comfort;
        EXPECT_EQ(k.hoursWithoutPrevailingMean, c.missing);
        EXPECT_EQ(k.hoursWithoutRunningMean, c.missing);
        // 20 degC at t_rm 20: below category III's 20.4 degC, cold.
        EXPECT_EQ(k.classes.en16798.outsideModel, c.missing);
        EXPECT_EQ(k.classes.en16798.cold, r.summary->hours - c.missing);
        EXPECT_EQ(k.classes.adaptive.outsideModel, c.missing);

        const std::vector<ReportTable> tables = ComfortTables(k);
        const std::string said = " Sem t_rm em " + std::to_string(c.missing) +
                                 " horas: o arquivo não tem os 7 dias antes delas.";
        EXPECT_EQ(tables[2].note.find(said) != std::string::npos, c.missing > 0) << tables[2].note;
        EXPECT_EQ(tables[1].note.find(" Sem t_pma em ") != std::string::npos, c.missing > 0) << tables[1].note;
        const json j = ComfortJson(k);
        EXPECT_EQ(j["adaptive"]["hours_without_t_pma"], c.missing);
        EXPECT_EQ(j["en16798"]["hours_without_t_rm"], c.missing);
    }
}

TEST_F(ComfortReport, AnEpwFileIsClassedByUtciWithItsWindEvenWhenReadWithoutIt)
{
    // 20 degC, 50 %, 3 m/s: UTCI 16.24 degC (ladybug-comfort's check), no
    // thermal stress on the UTCI assessment scale (9-26 degC); without wind
    // (0.5 m/s) still within 9-26 degC.
    const std::string file = Write("vento.epw", Epw(10));
    for (bool withWind : {true, false}) {
        SCOPED_TRACE(withWind);
        const FileSummary r = Summary(file, 1, 31, withWind);
        ASSERT_TRUE(r.summary);
        const ComfortSummary& k = *r.summary->comfort;
        ASSERT_TRUE(k.utciFileWind);
        ASSERT_TRUE(k.utciNoWind);
        EXPECT_EQ(Utci(k.utciFileWind->year, UtciStress::NoThermalStress), 240);
        EXPECT_EQ(Utci(k.utciFileWind->byMonth[0], UtciStress::NoThermalStress), 240);
        EXPECT_EQ(k.utciFileWind->year.outsideModel, 0);
        EXPECT_EQ(Utci(k.utciNoWind->year, UtciStress::NoThermalStress), 240);
        // The SET at the file's pressure (its elevation's, 900 m) for ASHRAE 55.
        EXPECT_EQ(k.settings.model, PmvModel::Ashrae55);
        EXPECT_NEAR(k.settings.pressureKPa, *r.summary->pressureKPa, 1e-6);
        EXPECT_LT(k.settings.pressureKPa, 95);
    }
}

TEST_F(ComfortReport, TheSetTakesEachHoursStationPressureWhenTheFileGivesIt)
{
    ConversionEntries e;
    e.inputPath = Write("vento.epw", Epw(3));
    e.pressureSource = PressureSource::StationHourly;
    const FileSummary r = SummariseFile(e);
    ASSERT_TRUE(r.summary);
    EXPECT_TRUE(r.summary->comfort->hourlyPressure);
    EXPECT_TRUE(ComfortJson(*r.summary->comfort)["pmv"]["pressure_kPa"].is_null());
    EXPECT_NE(ComfortTables(*r.summary->comfort)[0].note.find("SET à pressão horária da estação."), std::string::npos);
}

TEST_F(ComfortReport, AFileWithoutWindSaysSoInEveryOutput)
{
    const FileSummary r = Summary(std::string(HYGROVIA_TEST_DATA) + "/two_days.TRY", 1, 31);
    ASSERT_TRUE(r.summary);
    const ClimateSummary& s = *r.summary;
    ASSERT_TRUE(s.comfort);
    EXPECT_FALSE(s.comfort->utciFileWind);
    EXPECT_FALSE(s.comfort->utciNoWind);
    const std::string reason = "O arquivo não traz vento (só arquivos EPW trazem): sem UTCI.";
    EXPECT_EQ(UtciNoWindReason(), reason);

    const json j = SummaryJson(s)["comfort"];
    EXPECT_EQ(j["utci"], json({{"shade_file_wind", {{"reason", reason}}}, {"shade_no_wind", {{"reason", reason}}}}));

    const std::vector<ReportTable> tables = ComfortTables(*s.comfort);
    ASSERT_EQ(tables.size(), 4u);
    EXPECT_EQ(tables[3].title, "Estresse térmico ao ar livre (UTCI)");
    EXPECT_EQ(tables[3].rows, std::vector<std::vector<std::string>>{{reason}});
    EXPECT_NE(SummaryText(s).find(reason), std::string::npos);

    // CSV: the UTCI counts empty, the reason in its column.
    const std::vector<std::string> names = ComfortCsvNames();
    const std::vector<std::string> values = ComfortCsvValues(*s.comfort);
    ASSERT_EQ(values.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        if (names[i].rfind("utci_shade", 0) == 0) {
            EXPECT_EQ(values[i], "");
        }
    }
    EXPECT_EQ(values.back(), reason);
}

TEST_F(ComfortReport, JsonCsvAndTextShapesOfAnEpwYear)
{
    const FileSummary r = Summary(Write("vento.epw", Epw(10)), 1, 31);
    ASSERT_TRUE(r.summary);
    const ClimateSummary& s = *r.summary;
    const json j = SummaryJson(s)["comfort"];
    EXPECT_EQ(j["model"], "ashrae");
    for (const char* kept : {"pmv", "adaptive"})
        EXPECT_TRUE(j.contains(kept)) << kept;
    EXPECT_EQ(j["pmv"]["months"].size(), 12u);
    ASSERT_EQ(j["en16798"]["months"].size(), 12u);
    const std::vector<std::string> enKeys{"cold", "i", "ii", "iii", "outside_model", "warm"};
    std::vector<std::string> got;
    for (const auto& item : j["en16798"]["year"].items())
        got.push_back(item.key());
    EXPECT_EQ(got, enKeys);
    EXPECT_EQ(j["en16798"]["year"]["outside_model"], 168);
    EXPECT_EQ(j["en16798"]["months"][0]["outside_model"], 168);
    EXPECT_EQ(j["en16798"]["months"][1]["outside_model"], 0);
    for (const char* situation : {"shade_file_wind", "shade_no_wind"}) {
        SCOPED_TRACE(situation);
        const json& u = j["utci"][situation];
        ASSERT_EQ(u["months"].size(), 12u);
        EXPECT_EQ(u["year"].size(), 11u);  // ten categories and outside_model
        EXPECT_EQ(u["year"]["no_thermal_stress"], 240);
        EXPECT_EQ(u["months"][0]["no_thermal_stress"], 240);
        EXPECT_FALSE(u.contains("reason"));
    }
    EXPECT_TRUE(j["utci"]["shade_file_wind"]["wind_speed"].is_null());
    EXPECT_EQ(j["utci"]["shade_no_wind"]["wind_speed"], 0.5);

    // CSV: one value per name, the model first.
    const std::vector<std::string> names = ComfortCsvNames();
    const std::vector<std::string> values = ComfortCsvValues(*s.comfort);
    ASSERT_EQ(values.size(), names.size());
    EXPECT_EQ(names.front(), "pmv_model");
    EXPECT_EQ(values.front(), "ashrae");
    const auto value = [&](const std::string& name) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return values[i];
        return std::string("?");
    };
    EXPECT_EQ(value("en16798_hours_without_t_rm"), "168");
    EXPECT_EQ(value("utci_shade_file_wind_no_thermal_stress"), "240");
    EXPECT_EQ(value("utci_reason"), "");
    const std::string header = SummaryCsvHeader(), row = SummaryCsvRow(s);
    EXPECT_EQ(std::count(header.begin(), header.end(), ','), std::count(row.begin(), row.end(), ','));

    // Text: the model in the PMV title, the five comfort tables in order.
    const std::string text = SummaryText(s);
    const char* titles[] = {
        "Conforto térmico: PMV (ASHRAE 55), temperatura radiante média igual à do ar",
        "Conforto térmico: modelo adaptativo (ASHRAE 55, ambientes ventilados naturalmente)",
        "Conforto térmico: modelo adaptativo (EN 16798-1, edifícios sem resfriamento mecânico)",
        "Estresse térmico ao ar livre (UTCI): à sombra, com o vento do arquivo",
        "Estresse térmico ao ar livre (UTCI): à sombra, sem vento",
    };
    std::size_t at = 0;
    for (const char* title : titles) {
        SCOPED_TRACE(title);
        const std::size_t found = text.find(std::string(title) + "\n");
        ASSERT_NE(found, std::string::npos);
        EXPECT_GT(found, at);
        at = found;
    }
    EXPECT_NE(text.find("Sem t_rm em 168 horas"), std::string::npos);
}

TEST_F(ComfortReport, TheModelIsNamedInThePmvTitleJsonAndCsv)
{
    struct Case {
        PmvModel model;
        const char* title;
        const char* key;
    };
    const Case cases[] = {
        {PmvModel::Iso7730, "Conforto térmico: PMV (ISO 7730), temperatura radiante média igual à do ar", "iso"},
        {PmvModel::Ashrae55, "Conforto térmico: PMV (ASHRAE 55), temperatura radiante média igual à do ar", "ashrae"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ComfortSummary k;
        k.settings.model = c.model;
        EXPECT_EQ(ComfortTables(k)[0].title, c.title);
        EXPECT_EQ(ComfortJson(k)["model"], c.key);
        EXPECT_EQ(ComfortCsvValues(k).front(), c.key);
        // Only ASHRAE 55 takes the pressure, for its SET.
        EXPECT_EQ(ComfortTables(k)[0].note.find("SET à pressão de 101,325 kPa.") != std::string::npos,
                  c.model == PmvModel::Ashrae55);
    }
}

TEST_F(ComfortReport, TheSetPressureIsRoundedAsTheSummarysOwn)
{
    ComfortSummary k;
    k.settings.pressureKPa = 101.72499847412109;  // a float's 101.725 widened
    EXPECT_EQ(ComfortJson(k)["pmv"]["pressure_kPa"].dump(), "101.725");
    EXPECT_NE(ComfortTables(k)[0].note.find("SET à pressão de 101,725 kPa."), std::string::npos);
}

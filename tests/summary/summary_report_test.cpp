/*
 * Checks how a climate summary is written out as JSON, as one CSV row per file, as lists of report
 * tables, as those tables in CSV or tab-separated text, and as the plain text report. The tests
 * that need a summary start from HandSummary, which builds a fresh one at each call, so a test can
 * clear or replace values without touching another. Station adds the station's own design values
 * where the optional parts are wanted. Expected output is mostly literal text, so names, order and
 * rounding are all pinned. The table CSV is also read back by a small parser, ReadCsv, and
 * compared with Records, which takes the cells straight from the tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "summary/comfort_report.h"
#include "summary/daily_report.h"
#include "strategies/strategies_report.h"
#include "summary/summary_report.h"

// The report's names, rounding and nulls; expected values are the hand-set
// summaries below rounded by hand.

namespace {

using nlohmann::json;

// A summary set by hand (not computed) so that each output value is known.
ClimateSummary HandSummary()
{
    // Only March, the bin and the design values are filled in. The other months keep their
    // defaults, which the tests expect to come out as zero hours with null or dashed values.
    ClimateSummary s;
    s.file = "sao_paulo.epw";
    s.station = "Sao Paulo, SP";
    s.pressureKPa = 92.5;
    s.hours = 2;
    SummaryStats march;
    // These values carry more decimals than the output keeps, so that a missing rounding shows:
    // 21.456 must become 21.46, 18.004 become 18.00 and 24.996 become 25.00.
    march.hours = 2;
    march.dbMean = 21.456;
    march.dbMin = 18.004;
    march.dbMax = 24.996;
    march.wbMean = 17.0;
    march.dpMean = -0.001;  // rounds to 0.00, never -0.00
    march.rhMean = 66.666666;
    march.wMean = 11.23456;
    march.wMax = 12.0004;
    march.hMean = 52.345678;
    march.hMax = 60.0;
    // Months are indexed from zero, so 2 is March. The year gets the same statistics, since the
    // two hours are all in that month.
    s.months[2] = march;
    s.year = march;
    DesignConditions& d = s.design;
    d.heatingDbC = {9.123, 10.5};
    // Index 0, 1 and 2 stand for the 0.4, 1 and 2 % columns. Each step takes one off every value,
    // so a swapped column shows: cooling is 30/21, then 29/20, then 28/19, and the humidity ratio
    // is 16.1234, then 15.1234, then 14.1234.
    for (int i = 0; i < 3; ++i) {
        d.cooling[i] = {30.0 - i, 21.0 - i};
        d.evaporation[i] = {23.0 - i, 28.0 - i};
        d.dehumidification[i] = {20.0 - i, 16.1234 - i, 24.0 - i};
        d.enthalpy[i] = {70.0 - i, 27.0 - i};
    }
    // One value is removed in each of two groups, at different frequencies, so that an absent
    // value is tested with present ones around it. The 2 % cooling wet bulb and the 1 % humidity
    // ratio must come out as null, an empty field or a dash.
    d.cooling[2].coincident.reset();
    d.dehumidification[1].humidityRatioGPerKg.reset();
    // A bin below zero tests the signs as well: its range is written "-2 a 0", and -1.555 is
    // expected as -1.56, away from zero.
    DryBulbBin bin;
    bin.dbMinC = -2;
    bin.dbMaxC = 0;
    bin.hours = 2;
    bin.monthHours[2] = 2;
    bin.mcwbC = -1.555;
    s.bins.push_back(bin);
    // Days as a summary of these two hours has them: none whole.
    s.days = SummariseDays({}, s.bases, {});
    return s;
}

StationDesign Station()
{
    // The order is heating at 99.6 and 99 %, then the cooling dry bulbs at 0.4, 1 and 2 %, then
    // their coincident wet bulbs. The values differ from HandSummary's, so a station value cannot
    // be mistaken for a computed one.
    return StationDesign{8.2, 9.9, {31.1, 30.2, 29.3}, {20.4, 20.5, 20.6}};
}

std::set<std::string> Keys(const json& object)
{
    // Comparing sets of names makes both a missing and an extra name fail, whatever order the
    // object keeps them in.
    std::set<std::string> keys;
    for (const auto& item : object.items())
        keys.insert(item.key());
    return keys;
}

std::vector<std::string> Lines(const std::string& text)
{
    // A blank line is kept as an empty string, and a line break at the very end adds no further
    // entry: "a\n\nb\n" gives "a", "" and "b". The tests that count lines or index them rely on
    // this.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::size_t Utf8Width(const std::string& s)
{
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so they are not counted. "Mês" is
    // four bytes but counts 3, and the dash of an absent value is three bytes but counts 1.
    std::size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

// Goes through the JSON tree level by level and compares the full set of names of each object it
// visits. Programs that read the JSON look values up by these names, so renaming, adding or
// dropping one has to be done here too.
TEST(SummaryJson, NamesOfEveryObject)
{
    ClimateSummary s = HandSummary();
    // Without station values "station_design" is null and has no names to check.
    s.stationDesign = Station();
    const json j = SummaryJson(s);
    const std::set<std::string> stats{"hours",   "db_mean", "db_min", "db_max", "wb_mean", "dp_mean",
                                      "rh_mean", "w_mean",  "w_max",  "h_mean", "h_max"};
    // A month holds the same statistics as the year, plus its number. Building its set from the
    // year's keeps the two alike.
    std::set<std::string> monthKeys = stats;
    monthKeys.insert("month");
    const std::set<std::string> exceeded{"0.4", "1", "2"};

    EXPECT_EQ(Keys(j), (std::set<std::string>{"file", "station", "hours", "pressure_kPa", "months", "year",
                                              "design", "bins", "station_design", "degree_days",
                                              "degree_hours", "daily_range", "design_day", "average_day",
                                              "solar"}));
    EXPECT_TRUE(j["solar"].is_null());  // no site
    ASSERT_EQ(j["months"].size(), 12u);
    // All twelve months are written, also those without hours, so a reader can index them by
    // position. The number inside runs from 1 while the index runs from 0.
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m + 1);
        EXPECT_EQ(Keys(j["months"][m]), monthKeys);
        EXPECT_EQ(j["months"][m]["month"], m + 1);
    }
    EXPECT_EQ(Keys(j["year"]), stats);

    const json& d = j["design"];
    EXPECT_EQ(Keys(d), (std::set<std::string>{"heating_db", "cooling_db", "evaporation_wb",
                                              "dehumidification_dp", "enthalpy"}));
    EXPECT_EQ(Keys(d["heating_db"]), (std::set<std::string>{"99.6", "99"}));
    // The groups share the frequencies as keys but differ in the fields under them, so each is
    // listed with its own.
    struct Group {
        const char* name;
        std::set<std::string> fields;
    };
    const Group groups[] = {
        {"cooling_db", {"db", "mcwb"}},
        {"evaporation_wb", {"wb", "mcdb"}},
        {"dehumidification_dp", {"dp", "w", "mcdb"}},
        {"enthalpy", {"h", "mcdb"}},
    };
    for (const Group& g : groups) {
        SCOPED_TRACE(g.name);
        EXPECT_EQ(Keys(d[g.name]), exceeded);
        for (const std::string& k : exceeded)
            EXPECT_EQ(Keys(d[g.name][k]), g.fields);
    }

    ASSERT_EQ(j["bins"].size(), 1u);
    EXPECT_EQ(Keys(j["bins"][0]), (std::set<std::string>{"db_min", "db_max", "hours", "mcwb", "months"}));
    // The hours of a bin by month are a plain array of twelve counts. The two hours stand at index
    // 2, March.
    EXPECT_EQ(j["bins"][0]["months"], json({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    EXPECT_EQ(Keys(j["station_design"]), (std::set<std::string>{"heating_db", "cooling_db"}));
    EXPECT_EQ(Keys(j["station_design"]["heating_db"]), (std::set<std::string>{"99.6", "99"}));
    EXPECT_EQ(Keys(j["station_design"]["cooling_db"]), exceeded);
    for (const std::string& k : exceeded)
        EXPECT_EQ(Keys(j["station_design"]["cooling_db"][k]), (std::set<std::string>{"db", "mcwb"}));

    // The days: one entry per base, twelve months, 24 hours.
    for (const char* sums : {"degree_days", "degree_hours"}) {
        SCOPED_TRACE(sums);
        EXPECT_EQ(Keys(j[sums]), (std::set<std::string>{"heating", "cooling"}));
        for (const char* side : {"heating", "cooling"}) {
            // HandSummary leaves the bases at their defaults, one for heating and one for cooling,
            // both 18. The size is asserted first because the next lines read element 0.
            ASSERT_EQ(j[sums][side].size(), 1u);
            EXPECT_EQ(Keys(j[sums][side][0]), (std::set<std::string>{"base", "year", "months", "days_left_out"}));
            EXPECT_EQ(j[sums][side][0]["base"], 18.0);
            EXPECT_EQ(j[sums][side][0]["months"].size(), 12u);
        }
    }
    EXPECT_EQ(Keys(j["daily_range"]), (std::set<std::string>{"months", "hottest_month"}));
    ASSERT_EQ(j["daily_range"]["months"].size(), 12u);
    EXPECT_EQ(Keys(j["daily_range"]["months"][0]), (std::set<std::string>{"max_mean", "min_mean", "range_mean"}));
    // The design day has one entry per frequency beside its range, and its coincident wet bulbs
    // are again split by frequency.
    EXPECT_EQ(Keys(j["design_day"]), (std::set<std::string>{"0.4", "1", "2", "range", "mcwb"}));
    EXPECT_EQ(Keys(j["design_day"]["mcwb"]), exceeded);
    ASSERT_EQ(j["average_day"]["months"].size(), 12u);
    EXPECT_EQ(Keys(j["average_day"]["months"][0]), (std::set<std::string>{"db", "w", "rh"}));
    EXPECT_EQ(j["average_day"]["months"][0]["db"].size(), 24u);
}

// Looks single values up by JSON pointer, where a number after an array's name is an index from
// zero: "/months/2" is March, while "/design/cooling_db/2" is the object's key for 2 %.
TEST(SummaryJson, ValuesRoundedAndAbsentValuesNull)
{
    const json j = SummaryJson(HandSummary());
    struct Case {
        const char* pointer;
        double expected;
    };
    // Temperatures and percent to 0.01, g/kg to 0.001, kJ/kg to 0.01, kPa to 0.001.
    const Case cases[] = {
        {"/pressure_kPa", 92.5},
        {"/year/db_mean", 21.46},
        {"/year/db_min", 18.0},
        {"/year/db_max", 25.0},
        {"/year/dp_mean", 0.0},
        {"/year/rh_mean", 66.67},
        {"/year/w_mean", 11.235},
        {"/year/w_max", 12.0},
        {"/year/h_mean", 52.35},
        {"/months/2/db_mean", 21.46},
        {"/design/heating_db/99.6", 9.12},
        {"/design/heating_db/99", 10.5},
        {"/design/cooling_db/0.4/db", 30.0},
        {"/design/cooling_db/1/mcwb", 20.0},
        {"/design/dehumidification_dp/0.4/w", 16.123},
        {"/design/dehumidification_dp/2/mcdb", 22.0},
        {"/design/enthalpy/1/h", 69.0},
        {"/bins/0/mcwb", -1.56},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        // On a constant object at() throws when the path does not exist, so a mistyped pointer
        // fails the test and cannot pass for a null.
        const json& v = j.at(json::json_pointer(c.pointer));
        // Reading a number out of a null would throw. Asserting the type first gives a clear
        // failure under the traced pointer.
        ASSERT_TRUE(v.is_number());
        EXPECT_DOUBLE_EQ(v.get<double>(), c.expected);
    }
    EXPECT_EQ(j["months"][2]["hours"], 2);
    EXPECT_EQ(j["bins"][0]["db_min"], -2);
    EXPECT_EQ(j["bins"][0]["db_max"], 0);
    // Rounded values print as their decimals.
    EXPECT_EQ(j["year"]["rh_mean"].dump(), "66.67");
    // A comparison of numbers takes -0.0 and 0.0 as equal, so the case above would not notice a
    // lost sign rule. Only the printed text tells them apart.
    EXPECT_EQ(j["year"]["dp_mean"].dump(), "0.0");

    // Absent values keep their name and become null. The list has a whole missing object, the two
    // values HandSummary clears, and statistics of months without hours.
    const char* nulls[] = {
        "/station_design",
        "/design/cooling_db/2/mcwb",
        "/design/dehumidification_dp/1/w",
        "/months/0/db_mean",
        "/months/11/h_max",
    };
    for (const char* p : nulls) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(j.at(json::json_pointer(p)).is_null());
    }
    // A count is known even when nothing was measured: an empty month has 0 hours, while its means
    // and extremes are null.
    EXPECT_EQ(j["months"][0]["hours"], 0);

    // With station pressure hour by hand no single pressure describes the file, so the field is
    // null.
    ClimateSummary hourly = HandSummary();
    hourly.pressureKPa.reset();
    EXPECT_TRUE(SummaryJson(hourly)["pressure_kPa"].is_null());
}

// Picks values from different places of the arrays, so that a shifted frequency or a mix of dry
// and wet bulbs shows: index 1 of the dry bulbs is 30.2 at 1 %, and index 2 of the wet bulbs is
// 20.6 at 2 %.
TEST(SummaryJson, StationDesignValues)
{
    ClimateSummary s = HandSummary();
    s.stationDesign = Station();
    const json j = SummaryJson(s)["station_design"];
    EXPECT_DOUBLE_EQ(j["heating_db"]["99.6"].get<double>(), 8.2);
    EXPECT_DOUBLE_EQ(j["heating_db"]["99"].get<double>(), 9.9);
    EXPECT_DOUBLE_EQ(j["cooling_db"]["1"]["db"].get<double>(), 30.2);
    EXPECT_DOUBLE_EQ(j["cooling_db"]["2"]["mcwb"].get<double>(), 20.6);
}

// Header and row are built by separate calls, so a column added to one must be added to the other
// at the same place. The literal header pins the names and their order, and the literal row shows
// the values landing under them.
TEST(SummaryCsv, HeaderAndRowHaveTheSameFieldsPointDecimalsEmptyForAbsent)
{
    const std::string header = SummaryCsvHeader();
    EXPECT_EQ(header,
              "file,station,hours,pressure_kPa,heating_db_99.6,heating_db_99,"
              "cooling_db_0.4,cooling_mcwb_0.4,cooling_db_1,cooling_mcwb_1,cooling_db_2,cooling_mcwb_2,"
              "evaporation_wb_0.4,evaporation_mcdb_0.4,evaporation_wb_1,evaporation_mcdb_1,"
              "evaporation_wb_2,evaporation_mcdb_2,"
              "dehumidification_dp_0.4,dehumidification_w_0.4,dehumidification_mcdb_0.4,"
              "dehumidification_dp_1,dehumidification_w_1,dehumidification_mcdb_1,"
              "dehumidification_dp_2,dehumidification_w_2,dehumidification_mcdb_2,"
              "enthalpy_h_0.4,enthalpy_mcdb_0.4,enthalpy_h_1,enthalpy_mcdb_1,enthalpy_h_2,enthalpy_mcdb_2,"
              "pmv_model,pmv_met,pmv_clo,pmv_air_speed,pmv_comfortable,pmv_cold,pmv_warm,adaptive_acceptable_80,"
              "adaptive_acceptable_90,adaptive_cold,adaptive_warm,adaptive_outside_model,"
              "adaptive_hours_without_t_pma,en16798_i,en16798_ii,en16798_iii,en16798_warm,en16798_cold,"
              "en16798_outside_model,en16798_hours_without_t_rm,"
              "utci_shade_file_wind_extreme_cold,utci_shade_file_wind_very_strong_cold,"
              "utci_shade_file_wind_strong_cold,utci_shade_file_wind_moderate_cold,"
              "utci_shade_file_wind_slight_cold,utci_shade_file_wind_no_thermal_stress,"
              "utci_shade_file_wind_moderate_heat,utci_shade_file_wind_strong_heat,"
              "utci_shade_file_wind_very_strong_heat,utci_shade_file_wind_extreme_heat,"
              "utci_shade_file_wind_outside_model,"
              "utci_shade_no_wind_extreme_cold,utci_shade_no_wind_very_strong_cold,"
              "utci_shade_no_wind_strong_cold,utci_shade_no_wind_moderate_cold,"
              "utci_shade_no_wind_slight_cold,utci_shade_no_wind_no_thermal_stress,"
              "utci_shade_no_wind_moderate_heat,utci_shade_no_wind_strong_heat,"
              "utci_shade_no_wind_very_strong_heat,utci_shade_no_wind_extreme_heat,"
              "utci_shade_no_wind_outside_model,utci_reason,"
              "strategy_cold,strategy_neutral,strategy_warm,strategy_comfort,strategy_dehumidification,"
              "strategy_ventilation,strategy_evaporative_cooling,strategy_thermal_mass_night_ventilation,"
              "strategy_internal_gains,strategy_passive_solar,strategy_air_conditioning,strategy_heating,"
              "strategy_passive_total,hdd_18,cdd_18,hdh_18,cdh_18,range_hottest_month,"
              "solar_horizontal_kWh_m2,solar_N_kWh_m2,solar_NE_kWh_m2,solar_E_kWh_m2,solar_SE_kWh_m2,"
              "solar_S_kWh_m2,solar_SW_kWh_m2,solar_W_kWh_m2,solar_NW_kWh_m2,error");
    ClimateSummary s = HandSummary();
    // The name loses its comma so that this row shows plain fields only. Quoting has its own test
    // below.
    s.station = "Sao Paulo";
    // The absent values are the empty fields after 28.00 and after 19.00. With N comfort and
    // strategy columns, N + 1 commas leave N empty fields between 25.00 and the first degree-day
    // sum. After the four sums, the ten commas leave eleven empty fields: the daily range, the
    // nine solar sums and the error.
    EXPECT_EQ(SummaryCsvRow(s),
              "sao_paulo.epw,Sao Paulo,2,92.50,9.12,10.50,"
              "30.00,21.00,29.00,20.00,28.00,,"
              "23.00,28.00,22.00,27.00,21.00,26.00,"
              "20.00,16.123,24.00,19.00,,23.00,18.00,14.123,22.00,"
              "70.00,27.00,69.00,26.00,68.00,25.00" +
                  std::string(ComfortCsvNames().size() + StrategyCsvNames().size() + 1, ',') + "0.0,0.0,0,0," +
                  std::string(9, ',') + ",");
}

// A file that could not be read still gets a row with as many fields as the header, so a table of
// many files stays aligned.
TEST(SummaryCsv, FailedFileRowHasItsNameEmptyValuesAndTheMessageUnderError)
{
    const std::string header = SummaryCsvHeader();
    // No column name holds a comma, so the commas plus one are the columns.
    const size_t columns = static_cast<size_t>(std::count(header.begin(), header.end(), ',')) + 1;
    struct Case {
        std::string file, error, row;
    };
    // The name already brings one comma. With four columns, "f," then two commas then the message
    // give f, two empty fields and the message, which is four fields again.
    const std::string empties(columns - 2, ',');
    const Case cases[] = {
        {"missing.TRY", "Arquivo TRY de entrada não pode ser aberto",
         "missing.TRY," + empties + "Arquivo TRY de entrada não pode ser aberto"},
        {"a,b.epw", "Valor inválido na linha 9 do arquivo de entrada, campo 7: \"x\"",
         "\"a,b.epw\"," + empties + "\"Valor inválido na linha 9 do arquivo de entrada, campo 7: \"\"x\"\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(SummaryCsvErrorRow(c.file, c.error), c.row);
    }
}

// The JSON library keeps an object's names sorted, so "error" comes before "file" whatever order
// they were set in. The accented letters are written as they are, not as escapes.
TEST(SummaryJson, FailedFileIsItsNameAndTheMessage)
{
    EXPECT_EQ(SummaryErrorJson("bad.epw", "Arquivo TRY de entrada não pode ser aberto").dump(),
              "{\"error\":\"Arquivo TRY de entrada não pode ser aberto\",\"file\":\"bad.epw\"}");
}

// At least two and at most three decimals are written: 90 gives 90.00, 101.325 keeps its third
// decimal, and 83.5449 is rounded to 83.545. An absent pressure gives an empty field.
TEST(SummaryCsv, PressureWrittenWithoutZerosBeyondTheSecondDecimal)
{
    struct Case {
        std::optional<double> kPa;
        const char* field;
    };
    const Case cases[] = {{83.54, "83.54"}, {101.325, "101.325"}, {90.0, "90.00"},
                          {83.5449, "83.545"}, {std::nullopt, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ClimateSummary s = HandSummary();
        s.file = "f";
        s.station = "s";
        s.pressureKPa = c.kPa;
        // Searching backwards from position 0 can match only at the start of the row, so this is a
        // test of the prefix. The closing comma makes the whole field count: 83.540 would not pass
        // for 83.54.
        EXPECT_EQ(SummaryCsvRow(s).rfind(std::string("f,s,2,") + c.field + ",", 0), 0u) << SummaryCsvRow(s);
    }
}

// A field is put in quotes only when it holds a comma, a quote or a line break, and a quote inside
// it is doubled. Accents alone do not cause quoting, and an empty field stays empty.
TEST(SummaryCsv, FieldsWithCommasQuotesOrLineBreaksAreQuoted)
{
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"Brasilia", "Brasilia"},
        {"Brasília, DF", "\"Brasília, DF\""},
        {"Say \"hi\"", "\"Say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(CsvField(c.in), c.out);
    }
    // The same rule must reach the row itself, for the file's name as well as the station's.
    ClimateSummary s = HandSummary();
    s.file = "a,b.epw";
    s.station = "Sao Paulo, SP";
    EXPECT_EQ(SummaryCsvRow(s).rfind("\"a,b.epw\",\"Sao Paulo, SP\",2,92.50,", 0), 0u);
}

// Without station values the design tables have neither the extra columns nor the note. With them
// the columns are added at the end, so the earlier cells keep their positions.
TEST(SummaryTables, StationColumnsOnlyWhenTheFileHasThem)
{
    ClimateSummary s = HandSummary();
    std::vector<ReportTable> tables = SummaryTables(s);
    // Five design tables, the months and the bins; then the seven of the days.
    ASSERT_EQ(tables.size(), 14u);
    EXPECT_EQ(tables[0].columns, (std::vector<std::string>{"Frequência", "TBS (°C)"}));
    EXPECT_EQ(tables[0].rows[0], (std::vector<std::string>{"99,6 %", "9,12"}));
    EXPECT_EQ(tables[1].rows[2], (std::vector<std::string>{"2 %", "28,00", "—"}));
    EXPECT_TRUE(tables[0].note.empty());

    // Only this changes between the two halves of the test. The tables must be built again, as the
    // earlier list does not follow the summary.
    s.stationDesign = Station();
    tables = SummaryTables(s);
    EXPECT_EQ(tables[0].columns.back(), "Estação: TBS (°C)");
    EXPECT_EQ(tables[0].rows[1], (std::vector<std::string>{"99 %", "10,50", "9,90"}));
    EXPECT_EQ(tables[1].rows[0], (std::vector<std::string>{"0,4 %", "30,00", "21,00", "31,10", "20,40"}));
    EXPECT_EQ(tables[1].note, "Estação: valores da estação (ASHRAE, longo prazo).");

    // Writers of these tables pair cells with columns by position, so a row that is too short or
    // too long would shift its values under the wrong heading.
    for (const ReportTable& t : tables) {
        SCOPED_TRACE(t.title);
        for (const auto& row : t.rows)
            EXPECT_EQ(row.size(), t.columns.size());
    }
}

TEST(SummaryTables, MonthsYearAndBins)
{
    const std::vector<ReportTable> tables = SummaryTables(HandSummary());
    // The tables are found by position: five design tables at 0 to 4, then the months at 5 and the
    // bins at 6. A table put in before them moves these indices.
    const ReportTable& months = tables[5];
    // Twelve months and the year as a last row.
    ASSERT_EQ(months.rows.size(), 13u);
    EXPECT_EQ(months.rows[0][0], "Jan");
    EXPECT_EQ(months.rows[0][1], "0");
    EXPECT_EQ(months.rows[0][2], "—");
    EXPECT_EQ(months.rows[2], (std::vector<std::string>{"Mar", "2", "21,46", "18,00", "25,00", "17,00", "0,00",
                                                        "66,67", "11,235", "12,000", "52,35", "60,00"}));
    EXPECT_EQ(months.rows[12][0], "Ano");

    const ReportTable& bins = tables[6];
    EXPECT_EQ(bins.columns[0], "Faixa TBS (°C)");
    // The range, the hours and the wet bulb come before the months, so January is column 3 and
    // March column 5, where the bin's two hours stand.
    EXPECT_EQ(bins.columns[3], "Jan");
    ASSERT_EQ(bins.rows.size(), 1u);
    EXPECT_EQ(bins.rows[0], (std::vector<std::string>{"-2 a 0", "2", "-1,56", "0", "0", "2", "0", "0", "0", "0",
                                                      "0", "0", "0", "0", "0"}));
}

// Checks the opening lines, then that every table's columns line up, then the words used when the
// pressure is hourly.
TEST(SummaryText, TitlePressureAndAlignedTables)
{
    ClimateSummary s = HandSummary();
    s.pressureKPa = 83.54;
    std::string text = SummaryText(s);
    EXPECT_NE(text.find("Arquivo: sao_paulo.epw\n"), std::string::npos);
    EXPECT_NE(text.find("Estação: Sao Paulo, SP\n"), std::string::npos);
    EXPECT_NE(text.find("Pressão: 83,54 kPa\n"), std::string::npos);
    EXPECT_EQ(text.find("valores da estação (ASHRAE"), std::string::npos);
    // HandSummary lacks one humidity ratio, yet the sentence about W must not appear: with a
    // single pressure for the file, an absent value alone does not bring it.
    EXPECT_EQ(text.find("W ausente"), std::string::npos);

    // Every line of a table is as wide as its header (in characters, not
    // bytes), down to its note.
    std::set<std::string> notes;
    // A note is a sentence under the table and is not padded to its width, so the width check has
    // to know the notes to stop at them.
    for (const ReportTable& t : SummaryTables(s))
        notes.insert(t.note);
    const std::vector<std::string> lines = Lines(text);
    std::size_t checked = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        // The rule of dashes marks the line before it as a table's header. Other lines are passed
        // over.
        if (lines[i + 1].rfind("---", 0) != 0)
            continue;
        const std::size_t width = Utf8Width(lines[i]);
        // The rule itself is measured too, then the rows, until a blank line, a note or the end of
        // the text.
        for (std::size_t k = i + 1; k < lines.size() && !lines[k].empty() && !notes.count(lines[k]); ++k) {
            SCOPED_TRACE(lines[k]);
            EXPECT_EQ(Utf8Width(lines[k]), width);
        }
        ++checked;
    }
    // Were no rule of dashes found, the loop above would check nothing and still pass. The count
    // makes sure that each of the 14 tables was measured.
    EXPECT_EQ(checked, 14u);
    EXPECT_NE(text.find("Mar      2"), std::string::npos);

    s.pressureKPa.reset();
    s.stationDesign = Station();
    text = SummaryText(s);
    EXPECT_NE(text.find("Pressão: horária da estação\n"), std::string::npos);
    EXPECT_NE(text.find("valores da estação (ASHRAE, longo prazo)"), std::string::npos);
    EXPECT_NE(text.find("W ausente: pressão horária da estação."), std::string::npos);
}

// The row is compared whole for a pressure with two decimals, one with three, and an absent one,
// which is put in words where the CSV row leaves its field empty.
TEST(SummaryHeaderTable, FileStationPressureHours)
{
    struct Case {
        std::optional<double> pressureKPa;
        std::string pressure;
    };
    // Pressures written as in the text report, by hand.
    const Case cases[] = {
        {92.5, "92,50 kPa"},
        {101.325, "101,325 kPa"},
        {std::nullopt, "horária da estação"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressure);
        ClimateSummary s = HandSummary();
        s.pressureKPa = c.pressureKPa;
        const ReportTable t = SummaryHeaderTable(s);
        EXPECT_EQ(t.title, "Resumo climático");
        EXPECT_EQ(t.columns, (std::vector<std::string>{"Arquivo", "Estação", "Pressão", "Horas"}));
        ASSERT_EQ(t.rows.size(), 1u);
        EXPECT_EQ(t.rows[0], (std::vector<std::string>{"sao_paulo.epw", "Sao Paulo, SP", c.pressure, "2"}));
    }
}

namespace {

// Two small tables: a note, a title with quotes, cells with commas, a tab and a line break.
std::vector<ReportTable> TwoTables()
{
    // The first table has a note and an absent value, the second has no note, so both endings of a
    // block are covered.
    return {{"Condições de projeto: aquecimento", {"Frequência", "TBS (°C)"}, {{"99,6 %", "3,50"}, {"99 %", "—"}},
             "Estação: valores da estação (ASHRAE, longo prazo)."},
            {"Say \"hi\"", {"Mês", "Horas"}, {{"Jan", "744"}, {"a\tb", "line\nbreak"}}, ""}};
}

}  // namespace

TEST(ReportTablesCsv, BlocksOfTitleHeaderRowsAndNoteQuotedWhereNeeded)
{
    EXPECT_EQ(ReportTablesCsv(TwoTables()),
              "Condições de projeto: aquecimento\n"
              "Frequência,TBS (°C)\n"
              "\"99,6 %\",\"3,50\"\n"
              "99 %,\n"  // the absent value's dash: an empty field
              "\"Estação: valores da estação (ASHRAE, longo prazo).\"\n"
              "\n"
              "\"Say \"\"hi\"\"\"\n"
              "Mês,Horas\n"
              "Jan,744\n"
              "a\tb,\"line\nbreak\"\n");
    // No tables give no text at all, not even a line break.
    EXPECT_EQ(ReportTablesCsv({}), "");
}

// This form has no quoting, so a tab or a line break inside a cell would be read as a new cell or
// row. Each is replaced by a space, while quotes and the absent value's dash stay as they are.
TEST(ReportTablesTabText, SameBlocksTabSeparatedTabsAndBreaksInCellsBecomeSpaces)
{
    EXPECT_EQ(ReportTablesTabText(TwoTables()),
              "Condições de projeto: aquecimento\n"
              "Frequência\tTBS (°C)\n"
              "99,6 %\t3,50\n"
              "99 %\t—\n"
              "Estação: valores da estação (ASHRAE, longo prazo).\n"
              "\n"
              "Say \"hi\"\n"
              "Mês\tHoras\n"
              "Jan\t744\n"
              "a b\tline break\n");
}

TEST(ReportTablesCsv, EveryTableOfASummaryIsOneBlock)
{
    ClimateSummary s = HandSummary();
    s.stationDesign = Station();
    std::vector<ReportTable> tables{SummaryHeaderTable(s)};
    for (const ReportTable& t : SummaryTables(s))
        tables.push_back(t);
    // Counting lines works here because none of these tables has a line break inside a cell.
    const std::vector<std::string> lines = Lines(ReportTablesCsv(tables));
    // Blocks: header 3 lines; heating 2 rows + note; cooling 3 rows + note;
    // evaporation, dehumidification, enthalpy 3 rows; months 13 rows; bins 1 row;
    // degree-days and degree-hours 13 rows + note; daily ranges 12 rows +
    // note; the design day and the three average days 24 rows + note.
    const std::size_t expected = 3 + (2 + 2 + 1) + (2 + 3 + 1) + 3 * (2 + 3) + (2 + 13) + (2 + 1) +
                                 2 * (2 + 13 + 1) + (2 + 12 + 1) + 4 * (2 + 24 + 1) + 14;
    // In each sum the first 2 is the title and the header, and a last 1 is the note. The final 14
    // are the blank lines between 15 blocks, which makes 216 lines in all.
    EXPECT_EQ(lines.size(), expected);
    EXPECT_EQ(lines[0], "Resumo climático");
    EXPECT_EQ(lines[2], "sao_paulo.epw,\"Sao Paulo, SP\",\"92,50 kPa\",2");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "Condições de projeto: aquecimento");
    EXPECT_EQ(lines[5], "Frequência,TBS (°C),Estação: TBS (°C)");
    EXPECT_EQ(lines[6], "\"99,6 %\",\"9,12\",\"8,20\"");
}

namespace {

// An independent reading of CSV text (RFC 4180 with a chosen separator):
// records of fields, a quoted field running to its closing quote, a doubled
// quote inside standing for one quote.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text, char separator)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    // quoted says that the reader is inside quotes. fieldStarted says that the line has had
    // something in it, which an empty quoted field would not show by its text.
    bool quoted = false, fieldStarted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Inside quotes a separator or a line break is ordinary text, so this state is tested
        // before either of them.
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                // Steps over the second quote of the pair, which would otherwise be taken as the
                // closing one.
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
            fieldStarted = true;
        } else if (c == separator) {
            record.push_back(field);
            field.clear();
        } else if (c == '\n') {
            // A blank line must give a record with no fields, not one empty field, to match the
            // gap between blocks. A line such as "99 %," still gets its empty last field, because
            // the record already holds one.
            if (fieldStarted || !field.empty() || !record.empty())
                record.push_back(field);
            records.push_back(record);
            record.clear();
            field.clear();
            fieldStarted = false;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // Only a line break closes a record, so the text has to end with one, as each table block
    // does.
    return records;
}

// The records a table block should read back as: title, header, rows, note;
// an empty record between blocks.
std::vector<std::vector<std::string>> Records(const std::vector<ReportTable>& tables,
                                              const std::function<std::string(const std::string&)>& cell)
{
    std::vector<std::vector<std::string>> records;
    // The conversion is applied to titles, headers and notes as well as to cells, since the
    // writer's style applies to all of them.
    const auto add = [&](const std::vector<std::string>& cells) {
        std::vector<std::string> r;
        for (const std::string& c : cells)
            r.push_back(cell(c));
        records.push_back(r);
    };
    for (std::size_t t = 0; t < tables.size(); ++t) {
        // The gap goes before every block but the first, so none is left at the end.
        if (t)
            records.push_back({});
        add({tables[t].title});
        add(tables[t].columns);
        for (const auto& row : tables[t].rows)
            add(row);
        if (!tables[t].note.empty())
            add({tables[t].note});
    }
    return records;
}

std::vector<ReportTable> HandReport()
{
    ClimateSummary s = HandSummary();
    // With the station's values the report also has its extra columns and its notes, which puts
    // more commas and longer text through the writer.
    s.stationDesign = Station();
    std::vector<ReportTable> tables{SummaryHeaderTable(s)};
    for (const ReportTable& t : SummaryTables(s))
        tables.push_back(t);
    tables.push_back(TwoTables()[1]);  // a quote, a tab and a line break in cells
    return tables;
}

}  // namespace

// The form without a style is the comma form with decimal commas. Both ways of naming that style
// must give the same text, byte for byte.
TEST(ReportTablesCsv, CommaWithDecimalCommaIsTheOneArgumentForm)
{
    const std::vector<ReportTable> tables = HandReport();
    EXPECT_EQ(ReportTablesCsv(tables, CsvStyle{',', ','}), ReportTablesCsv(tables));
    EXPECT_EQ(ReportTablesCsv(tables, CsvStyle{}), ReportTablesCsv(tables));
}

TEST(ReportTablesCsv, EachStyleReadsBackAsTheTablesCells)
{
    const std::vector<ReportTable> tables = HandReport();
    // An absent value's dash is an empty field in every style.
    const auto asTyped = [](const std::string& cell) { return cell == "—" ? std::string() : cell; };
    // With a decimal point a comma between two digits becomes a point; the
    // expected cells below are written by hand for the cells that change.
    const auto pointed = [](const std::string& cell) {
        std::string s = cell == "—" ? std::string() : cell;
        // The loop leaves out the first and last characters, so both neighbours exist, and an
        // empty cell is not entered. "99,6 %" becomes "99.6 %", but the comma in "Sao Paulo, SP"
        // stays because a letter stands before it. The casts are needed because bytes of accented
        // letters can be negative as char, which isdigit does not accept.
        for (std::size_t i = 1; i + 1 < s.size(); ++i)
            if (s[i] == ',' && std::isdigit(static_cast<unsigned char>(s[i - 1])) &&
                std::isdigit(static_cast<unsigned char>(s[i + 1])))
                s[i] = '.';
        return s;
    };
    struct Case {
        CsvStyle style;
        std::function<std::string(const std::string&)> cell;
    };
    const Case cases[] = {{{';', ','}, asTyped}, {{',', '.'}, pointed}, {{',', ','}, asTyped}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.style.separator) + " " + c.style.decimal);
        // The two sides share only the tables: one goes through the writer and the reader, the
        // other straight through the conversion. A cell split, joined or quoted wrongly makes them
        // differ.
        EXPECT_EQ(ReadCsv(ReportTablesCsv(tables, c.style), c.style.separator), Records(tables, c.cell));
    }
}

TEST(ReportTablesCsv, SemicolonFormKeepsDecimalCommasUnquoted)
{
    // With a semicolon between fields a comma is ordinary text, so neither "92,50 kPa" nor "Sao
    // Paulo, SP" needs quotes. A quote in a cell still does.
    const std::string csv = ReportTablesCsv(HandReport(), CsvStyle{';', ','});
    const std::vector<std::string> lines = Lines(csv);
    ASSERT_GT(lines.size(), 6u);
    EXPECT_EQ(lines[2], "sao_paulo.epw;Sao Paulo, SP;92,50 kPa;2");
    EXPECT_EQ(lines[5], "Frequência;TBS (°C);Estação: TBS (°C)");
    EXPECT_EQ(lines[6], "99,6 %;9,12;8,20");
    EXPECT_NE(csv.find("\nMar;2;21,46;18,00;25,00;17,00;0,00;66,67;11,235;12,000;52,35;60,00\n"), std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\n\"Say \"\"hi\"\"\"\n"), std::string::npos);
}

TEST(ReportTablesCsv, CommaFormWithDecimalPoint)
{
    // With a decimal point the numbers no longer hold the separator and lose their quotes. The
    // station's name keeps its comma, which is not between digits, so it is still quoted.
    const std::string csv = ReportTablesCsv(HandReport(), CsvStyle{',', '.'});
    const std::vector<std::string> lines = Lines(csv);
    ASSERT_GT(lines.size(), 6u);
    EXPECT_EQ(lines[2], "sao_paulo.epw,\"Sao Paulo, SP\",92.50 kPa,2");
    EXPECT_EQ(lines[6], "99.6 %,9.12,8.20");
    EXPECT_NE(csv.find("\nMar,2,21.46,18.00,25.00,17.00,0.00,66.67,11.235,12.000,52.35,60.00\n"), std::string::npos)
        << csv;
}

TEST(ClimateTables, TheSummaryTablesWithoutTheDaysAndTheComfortOnes)
{
    ClimateSummary s = HandSummary();
    const std::size_t days = DailyTables(s).size();
    // Worked out from the other lists, so the test holds if a table is added: here 14 less 7 for
    // the days leaves 7.
    const std::size_t climate = SummaryTables(s).size() - days;
    EXPECT_EQ(ClimateTables(s).size(), climate);
    EXPECT_EQ(SummaryTables(s)[climate].title, DailyTables(s)[0].title);
    // An empty comfort summary is enough to bring its tables in. They come after the days, at
    // index 14 here, and ClimateTables must not change.
    s.comfort = ComfortSummary{};
    const std::vector<ReportTable> all = SummaryTables(s), part = ClimateTables(s);
    ASSERT_EQ(part.size(), climate);
    // PMV, ASHRAE 55 adaptive, EN 16798-1, and the UTCI's sentence for a file without wind.
    ASSERT_EQ(all.size(), climate + days + 4);
    for (std::size_t i = 0; i < part.size(); ++i)
        EXPECT_EQ(part[i].title, all[i].title);
    EXPECT_EQ(all[climate + days].title, ComfortTables(*s.comfort)[0].title);
}

TEST(SummaryBriefTable, StationPressureHoursAndDesignDryBulbs)
{
    ClimateSummary s = HandSummary();
    const ReportTable t = SummaryBriefTable(s);
    EXPECT_EQ(t.title, "Resumo climático");
    // HandSummary's values rounded by hand: year mean 21.456, heating 9.123, cooling 30 / 21.
    const std::vector<std::vector<std::string>> expected = {
        {"Estação", "Sao Paulo, SP"},
        {"Pressão", "92,50 kPa"},
        {"Horas", "2"},
        {"TBS média", "21,46 °C"},
        {"TBS de projeto, aquecimento 99,6 %", "9,12 °C"},
        {"TBS de projeto, resfriamento 0,4 %", "30,00 °C"},
        {"TBU coincidente média, 0,4 %", "21,00 °C"},
    };
    // Compares all the rows at once, so their order and number are pinned along with the words and
    // units.
    EXPECT_EQ(t.rows, expected);

    // No station, hourly station pressure, no coincident wet bulb: no station row, words and a dash.
    s.station.clear();
    s.pressureKPa.reset();
    s.design.cooling[0].coincident.reset();
    const ReportTable hourly = SummaryBriefTable(s);
    // Seven rows become six: without a station its row is left out, not left blank, and the others
    // move up by one. The wet bulb's row stays, at index 5, with a dash for its value.
    ASSERT_EQ(hourly.rows.size(), 6u);
    EXPECT_EQ(hourly.rows[0], (std::vector<std::string>{"Pressão", "horária da estação"}));
    EXPECT_EQ(hourly.rows[5], (std::vector<std::string>{"TBU coincidente média, 0,4 %", "—"}));
}

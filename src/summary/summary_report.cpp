/*
 * Turns a finished ClimateSummary into report tables, a JSON object, CSV lines and plain text,
 * reading the summary without changing it. The table builders produce ReportTable values;
 * SummaryTables chains them and SummaryText prints that chain, so a table added there also reaches
 * the text. JSON and CSV are built straight from the summary, not from the tables, so a new value
 * has to be added to each separately. The design frequencies are matched by array index to the key
 * and label arrays shared by all the outputs. For CSV, CsvNames fixes the columns, and
 * SummaryCsvRow must push its fields in exactly that order and number.
 */
#include "summary/summary_report.h"

#include "solar/solar_report.h"
#include "strategies/strategies_report.h"
#include "summary/daily_report.h"

#include <cmath>
#include <iterator>
#include <optional>

#include "engine/month_names.h"

namespace {

// The report's Portuguese words, each in one place.
namespace text {
constexpr const char* kTitle = "Resumo climático";
constexpr const char* kFile = "Arquivo: ";
constexpr const char* kStation = "Estação: ";
constexpr const char* kPressure = "Pressão: ";
constexpr const char* kPressureHourly = "horária da estação";
constexpr const char* kHours = "Horas: ";
// Column names carry no colon, for the header and brief tables; the forms above with a colon and a
// space begin the lines that SummaryText writes.
constexpr const char* kFileColumn = "Arquivo";
constexpr const char* kStationColumn = "Estação";
constexpr const char* kPressureColumn = "Pressão";

constexpr const char* kHeating = "Condições de projeto: aquecimento";
constexpr const char* kCooling = "Condições de projeto: resfriamento";
constexpr const char* kEvaporation = "Condições de projeto: evaporação";
constexpr const char* kDehumidification = "Condições de projeto: desumidificação";
constexpr const char* kEnthalpy = "Condições de projeto: entalpia";
constexpr const char* kMonthly = "Médias e extremos mensais";
constexpr const char* kBins = "Horas por faixa de TBS";

constexpr const char* kFrequency = "Frequência";
constexpr const char* kDb = "TBS (°C)";
constexpr const char* kWb = "TBU (°C)";
constexpr const char* kDp = "TO (°C)";
constexpr const char* kW = "W (g/kg)";
constexpr const char* kH = "h (kJ/kg)";
constexpr const char* kMcwb = "TBU coinc. médio (°C)";
constexpr const char* kMcdb = "TBS coinc. médio (°C)";
constexpr const char* kStationDb = "Estação: TBS (°C)";
constexpr const char* kStationMcwb = "Estação: TBU coinc. médio (°C)";
constexpr const char* kStationNote = "Estação: valores da estação (ASHRAE, longo prazo).";
constexpr const char* kWHourlyNote = "W ausente: pressão horária da estação.";

constexpr const char* kMonth = "Mês";
constexpr const char* kHoursColumn = "Horas";
constexpr const char* kDbMean = "TBS média (°C)";
constexpr const char* kDbMin = "TBS mín. (°C)";
constexpr const char* kDbMax = "TBS máx. (°C)";
constexpr const char* kWbMean = "TBU média (°C)";
constexpr const char* kDpMean = "TO média (°C)";
constexpr const char* kRhMean = "UR média (%)";
constexpr const char* kWMean = "W média (g/kg)";
constexpr const char* kWMax = "W máx. (g/kg)";
constexpr const char* kHMean = "h média (kJ/kg)";
constexpr const char* kHMax = "h máx. (kJ/kg)";
constexpr const char* kYear = "Ano";

constexpr const char* kBinRange = "Faixa TBS (°C)";
constexpr const char* kBinMcwb = "TBU coinc. (°C)";
constexpr const char* kBinTo = " a ";

constexpr const char* kBriefItem = "Item";
constexpr const char* kBriefValue = "Valor";
constexpr const char* kBriefDbMean = "TBS média";
// The frequency is part of this label and of the next two, so they hold only while
// SummaryBriefTable reads index 0 of the design arrays.
constexpr const char* kBriefHeating = "TBS de projeto, aquecimento 99,6 %";
constexpr const char* kBriefCooling = "TBS de projeto, resfriamento 0,4 %";
constexpr const char* kBriefCoolingMcwb = "TBU coincidente média, 0,4 %";

constexpr const char* kLegend =
    "TBS: temperatura de bulbo seco; TBU: temperatura de bulbo úmido; TO: temperatura de "
    "orvalho; UR: umidade relativa; W: razão de umidade; h: entalpia.";
}  // namespace text

// Names of the frequencies in JSON and CSV, and in the tables.
constexpr const char* kHeatingKeys[2] = {"99.6", "99"};
// Index i here belongs to element i of the cooling, evaporation, dehumidification and enthalpy
// arrays, and of the station's cooling arrays. Reordering the keys would relabel the values
// without any compile error, and the keys also form CSV column names such as cooling_db_0.4.
constexpr const char* kExceededKeys[3] = {"0.4", "1", "2"};
// Same order as kHeatingKeys, but with the decimal comma of the Portuguese tables; the keys keep
// the point for programs that read JSON or CSV.
constexpr const char* kHeatingLabels[2] = {"99,6 %", "99 %"};
constexpr const char* kExceededLabels[3] = {"0,4 %", "1 %", "2 %"};

std::string Cell(const std::optional<double>& value, int decimals) { return ReportCell(value, decimals); }

// Passes the comma explicitly. The CSV row calls PressureNumber without a separator and adds no
// unit, so this form is for the tables and the text only.
std::string PressureCell(double kPa) { return PressureNumber(kPa, ',') + " kPa"; }

nlohmann::json JsonNumber(const std::optional<double>& value, int decimals) { return ReportJsonNumber(value, decimals); }

std::string CsvNumber(const std::optional<double>& value, int decimals) { return ReportCsvNumber(value, decimals); }

// Serves both a single month and the whole year, so it holds no month number; SummaryJson adds
// that to the monthly objects afterwards.
nlohmann::json StatsJson(const SummaryStats& s)
{
    // Starts as a JSON null and becomes an object at the first assignment by key.
    nlohmann::json j;
    j["hours"] = s.hours;
    j["db_mean"] = JsonNumber(s.dbMean, kTemperatureDecimals);
    j["db_min"] = JsonNumber(s.dbMin, kTemperatureDecimals);
    j["db_max"] = JsonNumber(s.dbMax, kTemperatureDecimals);
    j["wb_mean"] = JsonNumber(s.wbMean, kTemperatureDecimals);
    j["dp_mean"] = JsonNumber(s.dpMean, kTemperatureDecimals);
    j["rh_mean"] = JsonNumber(s.rhMean, kPercentDecimals);
    j["w_mean"] = JsonNumber(s.wMean, kHumidityRatioDecimals);
    j["w_max"] = JsonNumber(s.wMax, kHumidityRatioDecimals);
    j["h_mean"] = JsonNumber(s.hMean, kEnthalpyDecimals);
    j["h_max"] = JsonNumber(s.hMax, kEnthalpyDecimals);
    return j;
}

// Builds {"0.4": {...}, "1": {...}, "2": {...}}, each inner object holding the value and its
// coincident temperature. Only the main value's decimals are a parameter, because the coincident
// is a temperature in all the callers: enthalpy passes kEnthalpyDecimals for "h" while its "mcdb"
// still uses kTemperatureDecimals.
nlohmann::json PairsJson(const std::array<DesignValue, 3>& values, const char* valueName,
                         int valueDecimals, const char* coincidentName)
{
    nlohmann::json j = nlohmann::json::object();
    for (std::size_t i = 0; i < values.size(); ++i)
        j[kExceededKeys[i]] = {{valueName, JsonNumber(values[i].value, valueDecimals)},
                               {coincidentName, JsonNumber(values[i].coincident, kTemperatureDecimals)}};
    return j;
}

// The twelve cells follow the column list of the monthly table in ClimateTables by position alone;
// a statistic added or moved here must be added or moved there too.
std::vector<std::string> StatsRow(const std::string& name, const SummaryStats& s)
{
    return {name,
            std::to_string(s.hours),
            Cell(s.dbMean, kTemperatureDecimals),
            Cell(s.dbMin, kTemperatureDecimals),
            Cell(s.dbMax, kTemperatureDecimals),
            Cell(s.wbMean, kTemperatureDecimals),
            Cell(s.dpMean, kTemperatureDecimals),
            Cell(s.rhMean, kPercentDecimals),
            Cell(s.wMean, kHumidityRatioDecimals),
            Cell(s.wMax, kHumidityRatioDecimals),
            Cell(s.hMean, kEnthalpyDecimals),
            Cell(s.hMax, kEnthalpyDecimals)};
}

}  // namespace

std::vector<ReportTable> SummaryTables(const ClimateSummary& s)
{
    std::vector<ReportTable> tables = ClimateTables(s);
    // The loop variable is a non-const reference so that each table can be moved out of the
    // returned vector instead of copied; the vector itself lives until the loop ends.
    for (ReportTable& t : DailyTables(s))
        tables.push_back(std::move(t));
    // Comfort is optional and must be tested before it is dereferenced. The strategy and solar
    // builders below make the same test themselves and return no tables, so they are called
    // unconditionally.
    if (s.comfort)
        for (ReportTable& t : ComfortTables(*s.comfort))
            tables.push_back(std::move(t));
    for (ReportTable& t : StrategySummaryTables(s))
        tables.push_back(std::move(t));
    for (ReportTable& t : SolarSummaryTables(s))
        tables.push_back(std::move(t));
    return tables;
}

std::vector<ReportTable> SolarSummaryTables(const ClimateSummary& s)
{
    if (!s.solar)
        return {};
    ReportTable site = SolarSiteTable(*s.solar);
    // Replaces the title given by SolarSiteTable, so that the table can be recognised among the
    // others of a full report.
    site.title = std::string(kSolarReportTitle) + ": local";
    std::vector<ReportTable> tables{site};
    // A site can be known without radiation data; then the site table stands alone.
    if (s.solar->radiation)
        tables.push_back(SolarRadiationTable(*s.solar));
    return tables;
}

std::vector<ReportTable> StrategySummaryTables(const ClimateSummary& s)
{
    if (!s.strategies)
        return {};
    ReportTable year = StrategyYearTable(*s.strategies);
    year.title = "Estratégias bioclimáticas: horas por estratégia";
    // Appended to whatever note StrategyYearTable already wrote, hence the leading space. The
    // settings come from the summary, not from the analysis, so the two must belong to the same
    // run.
    year.note += " Parâmetros: " + StrategySettingsLine(s.strategySettings) + ".";
    ReportTable months = StrategyMonthTable(*s.strategies);
    months.title = "Estratégias bioclimáticas: horas por mês";
    return {year, months};
}

std::vector<ReportTable> ClimateTables(const ClimateSummary& s)
{
    const DesignConditions& d = s.design;
    const std::optional<StationDesign>& station = s.stationDesign;
    std::vector<ReportTable> tables;

    // The braces fill title, columns, rows and note in that order; rows and note start empty and
    // are filled below.
    ReportTable heating{text::kHeating, {text::kFrequency, text::kDb}, {}, {}};
    // The station columns are added under the same condition as the station cells in the loop
    // below. Both tests must stay alike, or the rows would be wider or narrower than the header:
    // three columns with a station, two without.
    if (station) {
        heating.columns.push_back(text::kStationDb);
        heating.note = text::kStationNote;
    }
    for (std::size_t i = 0; i < 2; ++i) {
        std::vector<std::string> row{kHeatingLabels[i], Cell(d.heatingDbC[i], kTemperatureDecimals)};
        // Index 0 is the 99.6 % row and index 1 the 99 % row, as in kHeatingLabels; the station
        // keeps these two in separate members rather than in an array.
        if (station)
            row.push_back(Cell(i == 0 ? station->heatingDb996 : station->heatingDb99, kTemperatureDecimals));
        heating.rows.push_back(row);
    }
    tables.push_back(heating);

    ReportTable cooling{text::kCooling, {text::kFrequency, text::kDb, text::kMcwb}, {}, {}};
    // Two station columns here, dry bulb then mean coincident wet bulb, giving five in all; the
    // loop pushes its two extra cells in the same order.
    if (station) {
        cooling.columns.push_back(text::kStationDb);
        cooling.columns.push_back(text::kStationMcwb);
        cooling.note = text::kStationNote;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        std::vector<std::string> row{kExceededLabels[i], Cell(d.cooling[i].value, kTemperatureDecimals),
                                     Cell(d.cooling[i].coincident, kTemperatureDecimals)};
        if (station) {
            row.push_back(Cell(station->coolingDb[i], kTemperatureDecimals));
            row.push_back(Cell(station->coolingMcwb[i], kTemperatureDecimals));
        }
        cooling.rows.push_back(row);
    }
    tables.push_back(cooling);

    ReportTable evaporation{text::kEvaporation, {text::kFrequency, text::kWb, text::kMcdb}, {}, {}};
    for (std::size_t i = 0; i < 3; ++i)
        evaporation.rows.push_back({kExceededLabels[i], Cell(d.evaporation[i].value, kTemperatureDecimals),
                                    Cell(d.evaporation[i].coincident, kTemperatureDecimals)});
    tables.push_back(evaporation);

    ReportTable dehumidification{
        text::kDehumidification, {text::kFrequency, text::kDp, text::kW, text::kMcdb}, {}, {}};
    // Without a single pressure for the file, the note tells the reader why W is absent. The W
    // column itself stays, so the table keeps its four columns in either case.
    if (!s.pressureKPa)
        dehumidification.note = text::kWHourlyNote;
    for (std::size_t i = 0; i < 3; ++i) {
        const DehumidificationValue& v = d.dehumidification[i];
        dehumidification.rows.push_back({kExceededLabels[i], Cell(v.dewPointC, kTemperatureDecimals),
                                         Cell(v.humidityRatioGPerKg, kHumidityRatioDecimals),
                                         Cell(v.mcdbC, kTemperatureDecimals)});
    }
    tables.push_back(dehumidification);

    ReportTable enthalpy{text::kEnthalpy, {text::kFrequency, text::kH, text::kMcdb}, {}, {}};
    for (std::size_t i = 0; i < 3; ++i)
        enthalpy.rows.push_back({kExceededLabels[i], Cell(d.enthalpy[i].value, kEnthalpyDecimals),
                                 Cell(d.enthalpy[i].coincident, kTemperatureDecimals)});
    tables.push_back(enthalpy);

    ReportTable monthly{text::kMonthly,
                         {text::kMonth, text::kHoursColumn, text::kDbMean, text::kDbMin, text::kDbMax,
                          text::kWbMean, text::kDpMean, text::kRhMean, text::kWMean, text::kWMax,
                          text::kHMean, text::kHMax},
                         {},
                         {}};
    for (int m = 0; m < 12; ++m)
        monthly.rows.push_back(StatsRow(MonthAbbreviations[m], s.months[m]));
    // The year closes the table as a thirteenth row, built by the same StatsRow so that its
    // columns line up with the months.
    monthly.rows.push_back(StatsRow(text::kYear, s.year));
    tables.push_back(monthly);

    ReportTable bins{text::kBins, {text::kBinRange, text::kHoursColumn, text::kBinMcwb}, {}, {}};
    // The month columns come after the three fixed ones, so each row below must add its monthHours
    // in calendar order, one per month name, to stay under the right heading.
    for (const char* name : MonthAbbreviations)
        bins.columns.push_back(name);
    for (const DryBulbBin& b : s.bins) {
        // The range cell joins the bin's two bounds with " a ", without a unit because the column
        // heading carries it.
        std::vector<std::string> row{std::to_string(b.dbMinC) + text::kBinTo + std::to_string(b.dbMaxC),
                                     std::to_string(b.hours), Cell(b.mcwbC, kTemperatureDecimals)};
        for (int n : b.monthHours)
            row.push_back(std::to_string(n));
        bins.rows.push_back(row);
    }
    tables.push_back(bins);
    return tables;
}

ReportTable SummaryBriefTable(const ClimateSummary& s)
{
    ReportTable t{text::kTitle, {text::kBriefItem, text::kBriefValue}, {}, {}};
    // An unknown station drops its row here, whereas SummaryHeaderTable keeps the column and shows
    // an empty cell.
    if (!s.station.empty())
        t.rows.push_back({text::kStationColumn, s.station});
    t.rows.push_back({text::kPressureColumn,
                      s.pressureKPa ? PressureCell(*s.pressureKPa) : text::kPressureHourly});
    t.rows.push_back({text::kHoursColumn, std::to_string(s.hours)});
    // Adds the unit only to a real number. An absent or non-finite value keeps the bare cell text,
    // so a dash is not followed by °C. The labels of this table carry no unit, unlike the column
    // headings of the larger ones.
    const auto degrees = [](const std::optional<double>& v) {
        const std::string cell = Cell(v, kTemperatureDecimals);
        return v && std::isfinite(*v) ? cell + " °C" : cell;
    };
    t.rows.push_back({text::kBriefDbMean, degrees(s.year.dbMean)});
    // Index 0 is the strictest frequency of each array: 99.6 % for heating, and 0.4 % for the
    // cooling pair below.
    t.rows.push_back({text::kBriefHeating, degrees(s.design.heatingDbC[0])});
    t.rows.push_back({text::kBriefCooling, degrees(s.design.cooling[0].value)});
    t.rows.push_back({text::kBriefCoolingMcwb, degrees(s.design.cooling[0].coincident)});
    return t;
}

nlohmann::json SummaryJson(const ClimateSummary& s)
{
    nlohmann::json j;
    j["file"] = s.file;
    j["station"] = s.station;
    j["hours"] = s.hours;
    j["pressure_kPa"] = JsonNumber(s.pressureKPa, kPressureDecimals);

    // Declared as an array from the start, so that it is written as a list rather than null
    // whatever is pushed into it.
    nlohmann::json months = nlohmann::json::array();
    for (int m = 0; m < 12; ++m) {
        nlohmann::json month = StatsJson(s.months[m]);
        // Months count from 1 in the JSON although the array starts at 0: s.months[0] gets
        // "month": 1 and s.months[11] gets "month": 12.
        month["month"] = m + 1;
        months.push_back(month);
    }
    j["months"] = months;
    j["year"] = StatsJson(s.year);

    const DesignConditions& d = s.design;
    nlohmann::json design;
    // nlohmann::json reads a braced list of two-item lists that all begin with a string as an
    // object, so this gives {"99.6": ..., "99": ...} and not nested arrays.
    design["heating_db"] = {{kHeatingKeys[0], JsonNumber(d.heatingDbC[0], kTemperatureDecimals)},
                            {kHeatingKeys[1], JsonNumber(d.heatingDbC[1], kTemperatureDecimals)}};
    design["cooling_db"] = PairsJson(d.cooling, "db", kTemperatureDecimals, "mcwb");
    design["evaporation_wb"] = PairsJson(d.evaporation, "wb", kTemperatureDecimals, "mcdb");
    // Built by hand because PairsJson writes two values per frequency and this condition has
    // three: dew point, humidity ratio and coincident dry bulb.
    nlohmann::json dehumidification = nlohmann::json::object();
    for (std::size_t i = 0; i < 3; ++i) {
        const DehumidificationValue& v = d.dehumidification[i];
        dehumidification[kExceededKeys[i]] = {{"dp", JsonNumber(v.dewPointC, kTemperatureDecimals)},
                                              {"w", JsonNumber(v.humidityRatioGPerKg, kHumidityRatioDecimals)},
                                              {"mcdb", JsonNumber(v.mcdbC, kTemperatureDecimals)}};
    }
    design["dehumidification_dp"] = dehumidification;
    design["enthalpy"] = PairsJson(d.enthalpy, "h", kEnthalpyDecimals, "mcdb");
    j["design"] = design;

    nlohmann::json bins = nlohmann::json::array();
    for (const DryBulbBin& b : s.bins) {
        // "months" takes the bin's whole monthHours container and becomes an array in calendar
        // order, not an object keyed by month.
        bins.push_back({{"db_min", b.dbMinC},
                        {"db_max", b.dbMaxC},
                        {"hours", b.hours},
                        {"mcwb", JsonNumber(b.mcwbC, kTemperatureDecimals)},
                        {"months", b.monthHours}});
    }
    j["bins"] = bins;

    // The station's values repeat the heating_db and cooling_db layout of "design", so a reader
    // can compare the two key by key.
    if (s.stationDesign) {
        const StationDesign& st = *s.stationDesign;
        nlohmann::json station;
        station["heating_db"] = {{kHeatingKeys[0], JsonNumber(st.heatingDb996, kTemperatureDecimals)},
                                 {kHeatingKeys[1], JsonNumber(st.heatingDb99, kTemperatureDecimals)}};
        nlohmann::json cooling = nlohmann::json::object();
        for (std::size_t i = 0; i < 3; ++i)
            cooling[kExceededKeys[i]] = {{"db", JsonNumber(st.coolingDb[i], kTemperatureDecimals)},
                                         {"mcwb", JsonNumber(st.coolingMcwb[i], kTemperatureDecimals)}};
        station["cooling_db"] = cooling;
        j["station_design"] = station;
    } else {
        // The key is written even without station values. "solar" below also becomes null when
        // absent, but "comfort" and "strategies" are left out altogether, so readers of the JSON
        // must test whether those two exist.
        j["station_design"] = nullptr;
    }
    // Writes its own entries into j, which is therefore passed as the object under construction.
    AddDailyJson(s, j);
    if (s.comfort)
        j["comfort"] = ComfortJson(*s.comfort);
    if (s.strategies) {
        nlohmann::json strategies = StrategyCountsJson(*s.strategies);
        // The settings are nested inside the strategies object, so they appear only together with
        // the counts they produced.
        strategies["settings"] = StrategySettingsJson(s.strategySettings);
        j["strategies"] = strategies;
    }
    j["solar"] = s.solar ? SolarSummaryJson(*s.solar) : nlohmann::json(nullptr);
    return j;
}

nlohmann::json SummaryErrorJson(const std::string& file, const std::string& error)
{
    // Each inner pair begins with a string, so the braces make an object with two keys.
    return {{"file", file}, {"error", error}};
}

namespace {

// The CSV keys of the year's radiation on StandardFacades(), in their order.
constexpr const char* kSolarCsvKeys[] = {"horizontal", "N", "NE", "E", "SE", "S", "SW", "W", "NW"};

// The CSV columns, in order: the file, the design values, the comfort
// counts, the strategies, the days, the sun's yearly radiation, the error.
std::vector<std::string> CsvNames(const DegreeDayBases& bases)
{
    // SummaryCsvErrorRow relies on "file" being the first name and "error" the last; new columns
    // go between them, at the same place as their values in SummaryCsvRow.
    std::vector<std::string> names{"file", "station", "hours", "pressure_kPa"};
    for (const char* k : kHeatingKeys)
        names.push_back(std::string("heating_db_") + k);
    // A value and its coincident stand side by side for each frequency: cooling_db_0.4,
    // cooling_mcwb_0.4, cooling_db_1 and so on. The row has to interleave them in the same way.
    for (const char* k : kExceededKeys) {
        names.push_back(std::string("cooling_db_") + k);
        names.push_back(std::string("cooling_mcwb_") + k);
    }
    for (const char* k : kExceededKeys) {
        names.push_back(std::string("evaporation_wb_") + k);
        names.push_back(std::string("evaporation_mcdb_") + k);
    }
    for (const char* k : kExceededKeys) {
        names.push_back(std::string("dehumidification_dp_") + k);
        names.push_back(std::string("dehumidification_w_") + k);
        names.push_back(std::string("dehumidification_mcdb_") + k);
    }
    for (const char* k : kExceededKeys) {
        names.push_back(std::string("enthalpy_h_") + k);
        names.push_back(std::string("enthalpy_mcdb_") + k);
    }
    for (const std::string& name : ComfortCsvNames())
        names.push_back(name);
    for (const std::string& name : StrategyCsvNames())
        names.push_back(name);
    // The degree-day bases reach only these names. A header and its error rows must be made with
    // the same bases to describe the same columns.
    for (const std::string& name : DailyCsvNames(bases))
        names.push_back(name);
    // Gives names such as solar_horizontal_kWh_m2 and solar_NE_kWh_m2.
    for (const char* key : kSolarCsvKeys)
        names.push_back(std::string("solar_") + key + "_kWh_m2");
    names.push_back("error");
    return names;
}

// Fields already quoted, joined by commas.
std::string CsvLine(const std::vector<std::string>& fields)
{
    // Nothing is escaped here, so free text must have passed through CsvField first. Empty fields
    // keep their commas: the fields a, empty and b give "a,,b".
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i)
        out += (i ? "," : "") + fields[i];
    return out;
}

}  // namespace

std::string SummaryCsvHeader(const DegreeDayBases& bases) { return CsvLine(CsvNames(bases)); }

// Pushes one field for each name in CsvNames, in the same order. Nothing checks the count, so a
// missing or extra field would shift all the later values under the wrong headings.
std::string SummaryCsvRow(const ClimateSummary& s)
{
    const DesignConditions& d = s.design;
    // File and station are free text and need CsvField; the numbers do not. The pressure is tested
    // for being finite as well as present, so an infinite or NaN value leaves the field empty.
    std::vector<std::string> f{CsvField(s.file), CsvField(s.station), std::to_string(s.hours),
                               s.pressureKPa && std::isfinite(*s.pressureKPa) ? PressureNumber(*s.pressureKPa)
                                                                               : std::string()};
    for (const auto& v : d.heatingDbC)
        f.push_back(CsvNumber(v, kTemperatureDecimals));
    for (const DesignValue& v : d.cooling) {
        f.push_back(CsvNumber(v.value, kTemperatureDecimals));
        f.push_back(CsvNumber(v.coincident, kTemperatureDecimals));
    }
    for (const DesignValue& v : d.evaporation) {
        f.push_back(CsvNumber(v.value, kTemperatureDecimals));
        f.push_back(CsvNumber(v.coincident, kTemperatureDecimals));
    }
    // Three fields per frequency, matching the dp, w and mcdb names.
    for (const DehumidificationValue& v : d.dehumidification) {
        f.push_back(CsvNumber(v.dewPointC, kTemperatureDecimals));
        f.push_back(CsvNumber(v.humidityRatioGPerKg, kHumidityRatioDecimals));
        f.push_back(CsvNumber(v.mcdbC, kTemperatureDecimals));
    }
    for (const DesignValue& v : d.enthalpy) {
        f.push_back(CsvNumber(v.value, kEnthalpyDecimals));
        f.push_back(CsvNumber(v.coincident, kTemperatureDecimals));
    }
    if (s.comfort) {
        for (const std::string& v : ComfortCsvValues(*s.comfort))
            f.push_back(v);
    } else {
        // Appends as many empty strings as there are comfort names, which keeps the later columns
        // in place when the summary has no comfort counts. The count comes from the name list, so
        // it follows any change made there.
        f.resize(f.size() + ComfortCsvNames().size());
    }
    if (s.strategies) {
        for (const std::string& v : StrategyCsvValues(*s.strategies))
            f.push_back(v);
    } else {
        // The same padding for a summary without strategies.
        f.resize(f.size() + StrategyCsvNames().size());
    }
    // Called without a condition, since it receives the whole summary; it must yield one value for
    // each name of DailyCsvNames.
    for (const std::string& v : DailyCsvValues(s))
        f.push_back(v);
    // The year's radiation on the nine standard surfaces, in their order.
    for (std::size_t i = 0; i < std::size(kSolarCsvKeys); ++i) {
        // The tests run from left to right, so radiation is read only when there is a site, and
        // surfaces only when there is radiation. The index test leaves the field empty if fewer
        // surfaces were computed than there are keys.
        const bool known = s.solar && s.solar->radiation && i < s.solar->radiation->surfaces.size();
        f.push_back(known ? ReportCsvNumber(s.solar->radiation->surfaces[i].yearlyKWhM2, 1) : std::string());
    }
    f.emplace_back();  // no error
    return CsvLine(f);
}

std::string SummaryCsvErrorRow(const std::string& file, const std::string& error, const DegreeDayBases& bases)
{
    // Creates one empty field per column, then fills only the two ends, so the row has the width
    // of a header made with the same bases.
    std::vector<std::string> f(CsvNames(bases).size());
    f.front() = CsvField(file);
    f.back() = CsvField(error);
    return CsvLine(f);
}

ReportTable SummaryHeaderTable(const ClimateSummary& s)
{
    const std::string pressure =
        s.pressureKPa ? PressureCell(*s.pressureKPa) : text::kPressureHourly;
    // The inner double braces make a list holding one row, whose cells follow the order of the
    // four columns.
    return {text::kTitle,
            {text::kFileColumn, text::kStationColumn, text::kPressureColumn, text::kHoursColumn},
            {{s.file, s.station, pressure, std::to_string(s.hours)}},
            {}};
}

std::string SummaryLegend()
{
    return text::kLegend;
}

// The file's particulars are written as labelled lines instead of through SummaryHeaderTable. Then
// come the tables of SummaryTables, each after a blank line, and last the legend, whose line break
// ends the text.
std::string SummaryText(const ClimateSummary& s)
{
    std::string out = std::string(text::kTitle) + "\n\n";
    out += text::kFile + s.file + "\n";
    out += text::kStation + s.station + "\n";
    out += text::kPressure;
    out += s.pressureKPa ? PressureCell(*s.pressureKPa) : text::kPressureHourly;
    out += "\n";
    out += text::kHours + std::to_string(s.hours) + "\n";
    for (const ReportTable& t : SummaryTables(s))
        out += "\n" + ReportTableText(t);
    out += "\n" + std::string(text::kLegend) + "\n";
    return out;
}

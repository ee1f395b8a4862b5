/*
 * Turns one file's strategy counts and settings into tables, plain text, JSON and CSV. The table
 * builders feed StrategyTables, which StrategiesText prints after a short heading; the JSON
 * functions nest in the same way, from one set of counts up to the whole file. Every output walks
 * the Strategy enum from 0 to StrategyCount - 1, so rows, keys and columns keep the enum's order.
 * Passive solar without radiation data is written as missing, not as zero. Each function only
 * reads its arguments, so they can be called in any order.
 */
#include "strategies_report.h"

#include <cmath>

#include "report/report_number.h"
#include "convert/conversion_messages.h"
#include "engine/month_names.h"

namespace {

namespace text {
const char* const kTitle = "Estratégias bioclimáticas";
const char* const kSettingsTitle = "Parâmetros das estratégias";
const char* const kYearTitle = "Horas por estratégia";
const char* const kMonthTitle = "Horas por estratégia e mês";
const char* const kStrategy = "Estratégia";
const char* const kHours = "Horas";
const char* const kPercent = "%";
const char* const kInterval = "Período";
const char* const kParameter = "Parâmetro";
const char* const kValue = "Valor";
const char* const kCold = "Horas frias";
const char* const kNeutral = "Horas neutras";
const char* const kWarm = "Horas quentes";
const char* const kPassiveTotal = "Total passivo";
const char* const kNoData = "sem dados";
const char* const kNoRadiation = "O arquivo não traz radiação solar: aquecimento solar passivo sem dados.";
const char* const kYearNote =
    "PMV da ASHRAE 55, temperatura radiante igual à do ar. Uma hora pode ter várias estratégias; o total "
    "passivo soma o conforto e as horas frias ou quentes com ao menos uma estratégia passiva.";
const char* const kFile = "Arquivo: ";
const char* const kStation = "Estação: ";
const char* const kPressure = "Pressão: ";
// Starts with a space because it is appended straight after the "kPa" unit.
const char* const kPressureMean = " (média da pressão horária da estação)";
const char* const kHoursLine = "Horas: ";
}  // namespace text

std::string Percent(int count, int total)
{
    // An interval with no hours gives "-" instead of a division by zero. Otherwise 2190 of 8760
    // hours is 100.0 * 2190 / 8760 = 25.0; starting from 100.0 keeps the arithmetic in floating
    // point.
    if (total <= 0)
        return "-";
    return DecimalComma(100.0 * count / total, "%.1f");
}

// Separates "no radiation in the file" from a true count of zero. The flag belongs to the whole
// analysis, so the year and all twelve months are treated alike.
bool IsPassiveSolarWithoutData(const StrategyAnalysis& a, Strategy s)
{
    return s == Strategy::PassiveSolar && !a.hasRadiation;
}

// Serves both the year and a single month: c supplies the counts, while a is needed only for its
// radiation flag.
nlohmann::json CountsJson(const StrategyAnalysis& a, const StrategyCounts& c)
{
    nlohmann::json strategies = nlohmann::json::object();
    // The cast relies on the enumerators running from 0 without gaps and on StrategyCount matching
    // them; a strategy added to the enum needs the count raised too, or it is left out here.
    for (int k = 0; k < StrategyCount; ++k) {
        const Strategy s = static_cast<Strategy>(k);
        // Both branches are wrapped in json because nullptr and int have no common type for the
        // conditional operator. The key stays present with null, so a reader can tell no data from
        // 0.
        strategies[StrategyKey(s)] = IsPassiveSolarWithoutData(a, s) ? nlohmann::json(nullptr) : nlohmann::json(c.Of(s));
    }
    strategies["passive_total"] = c.passiveTotal;
    return {{"hours", c.hours},
            {"classes", {{"cold", c.cold}, {"neutral", c.neutral}, {"warm", c.warm}}},
            {"strategies", strategies}};
}

}  // namespace

ReportTable StrategySettingsTable(const StrategySettings& s)
{
    ReportTable t{text::kSettingsTitle, {text::kParameter, text::kValue}, {}, {}};
    // "%g" drops trailing zeros, so a clothing of 1.0 shows as 1 while 12.8 keeps its decimal.
    const auto row = [&t](const char* name, const std::string& value) { t.rows.push_back({name, value}); };
    row("Taxa metabólica", DecimalComma(s.met, "%g") + " met");
    row("Vestimenta de verão", DecimalComma(s.cloSummer, "%g") + " clo");
    row("Vestimenta de inverno", DecimalComma(s.cloWinter, "%g") + " clo");
    row("Umidade absoluta máxima de conforto", DecimalComma(s.wMaxGPerKg, "%g") + " g/kg");
    row("Velocidade do ar na ventilação", DecimalComma(s.ventSpeedMS, "%g") + " m/s");
    row("Efetividade do resfriamento evaporativo", DecimalComma(s.evapEffectiveness, "%g"));
    row("Massa térmica: excesso máximo sobre T_alta", DecimalComma(s.massDeltaK, "%g") + " °C");
    row("Massa térmica: horas até a noite", std::to_string(s.massLagHours) + " h");
    row("Massa térmica: noite abaixo de T_alta em", DecimalComma(s.massDropK, "%g") + " °C");
    row("Ganhos internos: ponto de equilíbrio", DecimalComma(s.balancePointC, "%g") + " °C");
    row("Solar passivo: capacidade", DecimalComma(s.solarCapacityWM2PerK, "%g") + " W/m² por °C");
    row("Solar passivo: horas de radiação", std::to_string(s.solarHours) + " h");
    return t;
}

// The same twelve settings as StrategySettingsTable, in the same order, as one sentence. A new
// setting has to be added here, in the table and in StrategySettingsJson.
std::string StrategySettingsLine(const StrategySettings& s)
{
    return DecimalComma(s.met, "%g") + " met, roupa de verão " + DecimalComma(s.cloSummer, "%g") + " clo e de inverno " +
           DecimalComma(s.cloWinter, "%g") + " clo, W até " + DecimalComma(s.wMaxGPerKg, "%g") + " g/kg, ventilação a " +
           DecimalComma(s.ventSpeedMS, "%g") + " m/s, efetividade evaporativa " +
           DecimalComma(s.evapEffectiveness, "%g") + ", massa térmica até " + DecimalComma(s.massDeltaK, "%g") +
           " °C acima de T_alta com a noite " + std::to_string(s.massLagHours) + " h antes " +
           DecimalComma(s.massDropK, "%g") + " °C abaixo, ganhos internos a partir de " +
           DecimalComma(s.balancePointC, "%g") + " °C, solar " + DecimalComma(s.solarCapacityWM2PerK, "%g") +
           " W/m² por °C em " + std::to_string(s.solarHours) + " h";
}

ReportTable StrategyYearTable(const StrategyAnalysis& a)
{
    ReportTable t{text::kYearTitle, {text::kStrategy, text::kHours, text::kPercent}, {}, text::kYearNote};
    const StrategyCounts& c = a.year;
    // The share is of all hours in the interval, not of the cold or warm ones. An hour with both
    // ventilation and evaporative cooling counts in both rows, so the strategy percentages can add
    // up to more than 100.
    const auto row = [&](const char* name, int count) {
        t.rows.push_back({name, std::to_string(count), Percent(count, c.hours)});
    };
    row(text::kCold, c.cold);
    row(text::kNeutral, c.neutral);
    row(text::kWarm, c.warm);
    for (int k = 0; k < StrategyCount; ++k) {
        const Strategy s = static_cast<Strategy>(k);
        if (IsPassiveSolarWithoutData(a, s))
            t.rows.push_back({StrategyName(s), text::kNoData, text::kNoData});
        else
            row(StrategyName(s), c.Of(s));
    }
    row(text::kPassiveTotal, c.passiveTotal);
    // The year note is already in place, so the missing-radiation sentence is joined to it with a
    // space.
    if (!a.hasRadiation)
        t.note += std::string(" ") + text::kNoRadiation;
    return t;
}

ReportTable StrategyMonthTable(const StrategyAnalysis& a)
{
    ReportTable t{text::kMonthTitle, {text::kStrategy}, {}, {}};
    // Each row below holds a name, twelve months and the interval, 14 cells, so MonthAbbreviations
    // has to supply exactly twelve headings.
    for (const char* m : MonthAbbreviations)
        t.columns.push_back(m);
    t.columns.push_back(text::kInterval);
    // count is a callable that picks one number out of a StrategyCounts, which lets strategies,
    // the passive total and the hours share this code. With noData it is not called and each cell
    // is "-".
    const auto row = [&](const char* name, auto count, bool noData) {
        std::vector<std::string> r{name};
        for (const StrategyCounts& m : a.months)
            r.push_back(noData ? "-" : std::to_string(count(m)));
        // The last cell is read from the year's own counts, not summed from the months.
        r.push_back(noData ? "-" : std::to_string(count(a.year)));
        t.rows.push_back(r);
    };
    for (int k = 0; k < StrategyCount; ++k) {
        const Strategy s = static_cast<Strategy>(k);
        row(StrategyName(s), [s](const StrategyCounts& c) { return c.Of(s); }, IsPassiveSolarWithoutData(a, s));
    }
    row(text::kPassiveTotal, [](const StrategyCounts& c) { return c.passiveTotal; }, false);
    row(text::kHours, [](const StrategyCounts& c) { return c.hours; }, false);
    return t;
}

std::vector<ReportTable> StrategyTables(const FileStrategies& f)
{
    std::vector<ReportTable> tables{StrategySettingsTable(f.settings)};
    // Without an analysis the settings table is still returned, alone.
    if (f.analysis) {
        tables.push_back(StrategyYearTable(*f.analysis));
        tables.push_back(StrategyMonthTable(*f.analysis));
    }
    return tables;
}

nlohmann::json StrategyCountsJson(const StrategyAnalysis& a)
{
    nlohmann::json j = CountsJson(a, a.year);
    nlohmann::json months = nlohmann::json::array();
    // Always twelve entries with January at index 0, including months the interval does not touch.
    for (const StrategyCounts& m : a.months)
        months.push_back(CountsJson(a, m));
    j["months"] = months;
    return j;
}

nlohmann::json StrategySettingsJson(const StrategySettings& s)
{
    return {{"met", s.met},
                     {"clo_summer", s.cloSummer},
                     {"clo_winter", s.cloWinter},
                     {"w_max", s.wMaxGPerKg},
                     {"vent_speed", s.ventSpeedMS},
                     {"evap_effectiveness", s.evapEffectiveness},
                     {"mass_delta", s.massDeltaK},
                     {"mass_lag", s.massLagHours},
                     {"mass_drop", s.massDropK},
                     {"balance_point", s.balancePointC},
                     {"solar_capacity", s.solarCapacityWM2PerK},
                     {"solar_hours", s.solarHours}};
}

nlohmann::json StrategiesJson(const FileStrategies& f)
{
    nlohmann::json j = {{"file", f.file}, {"station", f.station}};
    j["pressure_kPa"] = ReportJsonNumber(f.pressureKPa, kPressureDecimals);
    j["settings"] = StrategySettingsJson(f.settings);
    // The counts are merged into the top level beside file and settings, not nested. Without an
    // analysis their keys are absent rather than null.
    if (f.analysis) {
        const nlohmann::json counts = StrategyCountsJson(*f.analysis);
        for (auto it = counts.begin(); it != counts.end(); ++it)
            j[it.key()] = it.value();
    }
    return j;
}

// Must stay in step with StrategyCsvValues: three classes, nine strategies and the passive total,
// 13 entries in each.
std::vector<std::string> StrategyCsvNames()
{
    std::vector<std::string> names{"strategy_cold", "strategy_neutral", "strategy_warm"};
    for (int k = 0; k < StrategyCount; ++k)
        names.push_back(std::string("strategy_") + StrategyKey(static_cast<Strategy>(k)));
    names.push_back("strategy_passive_total");
    return names;
}

std::vector<std::string> StrategyCsvValues(const StrategyAnalysis& a)
{
    const StrategyCounts& c = a.year;
    std::vector<std::string> values{std::to_string(c.cold), std::to_string(c.neutral), std::to_string(c.warm)};
    for (int k = 0; k < StrategyCount; ++k) {
        const Strategy s = static_cast<Strategy>(k);
        // An empty string holds the place of passive solar, so the later values stay under their
        // names.
        values.push_back(IsPassiveSolarWithoutData(a, s) ? std::string() : std::to_string(c.Of(s)));
    }
    values.push_back(std::to_string(c.passiveTotal));
    return values;
}

std::string StrategiesCsvHeader()
{
    std::string h = "file,station,hours,pressure_kPa,cold,neutral,warm";
    for (int k = 0; k < StrategyCount; ++k)
        h += std::string(",") + StrategyKey(static_cast<Strategy>(k));
    return h + ",passive_total,error";
}

std::string StrategiesCsvRow(const FileStrategies& f)
{
    if (!f.analysis)
        return StrategiesCsvErrorRow(f.file, "");
    const StrategyAnalysis& a = *f.analysis;
    const StrategyCounts& c = a.year;
    // Follows the column order of StrategiesCsvHeader. The pressure does not go through
    // DecimalComma as in the text report, since a decimal comma would split the field in two.
    std::string r = CsvField(f.file) + "," + CsvField(f.station) + "," + std::to_string(c.hours) + "," +
                    ShortNumber(RoundedNumber(f.pressureKPa, kPressureDecimals)) + "," + std::to_string(c.cold) + "," +
                    std::to_string(c.neutral) + "," + std::to_string(c.warm);
    for (int k = 0; k < StrategyCount; ++k) {
        const Strategy s = static_cast<Strategy>(k);
        r += "," + (IsPassiveSolarWithoutData(a, s) ? std::string() : std::to_string(c.Of(s)));
    }
    // The closing comma leaves the final error column empty.
    return r + "," + std::to_string(c.passiveTotal) + ",";
}

std::string StrategiesCsvErrorRow(const std::string& file, const std::string& error)
{
    return CsvField(file) + std::string(6 + StrategyCount + 1, ',') + CsvField(error);
}

std::string StrategiesText(const FileStrategies& f)
{
    std::string out = std::string(text::kTitle) + "\n\n";
    out += text::kFile + f.file + "\n";
    out += text::kStation + f.station + "\n";
    out += text::kPressure + DecimalComma(f.pressureKPa, "%.3f") + " kPa" +
           (f.hourlyPressure ? text::kPressureMean : "") + "\n";
    // The hours exist only in the analysis, so this line is dropped without one.
    if (f.analysis)
        out += text::kHoursLine + std::to_string(f.analysis->year.hours) + "\n";
    for (const ReportTable& t : StrategyTables(f))
        out += "\n" + ReportTableText(t);
    return out;
}

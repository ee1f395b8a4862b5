#include "comfort_report.h"

#include <cmath>
#include <cstdio>

#include "report/report_number.h"
#include "convert/conversion_messages.h"
#include "engine/month_names.h"
#include "summary_report.h"

namespace {

namespace text {
constexpr const char* kPmvTitle = "Conforto térmico: PMV (%s), temperatura radiante média igual à do ar";
constexpr const char* kAdaptiveTitle = "Conforto térmico: modelo adaptativo (ASHRAE 55, ambientes ventilados naturalmente)";
constexpr const char* kEnTitle = "Conforto térmico: modelo adaptativo (EN 16798-1, edifícios sem resfriamento mecânico)";
constexpr const char* kUtciFileWindTitle = "Estresse térmico ao ar livre (UTCI): à sombra, com o vento do arquivo";
constexpr const char* kUtciNoWindTitle = "Estresse térmico ao ar livre (UTCI): à sombra, sem vento";
constexpr const char* kUtciTitle = "Estresse térmico ao ar livre (UTCI)";
constexpr const char* kMonth = "Mês";
constexpr const char* kComfortable = "Confortável (|PMV| ≤ 0,5)";
constexpr const char* kCold = "Frio (PMV < -0,5)";
constexpr const char* kWarm = "Quente (PMV > 0,5)";
constexpr const char* kAcceptable80 = "Aceitável 80 %";
constexpr const char* kAcceptable90 = "Aceitável 90 %";
constexpr const char* kBelow = "Abaixo (frio)";
constexpr const char* kAbove = "Acima (quente)";
constexpr const char* kOutside = "Fora do modelo";
constexpr const char* kYear = "Ano";
constexpr const char* kCategories[3] = {"Categoria I", "Categoria II", "Categoria III"};
constexpr const char* kAboveIII = "Acima da III (quente)";
constexpr const char* kBelowIII = "Abaixo da III (frio)";
constexpr const char* kSettings = "%s met, %s clo, velocidade do ar %s m/s.";
constexpr const char* kSetPressure = " SET à pressão de %s kPa.";
constexpr const char* kSetHourlyPressure = " SET à pressão horária da estação.";
constexpr const char* kAdaptiveNote = "Temperatura operativa de conforto 0,31 t_pma + 17,8 °C, limites ±3,5 °C (80 %) e "
                                      "±2,5 °C (90 %), para t_pma de 10 a 33,5 °C.";
constexpr const char* kEnNote =
    "Temperatura operativa de conforto 0,33 t_rm + 18,8 °C (t_rm: média móvel exponencial das médias diárias "
    "externas), limites +2/-3 °C (I), +3/-4 °C (II) e +4/-5 °C (III), ar parado; limites superiores para t_rm de 10 "
    "a 30 °C, inferiores de 15 a 30 °C. Cada hora conta na categoria mais exigente que a aceita.";
constexpr const char* kNoPrevailing = " Sem t_pma em %d horas: o arquivo não tem os 7 dias antes delas.";
constexpr const char* kNoRunning = " Sem t_rm em %d horas: o arquivo não tem os 7 dias antes delas.";
constexpr const char* kUtciFileWindNote =
    "Temperatura radiante média igual à do ar; vento a 10 m de cada hora do arquivo (campo 22 do EPW).";
constexpr const char* kUtciNoWindNote =
    "Temperatura radiante média igual à do ar; vento de 0,5 m/s a 10 m, o menor que o UTCI aceita.";
constexpr const char* kUtciNoWind = "O arquivo não traz vento (só arquivos EPW trazem): sem UTCI.";
constexpr const char* kUtciColumn = "UTCI";
// The ten categories of the UTCI assessment scale, coldest first, short for columns.
constexpr const char* kUtciStress[UtciStressCount] = {
    "Frio extremo", "Frio muito forte", "Frio forte",  "Frio moderado",     "Frio leve",
    "Sem estresse", "Calor moderado",   "Calor forte", "Calor muito forte", "Calor extremo"};
}  // namespace text

// The names of the UTCI categories in JSON and CSV, in the order of UtciStress.
constexpr const char* kUtciKeys[UtciStressCount] = {
    "extreme_cold",      "very_strong_cold", "strong_cold", "moderate_cold",    "slight_cold",
    "no_thermal_stress", "moderate_heat",    "strong_heat", "very_strong_heat", "extreme_heat"};
constexpr const char* kEnKeys[3] = {"i", "ii", "iii"};
// The two UTCI situations in JSON and CSV.
constexpr const char* kUtciFileWindKey = "shade_file_wind";
constexpr const char* kUtciNoWindKey = "shade_no_wind";

std::string Formatted(const char* format, const std::string& a)
{
    char b[256];
    std::snprintf(b, sizeof b, format, a.c_str());
    return b;
}

std::string Formatted(const char* format, int n)
{
    char b[256];
    std::snprintf(b, sizeof b, format, n);
    return b;
}

nlohmann::json PmvCounts(const PmvHourCounts& c)
{
    return {{"comfortable", c.comfortable}, {"cold", c.cold}, {"warm", c.warm}};
}

nlohmann::json EnCounts(const En16798HourCounts& c)
{
    nlohmann::json j;
    for (int k = 0; k < 3; ++k)
        j[kEnKeys[k]] = c.category[k];
    j["warm"] = c.warm;
    j["cold"] = c.cold;
    j["outside_model"] = c.outsideModel;
    return j;
}

nlohmann::json UtciCounts(const UtciHourCounts& c)
{
    nlohmann::json j;
    for (int k = 0; k < UtciStressCount; ++k)
        j[kUtciKeys[k]] = c.stress[k];
    j["outside_model"] = c.outsideModel;
    return j;
}

nlohmann::json UtciJson(const std::optional<UtciHourClasses>& u, std::optional<double> windMS)
{
    if (!u)
        return {{"reason", text::kUtciNoWind}};
    nlohmann::json months = nlohmann::json::array();
    for (const UtciHourCounts& m : u->byMonth)
        months.push_back(UtciCounts(m));
    nlohmann::json j;
    j["wind_speed"] = windMS ? nlohmann::json(*windMS) : nlohmann::json(nullptr);  // null: each hour's own
    j["months"] = months;
    j["year"] = UtciCounts(u->year);
    return j;
}

std::vector<std::string> Counts(const char* name, std::initializer_list<int> counts)
{
    std::vector<std::string> row{name};
    for (int n : counts)
        row.push_back(std::to_string(n));
    return row;
}

std::vector<std::string> EnRow(const char* name, const En16798HourCounts& c)
{
    return Counts(name, {c.category[0], c.category[1], c.category[2], c.warm, c.cold, c.outsideModel});
}

std::vector<std::string> UtciRow(const char* name, const UtciHourCounts& c)
{
    std::vector<std::string> row{name};
    for (int n : c.stress)
        row.push_back(std::to_string(n));
    row.push_back(std::to_string(c.outsideModel));
    return row;
}

ReportTable UtciTable(const char* title, const UtciHourClasses& u, const char* note)
{
    ReportTable t{title, {text::kMonth}, {}, note};
    for (const char* name : text::kUtciStress)
        t.columns.push_back(name);
    t.columns.push_back(text::kOutside);
    for (int m = 0; m < 12; ++m)
        t.rows.push_back(UtciRow(MonthAbbreviations[m], u.byMonth[m]));
    t.rows.push_back(UtciRow(text::kYear, u.year));
    return t;
}

std::string CsvNumber(double v) { return ShortNumber(v); }

}  // namespace

std::string UtciNoWindReason()
{
    return text::kUtciNoWind;
}

nlohmann::json ComfortJson(const ComfortSummary& comfort)
{
    const ComfortHourClasses& k = comfort.classes;
    nlohmann::json pmv = PmvCounts(k.pmv);
    pmv["met"] = comfort.settings.met;
    pmv["clo"] = comfort.settings.clo;
    pmv["air_speed"] = comfort.settings.airSpeedMS;
    // The SET's pressure, rounded as the summary's own.
    pmv["pressure_kPa"] = comfort.hourlyPressure ? nlohmann::json(nullptr)
                                                 : ReportJsonNumber(comfort.settings.pressureKPa, kPressureDecimals);
    nlohmann::json months = nlohmann::json::array();
    for (const PmvHourCounts& m : k.pmvByMonth)
        months.push_back(PmvCounts(m));
    pmv["months"] = months;
    const AdaptiveHourCounts& a = k.adaptive;
    nlohmann::json adaptive = {{"acceptable_80", a.acceptable80}, {"acceptable_90", a.acceptable90},
                               {"cold", a.cold},                  {"warm", a.warm},
                               {"outside_model", a.outsideModel}, {"hours_without_t_pma", comfort.hoursWithoutPrevailingMean}};
    nlohmann::json enMonths = nlohmann::json::array();
    for (const En16798HourCounts& m : k.en16798ByMonth)
        enMonths.push_back(EnCounts(m));
    nlohmann::json en = {{"months", enMonths},
                         {"year", EnCounts(k.en16798)},
                         {"hours_without_t_rm", comfort.hoursWithoutRunningMean}};
    nlohmann::json utci = {{kUtciFileWindKey, UtciJson(comfort.utciFileWind, std::nullopt)},
                           {kUtciNoWindKey, UtciJson(comfort.utciNoWind, UtciNoWindSpeedMS)}};
    return {{"model", PmvModelKey(comfort.settings.model)},
            {"pmv", pmv},
            {"adaptive", adaptive},
            {"en16798", en},
            {"utci", utci}};
}

bool ComfortTableEndsInTotal(const ReportTable& table) { return table.rows.size() > 1; }

std::vector<ReportTable> ComfortTables(const ComfortSummary& comfort)
{
    const ComfortHourClasses& k = comfort.classes;
    const ComfortSettings& s = comfort.settings;
    ReportTable pmv{Formatted(text::kPmvTitle, PmvModelName(s.model)),
                     {text::kMonth, text::kComfortable, text::kCold, text::kWarm},
                     {},
                     {}};
    char settings[160];
    std::snprintf(settings, sizeof settings, text::kSettings, DecimalComma(s.met, "%.1f").c_str(),
                  DecimalComma(s.clo, "%.2f").c_str(), DecimalComma(s.airSpeedMS, "%.2f").c_str());
    pmv.note = settings;
    if (s.model == PmvModel::Ashrae55)
        pmv.note += comfort.hourlyPressure ? std::string(text::kSetHourlyPressure)
                                           : Formatted(text::kSetPressure, DecimalComma(s.pressureKPa, "%.3f"));
    const auto pmvRow = [](const char* name, const PmvHourCounts& c) {
        return Counts(name, {c.comfortable, c.cold, c.warm});
    };
    for (int m = 0; m < 12; ++m)
        pmv.rows.push_back(pmvRow(MonthAbbreviations[m], k.pmvByMonth[m]));
    pmv.rows.push_back(pmvRow(text::kYear, k.pmv));

    ReportTable adaptive{text::kAdaptiveTitle,
                          {text::kMonth, text::kAcceptable80, text::kAcceptable90, text::kBelow, text::kAbove,
                           text::kOutside},
                          {},
                          text::kAdaptiveNote};
    if (comfort.hoursWithoutPrevailingMean > 0)
        adaptive.note += Formatted(text::kNoPrevailing, comfort.hoursWithoutPrevailingMean);
    const auto adaptiveRow = [](const char* name, const AdaptiveHourCounts& c) {
        return Counts(name, {c.acceptable80, c.acceptable90, c.cold, c.warm, c.outsideModel});
    };
    for (int m = 0; m < 12; ++m)
        adaptive.rows.push_back(adaptiveRow(MonthAbbreviations[m], k.adaptiveByMonth[m]));
    adaptive.rows.push_back(adaptiveRow(text::kYear, k.adaptive));

    ReportTable en{text::kEnTitle,
                    {text::kMonth, text::kCategories[0], text::kCategories[1], text::kCategories[2], text::kAboveIII,
                     text::kBelowIII, text::kOutside},
                    {},
                    text::kEnNote};
    if (comfort.hoursWithoutRunningMean > 0)
        en.note += Formatted(text::kNoRunning, comfort.hoursWithoutRunningMean);
    for (int m = 0; m < 12; ++m)
        en.rows.push_back(EnRow(MonthAbbreviations[m], k.en16798ByMonth[m]));
    en.rows.push_back(EnRow(text::kYear, k.en16798));

    std::vector<ReportTable> tables{pmv, adaptive, en};
    if (comfort.utciFileWind && comfort.utciNoWind) {
        tables.push_back(UtciTable(text::kUtciFileWindTitle, *comfort.utciFileWind, text::kUtciFileWindNote));
        tables.push_back(UtciTable(text::kUtciNoWindTitle, *comfort.utciNoWind, text::kUtciNoWindNote));
    } else {
        tables.push_back({text::kUtciTitle, {text::kUtciColumn}, {{text::kUtciNoWind}}, {}});
    }
    return tables;
}

std::vector<std::string> ComfortCsvNames()
{
    std::vector<std::string> names{"pmv_model",        "pmv_met",         "pmv_clo",
                                   "pmv_air_speed",    "pmv_comfortable", "pmv_cold",
                                   "pmv_warm",         "adaptive_acceptable_80", "adaptive_acceptable_90",
                                   "adaptive_cold",    "adaptive_warm",   "adaptive_outside_model",
                                   "adaptive_hours_without_t_pma"};
    for (const char* k : kEnKeys)
        names.push_back(std::string("en16798_") + k);
    for (const char* k : {"warm", "cold", "outside_model", "hours_without_t_rm"})
        names.push_back(std::string("en16798_") + k);
    for (const char* situation : {kUtciFileWindKey, kUtciNoWindKey}) {
        for (const char* k : kUtciKeys)
            names.push_back(std::string("utci_") + situation + "_" + k);
        names.push_back(std::string("utci_") + situation + "_outside_model");
    }
    names.push_back("utci_reason");
    return names;
}

std::vector<std::string> ComfortCsvValues(const ComfortSummary& c)
{
    const ComfortHourClasses& k = c.classes;
    std::vector<std::string> v{PmvModelKey(c.settings.model),
                               CsvNumber(c.settings.met),
                               CsvNumber(c.settings.clo),
                               CsvNumber(c.settings.airSpeedMS),
                               std::to_string(k.pmv.comfortable),
                               std::to_string(k.pmv.cold),
                               std::to_string(k.pmv.warm),
                               std::to_string(k.adaptive.acceptable80),
                               std::to_string(k.adaptive.acceptable90),
                               std::to_string(k.adaptive.cold),
                               std::to_string(k.adaptive.warm),
                               std::to_string(k.adaptive.outsideModel),
                               std::to_string(c.hoursWithoutPrevailingMean)};
    for (int n : k.en16798.category)
        v.push_back(std::to_string(n));
    for (int n : {k.en16798.warm, k.en16798.cold, k.en16798.outsideModel, c.hoursWithoutRunningMean})
        v.push_back(std::to_string(n));
    for (const std::optional<UtciHourClasses>* u : {&c.utciFileWind, &c.utciNoWind}) {
        for (int n = 0; n <= UtciStressCount; ++n)
            v.push_back(*u ? std::to_string(n < UtciStressCount ? (*u)->year.stress[n] : (*u)->year.outsideModel)
                           : std::string());
    }
    v.push_back(c.utciFileWind && c.utciNoWind ? std::string() : CsvField(text::kUtciNoWind));
    return v;
}

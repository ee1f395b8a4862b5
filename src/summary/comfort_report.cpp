#include "comfort_report.h"

#include <cstdio>

#include "convert/conversion_messages.h"
#include "engine/month_names.h"
#include "summary_report.h"

namespace {

namespace text {
constexpr const char* kPmvTitle = "Conforto térmico: PMV (ISO 7730), temperatura radiante média igual à do ar";
constexpr const char* kAdaptiveTitle = "Conforto térmico: modelo adaptativo (ASHRAE 55, ambientes ventilados naturalmente)";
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
}  // namespace text

nlohmann::json PmvCounts(const PmvHourCounts& c)
{
    return {{"comfortable", c.comfortable}, {"cold", c.cold}, {"warm", c.warm}};
}

}  // namespace

nlohmann::json ComfortJson(const ComfortSummary& comfort)
{
    const ComfortHourClasses& k = comfort.classes;
    nlohmann::json pmv = PmvCounts(k.pmv);
    pmv["met"] = comfort.settings.met;
    pmv["clo"] = comfort.settings.clo;
    pmv["air_speed"] = comfort.settings.airSpeedMS;
    nlohmann::json months = nlohmann::json::array();
    for (const PmvHourCounts& m : k.pmvByMonth)
        months.push_back(PmvCounts(m));
    pmv["months"] = months;
    const AdaptiveHourCounts& a = k.adaptive;
    nlohmann::json adaptive = {{"acceptable_80", a.acceptable80}, {"acceptable_90", a.acceptable90},
                               {"cold", a.cold},                  {"warm", a.warm},
                               {"outside_model", a.outsideModel}};
    return {{"pmv", pmv}, {"adaptive", adaptive}};
}

std::vector<SummaryTable> ComfortTables(const ComfortSummary& comfort)
{
    const ComfortHourClasses& k = comfort.classes;
    const ComfortSettings& s = comfort.settings;
    SummaryTable pmv{text::kPmvTitle, {text::kMonth, text::kComfortable, text::kCold, text::kWarm}, {}, {}};
    pmv.note = DecimalComma(s.met, "%.1f") + " met, " + DecimalComma(s.clo, "%.2f") + " clo, velocidade do ar " +
               DecimalComma(s.airSpeedMS, "%.2f") + " m/s.";
    const auto pmvRow = [](const char* name, const PmvHourCounts& c) {
        return std::vector<std::string>{name, std::to_string(c.comfortable), std::to_string(c.cold),
                                        std::to_string(c.warm)};
    };
    for (int m = 0; m < 12; ++m)
        pmv.rows.push_back(pmvRow(MonthAbbreviations[m], k.pmvByMonth[m]));
    pmv.rows.push_back(pmvRow(text::kYear, k.pmv));

    SummaryTable adaptive{text::kAdaptiveTitle,
                          {text::kMonth, text::kAcceptable80, text::kAcceptable90, text::kBelow, text::kAbove,
                           text::kOutside},
                          {},
                          "Temperatura operativa de conforto 0,31 t_pma + 17,8 °C, limites ±3,5 °C (80 %) e ±2,5 °C "
                          "(90 %), para t_pma de 10 a 33,5 °C."};
    const auto adaptiveRow = [](const char* name, const AdaptiveHourCounts& c) {
        return std::vector<std::string>{name,
                                        std::to_string(c.acceptable80),
                                        std::to_string(c.acceptable90),
                                        std::to_string(c.cold),
                                        std::to_string(c.warm),
                                        std::to_string(c.outsideModel)};
    };
    for (int m = 0; m < 12; ++m)
        adaptive.rows.push_back(adaptiveRow(MonthAbbreviations[m], k.adaptiveByMonth[m]));
    adaptive.rows.push_back(adaptiveRow(text::kYear, k.adaptive));
    return {pmv, adaptive};
}

std::vector<std::string> ComfortCsvNames()
{
    return {"pmv_met",        "pmv_clo",           "pmv_air_speed",     "pmv_comfortable",
            "pmv_cold",       "pmv_warm",          "adaptive_acceptable_80", "adaptive_acceptable_90",
            "adaptive_cold",  "adaptive_warm",     "adaptive_outside_model"};
}

std::vector<std::string> ComfortCsvValues(const ComfortSummary& c)
{
    const auto number = [](double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%g", v);
        return std::string(b);
    };
    const ComfortHourClasses& k = c.classes;
    return {number(c.settings.met),
            number(c.settings.clo),
            number(c.settings.airSpeedMS),
            std::to_string(k.pmv.comfortable),
            std::to_string(k.pmv.cold),
            std::to_string(k.pmv.warm),
            std::to_string(k.adaptive.acceptable80),
            std::to_string(k.adaptive.acceptable90),
            std::to_string(k.adaptive.cold),
            std::to_string(k.adaptive.warm),
            std::to_string(k.adaptive.outsideModel)};
}

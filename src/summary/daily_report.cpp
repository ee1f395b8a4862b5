#include "summary/daily_report.h"

#include <cmath>
#include <cstdio>

#include "engine/month_names.h"

namespace {

// The words of the days' tables, each in one place.
namespace text {
constexpr const char* kDegreeDays = "Graus-dia (°C·dia, das médias diárias)";
constexpr const char* kDegreeHours = "Graus-hora (°C·h, das horas)";
constexpr const char* kDailyRange = "Amplitude diária da TBS";
constexpr const char* kDesignDay = "Dia de projeto de resfriamento";
constexpr const char* kAverageDb = "Dia médio: TBS (°C)";
constexpr const char* kAverageW = "Dia médio: W (g/kg)";
constexpr const char* kAverageRh = "Dia médio: UR (%)";
constexpr const char* kMonth = "Mês";
constexpr const char* kHour = "Hora";
constexpr const char* kInterval = "Período";
constexpr const char* kHeating = "Aquecimento ";
constexpr const char* kCooling = "Resfriamento ";
constexpr const char* kDays = "Dias";
constexpr const char* kMaxMean = "TBS máx. média (°C)";
constexpr const char* kMinMean = "TBS mín. média (°C)";
constexpr const char* kRangeMean = "Amplitude média (°C)";
constexpr const char* kDesignDb = "TBS ";
constexpr const char* kDegreeDaysNote =
    "Método da ASHRAE: a média diária da TBS das 24 horas de cada dia; aquecimento Σ max(0, base − média), "
    "resfriamento Σ max(0, média − base). Dias inteiros: ";
constexpr const char* kLeftOut = "; dias com horas faltando, fora da conta: ";
constexpr const char* kDegreeHoursNote =
    "Σ max(0, base − t) e Σ max(0, t − base) sobre as horas. Divididos por 24 não são graus-dia: um dia "
    "cujas horas cruzam a base soma graus-hora dos dois lados.";
constexpr const char* kHottest = "Mês mais quente: ";
constexpr const char* kHottestRange = ", amplitude média ";
constexpr const char* kHottestEnd = " °C (a do dia de projeto).";
constexpr const char* kNoWholeDay = "Sem dias inteiros no período.";
constexpr const char* kDesignDayNote =
    "TBS(h) = TBS de projeto − f(h) × amplitude, f(h) as frações da amplitude diária do ASHRAE Handbook; "
    "amplitude ";
constexpr const char* kDesignDayWb = " °C do mês mais quente. TBU mantida o dia todo no TBU coincidente médio: ";
constexpr const char* kAverageNote = "Média de cada hora do dia sobre as horas do mês; UR sobre água líquida.";
}  // namespace text

constexpr const char* kPercentKeys[3] = {"0.4", "1", "2"};
constexpr const char* kPercentLabels[3] = {"0,4 %", "1 %", "2 %"};

std::string Cell(const std::optional<double>& v, int decimals) { return ReportCell(v, decimals); }

// A base as typed: "18", "18.5" (JSON, CSV) or "18,5" (tables).
std::string BaseText(double base, char decimal) { return ShortNumber(base, decimal); }

ReportTable SumsTable(const char* title, const std::vector<DegreeSums>& heating,
                       const std::vector<DegreeSums>& cooling, int decimals)
{
    ReportTable t{title, {text::kMonth}, {}, {}};
    for (const DegreeSums& s : heating)
        t.columns.push_back(text::kHeating + BaseText(s.baseC, ',') + " °C");
    for (const DegreeSums& s : cooling)
        t.columns.push_back(text::kCooling + BaseText(s.baseC, ',') + " °C");
    for (int m = 0; m <= 12; ++m) {
        std::vector<std::string> row{m < 12 ? MonthAbbreviations[m] : text::kInterval};
        for (const auto* sums : {&heating, &cooling})
            for (const DegreeSums& s : *sums)
                row.push_back(Cell(m < 12 ? s.months[m] : s.interval, decimals));
        t.rows.push_back(row);
    }
    return t;
}

nlohmann::json SumsJson(const std::vector<DegreeSums>& sums, int decimals, bool withDaysLeftOut)
{
    nlohmann::json a = nlohmann::json::array();
    for (const DegreeSums& s : sums) {
        nlohmann::json months = nlohmann::json::array();
        for (double v : s.months)
            months.push_back(ReportJsonNumber(v, decimals));
        nlohmann::json o = {{"base", s.baseC}, {"year", ReportJsonNumber(s.interval, decimals)}, {"months", months}};
        o["days_left_out"] = withDaysLeftOut ? nlohmann::json(s.daysLeftOut) : nlohmann::json(0);
        a.push_back(o);
    }
    return a;
}

nlohmann::json Hours24(const std::array<std::optional<double>, 24>& v, int decimals)
{
    nlohmann::json a = nlohmann::json::array();
    for (const auto& x : v)
        a.push_back(ReportJsonNumber(x, decimals));
    return a;
}

}  // namespace

std::vector<ReportTable> DailyTables(const ClimateSummary& s)
{
    const DailyClimate& d = s.days;
    std::vector<ReportTable> tables;

    ReportTable dd = SumsTable(text::kDegreeDays, d.heatingDegreeDays, d.coolingDegreeDays, kDegreeDayDecimals);
    dd.note = text::kDegreeDaysNote + std::to_string(d.wholeDays) + text::kLeftOut + std::to_string(d.daysLeftOut) + ".";
    tables.push_back(dd);
    ReportTable dh =
        SumsTable(text::kDegreeHours, d.heatingDegreeHours, d.coolingDegreeHours, kDegreeHourDecimals);
    dh.note = text::kDegreeHoursNote;
    tables.push_back(dh);

    ReportTable range{text::kDailyRange, {text::kMonth, text::kDays, text::kMaxMean, text::kMinMean, text::kRangeMean},
                       {}, {}};
    for (int m = 0; m < 12; ++m) {
        const DailyRangeMonth& r = d.dailyRange[m];
        range.rows.push_back({MonthAbbreviations[m], std::to_string(r.days), Cell(r.maxMeanC, kTemperatureDecimals),
                              Cell(r.minMeanC, kTemperatureDecimals), Cell(r.rangeMeanC, kTemperatureDecimals)});
    }
    const DesignDayProfile& p = d.designDay;
    range.note = p.hottestMonth ? text::kHottest + std::string(MonthAbbreviation(p.hottestMonth)) +
                                      text::kHottestRange + Cell(p.rangeC, kTemperatureDecimals) + text::kHottestEnd
                                : text::kNoWholeDay;
    tables.push_back(range);

    ReportTable day{text::kDesignDay, {text::kHour}, {}, {}};
    for (const char* label : kPercentLabels)
        day.columns.push_back(text::kDesignDb + std::string(label) + " (°C)");
    for (int h = 0; h < 24; ++h) {
        std::vector<std::string> row{std::to_string(h + 1)};
        for (int i = 0; i < 3; ++i)
            row.push_back(p.dryBulbC[i] ? Cell((*p.dryBulbC[i])[h], kTemperatureDecimals) : Cell({}, 0));
        day.rows.push_back(row);
    }
    if (p.hottestMonth) {
        day.note = text::kDesignDayNote + Cell(p.rangeC, kTemperatureDecimals) + text::kDesignDayWb;
        for (int i = 0; i < 3; ++i)
            day.note += std::string(i ? "; " : "") + kPercentLabels[i] + ": " + Cell(p.mcwbC[i], kTemperatureDecimals) +
                        " °C";
        day.note += ".";
    } else {
        day.note = text::kNoWholeDay;
    }
    tables.push_back(day);

    struct Quantity {
        const char* title;
        std::array<std::optional<double>, 24> AverageDayMonth::*values;
        int decimals;
    };
    for (const Quantity& q : {Quantity{text::kAverageDb, &AverageDayMonth::dryBulbC, kTemperatureDecimals},
                              Quantity{text::kAverageW, &AverageDayMonth::humidityGPerKg, kHumidityRatioDecimals},
                              Quantity{text::kAverageRh, &AverageDayMonth::relativeHumidityPercent, kPercentDecimals}}) {
        ReportTable t{q.title, {text::kHour}, {}, text::kAverageNote};
        for (const char* m : MonthAbbreviations)
            t.columns.push_back(m);
        for (int h = 0; h < 24; ++h) {
            std::vector<std::string> row{std::to_string(h)};
            for (int m = 0; m < 12; ++m)
                row.push_back(Cell((d.averageDay[m].*q.values)[h], q.decimals));
            t.rows.push_back(row);
        }
        tables.push_back(t);
    }
    return tables;
}

void AddDailyJson(const ClimateSummary& s, nlohmann::json& j)
{
    const DailyClimate& d = s.days;
    j["degree_days"] = {{"heating", SumsJson(d.heatingDegreeDays, kDegreeDayDecimals, true)},
                        {"cooling", SumsJson(d.coolingDegreeDays, kDegreeDayDecimals, true)}};
    j["degree_hours"] = {{"heating", SumsJson(d.heatingDegreeHours, kDegreeHourDecimals, false)},
                         {"cooling", SumsJson(d.coolingDegreeHours, kDegreeHourDecimals, false)}};
    nlohmann::json months = nlohmann::json::array();
    for (const DailyRangeMonth& r : d.dailyRange)
        months.push_back({{"max_mean", ReportJsonNumber(r.maxMeanC, kTemperatureDecimals)},
                          {"min_mean", ReportJsonNumber(r.minMeanC, kTemperatureDecimals)},
                          {"range_mean", ReportJsonNumber(r.rangeMeanC, kTemperatureDecimals)}});
    const DesignDayProfile& p = d.designDay;
    j["daily_range"] = {{"months", months},
                        {"hottest_month", p.hottestMonth ? nlohmann::json(p.hottestMonth) : nlohmann::json(nullptr)}};
    nlohmann::json day = nlohmann::json::object();
    nlohmann::json mcwb = nlohmann::json::object();
    for (int i = 0; i < 3; ++i) {
        if (p.dryBulbC[i]) {
            nlohmann::json a = nlohmann::json::array();
            for (double t : *p.dryBulbC[i])
                a.push_back(ReportJsonNumber(t, kTemperatureDecimals));
            day[kPercentKeys[i]] = a;
        } else {
            day[kPercentKeys[i]] = nullptr;
        }
        mcwb[kPercentKeys[i]] = ReportJsonNumber(p.mcwbC[i], kTemperatureDecimals);
    }
    day["range"] = ReportJsonNumber(p.rangeC, kTemperatureDecimals);
    day["mcwb"] = mcwb;
    j["design_day"] = day;
    nlohmann::json average = nlohmann::json::array();
    for (const AverageDayMonth& a : d.averageDay)
        average.push_back({{"db", Hours24(a.dryBulbC, kTemperatureDecimals)},
                           {"w", Hours24(a.humidityGPerKg, kHumidityRatioDecimals)},
                           {"rh", Hours24(a.relativeHumidityPercent, kPercentDecimals)}});
    j["average_day"] = {{"months", average}};
}

std::vector<std::string> DailyCsvNames(const DegreeDayBases& bases)
{
    std::vector<std::string> names;
    for (double b : bases.heatingC)
        names.push_back("hdd_" + BaseText(b, '.'));
    for (double b : bases.coolingC)
        names.push_back("cdd_" + BaseText(b, '.'));
    for (double b : bases.heatingC)
        names.push_back("hdh_" + BaseText(b, '.'));
    for (double b : bases.coolingC)
        names.push_back("cdh_" + BaseText(b, '.'));
    names.push_back("range_hottest_month");
    return names;
}

std::vector<std::string> DailyCsvValues(const ClimateSummary& s)
{
    const DailyClimate& d = s.days;
    // One field per name of DailyCsvNames(s.bases), empty where the days
    // were not summed at that base.
    std::vector<std::string> values;
    const auto add = [&](const std::vector<double>& bases, const std::vector<DegreeSums>& sums, int decimals) {
        for (std::size_t i = 0; i < bases.size(); ++i)
            values.push_back(
                ReportCsvNumber(i < sums.size() ? std::optional<double>(sums[i].interval) : std::nullopt, decimals));
    };
    add(s.bases.heatingC, d.heatingDegreeDays, kDegreeDayDecimals);
    add(s.bases.coolingC, d.coolingDegreeDays, kDegreeDayDecimals);
    add(s.bases.heatingC, d.heatingDegreeHours, kDegreeHourDecimals);
    add(s.bases.coolingC, d.coolingDegreeHours, kDegreeHourDecimals);
    values.push_back(ReportCsvNumber(d.designDay.rangeC, kTemperatureDecimals));
    return values;
}

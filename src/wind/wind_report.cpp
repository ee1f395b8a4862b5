#include "wind_report.h"

#include <limits>

#include "engine/month_names.h"
#include "report/report_number.h"

namespace {

namespace text {
const char* const kTitle = "Vento";
const char* const kRoseTitle = "Rosa dos ventos";
const char* const kMonthTitle = "Direção predominante e velocidade média por mês";
const char* const kDirection = "Direção";
const char* const kTotal = "Total";
const char* const kShare = "%";
const char* const kMeanSpeed = "Velocidade média (m/s)";
const char* const kAllSectors = "Todas";
const char* const kMonth = "Mês";
const char* const kPrevailing = "Direção predominante";
const char* const kCalm = "Calmarias";
const char* const kHoursWithWind = "Horas com vento";
const char* const kFile = "Arquivo: ";
const char* const kStation = "Estação: ";
const char* const kHours = "Horas: ";
}  // namespace text

const char* const Labels16[] = {"N", "NNE", "NE", "ENE", "L", "ESE", "SE", "SSE",
                                "S", "SSO", "SO", "OSO", "O", "ONO", "NO", "NNO"};

// A share of count in total as "12,3 %"; a dash without total.
std::string Share(int count, int total)
{
    if (total <= 0)
        return kAbsentCell;
    return DecimalComma(100.0 * count / total, "%.1f") + " %";
}

std::string Speed(double ms) { return ReportCell(ms, 1); }

std::string Edge(double ms) { return ShortNumber(ms, ','); }

}  // namespace

std::string WindSectorLabel(int sector, int sectors)
{
    if (sectors == 16)
        return Labels16[sector];
    if (sectors == 8)
        return Labels16[2 * sector];
    return WindSectorName(sector, sectors);
}

std::vector<std::string> WindSpeedClassLabels(const std::vector<double>& edges)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i)
        out.push_back(Edge(edges[i]) + "–" + Edge(edges[i + 1]) + " m/s");
    if (!edges.empty())
        out.push_back("≥ " + Edge(edges.back()) + " m/s");
    return out;
}

const char* WindWhenKey(WindWhen when)
{
    switch (when) {
    case WindWhen::All:
        return "all";
    case WindWhen::Ventilation:
        return "ventilation";
    case WindWhen::Warm:
        return "warm";
    case WindWhen::Cold:
        return "cold";
    case WindWhen::DryBulbRange:
        return "dry_bulb_range";
    }
    return "all";
}

std::string WindWhenText(const FileWind& w)
{
    switch (w.when) {
    case WindWhen::All:
        return "todas as horas";
    case WindWhen::Ventilation:
        return "horas de ventilação (a primeira estratégia da hora)";
    case WindWhen::Warm:
        return "horas quentes (acima de T_alta)";
    case WindWhen::Cold:
        return "horas frias (abaixo de T_baixa)";
    case WindWhen::DryBulbRange:
        return "horas com TBS de " + DecimalComma(w.dbMinC, "%g") + " °C a " + DecimalComma(w.dbMaxC, "%g") + " °C";
    }
    return "";
}

ReportTable WindRoseTable(const FileWind& w)
{
    ReportTable t{text::kRoseTitle, {text::kDirection}, {}, {}};
    if (!w.rose)
        return t;
    const WindRose& r = *w.rose;
    for (const std::string& label : WindSpeedClassLabels(r.settings.speedEdges))
        t.columns.push_back(label);
    t.columns.insert(t.columns.end(), {text::kTotal, text::kShare, text::kMeanSpeed});
    std::vector<int> classTotals(r.settings.speedEdges.size(), 0);
    int moving = 0;
    double speedSum = 0;
    for (std::size_t s = 0; s < r.sectors.size(); ++s) {
        const WindSector& sector = r.sectors[s];
        std::vector<std::string> row{WindSectorLabel(static_cast<int>(s), r.settings.sectors)};
        for (std::size_t c = 0; c < sector.counts.size(); ++c) {
            row.push_back(std::to_string(sector.counts[c]));
            classTotals[c] += sector.counts[c];
        }
        row.insert(row.end(), {std::to_string(sector.hours), Share(sector.hours, r.hours), Speed(sector.meanSpeedMS)});
        t.rows.push_back(row);
        moving += sector.hours;
        if (sector.hours > 0)
            speedSum += sector.meanSpeedMS * sector.hours;
    }
    std::vector<std::string> all{text::kAllSectors};
    for (int n : classTotals)
        all.push_back(std::to_string(n));
    all.insert(all.end(), {std::to_string(moving), Share(moving, r.hours),
                           Speed(moving > 0 ? speedSum / moving : std::numeric_limits<double>::quiet_NaN())});
    t.rows.push_back(all);
    t.note = "Direção de onde o vento vem. Horas de calmaria (abaixo de " + Edge(r.settings.speedEdges.front()) +
             " m/s, em nenhuma direção): " + std::to_string(r.calm) + " (" + Share(r.calm, r.hours) +
             "). Porcentagens das horas com dados de vento (" + std::to_string(r.hours) +
             "), calmarias incluídas. Horas sem dados de vento, deixadas de fora: " + std::to_string(r.missing) +
             ".";
    return t;
}

ReportTable WindMonthTable(const FileWind& w)
{
    ReportTable t{text::kMonthTitle, {text::kMonth, text::kPrevailing, text::kMeanSpeed, text::kCalm,
                                      text::kHoursWithWind}, {}, {}};
    if (!w.rose)
        return t;
    const WindRose& r = *w.rose;
    for (int m = 0; m < 12; ++m) {
        const WindMonth& month = r.months[static_cast<std::size_t>(m)];
        t.rows.push_back({MonthAbbreviations[m],
                          month.prevailingSector < 0 ? std::string(kAbsentCell)
                                                     : WindSectorLabel(month.prevailingSector, r.settings.sectors),
                          Speed(month.meanSpeedMS), std::to_string(month.calm), std::to_string(month.hours)});
    }
    t.note = "Predominante: a direção com mais horas de vento (sem as calmarias) no mês. Velocidade média de "
             "todas as horas com dados de vento, calmarias incluídas.";
    return t;
}

std::vector<ReportTable> WindTables(const FileWind& w)
{
    if (!w.rose)
        return {};
    return {WindRoseTable(w), WindMonthTable(w)};
}

nlohmann::json WindJson(const FileWind& w)
{
    nlohmann::json j = {{"file", w.file}, {"station", w.station}, {"when", WindWhenKey(w.when)}};
    if (w.when == WindWhen::DryBulbRange) {
        j["dry_bulb_min"] = ReportJsonNumber(w.dbMinC, kTemperatureDecimals);
        j["dry_bulb_max"] = ReportJsonNumber(w.dbMaxC, kTemperatureDecimals);
    }
    if (!w.rose)
        return j;
    const WindRose& r = *w.rose;
    j["hours"] = r.hours;
    j["calm"] = r.calm;
    j["missing"] = r.missing;
    j["speed_edges"] = r.settings.speedEdges;
    nlohmann::json sectors = nlohmann::json::array();
    for (std::size_t s = 0; s < r.sectors.size(); ++s) {
        const WindSector& sector = r.sectors[s];
        sectors.push_back({{"direction", WindSectorName(static_cast<int>(s), r.settings.sectors)},
                           {"azimuth", sector.azimuthDeg},
                           {"counts", sector.counts},
                           {"mean_speed", ReportJsonNumber(sector.meanSpeedMS, 2)}});
    }
    j["sectors"] = sectors;
    nlohmann::json months = nlohmann::json::array();
    for (const WindMonth& m : r.months) {
        months.push_back(
            {{"prevailing", m.prevailingSector < 0 ? nlohmann::json(nullptr)
                                                   : nlohmann::json(WindSectorName(m.prevailingSector,
                                                                                   r.settings.sectors))},
             {"mean_speed", ReportJsonNumber(m.meanSpeedMS, 2)},
             {"calm", m.calm},
             {"hours", m.hours}});
    }
    j["months"] = months;
    return j;
}

std::string WindText(const FileWind& w)
{
    std::string out = std::string(text::kTitle) + "\n\n";
    out += text::kFile + w.file + "\n";
    out += text::kStation + w.station + "\n";
    out += text::kHours + std::to_string(w.hoursSelected) + " de " + std::to_string(w.hoursRead) + ", " +
           WindWhenText(w) + "\n";
    for (const ReportTable& t : WindTables(w))
        out += "\n" + ReportTableText(t);
    return out;
}

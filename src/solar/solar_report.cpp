#include "solar_report.h"

#include <cmath>
#include <cstring>

#include "engine/month_names.h"
#include "report/report_number.h"

namespace {

namespace text {
const char* const kTitle = "Sol";
const char* const kSiteTitle = "Local";
const char* const kRadiationTitle = "Radiação solar incidente (kWh/m²)";
const char* const kShadingTitle = "Máscara de sombra";
const char* const kPositionsTitle = "Posição do sol";
const char* const kItem = "Item";
const char* const kValue = "Valor";
const char* const kMonth = "Mês";
const char* const kYear = "Ano";
const char* const kHorizontal = "Horizontal";
const char* const kPerez = "céu de Perez (1990)";
const char* const kIsotropic = "céu isotrópico";
const char* const kFromFile = "linha LOCATION do arquivo EPW";
const char* const kGivenOverFile = "dado pelo usuário (no lugar do arquivo EPW, em parte ou no todo)";
const char* const kGiven = "dado pelo usuário";
const char* const kNone = "nenhum";
const char* const kNoData = "sem dados";
const char* const kFile = "Arquivo: ";
const char* const kStation = "Estação: ";
const char* const kHours = "Horas: ";
const char* const kProposalNone = "sem horas superaquecidas";
const char* const kShadingNote =
    "Sombreada quando VSA ≥ α (beiral), HSA ≥ β_cw (aleta à direita de quem olha de dentro para fora) ou "
    "−HSA ≥ β_ccw (à esquerda); 90° é nenhum dispositivo. Superaquecida: TBS ≥ T_quente; subaquecida: "
    "TBS ≤ T_fria; só as horas em que o sol incide na fachada. Sol no meio de cada hora.";
const char* const kTypedNote = "AZ°/β°: superfície digitada, azimute a partir do norte e inclinação.";
}  // namespace text

// The Portuguese compass letters of the standard façades' names.
const char* SurfaceLabel(const char* name)
{
    static const struct {
        const char* key;
        const char* label;
    } kLabels[] = {{"H", text::kHorizontal}, {"N", "N"},   {"NE", "NE"}, {"E", "L"},   {"SE", "SE"},
                   {"S", "S"},               {"SW", "SO"}, {"W", "O"},   {"NW", "NO"}};
    for (const auto& l : kLabels)
        if (std::strcmp(name, l.key) == 0)
            return l.label;
    return nullptr;
}

// The JSON key of a standard surface ("horizontal", "N" ... "NW"); nullptr for a typed one.
const char* SurfaceKey(const char* name)
{
    if (std::strcmp(name, "H") == 0)
        return "horizontal";
    return SurfaceLabel(name) ? name : nullptr;
}

std::string TypedLabel(const SurfaceOrientation& o)
{
    return DecimalComma(o.azimuthDeg, "%g") + "°/" + DecimalComma(o.tiltDeg, "%g") + "°";
}

std::string Degrees(double deg) { return DecimalComma(deg, "%g") + "°"; }

std::string Energy(double kWhM2) { return ReportCell(kWhM2, 1); }

// "23,00° S", "104,65° O"; the hemisphere's letter in Portuguese.
std::string Coordinate(double deg, const char* positive, const char* negative)
{
    const std::string value = FixedNumber(std::fabs(deg), 2, ',') + "°";
    if (RoundedNumber(deg, 2) == 0)
        return value;
    return value + " " + (deg > 0 ? positive : negative);
}

// A share of count in total as "12,3 %"; a dash without total.
std::string Share(std::size_t count, std::size_t total)
{
    if (total == 0)
        return kAbsentCell;
    return DecimalComma(100.0 * static_cast<double>(count) / static_cast<double>(total), "%.1f") + " %";
}

bool HasBeam(const FileSolar& s)
{
    return s.problem != SolarProblem::NoRadiation && s.shading && s.shading->dniMissing < s.shading->sunHours;
}

nlohmann::json MonthsJson(const FacadeRadiation& r, const std::array<double, 12>& months)
{
    nlohmann::json j = nlohmann::json::array();
    for (int m = 0; m < 12; ++m)
        j.push_back(r.hoursUsed[m] > 0 ? ReportJsonNumber(months[m], 1) : nlohmann::json(nullptr));
    return j;
}

}  // namespace

const char* SkyModelKey(SkyModel sky) { return sky == SkyModel::Isotropic ? "isotropic" : "perez"; }

const char* SkyModelName(SkyModel sky) { return sky == SkyModel::Isotropic ? text::kIsotropic : text::kPerez; }

std::string TimeZoneText(double hours)
{
    if (hours == 0)
        return "UTC";
    return std::string("UTC") + (hours > 0 ? "+" : "−") + DecimalComma(std::fabs(hours), "%g");
}

ReportTable SolarSiteTable(const FileSolar& s)
{
    ReportTable t{text::kSiteTitle, {text::kItem, text::kValue}, {}, {}};
    const SiteLocation& l = s.site.location;
    t.rows.push_back({"Latitude", Coordinate(l.latitudeDeg, "N", "S")});
    t.rows.push_back({"Longitude", Coordinate(l.longitudeDeg, "L", "O")});
    t.rows.push_back({"Fuso horário", TimeZoneText(l.timeZoneHours)});
    t.rows.push_back({"Origem", s.site.fromFile ? text::kFromFile : s.result.epw ? text::kGivenOverFile : text::kGiven});
    t.rows.push_back({"Modelo de céu", SkyModelName(s.sky)});
    t.rows.push_back({"Albedo do solo", DecimalComma(s.albedo, "%g")});
    return t;
}

ReportTable SolarRadiationTable(const FileSolar& s)
{
    ReportTable t{text::kRadiationTitle, {text::kMonth}, {}, {}};
    if (!s.radiation)
        return t;
    const FacadeRadiation& r = *s.radiation;
    bool typed = false;
    for (const SurfaceRadiation& f : r.surfaces) {
        const char* label = SurfaceLabel(f.surface.name);
        typed |= !label;
        t.columns.push_back(label ? label : TypedLabel(f.surface.orientation));
    }
    for (int m = 0; m < 12; ++m) {
        std::vector<std::string> row{MonthAbbreviations[m]};
        for (const SurfaceRadiation& f : r.surfaces)
            row.push_back(r.hoursUsed[m] > 0 ? Energy(f.monthlyKWhM2[m]) : kAbsentCell);
        t.rows.push_back(row);
    }
    std::vector<std::string> year{text::kYear};
    for (const SurfaceRadiation& f : r.surfaces)
        year.push_back(Energy(f.yearlyKWhM2));
    t.rows.push_back(year);
    t.note = std::string(SkyModelName(s.sky)) + ", albedo do solo " + DecimalComma(s.albedo, "%g") +
             "; direta DNI·cos θ, difusa do céu, refletida pelo solo GHI·ρ·(1 − cos β)/2. Horas sem radiação, "
             "deixadas de fora: " +
             std::to_string(r.TotalHoursMissing()) + ".";
    if (typed)
        t.note += std::string(" ") + text::kTypedNote;
    return t;
}

ReportTable SolarShadingTable(const FileSolar& s)
{
    ReportTable t{text::kShadingTitle, {text::kItem, text::kValue}, {}, {}};
    if (!s.mask || !s.shading)
        return t;
    const ShadingMask& m = *s.mask;
    const MaskJudgement& j = *s.shading;
    const auto device = [](double deg) { return deg >= NoShadingDeviceDeg ? Degrees(deg) + " (" + text::kNone + ")" : Degrees(deg); };
    const auto row = [&t](const char* name, const std::string& value) { t.rows.push_back({name, value}); };
    row("Azimute da fachada", Degrees(m.facadeAzimuthDeg));
    row("Beiral, α", device(m.overhangCutoffDeg));
    row("Aleta à direita (horária), β_cw", device(m.finClockwiseCutoffDeg));
    row("Aleta à esquerda (anti-horária), β_ccw", device(m.finCounterclockwiseCutoffDeg));
    row("T_quente / T_fria", DecimalComma(s.thresholds.hotC, "%g") + " °C / " + DecimalComma(s.thresholds.coldC, "%g") + " °C");
    row("Horas de sol na fachada", std::to_string(j.sunHours));
    row("Horas superaquecidas ao sol", std::to_string(j.overheatedSunHours));
    row("  sombreadas pela máscara", std::to_string(j.overheatedShaded) + " (" + Share(j.overheatedShaded, j.overheatedSunHours) + ")");
    row("Horas subaquecidas ao sol", std::to_string(j.underheatedSunHours));
    row("  sombreadas pela máscara (o custo)",
        std::to_string(j.underheatedShaded) + " (" + Share(j.underheatedShaded, j.underheatedSunHours) + ")");
    if (HasBeam(s)) {
        row("Radiação direta na fachada", Energy(j.beamOnFacadeKWhM2) + " kWh/m²");
        std::string blocked = Energy(j.beamBlockedKWhM2) + " kWh/m²";
        if (j.beamOnFacadeKWhM2 > 0)
            blocked += " (" + DecimalComma(100.0 * j.beamBlockedKWhM2 / j.beamOnFacadeKWhM2, "%.1f") + " %)";
        row("  bloqueada pela máscara", blocked);
    } else {
        row("Radiação direta na fachada", text::kNoData);
        row("  bloqueada pela máscara", text::kNoData);
    }
    row("Beiral proposto", s.proposedOverhangDeg
                               ? "menor beiral que sombreia 90 % das horas superaquecidas: α = " +
                                     std::to_string(*s.proposedOverhangDeg) + "°"
                               : std::string(text::kProposalNone));
    t.note = text::kShadingNote;
    if (HasBeam(s) && j.dniMissing > 0)
        t.note += " Horas de sol sem radiação direta, fora da energia: " + std::to_string(j.dniMissing) + ".";
    return t;
}

ReportTable SolarPositionsTable(const FileSolar& s)
{
    ReportTable t{text::kPositionsTitle, {text::kMonth, "Dia", "Hora", "Altitude (°)", "Azimute (°)"}, {}, {}};
    for (const SunHour& h : s.positions)
        t.rows.push_back({std::to_string(h.month), std::to_string(h.day), std::to_string(h.hour),
                          FixedNumber(h.altitudeDeg, 4, ','), FixedNumber(h.azimuthDeg, 4, ',')});
    t.note = "Posição geométrica do centro do sol, sem refração, no meio de cada hora; azimute a partir do norte, "
             "no sentido horário.";
    return t;
}

std::vector<ReportTable> SolarTables(const FileSolar& s)
{
    std::vector<ReportTable> tables;
    if (!s.ok())
        return tables;
    tables.push_back(SolarSiteTable(s));
    if (s.radiation)
        tables.push_back(SolarRadiationTable(s));
    if (s.shading)
        tables.push_back(SolarShadingTable(s));
    return tables;
}

nlohmann::json SolarRadiationJson(const FileSolar& s)
{
    if (!s.radiation)
        return nullptr;
    const FacadeRadiation& r = *s.radiation;
    nlohmann::json j = nlohmann::json::object();
    nlohmann::json typed = nlohmann::json::array();
    for (const SurfaceRadiation& f : r.surfaces) {
        nlohmann::json one = {{"months", MonthsJson(r, f.monthlyKWhM2)}, {"year", ReportJsonNumber(f.yearlyKWhM2, 1)}};
        if (const char* key = SurfaceKey(f.surface.name)) {
            j[key] = one;
        } else {
            one["azimuth"] = f.surface.orientation.azimuthDeg;
            one["tilt"] = f.surface.orientation.tiltDeg;
            typed.push_back(one);
        }
    }
    if (!typed.empty())
        j["surfaces"] = typed;
    return j;
}

nlohmann::json SolarSummaryJson(const FileSolar& s)
{
    if (!s.ok())
        return nullptr;
    const SiteLocation& l = s.site.location;
    return {{"site",
             {{"latitude", l.latitudeDeg},
              {"longitude", l.longitudeDeg},
              {"time_zone", l.timeZoneHours},
              {"from_file", s.site.fromFile}}},
            {"sky", SkyModelKey(s.sky)},
            {"albedo", s.albedo},
            {"radiation", SolarRadiationJson(s)},
            {"radiation_missing_hours", s.radiation ? nlohmann::json(s.radiation->TotalHoursMissing()) : nullptr}};
}

nlohmann::json SolarJson(const FileSolar& s)
{
    const SiteLocation& l = s.site.location;
    nlohmann::json j = {{"file", s.file},
                        {"station", s.station},
                        {"latitude", l.latitudeDeg},
                        {"longitude", l.longitudeDeg},
                        {"time_zone", l.timeZoneHours},
                        {"sky", SkyModelKey(s.sky)},
                        {"albedo", s.albedo},
                        {"radiation", SolarRadiationJson(s)},
                        {"radiation_missing_hours",
                         s.radiation ? nlohmann::json(s.radiation->TotalHoursMissing()) : nlohmann::json(nullptr)}};
    if (s.mask && s.shading) {
        const ShadingMask& m = *s.mask;
        const MaskJudgement& k = *s.shading;
        const bool beam = HasBeam(s);
        j["shading"] = {
            {"facade_azimuth", m.facadeAzimuthDeg},
            {"overhang", m.overhangCutoffDeg},
            {"fin_cw", m.finClockwiseCutoffDeg},
            {"fin_ccw", m.finCounterclockwiseCutoffDeg},
            {"hot", s.thresholds.hotC},
            {"cold", s.thresholds.coldC},
            {"sunlit", k.sunHours},
            {"sunlit_overheated", k.overheatedSunHours},
            {"shaded_overheated", k.overheatedShaded},
            {"sunlit_underheated", k.underheatedSunHours},
            {"shaded_underheated", k.underheatedShaded},
            {"beam_kWh_m2", beam ? ReportJsonNumber(k.beamOnFacadeKWhM2, 1) : nlohmann::json(nullptr)},
            {"beam_blocked_kWh_m2", beam ? ReportJsonNumber(k.beamBlockedKWhM2, 1) : nlohmann::json(nullptr)},
            {"proposed_overhang",
             s.proposedOverhangDeg ? nlohmann::json(*s.proposedOverhangDeg) : nlohmann::json(nullptr)},
        };
    }
    if (!s.positions.empty()) {
        nlohmann::json positions = nlohmann::json::array();
        for (const SunHour& h : s.positions)
            positions.push_back({{"month", h.month},
                                 {"day", h.day},
                                 {"hour", h.hour},
                                 {"altitude", ReportJsonNumber(h.altitudeDeg, 4)},
                                 {"azimuth", ReportJsonNumber(h.azimuthDeg, 4)}});
        j["positions"] = positions;
    }
    return j;
}

std::string SolarText(const FileSolar& s)
{
    std::string out = std::string(text::kTitle) + "\n\n";
    out += text::kFile + s.file + "\n";
    out += text::kStation + s.station + "\n";
    out += text::kHours + std::to_string(s.hours) + "\n";
    if (s.problem == SolarProblem::NoRadiation)
        out += std::string(kSolarNoRadiation) + "\n";
    for (const ReportTable& t : SolarTables(s))
        out += "\n" + ReportTableText(t);
    return out;
}

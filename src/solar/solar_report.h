#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "file_solar.h"
#include "report/report_table.h"

// The sun of a file as tables, JSON, CSV and text, in Portuguese with
// decimal commas where people read them; kWh/m2 to 0.1.

// "Local": latitude, longitude, time zone and where they came from; the sky
// model and albedo.
ReportTable SolarSiteTable(const FileSolar& solar);
// The climate report's heading of the sun's tables.
inline constexpr const char* kSolarReportTitle = "Radiação solar";

// The sentence that says a file carries no radiation (TRY and raw files).
inline constexpr const char* kSolarNoRadiation = "sem radiação: arquivo sem dados de radiação (só EPW)";

// "perez" or "isotropic", as JSON and the options name the sky models.
const char* SkyModelKey(SkyModel sky);
// "céu de Perez (1990)" or "céu isotrópico".
const char* SkyModelName(SkyModel sky);
// "UTC−3", "UTC+5,5", "UTC".
std::string TimeZoneText(double hours);

// "Radiação solar incidente (kWh/m²)": a row per month and the year, a column per
// surface (horizontal, N ... NW, then any typed surface); the note counts the
// hours left out for missing radiation.
ReportTable SolarRadiationTable(const FileSolar& solar);
// "Máscara de sombra": the mask's angles and thresholds, its counts and
// energies, the proposed overhang; empty rows without a mask.
ReportTable SolarShadingTable(const FileSolar& solar);
// "Posição do sol": month, day, hour (the file's own numbering), altitude
// and azimuth to 0.0001 deg, a row per hour of SolarRequest::positions.
ReportTable SolarPositionsTable(const FileSolar& solar);
// The site, radiation (with radiation) and shading (with a mask) tables, in
// that order; none for a file without its site.
std::vector<ReportTable> SolarTables(const FileSolar& solar);

// The radiation by surface: {"horizontal", "N", ... "NW": {"months": 12
// kWh/m2 (null for a month without hours), "year"}} and, for typed surfaces,
// "surfaces": [{"azimuth", "tilt", "months", "year"}]; null without radiation.
nlohmann::json SolarRadiationJson(const FileSolar& solar);
// The climate report's part: {"site": {"latitude", "longitude",
// "time_zone", "from_file"}, "sky", "albedo", "radiation",
// "radiation_missing_hours"}; null for a file without its site.
nlohmann::json SolarSummaryJson(const FileSolar& solar);

// The command's JSON of one file ({"file", "station", "latitude",
// "longitude", "time_zone", "sky", "albedo", "radiation",
// "radiation_missing_hours", "shading", "positions"}).
nlohmann::json SolarJson(const FileSolar& solar);

// The readable account of one file, ending in a line break.
std::string SolarText(const FileSolar& solar);

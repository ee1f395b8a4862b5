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
// "Radiação incidente (kWh/m²)": a row per month and the year, a column per
// surface (horizontal, N ... NW, then any typed surface); the note counts the
// hours left out for missing radiation.
ReportTable SolarRadiationTable(const FileSolar& solar);
// "Máscara de sombra": the mask's angles and thresholds, its counts and
// energies, the proposed overhang; empty rows without a mask.
ReportTable SolarShadingTable(const FileSolar& solar);
// The tables above that apply, in that order.
std::vector<ReportTable> SolarTables(const FileSolar& solar);

// The command's JSON of one file ({"file", "station", "latitude",
// "longitude", "time_zone", "sky", "albedo", "radiation",
// "radiation_missing_hours", "shading", "positions"}).
nlohmann::json SolarJson(const FileSolar& solar);

// The readable account of one file, ending in a line break.
std::string SolarText(const FileSolar& solar);

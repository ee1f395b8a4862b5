#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "file_wind.h"
#include "report/report_table.h"

// The wind of a file as tables, JSON and text, in Portuguese with decimal
// commas where people read them. Shares are of the hours with wind data
// (calm included), to 0.1 %; speeds to 0.1 m/s.

// The sector's name in the tables: the Portuguese compass letters (L for
// east, O for west: "ENE", "L", "SSO"), the azimuth with 12 sectors.
std::string WindSectorLabel(int sector, int sectors);
// "0,5–2 m/s", ..., "≥ 8 m/s": the column of each speed class.
std::vector<std::string> WindSpeedClassLabels(const std::vector<double>& edges);
// "all", "ventilation", "warm", "cold", "dry_bulb_range", as JSON names the choices.
const char* WindWhenKey(WindWhen when);
// The hours counted in words: "todas as horas", "horas de ventilação (primeira estratégia)", ...
std::string WindWhenText(const FileWind& wind);

// "Rosa dos ventos": a row per sector (north first, clockwise) with its
// hours per speed class, total, share and mean speed, and a row of all
// sectors; the note gives the calm and missing hours.
ReportTable WindRoseTable(const FileWind& wind);
// "Direção predominante e velocidade média por mês".
ReportTable WindMonthTable(const FileWind& wind);
// The two tables above in that order; none without a rose.
std::vector<ReportTable> WindTables(const FileWind& wind);

// {"file", "station", "when", "hours", "calm", "missing", "speed_edges",
// "sectors": [{"direction", "azimuth", "counts", "mean_speed"}], "months":
// 12 x {"prevailing", "mean_speed", "calm", "hours"}}; directions by their
// English names (WindSectorName).
nlohmann::json WindJson(const FileWind& wind);

// The readable account of one file, ending in a line break.
std::string WindText(const FileWind& wind);

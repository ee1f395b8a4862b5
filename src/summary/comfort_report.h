#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "comfort/comfort_hours.h"

struct ReportTable;

// The wind of the UTCI "without wind": the least wind speed at 10 m the
// polynomial takes (calm air at 10 m is still a breeze at the person).
inline constexpr double UtciNoWindSpeedMS = UtciWindSpeedLimitsMS.low;

// The comfort part of a climate summary: the settings of the PMV classes
// and the hours of each class (PMV by the settings' model, ASHRAE 55
// adaptive, EN 16798-1 categories), for the year and by month, and for an
// EPW file the UTCI stress categories in the shade.
struct ComfortSummary {
    ComfortSettings settings;     // as used: pressureKPa is the SET's unless hourlyPressure
    bool hourlyPressure = false;  // the SET took each hour's own station pressure
    ComfortHourClasses classes;
    // Hours without a prevailing (t_pma) or running (t_rm) mean outdoor
    // temperature because the days before them are not in the file.
    int hoursWithoutPrevailingMean = 0;
    int hoursWithoutRunningMean = 0;
    // UTCI with the file's wind and with UtciNoWindSpeedMS; absent for a
    // file that carries no wind (every file but EPW).
    std::optional<UtciHourClasses> utciFileWind;
    std::optional<UtciHourClasses> utciNoWind;
};

// JSON: {"model": "ashrae"|"iso",
//  "pmv": {met, clo, air_speed, pressure_kPa (null: hourly), comfortable, cold, warm, months[12]},
//  "adaptive": {acceptable_80, acceptable_90, cold, warm, outside_model, hours_without_t_pma},
//  "en16798": {months[12], year: {i, ii, iii, warm, cold, outside_model}, hours_without_t_rm},
//  "utci": {"shade_file_wind": {wind_speed, months[12], year}, "shade_no_wind": {...}}}, a UTCI
// count being {extreme_cold, ..., extreme_heat, outside_model}; for a file
// without wind each of the two is {"reason": the report's sentence}.
nlohmann::json ComfortJson(const ComfortSummary& comfort);

// The comfort tables of the report, each by month and for the whole
// interval: PMV (its model in the title), ASHRAE 55 adaptive, EN 16798-1
// categories and, for an EPW file, UTCI with the file's wind and without
// wind; for another file a one-cell UTCI table that says it carries no wind.
std::vector<ReportTable> ComfortTables(const ComfortSummary& comfort);

// The comfort part's heading in the climate report and the title of the
// comfort page's own PDF.
inline constexpr const char* kComfortReportTitle = "Conforto térmico";

// True when the table at index among ComfortTables ends in the whole
// interval (every table by month; the UTCI's one sentence does not).
bool ComfortTableEndsInTotal(const ReportTable& table);

// The CSV columns of the comfort part: names, and the values of one summary
// (the whole interval's counts; the UTCI's empty, with utci_reason, for a
// file without wind).
std::vector<std::string> ComfortCsvNames();
std::vector<std::string> ComfortCsvValues(const ComfortSummary& comfort);

// The sentence that says a file carries no wind for the UTCI, as the report writes it.
std::string UtciNoWindReason();

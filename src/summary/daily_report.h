#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "summary/climate_summary.h"
#include "summary/summary_report.h"

// The days of a summary (daily_climate.h) as tables, JSON and CSV fields,
// rounded as the rest of the report: temperatures to 0.01, degree-days to
// 0.1 °C·day, degree-hours to 1 °C·h.

inline constexpr int kDegreeDayDecimals = 1;
inline constexpr int kDegreeHourDecimals = 0;

// Degree-days, degree-hours, daily ranges, the cooling design day and the
// three tables of the average day (dry bulb, humidity ratio, relative
// humidity), in report order.
std::vector<ReportTable> DailyTables(const ClimateSummary& summary);

// The JSON members degree_days, degree_hours, daily_range, design_day and
// average_day, added to j.
void AddDailyJson(const ClimateSummary& summary, nlohmann::json& j);

// CSV columns of the days at bases: hdd_B and cdd_B (degree-days), hdh_B
// and cdh_B (degree-hours) for each base B (written as typed, "18" or
// "18.5"), then range_hottest_month.
std::vector<std::string> DailyCsvNames(const DegreeDayBases& bases);
std::vector<std::string> DailyCsvValues(const ClimateSummary& summary);

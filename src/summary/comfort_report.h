#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "comfort/comfort_hours.h"

struct SummaryTable;

// The comfort part of a climate summary: the settings of the PMV classes
// and the hours of each class (PMV and adaptive), for the year and by month.
struct ComfortSummary {
    ComfortSettings settings;
    ComfortHourClasses classes;
};

// JSON: {"pmv": {met, clo, air_speed, comfortable, cold, warm, months[12]},
// "adaptive": {acceptable_80, acceptable_90, cold, warm, outside_model}}.
nlohmann::json ComfortJson(const ComfortSummary& comfort);

// The two comfort tables of the report (PMV by month, adaptive by month).
std::vector<SummaryTable> ComfortTables(const ComfortSummary& comfort);

// The CSV columns of the comfort part: names, and the values of one summary.
std::vector<std::string> ComfortCsvNames();
std::vector<std::string> ComfortCsvValues(const ComfortSummary& comfort);

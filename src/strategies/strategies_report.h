#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "strategies/file_strategies.h"
#include "report/report_table.h"

// The passive design strategies of a file as tables, JSON, CSV and text, in
// Portuguese with decimal commas where people read them. Percentages are of
// the hours of the interval, to 0.1.

// The settings as a two-column table "Parâmetros das estratégias".
ReportTable StrategySettingsTable(const StrategySettings& settings);
// The settings in one line: "1,1 met, roupa 0,5/1 clo, W até 12 g/kg, ...".
std::string StrategySettingsLine(const StrategySettings& settings);
// Hours and % per thermal class and per strategy, with the passive total;
// passive solar is "sem dados" for a file without radiation.
ReportTable StrategyYearTable(const StrategyAnalysis& analysis);
// Hours of each strategy per month, with the interval in the last column.
ReportTable StrategyMonthTable(const StrategyAnalysis& analysis);
// The three tables above in that order.
std::vector<ReportTable> StrategyTables(const FileStrategies& strategies);

// {"file", "station", "hours", "pressure_kPa", "settings", "classes",
// "strategies", "months"}; settings by the options' names with "_" for "-".
nlohmann::json StrategiesJson(const FileStrategies& strategies);
// The settings by the options' names with "_" for "-".
nlohmann::json StrategySettingsJson(const StrategySettings& settings);
// The strategy counts alone ({"classes", "strategies", "months"}), for the
// climate report.
nlohmann::json StrategyCountsJson(const StrategyAnalysis& analysis);

// The strategy counts as columns of the climate summary's CSV row:
// "strategy_cold", "strategy_neutral", "strategy_warm", "strategy_<key>" of
// each strategy, "strategy_passive_total"; passive solar empty without
// radiation.
std::vector<std::string> StrategyCsvNames();
std::vector<std::string> StrategyCsvValues(const StrategyAnalysis& analysis);

// One CSV line per file, point decimals, without line end; the last column,
// "error", is empty for a file that was analysed.
std::string StrategiesCsvHeader();
std::string StrategiesCsvRow(const FileStrategies& strategies);
std::string StrategiesCsvErrorRow(const std::string& file, const std::string& error);

// The readable account of one file, ending in a line break.
std::string StrategiesText(const FileStrategies& strategies);

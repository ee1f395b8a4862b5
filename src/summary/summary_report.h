#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "report/report_number.h"
#include "report/report_table.h"
#include "summary/climate_summary.h"

// Output of a climate summary as tables, JSON, CSV and a Portuguese text
// report, with the numbers of report/report_number.h: temperatures (degC) and
// relative humidity (%) to 0.01, humidity ratio (g/kg) to 0.001, enthalpy
// (kJ/kg) to 0.01, pressure (kPa) to 0.001 written without zeros beyond the
// second decimal (83.54, 101.325). An absent value is null in JSON, an empty
// field in CSV and a dash in the tables and the text report.

// The tables of summary in report order: the design conditions (heating,
// cooling with the station's own values when present, evaporation,
// dehumidification, enthalpy), the months with the whole interval, the bins,
// the days (daily_report.h), comfort, the strategies, the sun.
std::vector<ReportTable> SummaryTables(const ClimateSummary& summary);

// The passive strategies' tables of the summary (hours per strategy with
// the settings in its note, hours per month); none without strategies.
std::vector<ReportTable> StrategySummaryTables(const ClimateSummary& summary);

// The sun's tables of the summary: its site ("Radiação solar: local") and
// the radiation on the horizontal and the façades by month; none for a file
// without a site.
std::vector<ReportTable> SolarSummaryTables(const ClimateSummary& summary);

// The design conditions, the months and the bins (the climate part alone).
std::vector<ReportTable> ClimateTables(const ClimateSummary& summary);

// A short account of summary as a two-column table titled "Resumo
// climático" (a name, its value): station (when known), pressure, hours,
// mean dry bulb of the interval, and the design dry bulbs at 99.6 % and
// 0.4 % with the mean coincident wet bulb of the latter.
ReportTable SummaryBriefTable(const ClimateSummary& summary);

// The summary as one JSON object (names file, station, hours, pressure_kPa,
// months, year, design, bins, station_design, ..., "solar": SolarSummaryJson
// or null without a site); put several in an array for several files.
nlohmann::json SummaryJson(const ClimateSummary& summary);

// In place of the summary of a file that could not be summarised:
// {"file": file, "error": the program's message}.
nlohmann::json SummaryErrorJson(const std::string& file, const std::string& error);

// CSV header line of the design values, without line end; the last column,
// "error", is empty for a file that was summarised.
std::string SummaryCsvHeader(const DegreeDayBases& bases = {});

// CSV row of summary's design values under SummaryCsvHeader, without line end:
// point decimals, fields holding a comma, quote or line break quoted.
std::string SummaryCsvRow(const ClimateSummary& summary);

// CSV row of a file that could not be summarised: its name, every value
// empty and the program's message in the error column.
std::string SummaryCsvErrorRow(const std::string& file, const std::string& error, const DegreeDayBases& bases = {});

// The file's header as a one-row table titled "Resumo climático": file,
// station, pressure ("92,697 kPa", or "horária da estação") and hours.
ReportTable SummaryHeaderTable(const ClimateSummary& summary);

// The line under the report that names the abbreviations (TBS, TBU, ...).
std::string SummaryLegend();

// The readable report in Portuguese (UTF-8, decimal comma), ending in a line break.
std::string SummaryText(const ClimateSummary& summary);

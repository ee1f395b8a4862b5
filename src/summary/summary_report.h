#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "summary/climate_summary.h"

// Output of a climate summary as tables, JSON, CSV and a Portuguese text
// report. Every format rounds the same way: temperatures (degC) and relative
// humidity (%) to 0.01, humidity ratio (g/kg) to 0.001, enthalpy (kJ/kg) to
// 0.01, pressure (kPa) to 0.001 written without zeros beyond the second
// decimal (83.54, 101.325). An absent value is null in JSON, an empty field
// in CSV and a dash in the tables and the text report.

// Decimals of each kind of value in every output.
inline constexpr int kTemperatureDecimals = 2;
inline constexpr int kPercentDecimals = 2;
inline constexpr int kHumidityRatioDecimals = 3;
inline constexpr int kEnthalpyDecimals = 2;
inline constexpr int kPressureDecimals = 3;

// A value as a table shows it: rounded to decimals, decimal comma, a dash
// when absent or not finite.
std::string SummaryCell(const std::optional<double>& value, int decimals);
// A value as JSON holds it: rounded to decimals, null when absent or not finite.
nlohmann::json SummaryJsonNumber(const std::optional<double>& value, int decimals);
// A value as a CSV field holds it: rounded to decimals, point decimals,
// empty when absent or not finite.
std::string SummaryCsvNumber(const std::optional<double>& value, int decimals);

// One table of a summary in pt-BR text (decimal comma), for a window to show
// and for the text report: a title, column headers, rows of cells (each row
// as wide as the headers) and a line under the table, possibly empty.
struct SummaryTable {
    std::string title;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    std::string note;
};

// The tables of summary in report order: the design conditions (heating,
// cooling with the station's own values when present, evaporation,
// dehumidification, enthalpy), the months with the whole interval, the bins,
// the days (daily_report.h), comfort, the strategies.
std::vector<SummaryTable> SummaryTables(const ClimateSummary& summary);

// The passive strategies' tables of the summary (hours per strategy with
// the settings in its note, hours per month); none without strategies.
std::vector<SummaryTable> StrategySummaryTables(const ClimateSummary& summary);

// The design conditions, the months and the bins (the climate part alone).
std::vector<SummaryTable> ClimateTables(const ClimateSummary& summary);

// A short account of summary as a two-column table titled "Resumo
// climático" (a name, its value): station (when known), pressure, hours,
// mean dry bulb of the interval, and the design dry bulbs at 99.6 % and
// 0.4 % with the mean coincident wet bulb of the latter.
SummaryTable SummaryBriefTable(const ClimateSummary& summary);

// The summary as one JSON object (names file, station, hours, pressure_kPa,
// months, year, design, bins, station_design); put several in an array for
// several files.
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

// CSV field as written: quoted (quotes doubled) when it holds a comma, quote or line break.
std::string CsvField(const std::string& text);

// The file's header as a one-row table titled "Resumo climático": file,
// station, pressure ("92,697 kPa", or "horária da estação") and hours.
SummaryTable SummaryHeaderTable(const ClimateSummary& summary);

// The line under the report that names the abbreviations (TBS, TBU, ...).
std::string SummaryLegend();

// Tables as CSV for a spreadsheet: each table a block of its title, its
// header row, its rows and its note (when present), blocks separated by an
// empty line, every line ending in a line break. Cells are written as in the
// tables (decimal comma), quoted by CsvField.
std::string SummaryTablesCsv(const std::vector<SummaryTable>& tables);

// How tables are written as CSV: the field separator and the decimal mark.
// With a point, every comma between two digits becomes a point ("23,40" ->
// "23.40", "0,4 %" -> "0.4 %"); with a comma the cells stay as in the
// tables. {',', ','} is SummaryTablesCsv's own form; {';', ','} suits
// spreadsheets set to Portuguese (Brazil), {',', '.'} those set to English.
struct CsvStyle {
    char separator = ',';
    char decimal = ',';
};

// The blocks of SummaryTablesCsv in the given style; a field is quoted
// (quotes doubled) when it holds the separator, a quote or a line break.
std::string SummaryTablesCsv(const std::vector<SummaryTable>& tables, const CsvStyle& style);

// The same blocks as tab-separated text, for pasting into a spreadsheet; a
// tab or line break inside a cell becomes a space.
std::string SummaryTablesTabText(const std::vector<SummaryTable>& tables);

// The readable report in Portuguese (UTF-8, decimal comma), ending in a line break.
std::string SummaryText(const ClimateSummary& summary);

// One table as readable text: its title, a blank line, the columns (the
// first to the left, the others to the right) and the note.
std::string SummaryTableText(const SummaryTable& table);

#pragma once

#include <string>
#include <vector>

// One table of a report in pt-BR text (decimal comma), for a window to show,
// for the text report and for CSV: a title, column headers, rows of cells
// (each row as wide as the headers) and a line under the table, possibly empty.
struct ReportTable {
    std::string title;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    std::string note;
};

// How tables are written as CSV: the field separator and the decimal mark.
// With a point, every comma between two digits becomes a point ("23,40" ->
// "23.40", "0,4 %" -> "0.4 %"); with a comma the cells stay as in the
// tables. {',', ','} is ReportTablesCsv's own form; {';', ','} suits
// spreadsheets set to Portuguese (Brazil), {',', '.'} those set to English.
struct CsvStyle {
    char separator = ',';
    char decimal = ',';
};

// CSV field as written: quoted (quotes doubled) when it holds a comma, quote or line break.
std::string CsvField(const std::string& text);

// Tables as CSV for a spreadsheet: each table a block of its title, its
// header row, its rows and its note (when present), blocks separated by an
// empty line, every line ending in a line break. Cells are written as in the
// tables (decimal comma), quoted by CsvField; an absent value (the tables'
// dash) is an empty field.
std::string ReportTablesCsv(const std::vector<ReportTable>& tables);

// The blocks of ReportTablesCsv in the given style; a field is quoted
// (quotes doubled) when it holds the separator, a quote or a line break.
std::string ReportTablesCsv(const std::vector<ReportTable>& tables, const CsvStyle& style);

// The same blocks as tab-separated text, for pasting into a spreadsheet; a
// tab or line break inside a cell becomes a space.
std::string ReportTablesTabText(const std::vector<ReportTable>& tables);

// One table as readable text: its title, a blank line, the columns (the
// first to the left, the others to the right, two spaces between, widths in
// UTF-8 characters), a rule under the header and the note.
std::string ReportTableText(const ReportTable& table);

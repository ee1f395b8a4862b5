#pragma once

#include <string>

#include <QFont>
#include <QString>

struct ReportTable;
class QLabel;
class QTableWidget;
class QWidget;

// The pieces the report pages build their tables from, in the page's font:
// any page that shows a ReportTable.

// Characters a header line may hold: narrow columns where the width is
// short, longer lines (fewer of them) where a page has the room.
inline constexpr int kReportHeaderLine = 11;
inline constexpr int kReportWideHeaderLine = 18;

// A column header in narrow lines, so that the numbers set the column
// widths: words joined up to lineChars characters a line (11: the
// examples), the station on a line of
// its own: "TBU coinc. médio (°C)" -> "TBU coinc.\nmédio (°C)",
// "Estação: TBS (°C)" -> "Estação\nTBS (°C)"; a comparison sign stays with
// what follows it: "Frio (PMV < -0,5)" -> "Frio (PMV\n< -0,5)".
QString ReportHeaderText(const std::string& column, int lineChars = kReportHeaderLine);

// True for a column of the station's own values ("Estação: ...").
bool IsStationColumn(const std::string& column);

// The font of a heading: the given one, bold and larger.
QFont ReportHeadingFont(QFont font);

// The font of a report page: the given one, at least 9 points.
QFont ReportFont(QFont font);

// A table's section: its title, the table sized to show every cell without
// scrolling (first column to the left, numbers to the right, headers bold,
// the station's columns shaded, the last row bold when lastRowTotal) and
// its note in italics. title and table are set to the section's parts.
QWidget* NewReportTableSection(QWidget* parent, const ReportTable& table, bool lastRowTotal, QLabel*& title,
                               QTableWidget*& tableWidget, int headerLineChars = kReportHeaderLine);

#pragma once

#include <array>
#include <vector>

#include <QString>

#include "summary/climate_summary.h"
#include "summary/summary_report.h"

// What a report's PDF holds, in order: a title, a line under it, the
// tables (each its title, its header row repeated on every page it spans,
// its rows and its note), the monthly plot of `months` before the table
// plotBefore (none when negative) and a glossary at the end (none when
// empty).
struct ReportDocument {
    QString title;
    QString subtitle;
    std::vector<SummaryTable> tables;
    std::vector<bool> totals;  // per table: its last row is the whole interval, in bold
    int plotBefore = -1;
    QString plotTitle;
    std::array<SummaryStats, 12> months{};
    QString legend;
};

// Writes the report as a PDF file, A4 portrait, pages numbered, the plot on
// a new page with what follows it, every text
// at least 9 points; the plot is drawn by MonthlyPlot::Paint, as on screen.
// False when the file cannot be written.
bool WriteReportPdf(const QString& fileName, const ReportDocument& report);

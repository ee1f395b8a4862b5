#pragma once

#include <array>
#include <string>
#include <vector>

#include "convert/conversion_job.h"
#include "plot/plot_hours.h"
#include "report_pdf.h"
#include "summary/climate_summary.h"
#include "summary/summary_report.h"

// The climate report of one weather year, as the page "Relatórios" shows
// it and as its PDF (window and hygrovia-cli summary --format pdf) holds it.

// The tables after the file's header, in order: the design conditions, the
// months and the dry-bulb bins (ClimateTables), the passive strategies'
// (StrategySummaryTables), then the days' (DailyTables).
std::vector<ReportTable> ClimateReportTables(const ClimateSummary& summary);

// Where tables stand among ClimateReportTables: the months, the first of
// the days' (degree-days) and the design day's.
inline constexpr int kClimateReportMonthlyTable = 5;
int ClimateReportFirstDailyTable(const ClimateSummary& summary);
int ClimateReportDesignDayTable(const ClimateSummary& summary);

// True when the table at index among ClimateReportTables ends in the whole
// interval: the months, the degree-days and the degree-hours.
bool ClimateReportEndsInTotal(const ClimateSummary& summary, int index);

// The lines of the settings the hours were read with: the interval, the
// pressure (or altitude) and where it comes from, the humidity column of an
// EPW file, the degree-days' bases.
std::vector<std::string> ClimateReportSettingsLines(const ClimateSummary& summary, const ConversionEntries& entries,
                                                    bool epw);

// The monthly plot's title, on the pages and in the PDF.
inline constexpr const char* kMonthlyPlotTitle = "TBS e razão de umidade por mês";

// The monthly plot of months as a picture of the report, with its title.
ReportBlock MonthlyPlotReportBlock(const std::array<SummaryStats, 12>& months);

// The whole report for its PDF: the title, the file's line and the
// settings, the psychrometric chart of `hours` (the same hours as the
// summary's), every table of ClimateReportTables with the monthly plot, the
// heatmap of the dry bulb, the degree-days by month and the design day's
// profile among them, the comfort tables (ComfortTables) when the summary
// has them, the sun's tables (SolarSummaryTables) for a file whose site is
// known, and the glossary.
ReportDocument ClimateReportDocument(const ClimateSummary& summary, const PlotData& hours,
                                     const ConversionEntries& entries, bool epw);

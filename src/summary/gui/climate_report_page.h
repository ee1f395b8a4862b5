#pragma once

#include "summary_tables_page.h"

// The "Relatórios" page of the analysis window: the climate report of one
// file (design conditions side by side, the monthly plot, the months with
// the whole interval, the dry-bulb bins, the strategies' summary, then the
// days: degree-days by month and the design day's profile as figures over
// the degree-days, degree-hours, daily ranges, design day and average days)
// and the glossary of its abbreviations. The comfort tables are the
// "Conforto" page's. Its PDF is the whole climate report
// (ClimateReportDocument), with the psychrometric chart and the heatmap.
class ClimateReportPage : public SummaryTablesPage {
    Q_OBJECT
public:
    explicit ClimateReportPage(QWidget* parent = nullptr);
    ReportDocument PdfDocument() const override;

protected:
    std::vector<ReportTable> PageTables(const ClimateSummary& summary) const override;
    int PlotBefore() const override;
    std::vector<PageFigure> PageFigures(const ClimateSummary& summary) const override;
    QString Legend() const override;
    bool EndsInTotal(int index) const override;
    QString FileSuffix() const override;
};

#include "climate_report_page.h"

#include <QFile>

#include "convert/hour_readers.h"
#include "summary/degree_days_figure.h"
#include "summary/design_day_figure.h"
#include "plot/plot_loader.h"
#include "summary/qt/climate_report.h"

ClimateReportPage::ClimateReportPage(QWidget* parent) : SummaryTablesPage(parent) {}

std::vector<ReportTable> ClimateReportPage::PageTables(const ClimateSummary& summary) const
{
    return ClimateReportTables(summary);
}

int ClimateReportPage::PlotBefore() const
{
    return kClimateReportMonthlyTable;
}

std::vector<SummaryTablesPage::PageFigure> ClimateReportPage::PageFigures(const ClimateSummary& summary) const
{
    // Both before the days' tables, side by side where the width allows.
    auto degreeDays = std::make_shared<const DegreeDaysFigure>(summary.days);
    auto designDay = std::make_shared<const DesignDayFigure>(summary.days.designDay);
    const int before = ClimateReportFirstDailyTable(summary);
    return {{before, QString::fromStdString(degreeDays->Title()), degreeDays},
            {before, QString::fromStdString(designDay->Title()), designDay}};
}

ReportDocument ClimateReportPage::PdfDocument() const
{
    // The hours the page was given, else the file read once more.
    std::shared_ptr<const WeatherHours> hours = Hours();
    if (!hours)
        hours = std::make_shared<const WeatherHours>(LoadWeatherHours(Entries()));
    return ClimateReportDocument(*Summary(), PlotDataOf(*hours, Entries().inputPath), Entries(), hours->result.epw);
}

QString ClimateReportPage::Legend() const
{
    return QString::fromStdString(SummaryLegend());
}

QString ClimateReportPage::FileSuffix() const
{
    return QStringLiteral("-resumo");
}

bool ClimateReportPage::EndsInTotal(int index) const
{
    return Summary() ? ClimateReportEndsInTotal(*Summary(), index) : index == kClimateReportMonthlyTable;
}

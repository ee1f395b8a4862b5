#include "climate_report_page.h"

namespace {

// Where the months stand among ClimateTables: after the five design tables.
constexpr int kMonthlyTable = 5;

}  // namespace

ClimateReportPage::ClimateReportPage(QWidget* parent) : SummaryTablesPage(parent) {}

std::vector<SummaryTable> ClimateReportPage::PageTables(const ClimateSummary& summary) const
{
    std::vector<SummaryTable> tables = ClimateTables(summary);
    for (SummaryTable& t : StrategySummaryTables(summary))
        tables.push_back(std::move(t));
    return tables;
}

int ClimateReportPage::PlotBefore() const
{
    return kMonthlyTable;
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
    return index == kMonthlyTable;
}

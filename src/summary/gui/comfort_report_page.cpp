#include "comfort_report_page.h"

#include "summary/comfort_report.h"

ComfortReportPage::ComfortReportPage(QWidget* parent) : SummaryTablesPage(parent) {}

std::vector<SummaryTable> ComfortReportPage::PageTables(const ClimateSummary& summary) const
{
    return summary.comfort ? ComfortTables(*summary.comfort) : std::vector<SummaryTable>{};
}

QString ComfortReportPage::FileSuffix() const
{
    return QStringLiteral("-conforto");
}

bool ComfortReportPage::EndsInTotal(int index) const
{
    return index >= 0;  // both tables end in the year
}

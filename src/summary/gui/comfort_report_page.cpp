#include "comfort_report_page.h"

#include "summary/comfort_report.h"

ComfortReportPage::ComfortReportPage(QWidget* parent) : SummaryTablesPage(parent) {}

std::vector<ReportTable> ComfortReportPage::PageTables(const ClimateSummary& summary) const
{
    return summary.comfort ? ComfortTables(*summary.comfort) : std::vector<ReportTable>{};
}

QString ComfortReportPage::FileSuffix() const
{
    return QStringLiteral("-conforto");
}

bool ComfortReportPage::EndsInTotal(int index) const
{
    const std::vector<ReportTable>& tables = Tables();  // the header first
    const std::size_t at = static_cast<std::size_t>(index) + 1;
    return index >= 0 && at < tables.size() && ComfortTableEndsInTotal(tables[at]);
}

QString ComfortReportPage::PdfTitle() const { return QString::fromUtf8(kComfortReportTitle); }

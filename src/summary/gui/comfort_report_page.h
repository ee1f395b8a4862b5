#pragma once

#include "summary_tables_page.h"

// The "Conforto" page of the analysis window: the hours of one file by
// thermal comfort, each table by month and for the whole interval: PMV by
// the model and settings given to SetHours (the model in the table's title,
// met, clo, air speed and the SET's pressure under it), the adaptive models
// of ASHRAE 55 and EN 16798-1 (the hours without the days before them said
// under each) and, for an EPW file, the UTCI stress categories in the shade
// with the file's wind and without wind; for another file a sentence that
// it carries no wind. The page scrolls downwards at small sizes.
class ComfortReportPage : public SummaryTablesPage {
    Q_OBJECT
public:
    explicit ComfortReportPage(QWidget* parent = nullptr);
    QString PdfTitle() const override;  // "Conforto térmico"

protected:
    std::vector<ReportTable> PageTables(const ClimateSummary& summary) const override;
    bool EndsInTotal(int index) const override;
    QString FileSuffix() const override;
};

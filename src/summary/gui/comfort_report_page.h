#pragma once

#include "summary_tables_page.h"

// The "Conforto" page of the analysis window: the hours of one file by
// thermal comfort, by PMV at the settings given to SetHours (met, clo, air
// speed, written under its table) and by the adaptive model, for each month
// and the whole interval.
class ComfortReportPage : public SummaryTablesPage {
    Q_OBJECT
public:
    explicit ComfortReportPage(QWidget* parent = nullptr);

protected:
    std::vector<SummaryTable> PageTables(const ClimateSummary& summary) const override;
    bool EndsInTotal(int index) const override;
    QString FileSuffix() const override;
};

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "convert/conversion_job.h"
#include "gui_common/save_dialog.h"
#include "summary/climate_summary.h"
#include "summary/summary_report.h"

class QFileDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QTableWidget;
class MonthlyPlot;

// The "Relatórios" page of the chart window: the climate report of one TRY
// or EPW file (design conditions, a monthly plot, the months, the dry-bulb
// bins) at the file's own pressure (an EPW file's elevation, altitude 0 m
// for a TRY file), with "Salvar CSV..." and "Copiar". The report is computed
// when the page is first shown for a file, so that setting the file costs
// nothing; a file that cannot be summarised shows the program's message.
class ReportPage : public QWidget {
    Q_OBJECT
public:
    explicit ReportPage(QWidget* parent = nullptr);
    ~ReportPage() override;

    // A new page filling `tab` (a tab's page widget), without margins around it.
    static ReportPage* Fill(QWidget* tab);

    // Puts another window's button at the left of the top row, at its
    // present size, after those added before.
    void AddButton(QPushButton* button);

    // The file to report on; its report is computed now when the page is
    // visible, else when it is next shown: of the hours given, already read
    // from the file, or else of the file read then.
    void SetFile(const QString& fileName, std::shared_ptr<const WeatherHours> hours = nullptr);
    const QString& FileName() const { return fileName_; }

    // True once the report of the current file has been computed (summary or message).
    bool IsComputed() const { return computed_; }
    // Computes the report of the current file and shows it.
    void Compute();

    // The summary shown; absent before Compute or when the file was refused.
    const std::optional<ClimateSummary>& Summary() const { return summary_; }
    // The shown tables, the file's header first (the file named without its
    // folder); empty without a summary.
    const std::vector<SummaryTable>& Tables() const { return tables_; }
    // The report as CSV and as tab-separated text (see SummaryTablesCsv); empty without a summary.
    QString ReportCsv() const;
    QString ReportTabText() const;

    // Runs the save dialog set up by SaveCsvClick; nullptr restores the real
    // one.
    void SetSaveDialogRunner(SaveDialogRunner runner);

    QHBoxLayout* ButtonRow = nullptr;  // added buttons, status, Salvar CSV..., Copiar
    QLabel* HeaderLabel = nullptr;    // file, station, pressure, hours
    QPushButton* SaveCsvButton = nullptr;
    QPushButton* CopyButton = nullptr;
    QLabel* StatusLabel = nullptr;    // the outcome of the last save or copy
    QScrollArea* ScrollArea = nullptr;
    QLabel* MessageLabel = nullptr;   // why the file could not be summarised; hidden otherwise
    MonthlyPlot* Plot = nullptr;      // exists while a summary is shown
    std::vector<QLabel*> TableTitles;  // one per table of the report, in order
    std::vector<QTableWidget*> TableWidgets;
    QFileDialog* SaveDialog = nullptr;

public slots:
    // "Salvar CSV...": the report as a CSV file.
    void SaveCsvClick();
    // "Copiar": the report on the clipboard as tab-separated text.
    void CopyClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ClearReport();
    void ShowSummary();
    void ShowMessage(const QString& message);
    QWidget* NewTableSection(QWidget* parent, const SummaryTable& table, bool stationColumns, bool lastRowTotal);

    QString fileName_;
    std::shared_ptr<const WeatherHours> hours_;
    bool computed_ = false;
    std::optional<ClimateSummary> summary_;
    std::vector<SummaryTable> tables_;
    SaveDialogRunner runSaveDialog_;
    int addedButtons_ = 0;
};

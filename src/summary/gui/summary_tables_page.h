#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "comfort/comfort_hours.h"
#include "convert/conversion_job.h"
#include "gui_common/save_dialog.h"
#include "report/gui/report_table_section.h"
#include "summary/climate_summary.h"
#include "summary/summary_report.h"

class QFileDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QTableWidget;
class FigureView;
class MonthlyPlot;
class PlotFigure;
class TableExport;
struct ReportDocument;

// The entries a report reads a file with when it is given none: the whole
// year, at an EPW file's elevation (altitude 0 m for a TRY file).
ConversionEntries DefaultReportEntries();

// A page of an analysis window that shows tables of the climate summary of
// one file at full width, scrolling only downwards: a header line (file,
// station, pressure, hours), the tables (narrow ones side by side as the
// width allows, each sized to its contents, headers in short lines), a
// monthly plot where the page asks for one, and a glossary in wrapping text.
// "Salvar CSV..." (a semicolon with decimal comma, or a comma with decimal
// point, chosen in the dialog and remembered), "Salvar PDF..." (A4, paged)
// and "Copiar" (tab-separated, for pasting into a spreadsheet). The summary
// is computed when the page is first shown after SetHours, so that setting
// it costs nothing; a file that cannot be summarised shows the program's
// message. Every text is at least 9 points.
class SummaryTablesPage : public QWidget {
    Q_OBJECT
public:
    ~SummaryTablesPage() override;

    // The file and its hours as read once by the caller (LoadWeatherHours
    // with entries: interval, pressure, humidity column), and the comfort
    // settings of the PMV classes. The summary is computed again now when
    // the page is visible, else when it is next shown. Without hours the
    // file is read then, with entries.
    void SetHours(const QString& fileName, std::shared_ptr<const WeatherHours> hours,
                  const ConversionEntries& entries = DefaultReportEntries(), const ComfortSettings& comfort = {});
    const QString& FileName() const { return fileName_; }
    const ComfortSettings& Comfort() const { return comfort_; }
    // The parameters of the passive strategies in the summary; a change
    // computes it again (now when the page is visible, else when shown).
    void SetStrategySettings(const StrategySettings& settings);
    const StrategySettings& Strategies() const { return strategies_; }
    // The bases of the degree-days and degree-hours; a change computes the
    // summary again (now when the page is visible, else when shown).
    void SetDegreeDayBases(const DegreeDayBases& bases);
    const DegreeDayBases& Bases() const { return bases_; }

    // True once the summary of the current hours has been computed (summary or message).
    bool IsComputed() const { return computed_; }
    // Computes the summary of the current hours and shows it.
    void Compute();

    // The summary shown; absent before Compute or when the file was refused.
    const std::optional<ClimateSummary>& Summary() const { return summary_; }
    // The tables shown, the file's header first (the file named without its
    // folder); empty without a summary.
    const std::vector<ReportTable>& Tables() const { return tables_; }

    // The tables as CSV in a style (see ReportTablesCsv) and as
    // tab-separated text; empty without a summary.
    QString ReportCsv(const CsvStyle& style) const;
    QString ReportTabText() const;
    // Writes the CSV or the PDF (A4, paged: the tables, the plot, the
    // glossary) to fileName whole; false without a summary or when the file
    // cannot be written, with the errno value in *error (0 when none is
    // known). Nothing is shown.
    bool SaveCsv(const QString& fileName, const CsvStyle& style, int* error = nullptr) const;
    bool SavePdf(const QString& fileName, int* error = nullptr) const;

    // The CSV styles offered, in the order of the save dialog's filters.
    static const std::vector<CsvStyle>& CsvStyles();

    // Runs the save dialogs set up by SaveCsvClick and SavePdfClick;
    // nullptr restores the real one.
    void SetSaveDialogRunner(SaveDialogRunner runner);

    QHBoxLayout* ButtonRow = nullptr;  // status, Salvar CSV..., Salvar PDF..., Copiar
    QLabel* HeaderLabel = nullptr;    // file, station, pressure, hours
    QPushButton* SaveCsvButton = nullptr;
    QPushButton* SavePdfButton = nullptr;
    QPushButton* CopyButton = nullptr;
    QLabel* StatusLabel = nullptr;    // the outcome of the last save or copy
    QScrollArea* ScrollArea = nullptr;
    QLabel* MessageLabel = nullptr;   // why the file could not be summarised; hidden otherwise
    MonthlyPlot* Plot = nullptr;      // exists while a summary with a plot is shown
    QLabel* LegendLabel = nullptr;    // the glossary; exists while a summary with one is shown
    std::vector<FigureView*> FigureViews;  // the page's figures (PageFigures), in order
    std::vector<QLabel*> TableTitles;  // one per table after the header, in order
    std::vector<QTableWidget*> TableWidgets;
    QFileDialog* CsvDialog = nullptr;
    QFileDialog* PdfDialog = nullptr;

    // The document SavePdf writes: the title and the file's line, the
    // tables with the monthly plot where the page has it, the glossary.
    virtual ReportDocument PdfDocument() const;
    // The PDF's title: the header table's ("Resumo climático").
    virtual QString PdfTitle() const;

public slots:
    // "Salvar CSV...": the tables as a CSV file, in the style of the chosen filter.
    void SaveCsvClick();
    // "Salvar PDF...": the page as a PDF file.
    void SavePdfClick();
    // "Copiar": the tables on the clipboard as tab-separated text.
    void CopyClick();

protected:
    explicit SummaryTablesPage(QWidget* parent = nullptr);

    // The tables the page shows after the header, from the summary.
    virtual std::vector<ReportTable> PageTables(const ClimateSummary& summary) const = 0;
    // The index among PageTables before which the monthly plot stands; none when negative.
    virtual int PlotBefore() const { return -1; }
    // Figures the page shows, each with its title, before the table at
    // index among PageTables (those before the same table side by side).
    struct PageFigure {
        int before = 0;
        QString title;
        std::shared_ptr<const PlotFigure> figure;
    };
    virtual std::vector<PageFigure> PageFigures(const ClimateSummary&) const { return {}; }
    // The hours as given to SetHours (null when the page reads the file) and the entries.
    const std::shared_ptr<const WeatherHours>& Hours() const { return hours_; }
    const ConversionEntries& Entries() const { return entries_; }
    // True when the table at index among PageTables ends in the whole interval (its last row in bold).
    virtual bool EndsInTotal(int index) const = 0;
    // The glossary under the tables; none when empty.
    virtual QString Legend() const { return {}; }
    // The end of a saved file's suggested name, before the extension ("-resumo").
    virtual QString FileSuffix() const = 0;

    void showEvent(QShowEvent* event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The characters of a header line at a width of the page.
    static int HeaderLineFor(int widthPx);
    void ClearReport();
    void ShowSummary();
    void ShowMessage(const QString& message);

    QString fileName_;
    std::shared_ptr<const WeatherHours> hours_;
    ConversionEntries entries_;
    ComfortSettings comfort_;
    StrategySettings strategies_;
    DegreeDayBases bases_;
    bool computed_ = false;
    std::optional<ClimateSummary> summary_;
    std::vector<ReportTable> tables_;
    int headerLine_ = kReportHeaderLine;  // as the tables shown were made
    std::unique_ptr<TableExport> csvExport_;  // the CSV's dialog and style; its runner runs the PDF's too
};

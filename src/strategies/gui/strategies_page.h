#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QWidget>

#include "convert/conversion_job.h"
#include "gui_common/save_dialog.h"
#include "report/report_table.h"
#include "strategies/file_strategies.h"

class QDoubleSpinBox;
class QFileDialog;
class QLabel;
class QPushButton;
class QSettings;
class QSpinBox;
class QTableWidget;
class QTimer;
class StrategyMonthBars;
class TableExport;

// The page "Estratégias" of the analysis window: the passive design
// strategies of the hours read, hour by hour. Its parameters (each within
// its range, remembered), a table of the hours and % of each thermal class
// and strategy with the passive total, the months' hours stacked by class,
// "Salvar CSV..." and "Copiar". The analysis runs when the page is first
// shown after SetHours and again 250 ms after a parameter stops changing;
// Analysed() then tells the chart, which colours its hours by strategy.
class StrategiesPage : public QWidget {
    Q_OBJECT
public:
    explicit StrategiesPage(QWidget* parent = nullptr);
    ~StrategiesPage() override;

    // The file and its hours as read once by the caller (the interval's, with
    // radiation); without hours the file is read with entries when needed.
    void SetHours(const QString& fileName, std::shared_ptr<const WeatherHours> hours,
                  const ConversionEntries& entries);

    StrategySettings Settings() const;
    void SetSettings(const StrategySettings& settings);

    // Runs the analysis of the current hours now and shows it.
    void Analyse();
    bool IsAnalysed() const { return analysed_; }
    // The last analysis; empty before Analyse or when the file was refused.
    const std::optional<FileStrategies>& Result() const { return result_; }

    // The tables (parameters, hours per strategy, per month), and the same
    // as CSV in a style and as tab-separated text; empty without a result.
    std::vector<ReportTable> Tables() const;
    QString ReportCsv(const CsvStyle& style) const;
    QString ReportTabText() const;
    bool SaveCsv(const QString& fileName, const CsvStyle& style) const;

    void SaveSettings(QSettings& settings) const;
    void RestoreSettings(QSettings& settings);
    void SetSaveDialogRunner(SaveDialogRunner runner);

    QDoubleSpinBox* MetSpin = nullptr;
    QDoubleSpinBox* CloSummerSpin = nullptr;
    QDoubleSpinBox* CloWinterSpin = nullptr;
    QDoubleSpinBox* WMaxSpin = nullptr;
    QDoubleSpinBox* VentSpeedSpin = nullptr;
    QDoubleSpinBox* EvapSpin = nullptr;
    QDoubleSpinBox* MassDeltaSpin = nullptr;
    QSpinBox* MassLagSpin = nullptr;
    QDoubleSpinBox* MassDropSpin = nullptr;
    QDoubleSpinBox* BalancePointSpin = nullptr;
    QDoubleSpinBox* SolarCapacitySpin = nullptr;
    QSpinBox* SolarHoursSpin = nullptr;
    QPushButton* DefaultsButton = nullptr;  // "Padrões"
    QPushButton* SaveCsvButton = nullptr;
    QPushButton* CopyButton = nullptr;
    QLabel* HeaderLabel = nullptr;   // file, pressure, hours
    QLabel* StatusLabel = nullptr;   // the outcome of the last save or copy
    QLabel* MessageLabel = nullptr;  // why the file could not be read; hidden otherwise
    QTableWidget* Table = nullptr;   // class and strategy, hours, %
    StrategyMonthBars* MonthBars = nullptr;
    QLabel* NoteLabel = nullptr;     // what the table counts
    QFileDialog* CsvDialog = nullptr;
    QTimer* Pause = nullptr;         // the 250 ms after a parameter change

signals:
    // A parameter typed beyond its range was refused (the text says which).
    void Told(const QString& text);
    // A new analysis is shown (or the file was refused: Result() is empty).
    void Analysed();

public slots:
    void SaveCsvClick();
    void CopyClick();
    void DefaultsClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowResult();
    void ParameterChanged();

    QString fileName_;
    std::shared_ptr<const WeatherHours> hours_;
    ConversionEntries entries_;
    bool analysed_ = false;
    bool settingUp_ = false;
    std::optional<FileStrategies> result_;
    std::unique_ptr<TableExport> csvExport_;  // the CSV's dialog and style
};

#pragma once

#include <memory>

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include "analysis/analysis_request.h"
#include "convert/conversion_job.h"
#include "gui_common/save_dialog.h"

class QAction;
class QComboBox;
class HourDateEdit;
class QDoubleSpinBox;
class QFileDialog;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QSettings;
class QStackedWidget;
class QTabWidget;
class QTimer;
class ClimateReportPage;
class ComfortReportPage;
class HeatmapPage;
class StrategiesPage;
class SunPage;
class ProcessesPage;
class PlotWindow;
struct WeatherHours;

// The window "Análise climática — <arquivo>": one weather year (EPW, TRY or
// raw data) read once with the settings of the bar across the top
// (pressure, humidity column, kind of file, period, comfort), shown on the
// pages "Carta" (the interactive chart), "Relatórios" (the climate report),
// "Mapa anual" (the hours of the year as a heatmap), "Conforto" (the
// comfort tables), "Estratégias", "Sol" (the sun path, the radiation on
// the façades and a window's shading mask at the file's site) and
// "Processos" (air states and air-handling processes over the chart). Opened without a file it
// offers the file dialog, the recent files and the processes alone, over a
// chart without hours. Several may be open, one per file; its settings,
// geometry and page are remembered (QSettings).
class AnalysisWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit AnalysisWindow(QWidget* parent = nullptr);
    ~AnalysisWindow() override;

    // Reads the file with the bar's settings and shows it, remembering it
    // among the recent files. A file that cannot be read is reported in a
    // message box; the window keeps what it showed and false is returned.
    bool OpenFile(const QString& fileName);
    // The file shown; empty before the first file opens.
    const QString& FileName() const { return fileName_; }
    // The hours shown (null without a file or after a refused reading).
    std::shared_ptr<const WeatherHours> Hours() const { return hours_; }

    // The bar's settings; setting them changes the controls and reads the
    // file again when the reading changed (the comfort settings alone only
    // redraw).
    const AnalysisRequest& Request() const { return request_; }
    void SetRequest(const AnalysisRequest& request);
    // Reads the bar's settings now rather than after the pause that lets a
    // number be typed whole; false when the reading was refused (the reason
    // is on MessageLabel).
    bool ApplyNow();

    // Runs the file dialog of "Abrir..." and those of the page Processos
    // (the chosen name, empty when cancelled); nullptr restores the real
    // one. The default one is given to every window made afterwards.
    void SetFileDialogRunner(SaveDialogRunner runner);
    static void SetDefaultFileDialogRunner(SaveDialogRunner runner);

    // The page "Processos"; without a file the chart shows no hours, at the
    // project's pressure, and the pages of the hours are disabled until a
    // file is opened.
    void ShowProcesses();

    // The window's caption for a file: "Análise climática — clima.epw".
    static QString Caption(const QString& fileName);
    // Help context of the window.
    static constexpr int HelpContext = 10;

    // The start page (no file yet) and the analysis.
    QStackedWidget* Stack = nullptr;
    QWidget* StartPage = nullptr;
    QPushButton* OpenButton = nullptr;
    QPushButton* ProcessesButton = nullptr;  // the processes without a weather file
    QListWidget* RecentList = nullptr;
    // The bar of shared settings.
    QWidget* SettingsBar = nullptr;
    QComboBox* PressureBox = nullptr;    // Altitude do arquivo, Pressão digitada, Altitude digitada, Pressão da estação
    QDoubleSpinBox* PressureSpin = nullptr;  // kPa
    QDoubleSpinBox* AltitudeSpin = nullptr;  // m
    QComboBox* HumidityBox = nullptr;    // Ponto de orvalho, Umidade relativa (EPW)
    QComboBox* KindBox = nullptr;        // TRY, raw with wet bulb, raw with relative humidity
    HourDateEdit* DataStartEdit = nullptr;  // first line of raw data
    HourDateEdit* StartEdit = nullptr;
    HourDateEdit* EndEdit = nullptr;
    QComboBox* ModelBox = nullptr;  // PMV model: ASHRAE 55 ("ashrae"), ISO 7730 ("iso")
    // Their ranges follow the model's (ashrae_pmv.h, pmv.h).
    QDoubleSpinBox* MetSpin = nullptr;
    QDoubleSpinBox* CloSpin = nullptr;
    QDoubleSpinBox* AirSpeedSpin = nullptr;
    QDoubleSpinBox* HeatingBaseSpin = nullptr;  // bases of the report's degree-days
    QDoubleSpinBox* CoolingBaseSpin = nullptr;
    QLabel* FileLabel = nullptr;     // station, pressure used, hours
    QLabel* MessageLabel = nullptr;  // why the file could not be read with these settings
    // The pages.
    QTabWidget* Pages = nullptr;
    PlotWindow* ChartPage = nullptr;
    ClimateReportPage* ReportPage1 = nullptr;
    HeatmapPage* MapPage = nullptr;  // "Mapa anual"
    ComfortReportPage* ComfortPage = nullptr;
    StrategiesPage* StrategyPage = nullptr;  // "Estratégias"
    SunPage* SolarPage = nullptr;            // "Sol"
    ProcessesPage* ProcessPage = nullptr;    // "Processos"
    // The menu's actions.
    QAction* OpenAction = nullptr;
    QMenu* RecentMenu = nullptr;
    QAction* ExportAction = nullptr;
    QAction* PdfAction = nullptr;
    // Menu "Processos": the page, its project's files and its CSV.
    QAction* ProcessesAction = nullptr;
    QAction* OpenProjectAction = nullptr;
    QAction* SaveProjectAction = nullptr;
    QAction* SaveProjectAsAction = nullptr;
    QAction* ProcessesCsvAction = nullptr;
    QAction* CloseAction = nullptr;
    QAction* HelpAction = nullptr;
    QFileDialog* OpenDialog = nullptr;

signals:
    // A file to open in a window of its own (this one shows another file).
    void OpenRequested(const QString& fileName);
    void HelpRequested(int context);

public slots:
    // "Abrir...": the file dialog; the file opens here when the window has
    // none, else in a new window (OpenRequested).
    void OpenClick();
    // Opens a file here when the window has none, else asks for a new window.
    void OpenHereOrNew(const QString& fileName);

protected:
    // Stays open when the page Processos has unsaved changes and the user
    // cancels; otherwise remembers the settings and closes.
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* NewStartPage();
    QWidget* NewSettingsBar();
    void BuildMenu();
    void ControlsFromRequest();
    AnalysisRequest RequestFromControls() const;
    void ControlsChanged();
    // The message under the bar for hours that could not be read.
    QString ReadingRefusal(const ConversionResult& result) const;
    // Reads the file with request_; false when refused (MessageLabel says why).
    bool Read();
    void ShowPages();
    void ApplyComfort();
    // The model chosen in ModelBox; the spins take a model's ranges.
    PmvModel ModelOfBox() const;
    // The comfort spins take the model's ranges; with tell, a value moved
    // into them is said in the status bar.
    void SetModelLimits(PmvModel model, bool tell = false);
    // A short notice in the status bar (a value changed or refused).
    void Tell(const QString& text);
    static constexpr int TellMilliseconds = 10000;
    void EnableControls();
    // The pages that need hours, enabled only with them.
    void EnableHourPages(bool enabled);
    void FillRecent();
    void SaveSettings() const;
    void RestoreSettings();

    QString fileName_;
    AnalysisRequest request_;
    std::shared_ptr<const WeatherHours> hours_;
    bool epw_ = false;
    bool settingControls_ = false;
    QTimer* applyTimer_ = nullptr;
    SaveDialogRunner runFileDialog_;
};

// The weather files opened last, newest first, at most 8 (QSettings).
QStringList RecentWeatherFiles();
// Puts a file first among the recent files.
void AddRecentWeatherFile(const QString& fileName);

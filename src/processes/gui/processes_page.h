#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <QWidget>

#include "gui_common/save_dialog.h"
#include "plot/plot_model.h"
#include "processes/air_processes.h"
#include "report/report_table.h"

class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QFileDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSettings;
class QSplitter;
class QTableWidget;
class QToolButton;
class QUndoStack;
class QAction;
class PlotView;
class TableExport;
class ProjectCommand;

// The page "Processos" of the analysis window: the air states and the
// air-handling processes of a project (mixing, heating, sensible cooling,
// cooling coil, humidifiers) at the project's pressure, with their loads.
// Above, the pressure and where it comes from, and the project's buttons:
// new, open, save, CSV, copy. The pressure is the project's own: a new
// project takes the analysis' (sea level without one) until it holds a state
// or the user chooses one; afterwards only the user changes it, never
// another weather file. On the left the table of states (each defined state
// and each process's leaving state with its eight properties) and the table
// of processes (inputs, parameters, total, sensible and latent loads, SHR,
// water, note), each with its add, edit and remove buttons and dialogs, the
// columns fitted to the width (text wraps); on the right the chart of the
// analysis' hours with the states as points and the processes as arrows. A
// click on the chart picks the state nearest; a Ctrl+click, or any click
// while "Adicionar estados na carta" is on, adds a state there. Each state
// and process is computed on its own: one the library refuses is said above
// the tables and its row marked, with the processes that take it; the
// others keep their numbers. Every change of the project can be undone
// (Ctrl+Z) and redone (Ctrl+Shift+Z); MayClose asks before unsaved changes
// are lost. The project, its file and the splitters are remembered
// (QSettings).
class ProcessesPage : public QWidget {
    Q_OBJECT
public:
    explicit ProcessesPage(QWidget* parent = nullptr);
    ~ProcessesPage() override;

    // The hours under the states (none: the chart at the project's pressure).
    void SetChartData(PlotData data);
    // The analysis' single pressure (kPa), nullopt without one; a project
    // with no state yet whose pressure the user did not choose takes it (to
    // 0.001 kPa, as project files keep it), any other keeps its own.
    void SetAnalysisPressure(std::optional<double> pressureKPa);

    const ProcessProject& Project() const { return project_; }
    // Replaces the project as a file does (nothing to undo, nothing unsaved):
    // the controls show its pressure, it is computed.
    void SetProject(const ProcessProject& project);
    // Changes of the project since it was opened, saved or begun.
    bool IsModified() const;
    // Before the page goes away or another project is opened: true when
    // nothing unsaved would be lost, or the user saved, or chose to discard
    // the changes (the project then goes back to its last saved form);
    // false when the user cancelled.
    bool MayClose();
    const ProjectResult& Result() const { return result_; }
    // The layer of the last project computed without refusal (null before).
    std::shared_ptr<const PlotProcessLayer> Layer() const { return layer_; }
    const PlotModel& ChartModel() const { return *chart_; }

    // Edits of the project as the dialogs make them; each computes it again.
    void AddState(const StateDefinition& state);
    void ReplaceState(int index, const StateDefinition& state);
    void RemoveState(int index);
    void AddProcess(const ProcessDefinition& process);
    void ReplaceProcess(int index, const ProcessDefinition& process);
    void RemoveProcess(int index);
    // A state at the chart's point (a Ctrl+click, or a click while
    // AddOnChartButton is on): "P1", "P2"... by dry bulb and humidity
    // ratio; none beyond saturation or below no water (StatusLabel says why).
    bool AddStateAt(PlotValue value);
    // The first of "P1", "P2"... that no state or process has.
    QString FreePointName() const;

    // Project files (JSON); false with the reason on MessageLabel.
    bool OpenProject(const QString& fileName);
    bool SaveProject(const QString& fileName);
    const QString& ProjectFile() const { return projectFile_; }
    // The results' tables (ProjectResultTables of the project and its
    // result): the states' and the processes', a refused row with empty
    // figures; none without states or at a pressure out of range.
    std::vector<ReportTable> Tables() const;
    // The results as CSV in a style (by default a comma and decimal point,
    // as ProjectResultCsv); false without tables or on a write error.
    bool SaveCsv(const QString& fileName, const CsvStyle& style = {',', '.'}) const;
    // The same tables as tab-separated text, titles and headers first, as
    // "Copiar" puts them on the clipboard; empty without tables.
    QString TablesText() const;

    // The file dialogs of open, save and CSV, and the dialogs of states and
    // processes (QDialog::exec unless a test answers); nullptr restores.
    void SetFileDialogRunner(SaveDialogRunner runner);
    using DialogRunner = std::function<int(QDialog&)>;
    void SetDialogRunner(DialogRunner runner);

    void SaveSettings(QSettings& settings) const;
    void RestoreSettings(QSettings& settings);

    QComboBox* PressureBox = nullptr;  // Pressão da análise, Pressão digitada, Altitude digitada
    QDoubleSpinBox* PressureSpin = nullptr;  // kPa
    QDoubleSpinBox* AltitudeSpin = nullptr;  // m
    QLabel* PressureLabel = nullptr;  // the pressure in use, and the chart's when it differs
    QPushButton* NewButton = nullptr;
    QPushButton* OpenButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* CsvButton = nullptr;
    QPushButton* CopyButton = nullptr;
    QLabel* StatusLabel = nullptr;   // the outcome of the last file action or click
    QLabel* MessageLabel = nullptr;  // the refusal; hidden when the project is computed
    QTableWidget* StatesTable = nullptr;
    QTableWidget* ProcessesTable = nullptr;
    QPushButton* AddStateButton = nullptr;
    QPushButton* EditStateButton = nullptr;
    QPushButton* RemoveStateButton = nullptr;
    QPushButton* AddProcessButton = nullptr;
    QPushButton* EditProcessButton = nullptr;
    QPushButton* RemoveProcessButton = nullptr;
    QToolButton* AddOnChartButton = nullptr;  // checkable: a plain click on the chart adds a state
    QAction* UndoAction = nullptr;  // Ctrl+Z within the page; the window's menu shows it too
    QAction* RedoAction = nullptr;  // Ctrl+Shift+Z
    QUndoStack* UndoStack = nullptr;
    QSplitter* Splitter = nullptr;       // tables | chart
    QSplitter* TableSplitter = nullptr;  // states over processes
    PlotView* View = nullptr;
    QFileDialog* ProjectDialog = nullptr;
    QFileDialog* CsvDialog = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A new project was computed, or the marked state changed.
    void LayerChanged(std::shared_ptr<const PlotProcessLayer> layer);
    // Without hours the chart follows the project's pressure (kPa).
    void PressureChanged(double pressureKPa);

public slots:
    void NewClick();
    void OpenClick();
    void SaveClick();
    void SaveAsClick();
    void CsvClick();
    void CopyClick();
    void AddStateClick();
    void EditStateClick();
    void RemoveStateClick();
    void AddProcessClick();
    void EditProcessClick();
    void RemoveProcessClick();

private:
    friend class ProjectCommand;
    // The parts the constructor builds, in order: the bar of the pressure and
    // the project's buttons, the tables of states and processes with their
    // buttons, the chart beside them, the file dialogs, then the
    // connections of the controls and the keyboard shortcuts.
    QHBoxLayout* BuildPressureBar();
    void BuildTables();
    void BuildChart();
    void BuildFileDialogs();
    void ConnectControls();
    void AddShortcuts();
    void Compute();
    // The project after an edit, as one step of the undo stack (steps with
    // the same merge id in a row make one).
    void Change(const ProcessProject& project, const QString& what, int mergeId = -1);
    // The project of an undo step: controls, tables and chart follow it.
    void ApplyProject(const ProcessProject& project);
    // Nothing to undo; the project as it is now is the saved one.
    void MarkSaved();
    bool Untouched() const;
    void ShowPressureControls();
    void ClickedOnChart(PlotValue value, bool inside);
    bool SelectStateAt(PlotValue value);
    void FitColumns(QTableWidget* table);
    // The height of the tables' splitter shared as their rows ask, until
    // the user moves it.
    void BalanceTables();
    void ShowTables();
    void PressureControlsChanged();
    void ShowPressure();
    ProjectPressure PressureOfControls() const;
    double ProjectPressureNow() const;
    void MarkSelection();
    void EnableButtons();
    QStringList NamesBefore(int process) const;
    QString RunFileDialog(bool save, const QString& suggested);

    ProcessProject project_;
    ProjectResult result_;
    std::shared_ptr<const PlotProcessLayer> layer_;
    std::unique_ptr<PlotModel> chart_;
    bool chartHasHours_ = false;
    std::optional<double> analysisPressureKPa_;
    bool pressureChosen_ = false;  // the user chose the pressure (or a file gave it)
    bool settingControls_ = false;
    QString projectFile_;
    ProcessProject savedProject_;  // as last opened, saved or begun
    Qt::KeyboardModifiers clickModifiers_;  // of the last press on the chart
    bool tableSplitterMoved_ = false;       // by the user: BalanceTables leaves it
    bool balancePending_ = false;
    SaveDialogRunner runFileDialog_;
    DialogRunner runDialog_;
    std::unique_ptr<TableExport> csvExport_;  // the results' CSV: dialog, style, words
};

// The chart data of no hours at a pressure, titled for the processes.
PlotData ProcessChartData(double pressureKPa);

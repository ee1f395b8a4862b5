#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <QWidget>

#include "gui_common/save_dialog.h"
#include "plot/plot_model.h"

class QCheckBox;
class QSettings;
class QShortcut;
class QComboBox;
class QDoubleSpinBox;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class PlotView;

// The window "Carta interativa": the chart fills it; beside it, in a column
// that scrolls only when the window is shorter than its controls, the
// colouring, the slanted lines, the legend's place, the axis ranges, the
// month and hour filters, the PMV comfort zone and its settings, then the
// count and "Exportar...". Over the chart, while the pointer is on it, the
// readout of the hour nearest to the pointer (with its PMV and PPD when the
// zone is shown) and of the state under it (with the hours of the cell in
// the density view). Esc and
// Ctrl+W close it when it is a window of its own.
class PlotWindow : public QWidget {
    Q_OBJECT
public:
    explicit PlotWindow(QWidget* parent = nullptr);
    ~PlotWindow() override;

    // Shows these hours with the controls' settings; the axes fit the new
    // hours (limits just restored by RestoreSettings are kept).
    void SetData(PlotData data);
    // The weather file the hours are of: the export dialog starts in its folder.
    void SetFileName(const QString& fileName) { fileName_ = fileName; }
    const PlotModel& Model() const { return *model_; }
    // Reads a TRY or EPW file (an EPW file at its own elevation's pressure,
    // TRY at altitude 0 m) and shows its hours; a file that cannot be read is
    // reported in a message box over parent and false returned.
    bool LoadFile(QWidget* parent, const QString& fileName);

    // Writes the chart as PNG, SVG or PDF after the name's extension; false
    // when the extension is none of them or the file cannot be written.
    bool Export(const QString& fileName);
    // Runs the export dialog of "Exportar..."; nullptr restores the real one.
    void SetSaveDialogRunner(SaveDialogRunner runner);

    // The comfort zone's activity (met), clothing (clo) and air speed (m/s):
    // the spins take them (within their ranges) and the chart follows.
    void SetComfortSettings(double met, double clo, double airSpeedMS);
    // The same with the PMV model: the model box takes it and the spins its
    // ranges first.
    void SetComfortSettings(PmvModel model, double met, double clo, double airSpeedMS);
    // Shows or hides the model box and the spins of met, clo and air speed
    // (hidden when a window around this one holds them); the zone's check
    // box stays.
    void SetComfortSettingsVisible(bool visible);

    // Offers the colouring "Estratégia" (a window that analyses the
    // strategies of the same hours); the standalone chart has none.
    void SetStrategyColouringOffered(bool offered);
    // The strategies of the hours shown (nullptr: none yet); dropped by SetData.
    void SetStrategyLayer(std::shared_ptr<const PlotStrategyLayer> layer);
    // The air states and processes drawn over the hours (nullptr: none);
    // kept through SetData, and in the exports.
    void SetProcessLayer(std::shared_ptr<const PlotProcessLayer> layer);

    // Writes and reads the colouring, the slanted lines, the legend's place, the months, the
    // hours, whether the comfort zone is shown, its model, met, clo and air
    // speed, and the fixed axis limits, in
    // the group the caller has opened. Restoring before SetData keeps the
    // settings for the data; SetData keeps them too.
    void SaveSettings(QSettings& settings) const;
    void RestoreSettings(const QSettings& settings);

    PlotView* View = nullptr;
    QComboBox* ColouringBox = nullptr;  // Mês, Hora do dia, Densidade (and Estratégia when offered)
    QComboBox* SlantedBox = nullptr;    // Bulbo úmido, Entalpia
    // Automática, Dentro, Ao lado, Abaixo, Oculta: PlotLegendPlacement's order
    QComboBox* LegendBox = nullptr;
    std::array<QCheckBox*, 12> MonthBoxes{};
    QPushButton* AllMonthsButton = nullptr;
    QSpinBox* HourFrom = nullptr;
    QSpinBox* HourTo = nullptr;
    // Axis ranges; they show the axes in use and fix them when edited.
    QDoubleSpinBox* DryBulbMinSpin = nullptr;     // °C
    QDoubleSpinBox* DryBulbMaxSpin = nullptr;     // °C
    QDoubleSpinBox* HumidityMinSpin = nullptr;    // g/kg
    QDoubleSpinBox* HumidityMaxSpin = nullptr;    // g/kg
    QPushButton* AutoAxesButton = nullptr;        // "Automático": back to the fitted axes
    QCheckBox* ComfortBox = nullptr;          // Zona de conforto (PMV)
    QComboBox* ModelBox = nullptr;            // Modelo: ASHRAE 55 ("ashrae"), ISO 7730 ("iso")
    // Their ranges follow the model: ASHRAE 55 1-4 met, 0-1.5 clo, 0-2 m/s;
    // ISO 7730 0.8-4 met, 0-2 clo, 0-1 m/s.
    QDoubleSpinBox* MetSpin = nullptr;        // Atividade (met)
    QDoubleSpinBox* CloSpin = nullptr;        // Vestimenta (clo)
    QDoubleSpinBox* AirSpeedSpin = nullptr;   // Velocidade do ar (m/s)
    QLabel* ComfortLabel = nullptr;           // the share of the shown hours in the zone
    QLabel* ComfortNotice = nullptr;          // a comfort value refused or moved into the model's range; hidden otherwise
    QLabel* CountLabel = nullptr;
    // The readouts, in a box over the chart shown while the pointer is on it.
    QFrame* ReadoutBox = nullptr;
    QLabel* HourReadout = nullptr;
    QLabel* PointReadout = nullptr;
    QPushButton* ExportButton = nullptr;
    QFileDialog* ExportDialog = nullptr;

signals:
    // The colouring by strategy is chosen and the hours have no strategies
    // yet: the window around asks for them.
    void StrategyLayerWanted();

public slots:
    // "Exportar...": asks for the file and writes it.
    void ExportClick();

protected:
    bool event(QEvent* event) override;

private:
    // The groups of controls of the side column, each made in side: the
    // colouring and slanted lines, the axis ranges, the months, the hours
    // of the day, and the comfort zone with its settings.
    QGroupBox* NewDisplayBox(QWidget* side);
    QGroupBox* NewAxesBox(QWidget* side);
    QGroupBox* NewMonthsBox(QWidget* side);
    QGroupBox* NewHoursBox(QWidget* side);
    QGroupBox* NewComfortBox(QWidget* side);
    // The count and "Exportar..." at the foot of the column; the two
    // readouts in their box over the chart.
    void AddReadouts(QWidget* column, QVBoxLayout* columnLayout);
    // Shows the readouts' box when it has text, in the upper corner of the
    // axes away from the pointer (picture pixels); hides it otherwise.
    void PlaceReadouts(PlotPoint pointer);
    // Each control redraws the chart when it changes; the view's pointer
    // fills the readouts.
    void ConnectControls();
    // Takes the controls into the model's options and redraws.
    void ApplyControls();
    // Takes the four axis fields into the options as fixed limits.
    void ApplyAxes();
    // The axis fields show the axes in use.
    void ShowAxes();
    // The count of hours and the share in the comfort zone.
    void ShowCounts();
    void ShowReadout(int hourIndex, PlotValue value, bool inside);
    // The model chosen in the model box.
    PmvModel CurrentModel() const;
    // The model box shows the model and the spins take its ranges.
    void SelectModel(PmvModel model);
    // The comfort spins take the model's ranges; with tell, a value moved
    // into them is said under the settings (ComfortNotice).
    void SetModelLimits(PmvModel model, bool tell = false);
    // Esc and Ctrl+W act only while this is a window of its own.
    void UpdateShortcuts();

    std::unique_ptr<PlotModel> model_;
    SaveDialogRunner runSaveDialog_;
    bool applying_ = false;
    QWidget* comfortSettings_ = nullptr;  // the spins of met, clo and air speed with their labels
    QShortcut* closeShortcut_ = nullptr;
    QShortcut* escapeShortcut_ = nullptr;
    bool keepAxes_ = false;  // the next SetData keeps restored axis limits
    std::shared_ptr<const PlotProcessLayer> processLayer_;
    QString fileName_;
};

// The readout lines of an hour ("Bulbo seco", "23,4 °C"), in the order the
// window shows them, date first; then its PMV and PPD when given (or why
// the model gives none).
QString PlotHourReadout(const PlotHour& hour, const std::optional<PlotHourComfort>& comfort = std::nullopt);
// The readout of a state under the pointer.
QString PlotStateReadout(const PlotState& state);
// The line of a density cell under the pointer: "Célula 20 a 21 °C × 8 a 9
// g/kg: 37 horas".
QString PlotCellReadout(const PlotDensity& density, PlotValue value, int count);

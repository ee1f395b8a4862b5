#pragma once

#include <array>
#include <functional>
#include <memory>

#include <QString>
#include <QWidget>

#include "gui_common/save_dialog.h"
#include "plot/plot_model.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFileDialog;
class QLabel;
class QPushButton;
class QSpinBox;
class PlotView;

// The window "Carta interativa": the chart fills it; beside it the colouring,
// the slanted lines, the month and hour filters, the PMV comfort zone and its
// settings, the readout of the hour nearest to the pointer and of the state
// under it, and "Exportar...".
class PlotWindow : public QWidget {
    Q_OBJECT
public:
    explicit PlotWindow(QWidget* parent = nullptr);
    ~PlotWindow() override;

    // Shows these hours; the controls go back to every month and hour.
    void SetData(PlotData data);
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

    PlotView* View = nullptr;
    QComboBox* ColouringBox = nullptr;  // Mês, Hora do dia, Densidade
    QComboBox* SlantedBox = nullptr;    // Bulbo úmido, Entalpia
    std::array<QCheckBox*, 12> MonthBoxes{};
    QPushButton* AllMonthsButton = nullptr;
    QSpinBox* HourFrom = nullptr;
    QSpinBox* HourTo = nullptr;
    QCheckBox* ComfortBox = nullptr;          // Zona de conforto (PMV)
    QDoubleSpinBox* MetSpin = nullptr;        // Atividade (met), 0.8-4.0
    QDoubleSpinBox* CloSpin = nullptr;        // Vestimenta (clo), 0-2
    QDoubleSpinBox* AirSpeedSpin = nullptr;   // Velocidade do ar (m/s), 0-1
    QLabel* ComfortLabel = nullptr;           // the share of the shown hours in the zone
    QLabel* CountLabel = nullptr;
    QLabel* HourReadout = nullptr;
    QLabel* PointReadout = nullptr;
    QPushButton* ExportButton = nullptr;
    QFileDialog* ExportDialog = nullptr;

public slots:
    // "Exportar...": asks for the file and writes it.
    void ExportClick();

private:
    // Takes the controls into the model's options and redraws.
    void ApplyControls();
    void ShowReadout(int hourIndex, PlotValue value, bool inside);

    std::unique_ptr<PlotModel> model_;
    SaveDialogRunner runSaveDialog_;
    bool applying_ = false;
};

// The readout lines of an hour ("Bulbo seco", "23,4 °C"), in the order the
// window shows them, date first.
QString PlotHourReadout(const PlotHour& hour);
// The readout of a state under the pointer.
QString PlotStateReadout(const PlotState& state);

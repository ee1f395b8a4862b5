#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QWidget>

#include "gui_common/save_dialog.h"
#include "plot/heatmap_figure.h"

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QPushButton;
class FigureView;

// The page "Mapa anual" of the analysis window: every hour of the year as
// a cell of a heatmap (days across, hours of the day upwards) coloured by
// the quantity chosen in the box (remembered in QSettings); the line under
// it reads the hour under the pointer (the comfort and strategy classes
// follow the settings and the analysis the window gives); "Exportar..." writes the map as PNG,
// SVG or PDF.
class HeatmapPage : public QWidget {
    Q_OBJECT
public:
    explicit HeatmapPage(QWidget* parent = nullptr);

    // The hours shown (as the chart's, PlotDataOf); redraws. The strategies
    // given before are dropped with the hours they were of.
    void SetData(PlotData data);
    // The PMV model and settings of the comfort classes, and each hour's
    // first passive strategy (an analysis of the same hours); each redraws
    // the map when it shows those classes.
    void SetComfortZone(const PlotComfortZone& comfort);
    void SetStrategyLayer(std::shared_ptr<const PlotStrategyLayer> strategies);
    // The figure shown; null before SetData.
    const HeatmapFigure* Figure() const { return figure_.get(); }
    HeatmapQuantity Quantity() const;

    // Writes the map as PNG, SVG or PDF after the name's extension; false
    // when the extension is none of them, without hours, or when the file
    // cannot be written.
    bool Export(const QString& fileName) const;
    // Runs the export dialog of "Exportar..."; nullptr restores the real one.
    void SetSaveDialogRunner(SaveDialogRunner runner);

    // The weather file the hours are of: the export dialog starts in its folder.
    void SetFileName(const QString& fileName) { fileName_ = fileName; }

    QComboBox* QuantityBox = nullptr;  // the quantities in HeatmapQuantity's order
    QCheckBox* FixedScaleBox = nullptr;  // "Escala fixa": the same colours for every file (remembered)
    FigureView* View = nullptr;
    QLabel* Readout = nullptr;         // the hour under the pointer
    QPushButton* ExportButton = nullptr;
    QFileDialog* ExportDialog = nullptr;

public slots:
    // "Exportar...": asks for the file and writes it.
    void ExportClick();

signals:
    // The map shows the strategy classes without an analysis of its hours.
    void StrategiesWanted();

private:
    void Redraw();
    void ShowHour(QPointF point);
    void ClearReadout();

    std::optional<PlotData> data_;
    std::shared_ptr<const HeatmapFigure> figure_;
    HeatmapClassSettings classes_;
    SaveDialogRunner runSaveDialog_;
    QString fileName_;
};

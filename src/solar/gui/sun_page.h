#pragma once

#include <array>
#include <memory>
#include <optional>

#include <QString>
#include <QWidget>

#include "convert/conversion_job.h"
#include "gui_common/save_dialog.h"
#include "solar/file_solar.h"
#include "solar/sun_path_figure.h"

class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolButton;
class FigureView;
class RangeSpinBox;
class TableExport;

// The page "Sol" of the analysis window: the sun at the weather file's site.
// On the left, in tabs, the sun path diagram with the file's sunlit hours as
// dots coloured by a quantity (its months and hours filtered, the hour under
// the pointer read under it, the window's mask drawn over the sky), the
// table of the radiation on the façades and its rose. On the right the
// settings: the diagram's colouring and filters, the site (the EPW file's LOCATION, or typed over it; a TRY or
// raw file has none until it is typed), the sky model and albedo of the
// façade sums, and a window's shading mask with its judgement over the hot
// and cold hours and "Propor beiral". Every setting but the site is
// remembered (QSettings, "sun/..."). The sun is worked out from the hours
// the window read, when the page is shown and a moment after a setting
// changes; "Exportar..." writes the figure shown as PNG, SVG or PDF.
class SunPage : public QWidget {
    Q_OBJECT
public:
    explicit SunPage(QWidget* parent = nullptr);
    ~SunPage() override;

    // The file and its hours as the window read them (the interval's, with
    // the radiation of an EPW file); the site fields take the file's
    // LOCATION and the typed site is dropped.
    void SetHours(const QString& fileName, std::shared_ptr<const WeatherHours> hours,
                  const ConversionEntries& entries);
    // The PMV model and settings of the comfort classes, and each hour's
    // first passive strategy (an analysis of the same hours); each redraws
    // the diagram when its dots show those classes.
    void SetComfortZone(const PlotComfortZone& comfort);
    void SetStrategyLayer(std::shared_ptr<const PlotStrategyLayer> strategies);

    // Works out the sun of the hours with the page's settings now, rather
    // than when the page is next shown or after the pause that lets a number
    // be typed whole.
    void Recompute();
    // The last result; empty before the first Recompute or without hours.
    const std::optional<FileSolar>& Solar() const { return solar_; }
    // The figures shown; null without a site (and the rose without radiation).
    const SunPathFigure* Figure() const { return figure_.get(); }
    const RadiationRoseFigure* Rose() const { return rose_.get(); }

    // The settings as the controls hold them.
    SunPathQuantity Quantity() const;
    SunPathFilter Filter() const;
    SolarSiteGiven SiteGiven() const;  // the parts typed over the file's
    ShadingMask Mask() const;
    MaskThresholds Thresholds() const;
    SkyModel Sky() const;

    // Writes the figure of the tab shown (the rose on its tab, else the sun
    // path) as PNG, SVG or PDF after the name's extension; false when the
    // extension is none of them, without the figure, or when the file cannot
    // be written.
    bool Export(const QString& fileName) const;
    // Runs the save dialogs of the page (the export and the CSV); nullptr
    // restores the real ones.
    void SetSaveDialogRunner(SaveDialogRunner runner);

    QTabWidget* Views = nullptr;  // "Trajetória solar", "Tabela de radiação", "Rosa de radiação"
    // The sun path: its settings at the top of the side panel, the diagram in the first tab.
    QGroupBox* PathGroup = nullptr;
    QComboBox* QuantityBox = nullptr;  // SunPathQuantities' order
    QToolButton* MonthsButton = nullptr;  // a menu of the twelve months
    QMenu* MonthsMenu = nullptr;
    std::array<QAction*, 12> MonthActions{};
    QSpinBox* HourFrom = nullptr;  // the hours of the day shown, wrapping past midnight
    QSpinBox* HourTo = nullptr;
    FigureView* View = nullptr;
    QLabel* Readout = nullptr;  // the hour under the pointer
    QPushButton* ExportButton = nullptr;  // the figure of the tab shown
    QFileDialog* ExportDialog = nullptr;
    // The radiation table tab.
    QScrollArea* TableArea = nullptr;
    QLabel* RadiationNote = nullptr;  // why there is no table; hidden otherwise
    QPushButton* SaveCsvButton = nullptr;
    QPushButton* CopyButton = nullptr;
    QLabel* TableStatus = nullptr;  // the outcome of the last save or copy
    // The rose tab.
    FigureView* RoseView = nullptr;
    QLabel* RoseNote = nullptr;
    // The side panel.
    QScrollArea* Side = nullptr;
    RangeSpinBox* LatitudeSpin = nullptr;   // deg, north positive
    RangeSpinBox* LongitudeSpin = nullptr;  // deg, east positive
    RangeSpinBox* TimeZoneSpin = nullptr;   // h, east positive
    QLabel* SiteLabel = nullptr;  // where the site comes from, or that it is wanted
    QPushButton* FileSiteButton = nullptr;  // "Usar os do arquivo"
    QComboBox* SkyBox = nullptr;  // Perez 1990, Isotrópico
    RangeSpinBox* AlbedoSpin = nullptr;
    QCheckBox* ExtraSurfaceBox = nullptr;      // a surface of any azimuth and tilt added to the table
    RangeSpinBox* ExtraAzimuthSpin = nullptr;  // deg clockwise from north
    RangeSpinBox* ExtraTiltSpin = nullptr;     // deg, 0 horizontal, 90 vertical
    QCheckBox* ShowMaskBox = nullptr;  // the mask drawn over the sky
    RangeSpinBox* FacadeSpin = nullptr;    // deg clockwise from north
    RangeSpinBox* OverhangSpin = nullptr;  // alpha
    RangeSpinBox* FinCwSpin = nullptr;     // beta_cw
    RangeSpinBox* FinCcwSpin = nullptr;    // beta_ccw
    RangeSpinBox* HotSpin = nullptr;       // degC
    RangeSpinBox* ColdSpin = nullptr;      // degC
    QLabel* JudgementLabel = nullptr;  // the mask's counts and energies
    QPushButton* ProposeButton = nullptr;  // "Propor beiral"
    QLabel* ProposalLabel = nullptr;  // what the proposal did, or why there is none
    QTimer* Pause = nullptr;  // the short wait after a setting changes

signals:
    // A value typed beyond its range was refused, or an overhang proposed
    // (the text says which).
    void Told(const QString& text);
    // The dots show the strategy classes without an analysis of their hours.
    void StrategiesWanted();

public slots:
    void ExportClick();
    void SaveCsvClick();
    void CopyClick();
    // Sets alpha to the smallest overhang that shades 90 % of the
    // overheated sun hours on the façade, or says why there is none.
    void ProposeOverhangClick();
    // Drops the typed site: the EPW file's LOCATION again.
    void UseFileSiteClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* NewSunPathTab();
    QWidget* NewTableTab();
    QWidget* NewRoseTab();
    QWidget* NewSidePanel();
    // A setting of the sun changed: worked out again after Pause.
    void SettingChanged();
    // The diagram alone changed (quantity, filter, classes, mask shown).
    void Redraw();
    void ShowResult();
    void EnableExport();
    void ShowSite();
    void ShowHour(QPointF point);
    void ClearReadout();
    void MonthsChanged();
    void SiteFieldEdited(int field);
    void SaveSettings() const;
    void RestoreSettings();

    QString fileName_;
    std::shared_ptr<const WeatherHours> hours_;
    ConversionEntries entries_;
    std::optional<PlotData> data_;
    std::optional<FileSolar> solar_;
    std::shared_ptr<const SunPathFigure> figure_;
    std::shared_ptr<const RadiationRoseFigure> rose_;
    HeatmapClassSettings classes_;
    // The site's parts: the file's and those typed over them (latitude,
    // longitude, time zone).
    std::array<std::optional<double>, 3> fileSite_{};
    std::array<std::optional<double>, 3> typedSite_{};
    std::array<QString, 3> siteTyping_{};  // the text typed since a field last took a value
    // The façade faces the equator until the user chooses one.
    bool facadeChosen_ = false;
    bool stale_ = true;         // the result is not of the current settings
    bool settingControls_ = false;
    SaveDialogRunner runSaveDialog_;
    std::unique_ptr<TableExport> csvExport_;
    QWidget* tableSection_ = nullptr;
};

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "draw/plot_figure.h"
#include "hour_classes.h"
#include "plot_hours.h"
#include "plot_model.h"

// The quantity a heatmap is coloured by: a value on a colour scale, or a
// class of the hour (PmvClass, StrategyClass) in the class's colour.
enum class HeatmapQuantity {
    DryBulb,
    RelativeHumidity,
    HumidityRatio,
    Enthalpy,
    WetBulb,
    PmvClass,       // cold (PMV < -0.5), comfortable (|PMV| <= 0.5), warm (> +0.5), or outside the model
    StrategyClass,  // the hour's first passive strategy
};

// "db", "rh", "w", "h", "wb", "pmv", "strategy" as the command line writes
// them; nullopt for any other.
std::optional<HeatmapQuantity> HeatmapQuantityOfName(const std::string& name);
// The quantities in the order above.
inline constexpr HeatmapQuantity HeatmapQuantities[] = {
    HeatmapQuantity::DryBulb,  HeatmapQuantity::RelativeHumidity, HeatmapQuantity::HumidityRatio,
    HeatmapQuantity::Enthalpy, HeatmapQuantity::WetBulb,          HeatmapQuantity::PmvClass,
    HeatmapQuantity::StrategyClass};
// The command line's name of a quantity, "db" ... "strategy".
std::string HeatmapQuantityName(HeatmapQuantity quantity);
// The quantity's name with its unit, "Temperatura de bulbo seco (°C)";
// the classes without one: "Conforto pelo PMV", "Estratégia bioclimática".
std::string HeatmapQuantityText(HeatmapQuantity quantity);
// Whether the quantity colours each hour by a class (a legend of the
// classes) rather than by a value (a colour bar).
bool HeatmapQuantityIsClass(HeatmapQuantity quantity);

// The ends of the fixed colour scale of a quantity by value, the same for
// every file so that climates compare at a glance: dry and wet bulb from
// -40 to 50 °C, relative humidity 0 to 100 %, humidity ratio 0 to 30 g/kg,
// enthalpy -40 to 120 kJ/kg (the range of the world's weather files; an hour
// beyond takes the colour of the end). {0, 1} for the classes.
struct HeatmapScaleEnds {
    double low = 0, high = 1;
};
HeatmapScaleEnds HeatmapFixedScale(HeatmapQuantity quantity);

// The hours of a year as a heatmap: one cell per hour, days across (1
// January at the left), hours of the day upwards (0 h at the bottom), each
// cell coloured by the quantity on a colour scale beside it, month ticks
// under the cells. A quantity by classes colours each cell by the hour's
// class, with a legend of the classes and their shares of the hours in
// place of the colour scale. An hour missing from the data leaves its cell
// blank.
class HeatmapFigure : public PlotFigure {
public:
    // The classes' settings are read only for PmvClass and StrategyClass.
    // fixedScale: the colour scale of HeatmapFixedScale rather than the
    // hours' own range.
    HeatmapFigure(PlotData data, HeatmapQuantity quantity, HeatmapClassSettings classes = {},
                  bool fixedScale = false);

    void Draw(PlotPainter& painter, double width, double height, double textFloorPx) const override;
    std::string Title() const override;

    HeatmapQuantity Quantity() const { return quantity_; }
    const PlotData& Data() const { return data_; }

    // The hour (index into Data().hours) of the cell under point p of a
    // picture of width x height pixels drawn with the text floor
    // textFloorPx (the cells' box depends on it in small pictures); nullopt
    // outside the cells or on a blank cell. Two hours of one date and hour:
    // the later in the data.
    std::optional<int> HourAt(PlotPoint p, double width, double height,
                              double textFloorPx = FigureScreenTextFloorPx) const;
    // A line on the hour for the readout: its date and hour, dry bulb, RH,
    // humidity ratio, enthalpy and wet bulb; by classes, then its class
    // ("PMV -0,62: Frio", "fora do modelo: <why>", "Ventilação").
    std::string HourText(int hourIndex) const;

    // The classes of PmvClass (cold, comfortable, warm, outside the model)
    // or StrategyClass (the strategies in their order, then none); empty for
    // the other quantities and for StrategyClass without an analysis.
    const std::vector<HeatmapClass>& Classes() const { return classes_.classes; }
    // The class (index into Classes()) of an hour; -1 out of range or
    // without classes.
    int ClassOf(int hourIndex) const;

    // The ends of the colour scale in the quantity's unit: the hours' least
    // and greatest values rounded out to a round step of about a sixteenth
    // of their range (1, 2 or 5 times a power of ten), or the fixed scale's.
    double ScaleLow() const { return scaleLow_; }
    double ScaleHigh() const { return scaleHigh_; }
    // The labelled values of the colour bar: round values within the scale.
    const std::vector<double>& ScaleTicks() const { return scaleTicks_; }
    // The colour of a value on the scale (clamped to its ends).
    PlotColor ColorOf(double value) const;
    // Days across: 366 when the data hold 29 February, else 365.
    int Days() const { return days_; }

private:
    // The box of the cells in a picture of width x height pixels.
    PlotRect CellArea(double width, double height, double textFloorPx) const;
    // The colour bar at the right of the cells, or the legend of the classes.
    void DrawScale(PlotPainter& painter, double width, double height, double textFloorPx) const;
    void DrawLegend(PlotPainter& painter, double width, double height, double textFloorPx) const;
    // The colour of the cell of an hour.
    PlotColor CellColor(int hourIndex) const;

    PlotData data_;
    HeatmapQuantity quantity_;
    HeatmapClassSettings settings_;
    HourClasses classes_;
    int days_ = 365;
    // The hour of each cell, day * 24 + hour of the day; -1 for a blank one.
    std::vector<int> cellHour_;
    double scaleLow_ = 0, scaleHigh_ = 1;
    std::vector<double> scaleTicks_;
    int scaleDecimals_ = 1;
    int present_ = 0;  // cells with an hour
};

#pragma once

#include <array>
#include <optional>
#include <string>

#include "plot_hours.h"
#include "plot_painter.h"
#include "summary/daily_climate.h"

// Figures of a year beside the psychrometric chart, each drawn through a
// PlotPainter at any picture size, so that the screen, PNG, SVG, PDF and the
// report's PDF come from the one drawing code. Texts are Portuguese.
class PlotFigure {
public:
    virtual ~PlotFigure() = default;
    // Draws the whole figure (background included) in a picture of
    // width x height pixels, no text smaller than textFloorPx pixels.
    virtual void Draw(PlotPainter& painter, double width, double height, double textFloorPx) const = 0;
    // The figure's title, for a file's metadata.
    virtual std::string Title() const = 0;
};

// The quantity a heatmap is coloured by.
enum class HeatmapQuantity { DryBulb, RelativeHumidity, HumidityRatio, Enthalpy, WetBulb };

// "db", "rh", "w", "h", "wb" as the command line writes them; nullopt for any other.
std::optional<HeatmapQuantity> HeatmapQuantityOfName(const std::string& name);
// The quantity's name with its unit, "Temperatura de bulbo seco (°C)".
std::string HeatmapQuantityText(HeatmapQuantity quantity);

// The hours of a year as a heatmap: one cell per hour, days across (1
// January at the left), hours of the day upwards (0 h at the bottom), each
// cell coloured by the quantity on a colour scale beside it, month ticks
// under the cells. An hour missing from the data leaves its cell blank.
class HeatmapFigure : public PlotFigure {
public:
    HeatmapFigure(PlotData data, HeatmapQuantity quantity);

    void Draw(PlotPainter& painter, double width, double height, double textFloorPx) const override;
    std::string Title() const override;

    HeatmapQuantity Quantity() const { return quantity_; }
    const PlotData& Data() const { return data_; }

    // The hour (index into Data().hours) of the cell under point p of a
    // picture of width x height pixels; nullopt outside the cells or on a
    // blank cell.
    std::optional<int> HourAt(PlotPoint p, double width, double height) const;
    // A line on the hour for the readout: its date and hour, dry bulb, RH,
    // humidity ratio, enthalpy and wet bulb.
    std::string HourText(int hourIndex) const;

private:
    PlotData data_;
    HeatmapQuantity quantity_;
};

// The twelve average days of a summary's days (DailyClimate::averageDay):
// dry bulb against the hour of the day, one curve per month in its month's
// colour (MonthColor), with the humidity ratio in a second panel below.
class AverageDayFigure : public PlotFigure {
public:
    AverageDayFigure(std::string station, std::array<AverageDayMonth, 12> months);
    void Draw(PlotPainter& painter, double width, double height, double textFloorPx) const override;
    std::string Title() const override;

private:
    std::string station_;
    std::array<AverageDayMonth, 12> months_;
};

// Heating and cooling degree-days of each month at the first base of each
// (bars side by side, heating blue, cooling red), the bases in the legend.
class DegreeDaysFigure : public PlotFigure {
public:
    explicit DegreeDaysFigure(DailyClimate days);
    void Draw(PlotPainter& painter, double width, double height, double textFloorPx) const override;
    std::string Title() const override;

private:
    DailyClimate days_;
};

// The cooling design day: the dry bulb of the hours 1 to 24 at 0.4 %, 1 %
// and 2 %, each with its mean coincident wet bulb held as a dashed line.
class DesignDayFigure : public PlotFigure {
public:
    explicit DesignDayFigure(DesignDayProfile profile);
    void Draw(PlotPainter& painter, double width, double height, double textFloorPx) const override;
    std::string Title() const override;

private:
    DesignDayProfile profile_;
};

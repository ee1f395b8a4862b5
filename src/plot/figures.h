#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "plot_hours.h"
#include "plot_painter.h"
#include "summary/daily_climate.h"

// Figures of a year beside the psychrometric chart, each drawn through a
// PlotPainter at any picture size, so that the screen, PNG, SVG, PDF and the
// report's PDF come from the one drawing code. Texts are Portuguese.
// The text floor (pixels) of a figure on the screen: 9 pt at 96 dpi, as
// RenderFigureImage draws.
inline constexpr double FigureScreenTextFloorPx = PlotMinimumTextPt * 96.0 / 72.0;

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
// The quantities in the order above.
inline constexpr HeatmapQuantity HeatmapQuantities[] = {HeatmapQuantity::DryBulb, HeatmapQuantity::RelativeHumidity,
                                                        HeatmapQuantity::HumidityRatio, HeatmapQuantity::Enthalpy,
                                                        HeatmapQuantity::WetBulb};
// The command line's name of a quantity, "db" ... "wb".
std::string HeatmapQuantityName(HeatmapQuantity quantity);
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
    // picture of width x height pixels drawn with the text floor
    // textFloorPx (the cells' box depends on it in small pictures); nullopt
    // outside the cells or on a blank cell. Two hours of one date and hour:
    // the later in the data.
    std::optional<int> HourAt(PlotPoint p, double width, double height,
                              double textFloorPx = FigureScreenTextFloorPx) const;
    // A line on the hour for the readout: its date and hour, dry bulb, RH,
    // humidity ratio, enthalpy and wet bulb.
    std::string HourText(int hourIndex) const;

    // The ends of the colour scale in the quantity's unit: the hours' least
    // and greatest values rounded out to a round step of about a sixteenth
    // of their range (1, 2 or 5 times a power of ten).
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

    PlotData data_;
    HeatmapQuantity quantity_;
    int days_ = 365;
    // The hour of each cell, day * 24 + hour of the day; -1 for a blank one.
    std::vector<int> cellHour_;
    double scaleLow_ = 0, scaleHigh_ = 1;
    std::vector<double> scaleTicks_;
    int scaleDecimals_ = 1;
    int present_ = 0;  // cells with an hour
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

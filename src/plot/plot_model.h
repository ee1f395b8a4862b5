#pragma once

#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comfort/comfort_hours.h"
#include "comfort/comfort_zone.h"
#include "comfort/pmv.h"
#include "comfort/pmv_model.h"
#include "draw/plot_geometry.h"
#include "draw/plot_number.h"
#include "draw/text_size.h"
#include "strategies/strategies.h"
#include "plot_hours.h"

// How the hours are shown.
enum class PlotColouring {
    Month,      // one mark per hour in its month's colour
    HourOfDay,  // one mark per hour on a colour scale of the hour of day
    Density,    // hours per cell of the chart, on a colour scale
    Strategy,   // one mark per hour in the colour of its first passive strategy
};

// The slanted family of lines.
enum class PlotSlantedLines {
    WetBulb,   // wet-bulb temperature every 5 degC
    Enthalpy,  // enthalpy every 10 kJ/kg
};

// A date of the year; hours 0-23.
struct PlotDate {
    int month = 1;
    int day = 1;
    int hour = 0;

    bool operator==(const PlotDate&) const = default;
};

// The PMV comfort zone (|PMV| <= 0.5 by the settings' model) over the
// chart, the mean radiant temperature taken equal to the dry bulb, at the
// chart's pressure (the settings' own pressure is not read).
struct PlotComfortZone : ComfortSettings {
    bool show = false;
    // Relative humidities at which the outline is found (100 / rhSteps
    // apart); fewer make a cheaper, coarser outline.
    int rhSteps = 40;

    bool operator==(const PlotComfortZone&) const = default;
};

// The PMV and PPD of an hour by the zone's model, or why the model gives
// none.
struct PlotHourComfort {
    PmvModel model = PmvModel::Ashrae55;
    bool ok = false;
    double pmv = 0;       // only when ok
    double ppd = 0;       // %, only when ok
    std::string refusal;  // the model's words (PmvRangeText, AshraePmvRangeText) when not ok
};

// The passive strategies of the chart's hours, from an analysis of the same
// hours: each hour's first strategy and the strategies' limit lines.
struct PlotStrategyLayer {
    std::vector<signed char> firstByHour;  // parallel to PlotData::hours: a Strategy, or -1 for none
    StrategyChartCurves curves;            // in dry bulb and humidity ratio at the chart's pressure
    StrategySettings settings;             // those of the analysis, for the legend
};

// The layer of an analysis of the chart's hours (analysis.hours parallel to
// PlotData::hours), its limit lines up to 30 g/kg at pressureKPa.
std::shared_ptr<const PlotStrategyLayer> PlotStrategyLayerOf(const StrategyAnalysis& analysis,
                                                             const StrategySettings& settings, double pressureKPa);

// Air states and the air-handling processes between them, drawn over the
// hours: each state a labelled point, each process an arrow from one of its
// input states to its leaving state. The axes fitted to the data take the
// points in too.
struct PlotProcessLayer {
    struct Point {
        std::string name;
        double dryBulbC = 0;
        double humidityGPerKg = 0;
    };
    struct Arrow {
        int from = -1;  // indexes into points
        int to = -1;
    };
    std::vector<Point> points;
    std::vector<Arrow> arrows;
    int highlighted = -1;  // a point drawn marked (index into points), -1 for none
};

// Where the legend goes: Automatic inside the axes where it covers no hour
// nor state, else outside them (beside or below, whichever leaves the
// larger chart); Inside in the corner of the axes with the fewest hours;
// Beside at the right of the chart; Below under it; Hidden not drawn.
enum class PlotLegendPlacement { Automatic, Inside, Beside, Below, Hidden };

// The room (pixels) kept for a legend outside the axes, at the right of the
// picture and at its foot.
struct PlotLegendReserve {
    double rightPx = 0;
    double bottomPx = 0;

    bool operator==(const PlotLegendReserve&) const = default;
};

// What the user chose: filters, colouring, lines and fixed axis limits.
struct PlotOptions {
    std::bitset<12> months = std::bitset<12>().set();  // bit m-1 for month m
    std::bitset<24> hours = std::bitset<24>().set();   // bit h for hour h
    // The interval, both ends included; a start after the end wraps over the
    // turn of the year (1/12 to 28/2 is the summer of the south).
    PlotDate start{1, 1, 0};
    PlotDate end{12, 31, 23};
    PlotColouring colouring = PlotColouring::Month;
    PlotSlantedLines slanted = PlotSlantedLines::WetBulb;
    // Axis limits; each one not given fits the data with round numbers.
    std::optional<double> dryBulbMinC;
    std::optional<double> dryBulbMaxC;
    std::optional<double> humidityMinGPerKg;
    std::optional<double> humidityMaxGPerKg;
    // Cell of the density view.
    double densityCellC = 1.0;
    double densityCellGPerKg = 1.0;
    PlotComfortZone comfort;
    // The key of the colours and lines, where legendPlacement puts it; a
    // small chart beside tables may leave it out.
    bool legend = true;
    PlotLegendPlacement legendPlacement = PlotLegendPlacement::Automatic;

    bool operator==(const PlotOptions&) const = default;
};

// A point of the chart in values: dry bulb (degC), humidity ratio (g/kg).
struct PlotValue {
    double dryBulbC = 0;
    double humidityGPerKg = 0;
};

// The ranges of the axes: dry bulb across, humidity ratio up.
// Without hours or points the axes are these defaults.
struct PlotAxes {
    double dryBulbMinC = -10, dryBulbMaxC = 50;
    double humidityMinGPerKg = 0, humidityMaxGPerKg = 30;
    double dryBulbStepC = 5;          // between labelled ticks
    double humidityStepGPerKg = 5;    // between labelled ticks

    bool operator==(const PlotAxes&) const = default;
};

// One line of the chart, in values, already cut to the axes' box.
// Saturation is over liquid water at every temperature (the limit of the
// hours, whose relative humidity and dew point are over water);
// IceSaturation, over ice, lies beside it below 0 degC.
struct PlotLine {
    enum Kind { Saturation, RelativeHumidity, WetBulb, Enthalpy, Volume, IceSaturation };
    Kind kind = Saturation;
    double value = 0;  // % , degC, kJ/kg or m3/kg after the kind
    std::vector<PlotValue> points;
};

// The moist-air state of a point of the chart at the chart's pressure.
struct PlotState {
    double dryBulbC = 0;
    double humidityGPerKg = 0;
    // Over liquid water at every temperature, as the weather files' relative
    // humidity and dew point and the chart's lines.
    double relativeHumidityPercent = 0;
    double wetBulbC = 0;
    double dewPointC = 0;  // over liquid water, also below 0 degC
    double enthalpyKJPerKg = 0;
    double specificVolumeM3PerKg = 0;
    bool saturatedOrBeyond = false;  // at or above the saturation line over water
};

// Hours per cell of the density view: count[row * columns + column], row 0
// at the lowest humidity.
struct PlotDensity {
    double dryBulbOriginC = 0, humidityOriginGPerKg = 0;
    double cellC = 1, cellGPerKg = 1;
    int columns = 0, rows = 0;
    std::vector<int> count;
    int maxCount = 0;
};

// The psychrometric chart of a set of hours: axes fitted to the data, the
// lines at the chart's pressure, the filtered hours, the mapping between
// values and picture, and the nearest-hour lookup. Knows no drawing system.
class PlotModel {
public:
    // No hours: the default axes at 101.325 kPa.
    PlotModel();
    PlotModel(PlotData data, PlotOptions options);

    // Replaces the options: filters, colouring, limits; refits and redoes
    // the lines, the visible hours and the lookup. When only the comfort
    // zone's settings change, only the zone is redone.
    void SetOptions(const PlotOptions& options);
    // Size of the picture in pixels (any positive size); lays the chart out.
    void SetPictureSize(double width, double height);

    const PlotData& Data() const { return data_; }
    const PlotOptions& Options() const { return options_; }
    const PlotAxes& Axes() const { return axes_; }
    double PictureWidth() const { return width_; }
    double PictureHeight() const { return height_; }
    // The box of the axes inside the picture.
    const PlotRect& Area() const { return area_; }
    // The box of the axes without the room kept for a legend outside them.
    const PlotRect& AreaWithoutLegend() const { return baseArea_; }
    // Keeps room for a legend at the right or the foot of the picture (the
    // axes shrink); DrawPlot works it out with LayOutPlot.
    void SetLegendReserve(const PlotLegendReserve& reserve);
    const PlotLegendReserve& LegendReserve() const { return legendReserve_; }
    // Whether the title is one short line: when the two lines would take
    // more than an eighth of the picture's height.
    bool CompactTitle() const { return compactTitle_; }
    // The size unit of lines and marks: min(width, height) / 100.
    double Unit() const { return unit_; }
    // The size unit of texts and of the margins that hold them: Unit(), but
    // never so small that the smallest text (1.25 units) falls below the
    // floor of SetTextFloorPx.
    double TextUnit() const { return textUnit_; }
    // The smallest text size in pixels (0 for none); lays the chart out.
    void SetTextFloorPx(double px);
    double TextFloorPx() const { return textFloorPx_; }

    // Zoom and pan: each fixes the four axis limits in the options and
    // refits. Zooms by factor (above 1 closer) keeping the value under p
    // where it is.
    void ZoomAround(PlotPoint p, double factor);
    // Shows the values that lie in the rectangle (picture pixels) over the
    // whole box; false, nothing changed, for a rectangle under 4 px a side.
    bool ZoomTo(const PlotRect& rect);
    // Moves the values by dx, dy pixels: the value at p goes to p + (dx, dy).
    void Pan(double dx, double dy);
    // Back to the axes fitted to the data.
    void ResetZoom();
    // Whether any axis limit is fixed.
    bool Zoomed() const;

    // Value to picture and back (doubles; outside the box too).
    PlotPoint ToPicture(PlotValue v) const;
    PlotValue ToValue(PlotPoint p) const;
    double XOfDryBulb(double dryBulbC) const;
    double YOfHumidity(double humidityGPerKg) const;
    double DryBulbOfX(double x) const;
    double HumidityOfY(double y) const;

    // Indexes into Data().hours of the hours that pass the filters, in order.
    const std::vector<int>& Visible() const { return visible_; }

    // The strategies of the hours for the colouring by strategy; none
    // (nullptr) draws those hours grey. Kept until replaced.
    void SetStrategyLayer(std::shared_ptr<const PlotStrategyLayer> layer) { strategies_ = std::move(layer); }
    const PlotStrategyLayer* StrategyLayer() const { return strategies_.get(); }
    // The first strategy of hour i of the data, -1 without one or a layer.
    int FirstStrategyOf(int hourIndex) const;
    // The % of the visible hours whose first strategy is each one, by
    // Strategy; all 0 without a layer or visible hours.
    std::array<double, StrategyCount> StrategySharesPercent() const;
    // The states and processes drawn over the hours (nullptr: none), kept
    // through SetOptions until replaced. The axes not fixed by the options
    // are fitted again to the hours and the points together.
    void SetProcessLayer(std::shared_ptr<const PlotProcessLayer> layer);
    const PlotProcessLayer* ProcessLayer() const { return processes_.get(); }

    // Whether one hour passes the month, hour-of-day and interval filters.
    bool Passes(const PlotHour& h) const;
    // The lines of the chart, each cut to the box of the axes.
    const std::vector<PlotLine>& Lines() const { return lines_; }
    // Hours per cell of the visible hours.
    const PlotDensity& Density() const { return density_; }

    // The visible hour nearest to p in the picture (index into
    // Data().hours), or -1 when none lies within maxDistancePx.
    int NearestHour(PlotPoint p, double maxDistancePx) const;
    // The same by looking at every visible hour; tests compare the two.
    int NearestHourByScan(PlotPoint p, double maxDistancePx) const;

    // The comfort zone's outline by the zone's model at the chart's pressure
    // (dry bulb, g/kg; ComfortZoneOutline): the PMV = -0.5 edge going up in humidity, then the +0.5 edge coming down,
    // not closed by a repeated first point. Empty when the zone is not shown
    // or no edge lies between -10 and 50 degC.
    const std::vector<PlotValue>& ComfortOutline() const { return comfortOutline_; }
    // Visible hours whose PMV by the zone's model at their own dry bulb and
    // relative humidity (mean radiant temperature equal to the dry bulb,
    // ASHRAE 55 at the chart's pressure, no range checks) lies within +-0.5;
    // 0 when the zone is not shown.
    int ComfortHours() const { return comfortHours_; }
    // ComfortHours as a percentage of the visible hours; NaN when the zone is
    // not shown or no hour is visible.
    double ComfortSharePercent() const;
    // "Zona de conforto (PMV ±0,5): 23,4 % das horas mostradas" ("...: nenhuma
    // hora mostrada" with none); "" when the zone is not shown.
    std::string ComfortText() const;
    // Whether an hour (index into Data().hours) lies in the zone under the
    // current settings; worked out and kept on first asking.
    bool InComfortZone(int hourIndex) const;

    // The PMV and PPD of an hour by the zone's model and settings (ASHRAE 55
    // at the chart's pressure), the mean radiant temperature equal to the
    // dry bulb, the models' range checks applied; nullopt when the zone is
    // not shown or the index is out of range. An hour outside the model's
    // ranges gives a result that says which.
    std::optional<PlotHourComfort> HourComfort(int hourIndex) const;

    // The visible hours in the density cell holding v; -1 outside the cells.
    int DensityCountAt(PlotValue v) const;

    // The moist-air state of dry bulb t (degC) and humidity ratio w (g/kg) at
    // the chart's pressure.
    PlotState StateAt(PlotValue v) const;

    // The title lines: the station, then the pressure, period and count.
    std::string TitleText() const;
    std::string SubtitleText() const;

private:
    std::shared_ptr<const PlotStrategyLayer> strategies_;
    std::shared_ptr<const PlotProcessLayer> processes_;
    // The axes for the hours, the process points and the options' limits.
    PlotAxes FittedAxes() const;
    void Fit();
    void BuildLines();
    void BuildVisible();
    void BuildDensity();
    void BuildIndex();
    void BuildComfort();
    // The zone's settings for the comfort library, at the chart's pressure.
    ComfortSettings ComfortSettingsOf(const PlotComfortZone& zone) const;
    // Whether an hour lies in the zone by the zone's edges found for the
    // outline (zoneEdges_) when they hold for the settings in key (at least
    // 40 humidity steps, at most 1.2 met): inside or outside when it lies
    // more than 0.05 K from both edges, interpolated between the
    // neighbouring humidities; nullopt otherwise (near an edge, or no
    // edges), and the hour's own PMV decides.
    std::optional<bool> InsideByEdges(const PlotComfortZone& key, double dryBulbC, double relativeHumidityPercent) const;

    PlotData data_;
    PlotOptions options_;
    PlotAxes axes_;
    double width_ = 800, height_ = 600;
    PlotRect area_;
    PlotRect baseArea_;
    PlotLegendReserve legendReserve_;
    bool compactTitle_ = false;
    double unit_ = 6;
    double textUnit_ = 6;
    double textFloorPx_ = 0;
    std::vector<PlotLine> lines_;
    std::vector<int> visible_;
    PlotDensity density_;

    // Bucket index of the visible hours in picture space: cells of
    // cellPx_ pixels over the box of the axes, each listing its hours.
    double cellPx_ = 16;
    int gridColumns_ = 0, gridRows_ = 0;
    std::vector<int> gridStart_;  // gridColumns_ * gridRows_ + 1 offsets
    std::vector<int> gridHours_;
    std::vector<PlotPoint> visibleAt_;  // picture position of each visible hour

    // The comfort zone. Whether each hour lies in it is kept per hour (-1 not
    // yet known) for the settings in comfortKey_, so that a filter change
    // only works out the hours it newly shows.
    std::vector<PlotValue> comfortOutline_;
    int comfortHours_ = 0;
    std::optional<PlotComfortZone> outlineKey_;  // settings of comfortOutline_ and zoneEdges_
    ComfortZoneEdges zoneEdges_;
    mutable std::optional<PlotComfortZone> hoursKey_;  // settings of comfortInside_
    mutable std::vector<signed char> comfortInside_;
};

// Humidity ratio (g/kg) of air saturated over liquid water at t (degC) under
// p (kPa), also below 0 degC: the IFC-67 saturation line of the conversions,
// the limit of the hours.
double SaturationHumidityGPerKg(double dryBulbC, double pressureKPa);

// Humidity ratio (g/kg) of air saturated over ice at t (degC, below 0) under
// p (kPa): the Hyland-Wexler ice branch of the MoistAir relations.
double IceSaturationHumidityGPerKg(double dryBulbC, double pressureKPa);

// Humidity ratio (g/kg) of air at t (degC) and relative humidity rh (%, over
// liquid water) under p (kPa): the relation of the chart's
// relative-humidity lines.
double HumidityAtRhGPerKg(double dryBulbC, double relativeHumidityPercent, double pressureKPa);

// The zone's model and settings as "ASHRAE 55 · 1,1 met · 0,5 clo · 0,1 m/s",
// with a second decimal only where one is not enough.
std::string PlotComfortSettings(const PlotComfortZone& zone);
// The PMV and PPD of an hour by the zone's model and settings (show is not
// read) at pressureKPa, the mean radiant temperature equal to the dry bulb,
// the model's range checks applied: PlotModel::HourComfort of any hours.
PlotHourComfort HourComfortOf(const PlotHour& hour, const PlotComfortZone& zone, double pressureKPa);
// Portuguese short month name ("jan" ... "dez"); "" out of 1-12.
const char* PlotMonthName(int month);
// "d/m hh h" of an hour, e.g. "15/1 08 h".
std::string PlotHourDate(const PlotHour& h);

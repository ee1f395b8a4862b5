#pragma once

#include <bitset>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "draw/plot_figure.h"
#include "file_solar.h"
#include "plot/heatmap_figure.h"
#include "plot/plot_hours.h"
#include "shading_mask.h"
#include "sun_position.h"

// The sun path diagram of a site: the sky in stereographic projection
// (horizon circle, zenith in the centre, north up, azimuth clockwise, rings
// of altitude every 10 deg), the day arcs of the 21st of each month
// (labelled), the hour lines of solar time, and the sunlit hours of a
// weather file as dots coloured by a quantity, with a colour bar or a legend
// of classes. A window's shading mask may be drawn over it: the overhang's
// curve and the fins' lines, the region they shade hatched.

// What the dots of the hours are coloured by.
enum class SunPathQuantity {
    DryBulb,           // default, colour bar
    RelativeHumidity,  // colour bar
    GlobalHorizontal,  // global horizontal radiation (Wh/m2), colour bar
    PmvClass,          // as the annual map's classes
    StrategyClass,     // the hour's first passive strategy
};
// "db", "rh", "ghr", "pmv", "strategy" as the command line writes them;
// nullopt for any other.
std::optional<SunPathQuantity> SunPathQuantityOfName(const std::string& name);
std::string SunPathQuantityName(SunPathQuantity quantity);
// The quantity's caption with its unit ("Temperatura de bulbo seco (°C)").
std::string SunPathQuantityText(SunPathQuantity quantity);
inline constexpr SunPathQuantity SunPathQuantities[] = {
    SunPathQuantity::DryBulb, SunPathQuantity::RelativeHumidity, SunPathQuantity::GlobalHorizontal,
    SunPathQuantity::PmvClass, SunPathQuantity::StrategyClass};

// Which hours show as dots: the months and hours of the day (bit m-1 for
// month m, bit h for the hour h of the file's 0-23 calendar, as the chart's
// filters).
struct SunPathFilter {
    std::bitset<12> months = std::bitset<12>().set();
    std::bitset<24> hours = std::bitset<24>().set();
};

struct SunPathSettings {
    SunPathQuantity quantity = SunPathQuantity::DryBulb;
    SunPathFilter filter;
    HeatmapClassSettings classes;     // PMV settings and the strategies' analysis for the class quantities
    std::optional<ShadingMask> mask;  // drawn over the sky when given
};

// One dot: an hour of the data above the horizon at its middle.
struct SunPathDot {
    int hourIndex = 0;  // into PlotData::hours
    double altitudeDeg = 0;
    double azimuthDeg = 0;
};

// The stereographic projection of the sky on the unit disc: the zenith at
// the centre, the horizon on the circle of radius 1, north up (y down as
// the picture's), east to the right: r = tan((90 - altitude) / 2).
PlotPoint UnitDiscOfSky(double altitudeDeg, double azimuthDeg);

// The regions of the sky (polygons on the unit disc) whose sun the mask
// shades from the window: above the overhang's curve between the fins, and
// beyond each fin's line; and the half of the sky behind the façade.
std::vector<std::vector<PlotPoint>> ShadedSkyRegions(const ShadingMask& mask);
std::vector<PlotPoint> SkyBehindFacade(const ShadingMask& mask);

class SunPathFigure : public PlotFigure {
public:
    // The hours (PlotData, with their radiation when read) at the site.
    SunPathFigure(PlotData data, SiteLocation site, SunPathSettings settings = {});

    void Draw(PlotPainter& painter, double width, double height, double textFloorPx) const override;
    std::string Title() const override;  // "Trajetória solar — <station>"

    const PlotData& Data() const { return data_; }
    const SiteLocation& Site() const { return site_; }
    const SunPathSettings& Settings() const { return settings_; }
    // The dots drawn (hours above the horizon that pass the filter).
    const std::vector<SunPathDot>& Dots() const { return dots_; }

    // The hour (index into Data().hours) of the dot nearest to point p of a
    // picture of width x height pixels, within a few pixels; nullopt
    // elsewhere. Fast enough for every pointer move (a grid of the dots).
    std::optional<int> HourAt(PlotPoint p, double width, double height,
                              double textFloorPx = FigureScreenTextFloorPx) const;
    // The readout of an hour: date, hour, altitude, azimuth, dry bulb,
    // global horizontal radiation ("21/06 12 h: altura 74,3°, azimute
    // 12,5°; TBS 24,1 °C; radiação global 812 Wh/m²").
    std::string HourText(int hourIndex) const;

    // Where a point of the sky falls in a picture of width x height pixels
    // (the projection's circle as Draw places it), and back: nullopt
    // outside the horizon circle.
    PlotPoint PointOfSky(double altitudeDeg, double azimuthDeg, double width, double height,
                         double textFloorPx = FigureScreenTextFloorPx) const;
    std::optional<std::pair<double, double>> SkyOfPoint(PlotPoint p, double width, double height,
                                                        double textFloorPx = FigureScreenTextFloorPx) const;

    // The scale of the dots by value (low, high) in the quantity's unit; the
    // classes of the dots by class.
    double ScaleLow() const;
    double ScaleHigh() const;
    const std::vector<HeatmapClass>& Classes() const;
    // The day arc of the 21st of a month (1-12): the sun's points above the
    // horizon on the unit disc, each run from sunrise to sunset.
    const std::vector<std::vector<PlotPoint>>& DayArc(int month) const;
    // The colour bar's box, or the legend's, in a picture of width x height.
    PlotRect LegendBox(double width, double height, double textFloorPx = FigureScreenTextFloorPx) const;

private:
    struct Impl;
    PlotData data_;
    SiteLocation site_;
    SunPathSettings settings_;
    std::vector<SunPathDot> dots_;
    std::shared_ptr<const Impl> impl_;
};

// The radiation rose: the yearly (or seasonal) incident radiation on the
// eight vertical façades and the horizontal as bars per orientation, by
// season (Dec-Feb, Mar-May, Jun-Aug, Sep-Nov stacked), kWh/m2.
class RadiationRoseFigure : public PlotFigure {
public:
    RadiationRoseFigure(FacadeRadiation radiation, std::string station);
    void Draw(PlotPainter& painter, double width, double height, double textFloorPx) const override;
    std::string Title() const override;  // "Radiação nas fachadas — <station>"

private:
    FacadeRadiation radiation_;
    std::string station_;
};

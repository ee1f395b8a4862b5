#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "draw/figure_units.h"
#include "draw/plot_painter.h"
#include "plot_hours.h"
#include "plot_model.h"

// What the figures of the year that colour hours share: the classes of an
// hour (comfort by PMV, the first passive strategy) with their shares and
// legend, and the colour bar of a quantity by value. The annual map and the
// sun path draw both through these.

// What the classes of a figure are worked out from besides the hours.
struct HeatmapClassSettings {
    // PmvClass: the model, met, clo and air speed (show is not read), the
    // mean radiant temperature equal to the dry bulb, at the data's chart
    // pressure.
    PlotComfortZone comfort;
    // StrategyClass: an analysis of the same hours (firstByHour parallel to
    // the data's hours, PlotStrategyLayerOf); without one, or of another
    // count of hours, the figure says that there is no analysis.
    std::shared_ptr<const PlotStrategyLayer> strategies;
};

// One class of a figure by classes, with the hours in it.
struct HeatmapClass {
    std::string name;    // "Frio", "Confortável", "Ventilação", "Massa térmica", "Nenhuma", ... (StrategyShortName)
    std::string detail;  // its bounds ("PMV < −0,5"); "" for the strategies
    PlotColor color;
    int hours = 0;            // hours of the class among those counted
    double sharePercent = 0;  // of the hours counted
    int roundedPercent = 0;   // whole percent, the classes' adding to 100 (largest remainders)
};

// Which classes: comfort by PMV (cold, comfortable, warm, outside the
// model) or the first strategy (the strategies in their order, then none).
enum class HourClassKind { Pmv, Strategy };

struct HourClasses {
    HourClassKind kind = HourClassKind::Pmv;
    std::vector<HeatmapClass> classes;    // empty for Strategy without an analysis of these hours
    std::vector<signed char> hourClass;  // parallel to the data's hours, -1 for none or not counted

    // The class (index into classes) of an hour; -1 out of range or without one.
    int ClassOf(int hourIndex) const;
    // Whether class k shows in a legend: cold, comfortable and warm always,
    // the other classes with hours.
    bool InLegend(size_t k) const;
};

// The classes of the counted hours (indices into data.hours; the others
// keep -1), each class's count and its share of them in whole percents that
// add to 100 (each rounded down, the points left over to the largest
// remainders).
HourClasses ClassifyHours(const PlotData& data, HourClassKind kind, const HeatmapClassSettings& settings,
                          const std::vector<int>& counted);

// The hour's class for a readout, after a "; ": "; PMV −0,62: Frio",
// "; fora do modelo: <why>", "; Ventilação"; "" without one.
std::string HourClassText(const PlotData& data, const HourClasses& classes, const HeatmapClassSettings& settings,
                          int hourIndex);

// The width (pixels) a legend of the classes takes beside a figure: from the
// names' and bounds' count of characters (about 0.6 em each, before any
// painter measures), no more than two fifths of the picture's width.
double ClassLegendWidth(const HourClasses& classes, double t, double width);
// The height (pixels) a legend of the classes takes in one column.
double ClassLegendHeight(const HourClasses& classes, double t);

// The legend of the classes in the box, top down: the title, then each class
// shown as a square of its colour, its name, its share at the right and its
// bounds below; the classes that find no room under bottom are left out.
void DrawClassLegend(PlotPainter& painter, const figure::Units& s, const HourClasses& classes,
                     const std::string& title, double left, double top, double right, double bottom);

// A colour bar of a scale from low to high (its labelled values ticks, with
// decimals), low at the bottom, in the box bar; the labels at its right and
// the title beside them, reading downward. The width it takes with its
// labels and title: ColourBarWidth.
void DrawColourBar(PlotPainter& painter, const figure::Units& s, const PlotRect& bar, double low, double high,
                   const std::vector<double>& ticks, int decimals, const std::function<PlotColor(double)>& colorOf,
                   const std::string& title);
inline double ColourBarWidth(const figure::Units& s) { return 14.0 * s.t; }

// The continuous colour scales of the figures, at f in [0, 1] (clamped).
// Temperatures and enthalpy: dark blue through cyan and pale gold to red,
// no stop near white so that a blank cell stands out.
PlotColor WarmthScaleColor(double f);
// Humidity: pale sand (dry) through green and blue to deep navy (moist).
PlotColor MoistureScaleColor(double f);

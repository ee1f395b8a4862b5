#pragma once

#include <string>
#include <vector>

#include "figure_units.h"
#include "plot_painter.h"

namespace figure {

// One entry of a key: a line (solid or dashed), or a filled square.
struct KeyEntry {
    PlotColor color;
    std::string text;
    bool dashed = false;
    bool square = false;
};

// The height of one row of a key.
inline double KeyRow(const Units& s) { return 2.1 * s.t; }
// The style of a key's texts.
PlotTextStyle KeyStyle(const Units& s);
// The width (pixels) of an entry: its mark and its text.
double EntryWidth(PlotPainter& painter, const Units& s, const KeyEntry& e);

// A key: entries down from (x, top), or across from it wrapping before
// right; returns the bottom of the last row.
double DrawKey(PlotPainter& painter, const Units& s, const std::vector<KeyEntry>& entries, double x, double top,
               bool across, double right = 0);

// The rows a key across takes between x and right.
int KeyRows(PlotPainter& painter, const Units& s, const std::vector<KeyEntry>& entries, double x, double right);

}  // namespace figure

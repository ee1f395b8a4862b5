#include "figure_key.h"

#include <algorithm>

#include "plot_style.h"

using namespace plot_style;

namespace figure {

PlotTextStyle KeyStyle(const Units& s) { return Style(1.4 * s.t, PlotAnchor::Left, Ink); }

double EntryWidth(PlotPainter& painter, const Units& s, const KeyEntry& e)
{
    return 3.3 * s.t + painter.TextWidth(e.text, KeyStyle(s));
}

double DrawKey(PlotPainter& painter, const Units& s, const std::vector<KeyEntry>& entries, double x, double top,
               bool across, double right)
{
    const double row = KeyRow(s);
    double cx = x, cy = top + row / 2;
    for (const KeyEntry& e : entries) {
        const double w = EntryWidth(painter, s, e);
        if (across && cx > x && cx + w > right) {
            cx = x;
            cy += row;
        }
        if (e.square)
            painter.Rectangle({cx + 0.5 * s.t, cy - 0.65 * s.t, 1.3 * s.t, 1.3 * s.t}, e.color, std::nullopt);
        else if (e.dashed)
            // Three dashes, whatever length a painter's own dashes take.
            for (int k = 0; k < 3; ++k)
                painter.Line({cx + k * 0.9 * s.t, cy}, {cx + k * 0.9 * s.t + 0.6 * s.t, cy},
                             {e.color, std::max(0.3 * s.u, 0.18 * s.t)});
        else
            painter.Line({cx, cy}, {cx + 2.4 * s.t, cy}, {e.color, std::max(0.3 * s.u, 0.18 * s.t)});
        painter.Text(e.text, {cx + 3.0 * s.t, cy}, KeyStyle(s));
        if (across)
            cx += w + 2.0 * s.t;
        else
            cy += row;
    }
    return across ? cy + row / 2 : cy - row / 2;
}

int KeyRows(PlotPainter& painter, const Units& s, const std::vector<KeyEntry>& entries, double x, double right)
{
    int rows = entries.empty() ? 0 : 1;
    double cx = x;
    for (const KeyEntry& e : entries) {
        const double w = EntryWidth(painter, s, e);
        if (cx > x && cx + w > right) {
            cx = x;
            ++rows;
        }
        cx += w + 2.0 * s.t;
    }
    return rows;
}

}  // namespace figure

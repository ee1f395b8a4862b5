#pragma once

#include <cmath>
#include <optional>
#include <vector>

#include "figure_panel.h"
#include "plot_painter.h"

namespace figure {

// A value's curve against the hour: one polyline per run of hours with
// values (valueAt(i) of i in 0..count-1 at firstHour + i), a lone value as a
// dot.
template <typename Value>
void DrawCurve(PlotPainter& painter, const Panel& panel, int firstHour, const Value& valueAt, int count,
               const PlotPen& pen)
{
    std::vector<PlotPoint> run;
    const auto flush = [&] {
        if (run.size() >= 2)
            painter.Polyline(run, pen);
        else if (run.size() == 1)
            painter.Circles(run, pen.width, pen.color, std::nullopt);
        run.clear();
    };
    for (int i = 0; i < count; ++i) {
        const std::optional<double> v = valueAt(i);
        if (v && std::isfinite(*v))
            run.push_back({panel.X(firstHour + i), panel.Y(*v)});
        else
            flush();
    }
    flush();
}

}  // namespace figure

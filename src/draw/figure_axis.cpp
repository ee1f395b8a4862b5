#include "figure_axis.h"

#include <algorithm>

#include "plot_number.h"

namespace figure {

Axis ValueAxis(const RoundTicks& r, std::string title, std::string shortTitle)
{
    Axis a;
    a.low = r.low;
    a.high = r.high;
    a.title = std::move(title);
    a.shortTitle = std::move(shortTitle);
    for (double v : r.values)
        a.ticks.emplace_back(v, PlotNumber(v, r.decimals));
    return a;
}

Axis HourAxis(int first, int last, int every)
{
    Axis a;
    a.low = first;
    a.high = last;
    a.title = "Hora do dia (h)";
    for (int h = first; h <= last; ++h)
        if (h % every == 0 || h == first)
            a.ticks.emplace_back(h, std::to_string(h));
    return a;
}

double LabelsWidth(PlotPainter& painter, const Axis& axis, const PlotTextStyle& style)
{
    double w = 0;
    for (const auto& [v, label] : axis.ticks)
        w = std::max(w, painter.TextWidth(label, style));
    return w;
}

}  // namespace figure

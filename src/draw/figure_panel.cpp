#include "figure_panel.h"

#include <algorithm>

#include "plot_style.h"

using namespace plot_style;

namespace figure {

double Panel::LeftMargin(PlotPainter& painter, const Units& s, const Axis& y)
{
    return 1.2 * s.t + 1.65 * s.t * 1.25 + 1.2 * s.t + LabelsWidth(painter, y, TickStyle(s, PlotAnchor::Right)) +
           1.1 * s.t;
}

void Panel::Draw(PlotPainter& painter, const Units& s, bool xLabels) const
{
    const PlotPen grid{GridMajor, 0.1 * s.u};
    const PlotPen axis{AxisInk, 0.14 * s.u};
    painter.Rectangle(area_, Paper, std::nullopt);
    for (const auto& [v, label] : y_.ticks)
        if (y_.grid)
            painter.Line({area_.left, Y(v)}, {area_.Right(), Y(v)}, grid);
    for (const auto& [v, label] : x_.ticks)
        if (x_.grid)
            painter.Line({X(v), area_.top}, {X(v), area_.Bottom()}, grid);
    painter.Line({area_.left, area_.top}, {area_.left, area_.Bottom()}, axis);
    painter.Line({area_.left, area_.Bottom()}, {area_.Right(), area_.Bottom()}, axis);
    const PlotTextStyle left = TickStyle(s, PlotAnchor::Right);
    double labelsWidth = 0;
    for (const auto& [v, label] : y_.ticks) {
        painter.Line({area_.left - 0.6 * s.t, Y(v)}, {area_.left, Y(v)}, axis);
        painter.Text(label, {area_.left - 1.1 * s.t, Y(v)}, left);
        labelsWidth = std::max(labelsWidth, painter.TextWidth(label, left));
    }
    // The title along the axis, smaller or short where the panel is low.
    PlotTextStyle title = Fitted(painter, y_.title, Style(1.65 * s.t, PlotAnchor::Bottom, Ink), area_.height,
                                 1.25 * s.t);
    const bool fits = painter.TextWidth(y_.title, title) <= area_.height || y_.shortTitle.empty();
    const std::string& text = fits ? y_.title : y_.shortTitle;
    if (!fits)
        title = Fitted(painter, text, Style(1.65 * s.t, PlotAnchor::Bottom, Ink), area_.height, 1.25 * s.t);
    title.angleDeg = 90;  // reads upward
    painter.Text(text, {area_.left - 2.3 * s.t - labelsWidth, area_.top + area_.height / 2}, title);
    if (!xLabels)
        return;
    const PlotTextStyle below = TickStyle(s, PlotAnchor::Top);
    for (const auto& [v, label] : x_.ticks) {
        if (x_.marks)
            painter.Line({X(v), area_.Bottom()}, {X(v), area_.Bottom() + 0.6 * s.t}, axis);
        painter.Text(label, {X(v), area_.Bottom() + 1.0 * s.t}, below);
    }
    if (!x_.title.empty())
        painter.Text(x_.title, {area_.left + area_.width / 2, area_.Bottom() + 3.4 * s.t},
                     Style(1.65 * s.t, PlotAnchor::Top, Ink));
}

PlotTextStyle Panel::TickStyle(const Units& s, PlotAnchor anchor) { return Style(1.5 * s.t, anchor, AxisInk); }

}  // namespace figure

#include "figure_heading.h"

#include "plot_style.h"

using namespace plot_style;

namespace figure {

void DrawHeading(PlotPainter& painter, const Units& s, double width, const std::string& title,
                 const std::string& subtitle)
{
    const double x = 2.0 * s.t;
    const double room = width - x - 1.0 * s.t;
    const PlotTextStyle big = Style(2.7 * s.t, PlotAnchor::TopLeft, Ink, true);
    painter.Text(title, {x, 1.6 * s.t}, Fitted(painter, title, big, room, 1.25 * s.t));
    if (!subtitle.empty()) {
        const PlotTextStyle small = Style(1.55 * s.t, PlotAnchor::TopLeft, SoftInk);
        painter.Text(subtitle, {x, 5.8 * s.t}, Fitted(painter, subtitle, small, room, 1.25 * s.t));
    }
}

void DrawNothingToShow(PlotPainter& painter, const Units& s, double width, double height, const std::string& text)
{
    PlotTextStyle style = Style(1.8 * s.t, PlotAnchor::Center, SoftInk);
    style = Fitted(painter, text, style, width - 4 * s.t, 1.25 * s.t);
    painter.Text(text, {width / 2, height / 2}, style);
}

}  // namespace figure

// The radiation rose of RadiationRoseFigure (declared with the sun path in
// sun_path_figure.h): the yearly radiation on the eight vertical façades as
// bars around a compass, stacked by season, the horizontal's apart.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "draw/figure_heading.h"
#include "draw/plot_number.h"
#include "draw/plot_style.h"
#include "draw/round_ticks.h"
#include "sun_path_figure.h"

using namespace plot_style;
using namespace figure;

namespace {

constexpr double Rad = std::numbers::pi / 180.0;

// The seasons stacked from the centre out, by their months (1-12).
struct Season {
    const char* name;
    int months[3];
    PlotColor color;
};
constexpr Season Seasons[4] = {
    {"dez–fev", {12, 1, 2}, PlotRgb(0xD6604D)},
    {"mar–mai", {3, 4, 5}, PlotRgb(0xE9B44C)},
    {"jun–ago", {6, 7, 8}, PlotRgb(0x4A7DB8)},
    {"set–nov", {9, 10, 11}, PlotRgb(0x5FAE73)},
};

// The sums of a surface by season (kWh/m2).
std::array<double, 4> BySeason(const SurfaceRadiation& s)
{
    std::array<double, 4> out{};
    for (size_t k = 0; k < 4; ++k)
        for (int m : Seasons[k].months)
            out[k] += s.monthlyKWhM2[static_cast<size_t>(m - 1)];
    return out;
}

// The vertical façade facing the azimuth, or the horizontal (tilt 0) when
// azimuth is negative; nullptr when the sums have none.
const SurfaceRadiation* SurfaceOf(const FacadeRadiation& r, double azimuthDeg)
{
    for (const SurfaceRadiation& s : r.surfaces) {
        if (azimuthDeg < 0 && std::fabs(s.surface.orientation.tiltDeg) < 1e-6)
            return &s;
        if (azimuthDeg >= 0 && std::fabs(s.surface.orientation.tiltDeg - 90) < 1e-6 &&
            std::fabs(std::remainder(s.surface.orientation.azimuthDeg - azimuthDeg, 360.0)) < 1e-6)
            return &s;
    }
    return nullptr;
}

// An annular sector about the centre c: radii r0 to r1, azimuths a0 to a1
// (clockwise from north, up).
std::vector<PlotPoint> AnnularSector(PlotPoint c, double r0, double r1, double a0, double a1)
{
    std::vector<PlotPoint> points;
    const int steps = 12;
    for (int k = 0; k <= steps; ++k) {
        const double a = (a0 + (a1 - a0) * k / steps) * Rad;
        points.push_back({c.x + r1 * std::sin(a), c.y - r1 * std::cos(a)});
    }
    for (int k = steps; k >= 0; --k) {
        const double a = (a0 + (a1 - a0) * k / steps) * Rad;
        points.push_back({c.x + r0 * std::sin(a), c.y - r0 * std::cos(a)});
    }
    return points;
}

}  // namespace

RadiationRoseFigure::RadiationRoseFigure(FacadeRadiation radiation, std::string station)
    : radiation_(std::move(radiation)), station_(std::move(station))
{
}

std::string RadiationRoseFigure::Title() const { return "Radiação nas fachadas — " + station_; }

void RadiationRoseFigure::Draw(PlotPainter& painter, double width, double height, double textFloorPx) const
{
    const Units s(width, height, textFloorPx);
    painter.Rectangle({0, 0, width, height}, Paper, std::nullopt);
    const bool data = radiation_.TotalHoursUsed() > 0;
    std::string subtitle = "Radiação incidente por orientação, em kWh/m², somada por estação";
    if (data)
        subtitle += "  ·  " + std::to_string(radiation_.TotalHoursUsed()) + " horas";
    DrawHeading(painter, s, width, Title(), subtitle);

    // The rose at the left, the seasons' key and the horizontal at the right.
    const double top = HeadingHeight(s);
    const double column = 20.0 * s.t;
    const double side = 6.0 * s.t, sideY = 4.6 * s.t;
    const double R = std::max(10.0, std::min((width - column - 2 * side) / 2, (height - top - 2 * sideY) / 2));
    const PlotPoint c{(width - column) / 2, top + sideY + (height - top - 2 * sideY) / 2};
    const double r0 = 0.12 * R;

    static constexpr double azimuths[8] = {0, 45, 90, 135, 180, 225, 270, 315};
    static const char* const names[8] = {"N", "NE", "L", "SE", "S", "SO", "O", "NO"};
    double most = 0;
    for (double a : azimuths)
        if (const SurfaceRadiation* f = SurfaceOf(radiation_, a))
            most = std::max(most, f->yearlyKWhM2);
    const RoundTicks rings(0, data && most > 0 ? most : 1, 4);
    const auto radiusOf = [&](double v) { return r0 + (R - r0) * v / rings.high; };

    // The rings of the scale and the spokes.
    const PlotPen grid{GridMajor, 0.12 * s.u};
    for (double v : rings.values)
        if (v > 0)
            painter.Circles({c}, radiusOf(v), PlotRgb(0, 0), grid);
    for (double a : azimuths)
        painter.Line({c.x + r0 * std::sin(a * Rad), c.y - r0 * std::cos(a * Rad)},
                     {c.x + R * std::sin(a * Rad), c.y - R * std::cos(a * Rad)}, grid);
    painter.Circles({c}, r0, PlotRgb(0, 0), PlotPen{AxisInk, 0.12 * s.u});

    // The bars, the seasons stacked from the centre out.
    if (data)
        for (double a : azimuths) {
            const SurfaceRadiation* f = SurfaceOf(radiation_, a);
            if (!f)
                continue;
            double sum = 0;
            const std::array<double, 4> seasons = BySeason(*f);
            for (size_t k = 0; k < 4; ++k) {
                if (seasons[k] <= 0)
                    continue;
                painter.Polygon(AnnularSector(c, radiusOf(sum), radiusOf(sum + seasons[k]), a - 16, a + 16),
                                Seasons[k].color, PlotPen{Paper, std::max(0.6, 0.08 * s.u)});
                sum += seasons[k];
            }
        }

    // The rings' values along the spoke between N and NE.
    PlotTextStyle ringStyle = Style(1.25 * s.t, PlotAnchor::Left, SoftInk);
    ringStyle.background = PlotRgb(0xFFFFFF, 215);
    if (data)
        for (double v : rings.values)
            if (v > 0) {
                const double r = radiusOf(v), a = 22.5 * Rad;
                painter.Text(PlotNumber(v, rings.decimals), {c.x + r * std::sin(a) + 0.2 * s.t, c.y - r * std::cos(a)},
                             ringStyle);
            }

    // Each façade's name and its yearly sum beyond its bar.
    for (size_t k = 0; k < 8; ++k) {
        const double a = azimuths[k] * Rad;
        const double x = std::sin(a), y = -std::cos(a);
        const SurfaceRadiation* f = SurfaceOf(radiation_, azimuths[k]);
        const std::string value = data && f ? PlotNumber(f->yearlyKWhM2, 0) : "—";
        const PlotTextStyle name = Style(1.7 * s.t, PlotAnchor::Bottom, Ink, true);
        const PlotTextStyle number = Style(1.35 * s.t, PlotAnchor::Top, SoftInk);
        const double w = std::max(painter.TextWidth(names[k], name), painter.TextWidth(value, number));
        const double beyond = R + 1.2 * s.t + std::fabs(x) * w / 2 + std::fabs(y) * 1.7 * s.t;
        const PlotPoint p{c.x + x * beyond, c.y + y * beyond};
        painter.Text(names[k], {p.x, p.y + 0.1 * s.t}, name);
        painter.Text(value, {p.x, p.y + 0.2 * s.t}, number);
    }

    if (!data) {
        PlotTextStyle none = Style(1.8 * s.t, PlotAnchor::Center, SoftInk);
        none.background = PlotRgb(0xFFFFFF, 230);
        painter.Text("sem dados de radiação", c, Fitted(painter, "sem dados de radiação", none, 2 * R, 1.25 * s.t));
    }

    // The key of the seasons and the horizontal's sum by season.
    const double left = width - column + 1.0 * s.t, right = width - 1.5 * s.t;
    double y = top + 1.0 * s.t;
    painter.Text("Estação", {left, y}, Style(1.65 * s.t, PlotAnchor::TopLeft, Ink, true));
    y += 3.0 * s.t;
    for (const Season& season : Seasons) {
        painter.Rectangle({left, y - 0.8 * s.t, 1.6 * s.t, 1.6 * s.t}, season.color, PlotPen{FrameInk, 0.08 * s.u});
        painter.Text(season.name, {left + 2.4 * s.t, y}, Style(1.5 * s.t, PlotAnchor::Left, Ink));
        y += 2.5 * s.t;
    }
    y += 1.5 * s.t;
    const std::string unit = "kWh/m² por ano";
    painter.Text("Horizontal", {left, y}, Style(1.65 * s.t, PlotAnchor::TopLeft, Ink, true));
    y += 2.6 * s.t;
    const SurfaceRadiation* horizontal = SurfaceOf(radiation_, -1);
    const std::string total = data && horizontal ? PlotNumber(horizontal->yearlyKWhM2, 0) + " " + unit : "—";
    const PlotTextStyle totalStyle = Style(1.5 * s.t, PlotAnchor::TopLeft, Ink);
    painter.Text(total, {left, y}, Fitted(painter, total, totalStyle, right - left, 1.25 * s.t));
    y += 2.4 * s.t;
    if (data && horizontal && horizontal->yearlyKWhM2 > 0) {
        // A stacked bar of the horizontal's seasons, on the rose's scale
        // when it fits, else on its own.
        const double room = right - left;
        const double scale = std::min(room / horizontal->yearlyKWhM2, (R - r0) / rings.high);
        double x = left;
        for (size_t k = 0; const double v : BySeason(*horizontal)) {
            painter.Rectangle({x, y, v * scale, 1.8 * s.t}, Seasons[k++].color, std::nullopt);
            x += v * scale;
        }
        painter.Rectangle({left, y, x - left, 1.8 * s.t}, PlotRgb(0, 0), PlotPen{FrameInk, 0.08 * s.u});
    }
}

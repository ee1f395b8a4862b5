#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "figure_text_floor.h"
#include "recording_plot_painter.h"
#include "solar/sun_path_figure.h"

// The sun path diagram and the radiation rose drawn on a recording canvas:
// the projection, the day arcs, the dots of the hours, the mask's regions,
// the readout and where the legend goes.

namespace {

constexpr double Rad = std::numbers::pi / 180.0;

// Denver, Colorado (the NREL report's own example site is nearby at Golden):
// 39.74 N, 104.99 W, UTC-7.
const SiteLocation Denver{39.74, -104.99, -7, 1609};

HourState Hour(int month, int day, int hour, double dryBulbC, double ghrWhM2 = NAN)
{
    HourState h{};
    h.month = month;
    h.day = day;
    h.hour = hour;
    h.year = 2023;
    h.dryBulbC = dryBulbC;
    h.relativeHumidityPercent = 40;
    h.globalHorizontalWhM2 = ghrWhM2;
    return h;
}

// The 1st and 15th of each month, every hour, a dry bulb that follows the
// hour of the day.
PlotData TwoDaysAMonth()
{
    PlotData data;
    data.station = "Denver";
    for (int m = 1; m <= 12; ++m)
        for (int d : {1, 15})
            for (int h = 0; h < 24; ++h)
                data.hours.push_back(Hour(m, d, h, 10 + h * 0.5, h * 30.0));
    return data;
}

// A low-precision sun of its own, independent of the program's (NOAA's
// general solar position: Spencer's 1971 Fourier series for the
// declination and the equation of time; about 0.1 deg): the altitude and
// azimuth at local standard time.
std::pair<double, double> SpencerSun(const SiteLocation& site, int dayOfYear, double hours)
{
    const double g = 2 * std::numbers::pi / 365.0 * (dayOfYear - 1 + (hours - 12) / 24.0);
    const double eotMinutes = 229.18 * (0.000075 + 0.001868 * std::cos(g) - 0.032077 * std::sin(g) -
                                        0.014615 * std::cos(2 * g) - 0.040849 * std::sin(2 * g));
    const double decl = 0.006918 - 0.399912 * std::cos(g) + 0.070257 * std::sin(g) - 0.006758 * std::cos(2 * g) +
                        0.000907 * std::sin(2 * g) - 0.002697 * std::cos(3 * g) + 0.00148 * std::sin(3 * g);
    const double trueSolarMinutes = hours * 60 + eotMinutes + 4 * site.longitudeDeg - 60 * site.timeZoneHours;
    const double ha = (trueSolarMinutes / 4 - 180) * Rad;
    const double phi = site.latitudeDeg * Rad;
    const double sinAlt = std::sin(phi) * std::sin(decl) + std::cos(phi) * std::cos(decl) * std::cos(ha);
    const double alt = std::asin(sinAlt);
    double az = std::atan2(std::sin(ha), std::cos(ha) * std::sin(phi) - std::tan(decl) * std::cos(phi)) / Rad + 180;
    return {alt / Rad, std::fmod(az + 360, 360)};
}

double NumberAfter(const std::string& text, const std::string& before)
{
    const size_t at = text.find(before);
    if (at == std::string::npos)
        return NAN;
    std::string number = text.substr(at + before.size(), 8);
    for (char& c : number)
        if (c == ',')
            c = '.';
    return std::stod(number);
}

// Whether point p lies inside the polygon (even-odd rule).
bool Inside(const std::vector<PlotPoint>& polygon, PlotPoint p)
{
    bool in = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const PlotPoint a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

}  // namespace

TEST(SunPathFigure, QuantitiesByTheirCommandLineNames)
{
    for (SunPathQuantity q : SunPathQuantities)
        EXPECT_EQ(SunPathQuantityOfName(SunPathQuantityName(q)), q);
    EXPECT_EQ(SunPathQuantityOfName("ghr"), SunPathQuantity::GlobalHorizontal);
    for (const char* bad : {"", "w", "h", "wb", "DB"})
        EXPECT_FALSE(SunPathQuantityOfName(bad)) << bad;
    EXPECT_EQ(SunPathQuantityText(SunPathQuantity::GlobalHorizontal), "Radiação global horizontal (Wh/m²)");
    EXPECT_EQ(SunPathQuantityText(SunPathQuantity::PmvClass), "Conforto pelo PMV");
}

TEST(SunPathFigure, ProjectionPutsTheZenithInTheCentreNorthUpEastRight)
{
    const SunPathFigure figure(TwoDaysAMonth(), Denver);
    for (const auto& [w, h] : {std::pair{700.0, 500.0}, {1600.0, 1000.0}, {600.0, 900.0}}) {
        SCOPED_TRACE(w);
        const PlotPoint c = figure.PointOfSky(90, 0, w, h);
        const PlotPoint north = figure.PointOfSky(0, 0, w, h);
        const PlotPoint east = figure.PointOfSky(0, 90, w, h);
        const PlotPoint south = figure.PointOfSky(0, 180, w, h);
        const PlotPoint west = figure.PointOfSky(0, 270, w, h);
        const double r = c.y - north.y;
        EXPECT_GT(r, 50);
        EXPECT_NEAR(north.x, c.x, 1e-9);
        EXPECT_NEAR(east.x - c.x, r, 1e-9);
        EXPECT_NEAR(east.y, c.y, 1e-9);
        EXPECT_NEAR(south.y - c.y, r, 1e-9);
        EXPECT_NEAR(c.x - west.x, r, 1e-9);
        // Stereographic: 45 deg of altitude at tan(22.5 deg) of the radius.
        EXPECT_NEAR(c.y - figure.PointOfSky(45, 0, w, h).y, r * std::tan(22.5 * Rad), 1e-9);
        // The whole circle inside the picture.
        EXPECT_GE(west.x, 0);
        EXPECT_LE(east.x, w);
        EXPECT_GE(north.y, 0);
        EXPECT_LE(south.y, h);
    }
}

TEST(SunPathFigure, SkyOfPointUndoesPointOfSky)
{
    const SunPathFigure figure(TwoDaysAMonth(), Denver);
    const double w = 1000, h = 640;
    const double cases[][2] = {{5, 10}, {30, 135}, {60, 250}, {85, 355}, {0.5, 180}, {45, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << " " << c[1]);
        const auto sky = figure.SkyOfPoint(figure.PointOfSky(c[0], c[1], w, h), w, h);
        ASSERT_TRUE(sky);
        EXPECT_NEAR(sky->first, c[0], 1e-9);
        EXPECT_NEAR(sky->second, c[1], 1e-9);
    }
    EXPECT_FALSE(figure.SkyOfPoint({1, 1}, w, h));  // the corner, outside the horizon
}

TEST(SunPathFigure, NoonOfTheSolsticesAtDenver)
{
    // The sun's noon altitude is 90 - latitude + declination: 90 - 39.74 +
    // 23.44 = 73.70 deg on 21 June and 90 - 39.74 - 23.44 = 26.82 deg on 21
    // December (declination +-23.44 deg at the solstices).
    const SunPathFigure figure(TwoDaysAMonth(), Denver);
    const auto highest = [&](int month) {
        double most = -90;
        for (const auto& run : figure.DayArc(month))
            for (const PlotPoint& u : run)
                most = std::max(most, 90 - 2 * std::atan(std::hypot(u.x, u.y)) / Rad);
        return most;
    };
    EXPECT_NEAR(highest(6), 73.70, 0.3);
    EXPECT_NEAR(highest(12), 26.82, 0.3);
    // Each arc rises and sets on the horizon circle.
    for (int m = 1; m <= 12; ++m) {
        ASSERT_EQ(figure.DayArc(m).size(), 1u) << m;
        const auto& run = figure.DayArc(m).front();
        EXPECT_NEAR(std::hypot(run.front().x, run.front().y), 1, 1e-6) << m;
        EXPECT_NEAR(std::hypot(run.back().x, run.back().y), 1, 1e-6) << m;
        EXPECT_GT(run.front().x, 0) << m;  // rises in the east
        EXPECT_LT(run.back().x, 0) << m;   // sets in the west
    }
}

TEST(SunPathFigure, OneDotPerSunlitHourOfTheFilter)
{
    // Counted with the sun of the independent low-precision series: an hour
    // is sunlit when the sun stands above the horizon at its middle.
    const PlotData data = TwoDaysAMonth();
    struct Case {
        const char* name;
        SunPathFilter filter;
    };
    SunPathFilter summer;
    summer.months = std::bitset<12>(0b000011100000);  // June to August
    SunPathFilter mornings;
    mornings.hours = std::bitset<24>(0x000FC0);  // 6 to 11 h
    for (const Case& c : {Case{"all", {}}, Case{"summer", summer}, Case{"mornings", mornings}}) {
        SCOPED_TRACE(c.name);
        SunPathSettings settings;
        settings.filter = c.filter;
        const SunPathFigure figure(data, Denver, settings);
        static constexpr int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
        size_t expected = 0;
        for (const HourState& h : data.hours)
            if (c.filter.months.test(static_cast<size_t>(h.month - 1)) && c.filter.hours.test(static_cast<size_t>(h.hour)) &&
                SpencerSun(Denver, before[h.month - 1] + h.day, h.hour + 0.5).first > 0)
                ++expected;
        EXPECT_EQ(figure.Dots().size(), expected);
        for (const SunPathDot& d : figure.Dots())
            EXPECT_GT(d.altitudeDeg, 0);
    }
}

TEST(SunPathFigure, HourAtFindsEachDotAtItsOwnPlace)
{
    const SunPathFigure figure(TwoDaysAMonth(), Denver);
    for (const auto& [w, h] : {std::pair{700.0, 500.0}, {1920.0, 1080.0}}) {
        SCOPED_TRACE(w);
        ASSERT_FALSE(figure.Dots().empty());
        for (const SunPathDot& d : figure.Dots()) {
            const PlotPoint p = figure.PointOfSky(d.altitudeDeg, d.azimuthDeg, w, h);
            const auto found = figure.HourAt(p, w, h);
            ASSERT_TRUE(found);
            // The dot found lies at that very point (two dots may share it).
            const SunPathDot* other = nullptr;
            for (const SunPathDot& e : figure.Dots())
                if (e.hourIndex == *found)
                    other = &e;
            ASSERT_NE(other, nullptr);
            const PlotPoint q = figure.PointOfSky(other->altitudeDeg, other->azimuthDeg, w, h);
            EXPECT_LT(std::hypot(q.x - p.x, q.y - p.y), 1e-6);
        }
        EXPECT_FALSE(figure.HourAt({2, h - 2}, w, h));                        // a corner
        EXPECT_FALSE(figure.HourAt(figure.PointOfSky(20, 0, w, h), w, h));  // the northern sky, never sunlit here
    }
}

TEST(SunPathFigure, ShadedRegionsAreWhereTheMaskShades)
{
    // A point of the sky is in a shaded region exactly when WindowSunOf says
    // Shaded; never behind the façade. Points within half a degree of an
    // edge are left out (the polygons follow the curve by 1 deg steps).
    const ShadingMask masks[] = {{180, 45, 90, 90}, {0, 60, 30, 45}, {90, 90, 20, 90}, {225, 30, 70, 10}};
    for (const ShadingMask& m : masks) {
        SCOPED_TRACE(m.facadeAzimuthDeg);
        std::vector<std::vector<PlotPoint>> regions = ShadedSkyRegions(m);
        const auto inRegion = [&](double alt, double az) {
            const PlotPoint u = UnitDiscOfSky(alt, az);
            return std::any_of(regions.begin(), regions.end(), [&](const auto& r) { return Inside(r, u); });
        };
        for (double alt = 2.5; alt < 88; alt += 5)
            for (double az = 1.5; az < 360; az += 5) {
                const WindowSun w = WindowSunOf(m, alt, az);
                bool steady = true;
                for (double da : {-0.5, 0.5})
                    steady = steady && WindowSunOf(m, alt + da, az) == w && WindowSunOf(m, alt, az + da) == w;
                if (!steady)
                    continue;
                SCOPED_TRACE(testing::Message() << alt << " " << az);
                EXPECT_EQ(inRegion(alt, az), w == WindowSun::Shaded);
                if (std::fabs(std::remainder(az - m.facadeAzimuthDeg, 360.0)) >= 90.5) {
                    EXPECT_FALSE(inRegion(alt, az));
                    EXPECT_TRUE(Inside(SkyBehindFacade(m), UnitDiscOfSky(alt, az)));
                }
            }
    }
}

TEST(SunPathFigure, ReadoutOfAnHour)
{
    PlotData data;
    data.station = "Denver";
    data.hours.push_back(Hour(6, 21, 11, 24.1, 812));
    data.hours.push_back(Hour(6, 21, 12, 25.3));  // radiation missing
    const SunPathFigure figure(data, Denver);
    const std::string first = figure.HourText(0);
    const std::string second = figure.HourText(1);
    // 21 June, 11:30 local standard time by the independent series.
    const auto [alt, az] = SpencerSun(Denver, 172, 11.5);
    EXPECT_NEAR(NumberAfter(first, "altura "), alt, 0.3) << first;
    EXPECT_NEAR(NumberAfter(first, "azimute "), az, 0.5) << first;
    EXPECT_EQ(first.substr(0, 18), "21/6 11 h: altura ");
    EXPECT_TRUE(first.ends_with("°; TBS 24,1 °C; radiação global 812 Wh/m²")) << first;
    EXPECT_TRUE(second.starts_with("21/6 12 h: altura ")) << second;
    EXPECT_TRUE(second.ends_with("°; TBS 25,3 °C")) << second;
    EXPECT_EQ(figure.HourText(-1), "");
    EXPECT_EQ(figure.HourText(2), "");
}

TEST(SunPathFigure, TitleAndSiteInTheHeading)
{
    PlotData data = TwoDaysAMonth();
    data.station = "São Paulo";
    const SunPathFigure figure(data, {-23.0, -47.0, -3, 0});
    EXPECT_EQ(figure.Title(), "Trajetória solar — São Paulo");
    RecordingPainter painter;
    figure.Draw(painter, 1600, 1000, 12);
    bool subtitle = false;
    for (const auto& [text, style] : painter.texts)
        subtitle = subtitle || text.starts_with("23,00° S, 47,00° O, UTC−3");
    EXPECT_TRUE(subtitle);
    for (const char* text : {"N", "L", "S", "O", "jan/nov", "jun", "dez", "12 h", "10°", "80°"})
        EXPECT_TRUE(painter.HasText(text)) << text;
}

TEST(SunPathFigure, LegendBesideTheSkyAndTextsInsideThePicture)
{
    SunPathSettings masked;
    masked.mask = ShadingMask{180, 45, 30, 30};
    SunPathSettings pmv;
    pmv.quantity = SunPathQuantity::PmvClass;
    for (const SunPathSettings& settings : {SunPathSettings{}, masked, pmv})
        for (const auto& [w, h] : {std::pair{700.0, 500.0}, {1920.0, 1080.0}, {500.0, 800.0}}) {
            SCOPED_TRACE(testing::Message() << w << "x" << h << " " << SunPathQuantityName(settings.quantity));
            const SunPathFigure figure(TwoDaysAMonth(), Denver, settings);
            const PlotRect legend = figure.LegendBox(w, h, 12);
            EXPECT_GE(legend.left, 0);
            EXPECT_LE(legend.Right(), w);
            EXPECT_GE(legend.top, 0);
            EXPECT_LE(legend.Bottom(), h);
            // Clear of the sky's circle and its labels.
            const PlotPoint c = figure.PointOfSky(90, 0, w, h);
            const double r = figure.PointOfSky(0, 180, w, h).y - c.y;
            EXPECT_TRUE(legend.left > c.x + r || legend.top > c.y + r);
            RecordingPainter painter;
            figure.Draw(painter, w, h, 12);
            ASSERT_EQ(painter.texts.size(), painter.textAt.size());
            for (size_t k = 0; k < painter.texts.size(); ++k) {
                const PlotPoint p = painter.textAt[k];
                EXPECT_TRUE(p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h) << painter.texts[k].first;
            }
        }
}

TEST(SunPathFigure, DotsColouredByTheirQuantity)
{
    SunPathSettings byRadiation;
    byRadiation.quantity = SunPathQuantity::GlobalHorizontal;
    PlotData data = TwoDaysAMonth();
    data.hours[12].globalHorizontalWhM2 = NAN;  // 1 January 12 h without radiation
    const SunPathFigure figure(data, Denver, byRadiation);
    EXPECT_DOUBLE_EQ(figure.ScaleLow(), 0);
    EXPECT_GE(figure.ScaleHigh(), 540);
    RecordingPainter painter;
    figure.Draw(painter, 1600, 1000, 12);
    size_t dots = 0;
    bool grey = false;
    for (const auto& d : painter.circles)
        if (d.centres.size() >= 1 && d.radius < 20) {
            dots += d.centres.size();
            grey = grey || SameColor(d.fill, PlotRgb(0xB3B9C3));
        }
    EXPECT_EQ(dots, figure.Dots().size());
    EXPECT_TRUE(grey);
}

TEST(SunPathFigure, TextsNeverBelowTheFloor)
{
    SunPathSettings masked;
    masked.mask = ShadingMask{180, 45, 30, 30};
    ExpectTextsNotBelowTheFloor(SunPathFigure(TwoDaysAMonth(), Denver, masked));
    FacadeRadiation none;
    ExpectTextsNotBelowTheFloor(RadiationRoseFigure(none, "Nada"));
}

TEST(RadiationRoseFigure, SeasonsAndFacadesOrAMessageWithoutData)
{
    std::vector<RadiationHour> hours;
    for (int m = 1; m <= 12; ++m)
        for (int h = 7; h <= 17; ++h)
            hours.push_back({2023, m, 15, h, 600, 100, 500});
    const FacadeRadiation radiation = ComputeFacadeRadiation(Denver, hours);
    const RadiationRoseFigure rose(radiation, "Denver");
    EXPECT_EQ(rose.Title(), "Radiação nas fachadas — Denver");
    RecordingPainter painter;
    rose.Draw(painter, 1200, 800, 12);
    for (const char* text : {"dez–fev", "mar–mai", "jun–ago", "set–nov", "N", "NE", "L", "SE", "S", "SO", "O", "NO",
                             "Horizontal"})
        EXPECT_TRUE(painter.HasText(text)) << text;
    EXPECT_FALSE(painter.HasText("sem dados de radiação"));

    const RadiationRoseFigure empty(FacadeRadiation{}, "Nada");
    RecordingPainter nothing;
    empty.Draw(nothing, 1200, 800, 12);
    EXPECT_TRUE(nothing.HasText("sem dados de radiação"));
    EXPECT_TRUE(nothing.HasText("N"));
}

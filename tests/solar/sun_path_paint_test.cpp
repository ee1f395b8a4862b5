#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <QColor>
#include <QImage>

#include "draw/qt/figure_export.h"
#include "solar/sun_path_figure.h"

// The sun path and the radiation rose painted with QPainter, as the
// windows and the exports draw them. With HYGROVIA_TEST_PICTURES naming a
// folder, the pictures are also saved there to be looked at.

namespace {

const SiteLocation Denver{39.74, -104.99, -7, 1609};

PlotData EveryHourOfTheYear()
{
    PlotData data;
    data.station = "Denver";
    static constexpr int length[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= length[m - 1]; ++d)
            for (int h = 0; h < 24; ++h) {
                HourState s{};
                s.year = 2023;
                s.month = m;
                s.day = d;
                s.hour = h;
                s.dryBulbC = 5 + 12 * std::sin((m - 4) * 0.52) + 0.6 * h;
                s.relativeHumidityPercent = 50;
                data.hours.push_back(s);
            }
    return data;
}

void Keep(const QImage& image, const std::string& name)
{
    if (const char* folder = std::getenv("HYGROVIA_TEST_PICTURES"))
        image.save(QString::fromStdString((std::filesystem::path(folder) / name).string()));
}

bool Blank(QRgb pixel) { return pixel == qRgb(255, 255, 255); }

}  // namespace

TEST(SunPathPaint, SkyDotsAndColourBarInsideThePicture)
{
    SunPathSettings settings;
    settings.mask = ShadingMask{180, 45, 90, 90};
    const SunPathFigure figure(EveryHourOfTheYear(), Denver, settings);
    for (const auto& [w, h] : {std::pair{700, 500}, {1920, 1080}}) {
        SCOPED_TRACE(w);
        const QImage image = RenderFigureImage(figure, w, h);
        ASSERT_EQ(image.size(), QSize(w, h));
        Keep(image, "sunpath_" + std::to_string(w) + ".png");
        const double floor = FigureScreenTextFloorPx;
        // The zenith: the sky's own fill, not the paper.
        const PlotPoint zenith = figure.PointOfSky(90, 0, w, h, floor);
        EXPECT_FALSE(Blank(image.pixel(static_cast<int>(zenith.x), static_cast<int>(zenith.y))));
        // The noon of 21 June (73.7 deg high, to the south): a coloured dot.
        const SunPathDot* noon = nullptr;
        for (const SunPathDot& d : figure.Dots())
            if (figure.Data().hours[static_cast<size_t>(d.hourIndex)].month == 6 &&
                figure.Data().hours[static_cast<size_t>(d.hourIndex)].day == 21 &&
                figure.Data().hours[static_cast<size_t>(d.hourIndex)].hour == 12)
                noon = &d;
        ASSERT_NE(noon, nullptr);
        const PlotPoint p = figure.PointOfSky(noon->altitudeDeg, noon->azimuthDeg, w, h, floor);
        const QColor dot = image.pixelColor(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_GT(dot.saturation(), 60);
        // The colour bar: within the picture, clear of the sky, coloured.
        const PlotRect legend = figure.LegendBox(w, h, floor);
        EXPECT_GE(legend.left, 0);
        EXPECT_LE(legend.Right(), w);
        EXPECT_LE(legend.Bottom(), h);
        const PlotPoint east = figure.PointOfSky(0, 90, w, h, floor);
        EXPECT_GT(legend.left, east.x);
        int coloured = 0;
        for (int y = static_cast<int>(legend.top); y < static_cast<int>(legend.Bottom()); ++y)
            coloured += image.pixelColor(static_cast<int>(legend.left + 2.0 * floor), y).saturation() > 60;
        EXPECT_GT(coloured, legend.height / 2);
    }
}

TEST(SunPathPaint, RadiationRose)
{
    std::vector<RadiationHour> hours;
    static constexpr int length[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= length[m - 1]; ++d)
            for (int h = 1; h <= 24; ++h) {
                const double sun = std::max(0.0, std::sin((h - 6.5) / 13.0 * 3.14159));
                hours.push_back({2023, m, d, h, 700 * sun, 120 * sun, 650 * sun});
            }
    const RadiationRoseFigure rose(ComputeFacadeRadiation(Denver, hours), "Denver");
    const QImage image = RenderFigureImage(rose, 1200, 800);
    Keep(image, "rose.png");
    // Something drawn south of the centre (the south façade's bar).
    int coloured = 0;
    for (int y = 420; y < 700; ++y)
        for (int x = 480; x < 560; ++x)
            coloured += image.pixelColor(x, y).saturation() > 60;
    EXPECT_GT(coloured, 100);
}

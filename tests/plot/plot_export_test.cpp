#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <array>
#include <cerrno>
#include <filesystem>
#include <cmath>
#include <optional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "draw/qt/figure_export.h"
#include "draw/qt/qt_plot_painter.h"
#include "plot/draw_plot.h"
#include "plot/heatmap_figure.h"
#include "plot/qt/plot_export.h"
#include "summary/average_day_figure.h"
#include "plot_fixtures.h"
#include "small_disk.h"

// The exports and the QPainter painter, offscreen.

namespace {

QByteArray Slurp(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Records the texts drawn and their sizes; measures text as 0.6 em a character.
class RecordingPainter final : public PlotPainter {
public:
    std::vector<std::pair<std::string, PlotTextStyle>> texts;
    std::vector<PlotPoint> textAt;
    int circles = 0;
    double largestPen = 0;
    // Polygons and polylines in the order drawn; "circles" marks where the
    // first hours were drawn.
    std::vector<std::pair<std::string, std::vector<PlotPoint>>> shapes;
    std::vector<PlotPen> polylinePens;  // one per "polyline" of shapes, in order
    std::vector<std::pair<PlotPoint, PlotPoint>> lines;

    void Line(PlotPoint a, PlotPoint b, const PlotPen& pen) override
    {
        largestPen = std::max(largestPen, pen.width);
        lines.emplace_back(a, b);
    }
    void Polyline(const std::vector<PlotPoint>& points, const PlotPen& pen) override
    {
        largestPen = std::max(largestPen, pen.width);
        shapes.emplace_back("polyline", points);
        polylinePens.push_back(pen);
    }
    void Polygon(const std::vector<PlotPoint>& points, PlotColor, const std::optional<PlotPen>&) override
    {
        shapes.emplace_back("polygon", points);
    }
    void Rectangle(const PlotRect&, PlotColor, const std::optional<PlotPen>&) override {}
    void Circles(const std::vector<PlotPoint>& centres, double, PlotColor, const std::optional<PlotPen>&) override
    {
        if (circles == 0)
            shapes.emplace_back("circles", centres);
        circles += static_cast<int>(centres.size());
    }
    void Text(const std::string& text, PlotPoint at, const PlotTextStyle& style) override
    {
        texts.emplace_back(text, style);
        textAt.push_back(at);
    }
    double TextWidth(const std::string& text, const PlotTextStyle& style) override
    {
        return 0.6 * style.sizePx * static_cast<double>(text.size());
    }
    void Clip(const PlotRect&) override {}
    void ClearClip() override {}
};

}  // namespace

TEST(PlotExport, FormatFollowsTheExtension)
{
    EXPECT_EQ(PlotFormatOfPath("a/carta.PNG"), PlotFileFormat::Png);
    EXPECT_EQ(PlotFormatOfPath("carta.svg"), PlotFileFormat::Svg);
    EXPECT_EQ(PlotFormatOfPath("carta.Pdf"), PlotFileFormat::Pdf);
    EXPECT_EQ(PlotFormatOfPath("carta.bmp"), std::nullopt);
    EXPECT_EQ(PlotFormatOfPath("png"), std::nullopt);
}

TEST(PlotExport, EachFileIsWhatItSays)
{
    const PlotModel model(RandomYear(2000, 5), PlotOptions{});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    const QString png = dir.filePath("carta.png");
    ASSERT_TRUE(ExportPlot(model, png, PlotFileFormat::Png, 1234, 777));
    const QByteArray pngBytes = Slurp(png);
    EXPECT_TRUE(pngBytes.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)));
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(1234, 777));

    const QString svg = dir.filePath("carta.svg");
    ASSERT_TRUE(ExportPlot(model, svg, PlotFileFormat::Svg, 1000, 700));
    QXmlStreamReader xml(Slurp(svg));
    QString root;
    int elements = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            if (root.isEmpty())
                root = xml.name().toString();
            ++elements;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(root, "svg");
    EXPECT_GT(elements, 100);
    EXPECT_TRUE(Slurp(svg).contains("Carta psicrom"));

    const QString pdf = dir.filePath("carta.pdf");
    ASSERT_TRUE(ExportPlot(model, pdf, PlotFileFormat::Pdf, 0, 0));
    const QByteArray pdfBytes = Slurp(pdf);
    EXPECT_TRUE(pdfBytes.startsWith("%PDF-"));
    EXPECT_EQ(pdfBytes.count("/Type /Page\n") + pdfBytes.count("/Type /Page/") + pdfBytes.count("/Type /Page "), 1)
        << "one page";
    EXPECT_TRUE(pdfBytes.contains("%%EOF"));

    // A file in a folder that does not exist is refused.
    for (PlotFileFormat f : {PlotFileFormat::Png, PlotFileFormat::Svg, PlotFileFormat::Pdf})
        EXPECT_FALSE(ExportPlot(model, dir.filePath("nada/carta"), f, 800, 600));
}

// A full disk: every format fails with its reason, and the file that was
// there stays whole, with no fragment beside it.
TEST(PlotExport, FullDiskFailsAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path disk = std::filesystem::path(dir.path().toStdString()) / "disk";
    SmallDisk small(disk, 16);
    if (!small.Mounted())
        GTEST_SKIP() << small.Why();
    const PlotModel model(RandomYear(2000, 5), PlotOptions{});
    // PNG goes through the same save; it is left out here because Qt's PNG
    // writer leaks its row buffer when libpng stops on a write error, which
    // the leak checker of the sanitizer build would report as ours.
    for (PlotFileFormat f : {PlotFileFormat::Svg, PlotFileFormat::Pdf}) {
        const QString path = QString::fromStdString((disk / "carta").string());
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old picture\n");
        }
        int error = 0;
        EXPECT_FALSE(ExportPlot(model, path, f, 1600, 1000, &error));
        EXPECT_EQ(error, ENOSPC);
        EXPECT_EQ(Slurp(path), QByteArray("old picture\n"));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk), std::filesystem::directory_iterator()), 1);
    }
}

// The marks carry their month's colour into the picture.
TEST(PlotExport, MarksInTheMonthsColours)
{
    PlotData data;
    data.chartPressureKPa = 101.325;
    data.pressureKPa = 101.325;
    for (int h = 0; h < 24; ++h)
        data.hours.push_back(TestHour(3, 1, h, 20, 8));  // one place, March
    const PlotModel model(data, PlotOptions{});
    const QImage image = RenderPlotImage(model, 1000, 800);
    // Laid out as the export lays it out: texts at 9 pt or more at the
    // image's resolution.
    PlotModel sized = model;
    sized.SetTextFloorPx(PlotTextFloorPx(image.logicalDpiY()));
    sized.SetPictureSize(1000, 800);
    const PlotPoint at = sized.ToPicture({20, 8});
    const QColor c = image.pixelColor(static_cast<int>(at.x), static_cast<int>(at.y));
    const PlotColor march = MonthColor(3);
    // 24 marks over each other: nearly the opaque colour.
    EXPECT_NEAR(c.red(), march.r, 6);
    EXPECT_NEAR(c.green(), march.g, 6);
    EXPECT_NEAR(c.blue(), march.b, 6);
}

TEST(PlotDraw, LabelsAndMarksScaleWithThePicture)
{
    const PlotData data = RandomYear(8760, 2);
    PlotModel model(data, PlotOptions{});
    std::map<int, double> largestText, largestPen;
    for (int side : {1000, 3000}) {
        model.SetPictureSize(side * 1.6, side);
        RecordingPainter painter;
        DrawPlot(model, painter);
        EXPECT_EQ(painter.circles, 8760 + 12);  // the hours and the legend's dots
        double largest = 0;
        for (const auto& [text, style] : painter.texts)
            largest = std::max(largest, style.sizePx);
        largestText[side] = largest;
        largestPen[side] = painter.largestPen;
        // Every text starts inside the picture.
        for (const PlotPoint& p : painter.textAt) {
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, side * 1.6);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, side);
        }
        std::set<std::string> texts;
        for (const auto& [text, style] : painter.texts)
            texts.insert(text);
        for (const char* expected : {"Sintética", "jan", "dez", "Temperatura de bulbo seco (°C)",
                                     "Razão de umidade (g/kg de ar seco)", "Umidade relativa (%)", "50 %"})
            EXPECT_TRUE(texts.count(expected)) << expected;
    }
    EXPECT_NEAR(largestText[3000], 3 * largestText[1000], 1e-9);
    EXPECT_NEAR(largestPen[3000], 3 * largestPen[1000], 1e-9);
}

// In a narrow picture (the Processos page's chart at 1024 pixels) the
// subtitle ran past the right edge, cut mid-word: its last parts are left
// out instead, and what is drawn ends inside the picture.
TEST(PlotDraw, ANarrowPicturesSubtitleEndsInsideIt)
{
    const PlotData data = RandomYear(8760, 2);
    PlotModel model(data, PlotOptions{});
    for (const auto& [width, height] : {std::pair{420.0, 380.0}, std::pair{330.0, 600.0}, std::pair{1600.0, 1000.0}}) {
        SCOPED_TRACE(width);
        model.SetPictureSize(width, height);
        RecordingPainter painter;
        DrawPlot(model, painter);
        bool found = false;
        for (std::size_t i = 0; i < painter.texts.size(); ++i) {
            const auto& [text, style] = painter.texts[i];
            if (text.rfind("Pressão", 0) != 0)
                continue;
            found = true;
            EXPECT_EQ(model.SubtitleText().rfind(text, 0), 0u) << text;  // its first parts, whole
            EXPECT_LE(painter.textAt[i].x + painter.TextWidth(text, style), width + 1e-9) << text;
            if (width >= 1600) {
                EXPECT_EQ(text, model.SubtitleText());
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST(PlotDraw, LegendFollowsTheColouring)
{
    PlotOptions o;
    struct Case {
        PlotColouring colouring;
        const char* heading;
        int circles;
    };
    const PlotData data = RandomYear(500, 9);
    const Case cases[] = {
        {PlotColouring::Month, "Mês", 500 + 1},  // the 500 hours are in January: one month keyed
        {PlotColouring::HourOfDay, "Hora do dia", 500},
        {PlotColouring::Density, "Horas por célula de 1 °C × 1 g/kg", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        o.colouring = c.colouring;
        PlotModel model(data, o);
        model.SetPictureSize(1200, 800);
        RecordingPainter painter;
        DrawPlot(model, painter);
        bool found = false;
        for (const auto& [text, style] : painter.texts)
            found = found || text == c.heading;
        EXPECT_TRUE(found);
        EXPECT_EQ(painter.circles, c.circles);
    }
}

TEST(PlotDraw, ComfortZoneUnderTheHoursWithItsShareInTheLegend)
{
    // The zone's fill and outline are the model's outline in picture
    // coordinates, drawn before the first hour; the legend gives the share
    // and the settings. Without the zone, none of it.
    const PlotData data = RandomYear(2000, 6);
    PlotOptions o;
    o.comfort = {{1.2, 0.7, 0.15, PmvModel::Iso7730}, true, 40};
    PlotModel model(data, o);
    model.SetPictureSize(1600, 1000);
    std::vector<PlotPoint> outline;
    for (const PlotValue& v : model.ComfortOutline())
        outline.push_back(model.ToPicture(v));
    ASSERT_EQ(outline.size(), 82u);
    const auto same = [](const std::vector<PlotPoint>& a, const std::vector<PlotPoint>& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::fabs(a[i].x - b[i].x) > 1e-9 || std::fabs(a[i].y - b[i].y) > 1e-9)
                return false;
        return true;
    };
    std::vector<PlotPoint> closed = outline;
    closed.push_back(outline.front());

    RecordingPainter painter;
    DrawPlot(model, painter);
    int fill = -1, ring = -1, hours = -1;
    for (size_t i = 0; i < painter.shapes.size(); ++i) {
        const auto& [kind, points] = painter.shapes[i];
        if (kind == "polygon" && same(points, outline))
            fill = static_cast<int>(i);
        if (kind == "polyline" && same(points, closed))
            ring = static_cast<int>(i);
        if (kind == "circles" && hours < 0)
            hours = static_cast<int>(i);
    }
    ASSERT_GE(fill, 0);
    ASSERT_GE(ring, 0);
    EXPECT_LT(fill, ring);
    EXPECT_LT(ring, hours);
    std::set<std::string> texts;
    for (const auto& [text, style] : painter.texts)
        texts.insert(text);
    const std::string share = PlotNumber(100.0 * model.ComfortHours() / 2000.0, 1);
    EXPECT_TRUE(texts.count("Zona de conforto (PMV ±0,5): " + share + " % das horas mostradas")) << share;
    EXPECT_TRUE(texts.count("ISO 7730 · 1,2 met · 0,7 clo · 0,15 m/s"));

    o.comfort.show = false;
    model.SetOptions(o);
    RecordingPainter without;
    DrawPlot(model, without);
    for (const auto& [kind, points] : without.shapes)
        EXPECT_FALSE(same(points, outline) || same(points, closed));
    for (const auto& [text, style] : without.texts)
        EXPECT_EQ(text.find("Zona de conforto"), std::string::npos);
}

namespace {

std::set<std::string> TextsOf(const RecordingPainter& painter)
{
    std::set<std::string> texts;
    for (const auto& [text, style] : painter.texts)
        texts.insert(text);
    return texts;
}

// Hours below 0 degC down to about -20 degC and up to 15 degC, at 96 %
// relative humidity over water.
PlotData ColdHours()
{
    PlotData data = RandomYear(2000, 12);
    for (PlotHour& h : data.hours) {
        h.dryBulbC -= 25;
        h.humidityRatioGPerKg = HumidityAtRhGPerKg(h.dryBulbC, 96, 101.325);
    }
    return data;
}

// CIE L*a*b* of an sRGB colour (D65), for distances as the eye sees them.
std::array<double, 3> Lab(PlotColor c)
{
    const auto linear = [](std::uint8_t v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(PlotColor a, PlotColor b)
{
    const auto la = Lab(a), lb = Lab(b);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

}  // namespace

// The legend keyed every month even when a filter hid most of them.
TEST(PlotDraw, LegendListsOnlyTheMonthsShown)
{
    PlotOptions o;
    o.months.reset();
    for (int m : {6, 7, 8})
        o.months.set(static_cast<size_t>(m - 1));
    PlotModel model(RandomYear(8760, 2), o);
    model.SetPictureSize(1600, 1000);
    RecordingPainter painter;
    DrawPlot(model, painter);
    const std::set<std::string> texts = TextsOf(painter);
    for (const char* shown : {"jun", "jul", "ago"})
        EXPECT_TRUE(texts.count(shown)) << shown;
    for (const char* hidden : {"jan", "mai", "set", "dez"})
        EXPECT_FALSE(texts.count(hidden)) << hidden;
    EXPECT_EQ(painter.circles, static_cast<int>(model.Visible().size()) + 3);
}

// A period of July to December keyed all twelve months, the first six
// without an hour: the legend keys the months that have a visible hour.
TEST(PlotDraw, LegendListsOnlyTheMonthsOfThePeriod)
{
    PlotOptions o;
    o.start = {7, 1, 0};
    o.end = {12, 31, 23};
    PlotModel model(RandomYear(8760, 2), o);
    model.SetPictureSize(1600, 1000);
    RecordingPainter painter;
    DrawPlot(model, painter);
    const std::set<std::string> texts = TextsOf(painter);
    for (const char* shown : {"jul", "ago", "set", "out", "nov", "dez"})
        EXPECT_TRUE(texts.count(shown)) << shown;
    for (const char* hidden : {"jan", "fev", "mar", "abr", "mai", "jun"})
        EXPECT_FALSE(texts.count(hidden)) << hidden;
    EXPECT_EQ(painter.circles, static_cast<int>(model.Visible().size()) + 6);
}

// The saturation line over water is the solid one; the one over ice is
// dashed beside it below 0 degC, and the legend names both.
TEST(PlotDraw, SaturationOverWaterAndOverIceInTheLegend)
{
    PlotModel cold(ColdHours(), PlotOptions{});
    cold.SetPictureSize(1600, 1000);
    RecordingPainter painter;
    DrawPlot(cold, painter);
    const std::set<std::string> texts = TextsOf(painter);
    EXPECT_TRUE(texts.count("Saturação sobre água (100 %)"));
    EXPECT_TRUE(texts.count("Saturação sobre gelo"));
    int dashedIce = 0;
    const PlotLine* ice = nullptr;
    for (const PlotLine& line : cold.Lines())
        if (line.kind == PlotLine::IceSaturation)
            ice = &line;
    ASSERT_NE(ice, nullptr);
    size_t pen = 0;
    for (const auto& [kind, points] : painter.shapes) {
        if (kind != "polyline")
            continue;
        if (points.size() == ice->points.size() && std::fabs(points[5].y - cold.ToPicture(ice->points[5]).y) < 1e-9)
            dashedIce += painter.polylinePens[pen].dashed;
        ++pen;
    }
    EXPECT_EQ(dashedIce, 1);

    PlotData warmHours = RandomYear(2000, 12);
    for (PlotHour& h : warmHours.hours)
        h.dryBulbC = std::max(h.dryBulbC, 5.0);
    PlotModel warm(warmHours, PlotOptions{});
    ASSERT_GE(warm.Axes().dryBulbMinC, 0);
    RecordingPainter warmPainter;
    DrawPlot(warm, warmPainter);
    EXPECT_FALSE(TextsOf(warmPainter).count("Saturação sobre gelo"));
}

// At 700 px wide the chart's texts shrank to about 5 px. With a floor, no
// text is smaller, whatever the picture's size, and every text starts
// inside the picture.
TEST(PlotDraw, TextsNeverBelowTheFloor)
{
    struct Case {
        double width, height, floorPx;
    };
    const Case cases[] = {{700, 420, 12}, {600, 420, 12}, {1024, 640, 12}, {1920, 1080, 12}, {3508, 2480, 37.5}};
    PlotModel model(RandomYear(8760, 2), PlotOptions{});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        model.SetTextFloorPx(c.floorPx);
        model.SetPictureSize(c.width, c.height);
        for (PlotColouring colouring : {PlotColouring::Month, PlotColouring::Density}) {
            PlotOptions o = model.Options();
            o.colouring = colouring;
            o.comfort.show = true;
            model.SetOptions(o);
            RecordingPainter painter;
            DrawPlot(model, painter);
            ASSERT_FALSE(painter.texts.empty());
            for (const auto& [text, style] : painter.texts)
                EXPECT_GE(style.sizePx, c.floorPx - 1e-9) << text;
            for (const PlotPoint& p : painter.textAt) {
                EXPECT_GE(p.x, 0);
                EXPECT_LE(p.x, c.width);
                EXPECT_GE(p.y, 0);
                EXPECT_LE(p.y, c.height);
            }
        }
    }
    // 9 pt: 12 px at 96 dpi, 37.5 px at 300 dpi.
    EXPECT_DOUBLE_EQ(PlotTextFloorPx(96), 12);
    EXPECT_DOUBLE_EQ(PlotTextFloorPx(300), 37.5);
}

// The hour-of-day scale goes round the clock: each hour unlike the next
// (23 h next to 0 h too) and the hours of morning and afternoon far apart
// (9 h and 15 h looked alike on the old scale). Distances are CIE76 Delta E.
TEST(PlotDraw, HourColoursGoRoundTheClock)
{
    for (int h = 0; h < 24; ++h) {
        SCOPED_TRACE(testing::Message() << h << " h");
        EXPECT_GT(DeltaE(HourColor(h), HourColor((h + 1) % 24)), 10);
        EXPECT_GT(DeltaE(HourColor(h), HourColor((h + 12) % 24)), 50);
    }
    EXPECT_GT(DeltaE(HourColor(9), HourColor(15)), 40);
    EXPECT_LT(DeltaE(HourColor(0), HourColor(24)), 1e-9);
}

// A PDF with enthalpy lines held an empty closed path: a line that only
// touched the box (at its lower-left corner) was stroked with no length.
// Nothing drawn is a path without a length, for either slanted family.
TEST(PlotDraw, NoEmptyPathForEitherSlantedFamily)
{
    struct Case {
        std::optional<double> tMin, tMax, wMax;
    };
    const Case cases[] = {{0.0, 40.0, 25.0}, {-10.0, 50.0, 30.0}, {std::nullopt, std::nullopt, std::nullopt}};
    const auto extent = [](const std::vector<PlotPoint>& points) {
        double most = 0;
        for (const PlotPoint& p : points)
            most = std::max({most, std::fabs(p.x - points.front().x), std::fabs(p.y - points.front().y)});
        return most;
    };
    for (const Case& c : cases) {
        for (PlotSlantedLines slanted : {PlotSlantedLines::WetBulb, PlotSlantedLines::Enthalpy}) {
            SCOPED_TRACE(testing::Message() << c.tMin.value_or(99) << " degC, slanted " << static_cast<int>(slanted));
            PlotOptions o;
            o.dryBulbMinC = c.tMin;
            o.dryBulbMaxC = c.tMax;
            o.humidityMaxGPerKg = c.wMax;
            o.slanted = slanted;
            o.comfort.show = true;
            PlotModel model(RandomYear(3000, 7), o);
            model.SetPictureSize(3508, 2480);
            RecordingPainter painter;
            DrawPlot(model, painter);
            for (const auto& [kind, points] : painter.shapes) {
                if (kind == "circles")
                    continue;
                EXPECT_GE(points.size(), kind == "polygon" ? 3u : 2u) << kind;
                EXPECT_GT(extent(points), 0.01) << kind;
            }
            for (const auto& [a, b] : painter.lines)
                EXPECT_GT(extent({a, b}), 0.01);
        }
    }
}

namespace {

// The points of every polyline, polygon and path of an SVG file by the
// stroke colour in force (its own or its group's, "#rrggbb"), moved by the
// groups' translations (the painter's writer puts each text in a group of
// its own; the strokes it draws in groups without a transform).
std::map<QString, std::vector<QPointF>> SvgStrokePoints(const QByteArray& svg)
{
    std::map<QString, std::vector<QPointF>> points;
    QXmlStreamReader xml(svg);
    struct Frame {
        QString stroke;
        QPointF offset;
    };
    std::vector<Frame> frames{Frame{}};
    const QString number = QStringLiteral("(-?[0-9.]+(?:e-?[0-9]+)?)");
    const QRegularExpression pair(number + QStringLiteral("[ ,]") + number);
    const QRegularExpression matrix(QStringLiteral("matrix\\(([^)]*)\\)"));
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            frames.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        Frame frame = frames.back();
        if (a.hasAttribute(QStringLiteral("stroke")))
            frame.stroke = a.value(QStringLiteral("stroke")).toString().toLower();
        if (const QRegularExpressionMatch m = matrix.match(a.value(QStringLiteral("transform")).toString());
            m.hasMatch()) {
            const QStringList v = m.captured(1).split(QLatin1Char(','));
            if (v.size() == 6)
                frame.offset += QPointF(v[4].toDouble(), v[5].toDouble());
        }
        frames.push_back(frame);
        const QString name = xml.name().toString();
        QString coordinates;
        if (name == QStringLiteral("polyline") || name == QStringLiteral("polygon"))
            coordinates = a.value(QStringLiteral("points")).toString();
        else if (name == QStringLiteral("path"))
            coordinates = a.value(QStringLiteral("d")).toString();
        else
            continue;
        for (auto m = pair.globalMatch(coordinates); m.hasNext();) {
            const QRegularExpressionMatch p = m.next();
            points[frame.stroke].push_back(QPointF(p.captured(1).toDouble(), p.captured(2).toDouble()) + frame.offset);
        }
    }
    return points;
}

QString SvgColour(PlotColor c) { return QColor(c.r, c.g, c.b).name(); }

}  // namespace

// The strategies' limits run up to 30 g/kg, past the axes of most years:
// QPainter's clip cuts them in PNG and PDF, but an SVG writer ignores it,
// and they ran over the title and the humidity axis's labels. Every limit
// line of the SVG must lie within the axes: the box of the axis lines and
// their ticks (drawn in the axes' ink, 0x3C4450).
TEST(PlotExport, SvgCutsTheStrategyLimitsToTheAxesAsPngAndPdfDo)
{
    PlotOptions options;
    options.colouring = PlotColouring::Strategy;
    // A narrow window of humidity, so that every limit leaves the axes.
    options.humidityMinGPerKg = 4;
    options.humidityMaxGPerKg = 16;
    // The legend's keys are strokes of the same colours.
    options.legendPlacement = PlotLegendPlacement::Hidden;
    PlotModel model(RandomYear(8760, 3), options);
    auto layer = std::make_shared<PlotStrategyLayer>();
    layer->firstByHour.assign(model.Data().hours.size(), -1);
    layer->curves = StrategyChartCurvesOf(layer->settings, model.Data().chartPressureKPa, 30);
    ASSERT_FALSE(layer->curves.evaporative.empty());
    ASSERT_FALSE(layer->curves.massHigh.empty());
    model.SetStrategyLayer(layer);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString svg = dir.filePath("carta.svg");
    ASSERT_TRUE(ExportPlot(model, svg, PlotFileFormat::Svg, 1000, 700));
    const std::map<QString, std::vector<QPointF>> strokes = SvgStrokePoints(Slurp(svg));

    const auto axis = strokes.find(SvgColour(PlotRgb(0x3C4450)));
    ASSERT_NE(axis, strokes.end());
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (const QPointF& p : axis->second) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    const QRectF axes(QPointF(left, top), QPointF(right, bottom));
    ASSERT_GT(axes.width(), 300);
    ASSERT_GT(axes.height(), 200);
    const QRectF allowed = axes.adjusted(-0.5, -0.5, 0.5, 0.5);
    // Each limit drawn only within them (a limit wholly beyond them is not
    // drawn at all).
    size_t drawn = 0;
    for (Strategy s : {Strategy::Ventilation, Strategy::EvaporativeCooling, Strategy::ThermalMassNightVentilation}) {
        SCOPED_TRACE(StrategyName(s));
        const auto line = strokes.find(SvgColour(StrategyColor(static_cast<int>(s))));
        if (line == strokes.end())
            continue;
        drawn += line->second.size();
        int outside = 0;
        for (const QPointF& p : line->second)
            if (!allowed.contains(p))
                ++outside;
        EXPECT_EQ(outside, 0) << "of " << line->second.size() << " points";
    }
    EXPECT_GT(drawn, 10u);
}

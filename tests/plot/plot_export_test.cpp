#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "plot/draw_plot.h"
#include "plot/qt/plot_export.h"
#include "plot/qt/qt_plot_painter.h"
#include "plot_fixtures.h"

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

    void Line(PlotPoint, PlotPoint, const PlotPen& pen) override { largestPen = std::max(largestPen, pen.width); }
    void Polyline(const std::vector<PlotPoint>& points, const PlotPen& pen) override
    {
        largestPen = std::max(largestPen, pen.width);
        shapes.emplace_back("polyline", points);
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
    PlotModel sized = model;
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
        {PlotColouring::Month, "Mês", 500 + 12},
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
    o.comfort = {true, 1.2, 0.7, 0.15, 40};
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
    EXPECT_TRUE(texts.count("1,2 met · 0,7 clo · 0,15 m/s"));

    o.comfort.show = false;
    model.SetOptions(o);
    RecordingPainter without;
    DrawPlot(model, without);
    for (const auto& [kind, points] : without.shapes)
        EXPECT_FALSE(same(points, outline) || same(points, closed));
    for (const auto& [text, style] : without.texts)
        EXPECT_EQ(text.find("Zona de conforto"), std::string::npos);
}

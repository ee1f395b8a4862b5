#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>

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

    void Line(PlotPoint, PlotPoint, const PlotPen& pen) override { largestPen = std::max(largestPen, pen.width); }
    void Polyline(const std::vector<PlotPoint>&, const PlotPen& pen) override
    {
        largestPen = std::max(largestPen, pen.width);
    }
    void Polygon(const std::vector<PlotPoint>&, PlotColor, const std::optional<PlotPen>&) override {}
    void Rectangle(const PlotRect&, PlotColor, const std::optional<PlotPen>&) override {}
    void Circles(const std::vector<PlotPoint>& centres, double, PlotColor, const std::optional<PlotPen>&) override
    {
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

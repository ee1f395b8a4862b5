#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <QImage>

#include "cli_run.h"

#include "chart/cartas_psicrometricas.h"
#include "chart/qt/painter_canvas.h"
#include "chart/try_points.h"
#include "formats/try_record.h"

// hygrovia-cli chart, run as a program.

namespace {

namespace fs = std::filesystem;

class ChartCliTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override
    {
        dir = MakeScratchDir("chart_cli");
    }
    void TearDown() override { fs::remove_all(dir); }

    CliRun Cli(const std::string& args) { return RunCliIn(dir, "chart " + args); }

    // A TRY file of the hours (dry bulb, wet bulb) given.
    std::string WriteTry(const std::string& name, const std::vector<std::pair<float, float>>& hours)
    {
        const std::string path = (dir / name).string();
        std::FILE* out = std::fopen(path.c_str(), "w");
        int day = 1, month = 1, hour = 0;
        for (const auto& [dry, wet] : hours) {
            WriteTryRecord(out, dry, wet, month, day, hour);
            TFuncoes::NextHour(day, month, hour);
        }
        std::fclose(out);
        return path;
    }
};

// The picture drawn here, as the chart window draws it.
QImage Expected(int width, int height, const std::vector<std::pair<float, float>>& hours)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(CanvasQColor(CanvasButtonFace));
    PainterCanvas canvas(image);
    canvas.SetBrushColor(CanvasButtonFace);
    CartasPsicrometricas chart(width, height, canvas, ChartPressurePa);
    chart.Draw();
    for (const auto& [dry, wet] : hours)
        chart.PlotPoint(dry, 1000 * static_cast<float>(MoistAir::HumidityRatioAtWetBulb(dry, wet, ChartPressurePa)));
    canvas.Flush();
    return image;
}

const std::vector<std::pair<float, float>> SomeHours = {{25.0f, 18.0f}, {10.0f, 5.0f}, {31.5f, 24.2f}, {0.0f, -1.0f}};

}  // namespace

TEST_F(ChartCliTest, WritesTheWindowPictureAsBmpAndPng)
{
    WriteTry("a.TRY", SomeHours);
    const CliRun bmp = Cli("a.TRY carta.bmp");
    ASSERT_EQ(bmp.exitCode, 0) << bmp.err;
    EXPECT_EQ(bmp.err, "Carta psicrométrica gravada em carta.bmp\n4 horas marcadas\n");
    const std::string bytes = Slurp(dir / "carta.bmp");
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    QImage saved(QString::fromStdString((dir / "carta.bmp").string()), "BMP");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(497, 273));
    const QImage expected = Expected(497, 273, SomeHours);
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), expected);

    const CliRun png = Cli("a.TRY CARTA.PNG");
    ASSERT_EQ(png.exitCode, 0) << png.err;
    EXPECT_EQ(Slurp(dir / "CARTA.PNG").substr(1, 3), "PNG");
    QImage pngImage(QString::fromStdString((dir / "CARTA.PNG").string()), "PNG");
    EXPECT_EQ(pngImage.convertToFormat(QImage::Format_RGB32), expected);
}

TEST_F(ChartCliTest, SizeDrawsTheSameChartOnALargerSurface)
{
    WriteTry("a.TRY", SomeHours);
    for (const std::string option : {"--size 994x546", "--size=1200x800"}) {
        SCOPED_TRACE(option);
        const CliRun run = Cli("a.TRY big.png --force " + option);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QImage image(QString::fromStdString((dir / "big.png").string()), "PNG");
        const QSize size = option == "--size 994x546" ? QSize(994, 546) : QSize(1200, 800);
        EXPECT_EQ(image.size(), size);
        EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), Expected(size.width(), size.height(), SomeHours));
    }
}

// An empty file once gave a bare chart and exit 0, as if it held a year.
TEST_F(ChartCliTest, EmptyFileIsRefused)
{
    WriteTry("empty.TRY", {});
    const CliRun run = Cli("empty.TRY bare.png");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Nenhuma hora do intervalo no arquivo de entrada\n");
    EXPECT_FALSE(fs::exists(dir / "bare.png"));
}

TEST_F(ChartCliTest, AtMostOneYearOfHours)
{
    WriteTry("long.TRY", std::vector<std::pair<float, float>>(9000, {20.0f, 15.0f}));
    const CliRun run = Cli("long.TRY long.bmp");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "Carta psicrométrica gravada em long.bmp\n8760 horas marcadas\n");
}

// An EPW file: its hours (whose values try_points_test checks) on the
// picture, the station said after the count.
TEST_F(ChartCliTest, EpwFileIsChartedWithItsStation)
{
    const std::string input = HYGROVIA_TEST_DATA "/tiny.epw";
    const CliRun run = Cli("'" + input + "' tiny.png");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "Carta psicrométrica gravada em tiny.png\n6 horas marcadas\nEstação: Estação Teste Hygrovia\n");

    static HourPointArray points;
    int last = -1;
    ChartFileInfo info;
    ASSERT_EQ(ReadChartPoints(input, points, last, info), 0);
    ASSERT_EQ(last, 5);
    QImage expected(497, 273, QImage::Format_RGB32);
    expected.fill(CanvasQColor(CanvasButtonFace));
    {
        PainterCanvas canvas(expected);
        canvas.SetBrushColor(CanvasButtonFace);
        CartasPsicrometricas chart(497, 273, canvas, ChartPressurePa);
        chart.Draw();
        for (int i = 0; i <= last; ++i)
            chart.PlotPoint(points[i].DryBulb, points[i].Humidity);
        canvas.Flush();
    }
    const QImage image(QString::fromStdString((dir / "tiny.png").string()), "PNG");
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), expected);
    EXPECT_NE(image.convertToFormat(QImage::Format_RGB32), Expected(497, 273, {}));
}

TEST_F(ChartCliTest, RefusedFiles)
{
    WriteTry("a.TRY", SomeHours);
    struct Case {
        std::string args;
        std::string err;
    };
    const Case cases[] = {
        {"missing.TRY out.bmp", "Arquivo TRY de entrada não pode ser aberto: missing.TRY (arquivo inexistente)\n"},
        {"'*.TRY' out.bmp", "Arquivo TRY de entrada não pode ser aberto: *.TRY (arquivo inexistente)\n"},
        {"a.TRY no/such/folder/out.bmp", "Arquivo de imagem não pôde ser gravado: no/such/folder/out.bmp (pasta inexistente)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_FALSE(fs::exists(dir / "out.bmp"));
}

TEST_F(ChartCliTest, UsageErrors)
{
    WriteTry("a.TRY", SomeHours);
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"", "hygrovia-cli: faltam os arquivos de entrada e de saída\n"},
        {"a.TRY", "hygrovia-cli: faltam os arquivos de entrada e de saída\n"},
        {"a.TRY a.bmp b.bmp", "hygrovia-cli: argumentos demais\n"},
        {"a.TRY a.jpg", "hygrovia-cli: a saída deve terminar em .bmp ou .png: a.jpg\n"},
        {"a.TRY a", "hygrovia-cli: a saída deve terminar em .bmp ou .png: a\n"},
        {"a.TRY a.bmp --size", "hygrovia-cli: falta o valor de --size\n"},
        {"a.TRY a.bmp --size 100x100",
         "hygrovia-cli: tamanho inválido em --size: 100x100 (use LARGURAxALTURA, de 497x273 até 4000x4000)\n"},
        {"a.TRY a.bmp --size 600", "hygrovia-cli: tamanho inválido em --size: 600 (use LARGURAxALTURA, de 497x273 até 4000x4000)\n"},
        {"a.TRY a.bmp --size 5000x600",
         "hygrovia-cli: tamanho inválido em --size: 5000x600 (use LARGURAxALTURA, de 497x273 até 4000x4000)\n"},
        {"a.TRY a.bmp --pressure 90", "hygrovia-cli: opção desconhecida: --pressure\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.substr(0, c.message.size()), c.message);
        EXPECT_NE(run.err.find("Uso: hygrovia-cli chart"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(dir / "a.bmp"));
}

TEST_F(ChartCliTest, HelpInPortuguese)
{
    const CliRun run = Cli("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind("Uso: hygrovia-cli chart ENTRADA.TRY|ENTRADA.epw SAIDA.bmp|SAIDA.png [--size LARGURAxALTURA]\n", 0), 0u);
    EXPECT_EQ(run.err, "");
}

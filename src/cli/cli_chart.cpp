// hygrovia-cli chart: the chart window's picture of a TRY or EPW file,
// written to a BMP or PNG file.

#include <cstdio>
#include <memory>
#include <string>

#include <QFile>
#include <QImage>

#include "chart/cartas_psicrometricas.h"
#include "chart/painter_canvas.h"
#include "chart/try_points.h"
#include "cli_common.h"
#include "cli_qt.h"
#include "convert/conversion_messages.h"

namespace {

const char* const ChartUsage =
    "Uso: hygrovia-cli chart ENTRADA.TRY|ENTRADA.epw SAIDA.bmp|SAIDA.png [--size LARGURAxALTURA]\n"
    "\n"
    "Desenha a carta psicrométrica a 101125 Pa e marca nela cada hora do arquivo\n"
    "TRY (no máximo 8760) ou EPW (no máximo 8784, a umidade do ponto de orvalho),\n"
    "como a janela da carta. O formato da figura segue a extensão da saída:\n"
    "bitmap do Windows (.bmp) ou PNG (.png).\n"
    "  --size LARGURAxALTURA   tamanho da figura em pixels (padrão: 497x273, o da\n"
    "                          janela; de 497x273 até 4000x4000)\n";

// The chart window's picture.
constexpr int DefaultWidth = 497;
constexpr int DefaultHeight = 273;
constexpr int MaxSide = 4000;

struct ChartOptions {
    std::string input;
    std::string output;
    int width = DefaultWidth;
    int height = DefaultHeight;
    bool help = false;
};

// "WIDTHxHEIGHT", each side from the window's picture size up to MaxSide.
bool ParseSize(const std::string& text, int& width, int& height)
{
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    int w = 0;
    int h = 0;
    if (!ParseWholeNumber(text.substr(0, x), 5, w) || !ParseWholeNumber(text.substr(x + 1), 5, h))
        return false;
    if (w < DefaultWidth || h < DefaultHeight || w > MaxSide || h > MaxSide)
        return false;
    width = w;
    height = h;
    return true;
}

bool ParseChartOptions(const std::vector<std::string>& args, ChartOptions& options, std::string& error)
{
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            options.help = true;
            return true;
        }
        if (a == "--size" || a.rfind("--size=", 0) == 0) {
            std::string value;
            if (a == "--size") {
                if (i + 1 >= args.size()) {
                    error = "falta o valor de --size";
                    return false;
                }
                value = args[++i];
            } else {
                value = a.substr(7);
            }
            if (!ParseSize(value, options.width, options.height)) {
                error = "tamanho inválido em --size: " + value + " (use LARGURAxALTURA, de 497x273 até 4000x4000)";
                return false;
            }
        } else if (a == "--") {
            positional.insert(positional.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        } else if (a.size() > 1 && a[0] == '-') {
            error = "opção desconhecida: " + a;
            return false;
        } else {
            positional.push_back(a);
        }
    }
    return TakeTwoFiles(positional, options.input, options.output, error);
}

// "BMP" or "PNG" after the output's extension (any case); null for others.
const char* ImageFormat(const std::string& output)
{
    const size_t dot = output.find_last_of('.');
    const size_t slash = output.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return nullptr;
    std::string ext = output.substr(dot + 1);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (ext == "bmp")
        return "BMP";
    if (ext == "png")
        return "PNG";
    return nullptr;
}

}  // namespace

int RunChart(const std::vector<std::string>& args)
{
    ChartOptions options;
    std::string error;
    if (!ParseChartOptions(args, options, error))
        return UsageError(error, ChartUsage);
    if (options.help) {
        std::fputs(ChartUsage, stdout);
        return ExitOk;
    }
    const char* format = ImageFormat(options.output);
    if (!format)
        return UsageError("a saída deve terminar em .bmp ou .png: " + options.output, ChartUsage);

    // The hours are read before anything is drawn, as the chart window does.
    static HourPointArray points;
    int lastHourIndex = -1;
    ChartFileInfo info;
    if (ReadChartPoints(options.input, points, lastHourIndex, info) != 0) {
        Say(DescribeConversionNamingFile(info.result, ConversionKind::Properties));
        return ExitRefused;
    }

    const auto gui = StartGui();
    QImage bitmap(options.width, options.height, QImage::Format_RGB32);
    bitmap.fill(CanvasQColor(CanvasButtonFace));
    {
        PainterCanvas canvas(bitmap);
        canvas.SetBrushColor(CanvasButtonFace);
        CartasPsicrometricas chart(bitmap.width(), bitmap.height(), canvas, ChartPressurePa);
        chart.Draw();
        for (int i = 0; i <= lastHourIndex; ++i)
            chart.PlotPoint(points[i].DryBulb, points[i].Humidity);
    }
    if (!bitmap.save(QFile::decodeName(options.output.c_str()), format)) {
        Say("Arquivo de imagem não pôde ser gravado: " + options.output);
        return ExitRefused;
    }
    Say("Carta psicrométrica gravada em " + options.output);
    Say(std::to_string(lastHourIndex + 1) + " horas marcadas");
    if (info.epw)
        Say("Estação: " + info.station);
    return ExitOk;
}

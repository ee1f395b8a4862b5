// hygrovia-cli chart: the chart window's picture of a TRY or EPW file,
// written to a BMP or PNG file.

#include <cstdio>
#include <memory>
#include <string>

#include <QFile>
#include <QImage>

#include "chart/cartas_psicrometricas.h"
#include "chart/qt/painter_canvas.h"
#include "chart/try_points.h"
#include "cli_common.h"
#include "cli_qt.h"
#include "convert/conversion_messages.h"
#include "command_options.h"
#include "engine/qt/save_file.h"

namespace {

const char* const ChartUsage =
    "Uso: hygrovia-cli chart ENTRADA.TRY|ENTRADA.epw SAIDA.bmp|SAIDA.png [--size LARGURAxALTURA]\n"
    "                        [--force]\n"
    "\n"
    "Desenha a carta psicrométrica a 101125 Pa e marca nela cada hora do arquivo\n"
    "TRY (no máximo 8760) ou EPW (no máximo 8784, a umidade do ponto de orvalho),\n"
    "como a janela da carta. O formato da figura segue a extensão da saída:\n"
    "bitmap do Windows (.bmp) ou PNG (.png).\n"
    "  --size LARGURAxALTURA   tamanho da figura em pixels (padrão: 497x273, o da\n"
    "                          janela; de 497x273 até 4000x4000)\n"
    "  --force                 substitui um arquivo de saída existente\n";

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
        return PrintHelp(ChartUsage);
    }
    const char* format = ImageFormat(options.output);
    if (!format)
        return UsageError("a saída deve terminar em .bmp ou .png: " + options.output, ChartUsage);
    if (std::string why; !MayWriteOutput({options.input}, options.output, options.force,
                                         "Arquivo de imagem já existente.", why)) {
        Say(why);
        return ExitRefused;
    }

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
    int writeError = 0;
    if (!SaveFileWhole(QFile::decodeName(options.output.c_str()),
                       [&](QIODevice& device) { return bitmap.save(&device, format); }, &writeError)) {
        Say("Arquivo de imagem não pôde ser gravado: " + options.output + WriteReason(writeError));
        return ExitRefused;
    }
    Say("Carta psicrométrica gravada em " + options.output);
    Say(std::to_string(lastHourIndex + 1) + " horas marcadas");
    if (info.epw)
        Say("Estação: " + info.station);
    return ExitOk;
}

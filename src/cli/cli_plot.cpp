// hygrovia-cli plot: the interactive chart of a weather file, with its
// filters and colourings, or a figure of its year (the heatmap of a
// quantity, the average days of the months, the sun path with the hours),
// written to a PNG, SVG or PDF file.

#include <cstdio>
#include <memory>
#include <string>

#include <QFile>

#include "cli_common.h"
#include "cli_qt.h"
#include "command_options.h"
#include "convert/conversion_job.h"
#include "convert/conversion_messages.h"
#include "draw/qt/figure_export.h"
#include "plot/heatmap_figure.h"
#include "plot/plot_loader.h"
#include "plot/plot_model.h"
#include "plot/qt/plot_export.h"
#include "solar/file_solar.h"
#include "solar/sun_path_figure.h"
#include "summary/average_day_figure.h"
#include "summary/daily_climate.h"
#include "strategies/file_strategies.h"

namespace {

const char* const PlotUsage =
    "Uso: hygrovia-cli plot ENTRADA SAIDA.png|SAIDA.svg|SAIDA.pdf [opções]\n"
    "\n"
    "Desenha a carta psicrométrica com as horas do arquivo de entrada (TRY ou EPW),\n"
    "com as linhas de umidade relativa, bulbo úmido (ou entalpia) e volume\n"
    "específico à pressão escolhida; ou, com --kind, o mapa anual de uma grandeza\n"
    "hora a hora, o dia médio de cada mês ou a trajetória solar do local com as\n"
    "horas de sol. O formato segue a extensão da saída.\n"
    "  --kind chart|heatmap|average-day|sunpath\n"
    "                          a carta (padrão); o mapa anual: uma célula por hora,\n"
    "                          dias na horizontal, horas do dia na vertical; o\n"
    "                          dia médio de cada mês (bulbo seco e umidade absoluta);\n"
    "                          ou a trajetória solar: o céu em projeção estereográfica,\n"
    "                          os arcos do dia 21 de cada mês, as linhas da hora solar\n"
    "                          e as horas de sol do arquivo como pontos coloridos\n"
    "  --quantity db|rh|w|h|wb|pmv|strategy\n"
    "                          grandeza do mapa anual: bulbo seco (padrão), umidade\n"
    "                          relativa, umidade absoluta, entalpia, bulbo úmido; ou a\n"
    "                          classe de cada hora: conforto pelo PMV (frio abaixo de\n"
    "                          -0,5, confortável, quente acima de +0,5, fora do modelo;\n"
    "                          com --model, --met, --clo e --air-speed) ou a primeira\n"
    "                          estratégia bioclimática (parâmetros padrão de strategies);\n"
    "                          da trajetória solar: db (padrão), rh, ghr (radiação global\n"
    "                          horizontal), pmv ou strategy\n"
    "  --fixed-scale           mapa anual: a mesma escala de cores para todos os\n"
    "                          arquivos (TBS e TBU de -40 a 50 °C, UR de 0 a 100 %,\n"
    "                          umidade absoluta de 0 a 30 g/kg, entalpia de -40 a\n"
    "                          120 kJ/kg), para comparar climas\n"
    "  --size LARGURAxALTURA   tamanho em pixels do PNG e do SVG (padrão: 1600x1000;\n"
    "                          de 200x200 até 8000x8000); o PDF é uma página A4\n"
    "Só para a trajetória solar (--kind sunpath):\n"
    "  --latitude G            latitude do local em graus (norte positiva, de -90 a 90)\n"
    "  --longitude G           longitude em graus (leste positiva, de -180 a 180)\n"
    "  --time-zone H           fuso horário em horas (Brasília: -3); um EPW traz os três\n"
    "                          na linha LOCATION, cada opção dada o substitui\n"
    "  --facade AZ             azimute da fachada de uma janela (de 0 a 360, sul 180):\n"
    "                          desenha a máscara de sombra da proteção\n"
    "  --overhang A            ângulo de corte do beiral (de 0 a 90; padrão: 90, nenhum)\n"
    "  --fin-cw B              ângulo de corte da aleta do lado horário (de 0 a 90)\n"
    "  --fin-ccw B             ângulo de corte da aleta do lado anti-horário (de 0 a 90)\n"
    "As opções abaixo valem só para a carta; --months e --hours, também para a\n"
    "trajetória solar; --model, --met, --clo e --air-speed, também para o mapa anual\n"
    "e a trajetória solar do PMV (--quantity pmv):\n"
    "  --months LISTA          meses mostrados: 6-8, 1,2,12 ou 11-2 (padrão: todos)\n"
    "  --hours LISTA           horas do dia mostradas: 8-18, 0,6,12 ou 20-5\n"
    "                          (padrão: todas)\n"
    "  --colour month|hour     cor de cada hora pelo mês (padrão) ou pela hora do dia\n"
    "  --density               horas por célula de 1 °C × 1 g/kg, em escala de cores\n"
    "  --enthalpy              linhas de entalpia em vez das de bulbo úmido\n"
    "  --start D/M/H           início do período mostrado (padrão: 1/1/0)\n"
    "  --end D/M/H             fim do período mostrado (padrão: 31/12/23); um início\n"
    "                          depois do fim atravessa a virada do ano\n"
    "  --comfort-zone          zona de conforto (|PMV| ≤ 0,5 pelo modelo escolhido, temperatura\n"
    "                          radiante igual à de bulbo seco) e a parcela das horas mostradas nela\n"
    "  --model ashrae|iso      modelo do PMV: ASHRAE 55 (padrão; efeito de resfriamento do ar\n"
    "                          em movimento) ou ISO 7730\n"
    "  --met M                 atividade metabólica em met: ASHRAE 55 de 1 a 4, ISO 7730 de 0,8\n"
    "                          a 4 (padrão: 1,1)\n"
    "  --clo C                 isolamento da vestimenta em clo: ASHRAE 55 de 0 a 1,5, ISO 7730\n"
    "                          de 0 a 2 (padrão: 0,5)\n"
    "  --air-speed V           velocidade do ar em m/s: ASHRAE 55 de 0 a 2, ISO 7730 de 0 a 1\n"
    "                          (padrão: 0,1)\n"
    "Para todas as figuras:\n"
    "  --pressure KPA          pressão barométrica em kPa (\"101.325\" ou \"101,325\")\n"
    "  --altitude M            altitude do local em metros (padrão: 0; EPW: a do arquivo)\n"
    "  --station-pressure      a pressão da estação de cada hora (arquivos EPW)\n"
    "  --humidity dp|rh        EPW: umidade do ponto de orvalho (padrão) ou da umidade relativa\n"
    "  --force                 substitui um arquivo de saída existente\n";

// The classes of the strategies of the same hours with the default
// settings, as hygrovia-cli strategies finds them; false (said) when they
// cannot be analysed.
bool StrategyClasses(const PlotCommandOptions& options, const ConversionEntries& entries, const PlotData& data,
                     HeatmapClassSettings& classes)
{
    const StrategySettings settings;
    const FileStrategies strategies = StrategiesOfFile(entries, settings);
    if (!strategies.analysis) {
        Say(DescribeConversionNamingFile(strategies.result, ConversionKind::Properties));
        return false;
    }
    if (strategies.analysis->hours.size() != data.hours.size()) {
        Say("As estratégias não puderam ser analisadas nas mesmas horas da figura: " + options.input);
        return false;
    }
    classes.strategies = PlotStrategyLayerOf(*strategies.analysis, settings, strategies.pressureKPa);
    return true;
}

// The sun path's figure of the hours read with their radiation, at the
// file's site (or the one given); nullptr (said) without a whole site.
std::unique_ptr<PlotFigure> SunPathOf(const PlotCommandOptions& options, const ConversionEntries& entries,
                                      const WeatherHours& weather)
{
    const SolarSite site = SolarSiteOf(weather.result, options.site);
    if (site.missing.any()) {
        std::vector<std::string> missing;
        if (site.missing.latitude)
            missing.push_back("--latitude");
        if (site.missing.longitude)
            missing.push_back("--longitude");
        if (site.missing.timeZone)
            missing.push_back("--time-zone");
        std::string list = missing.front();
        for (size_t k = 1; k < missing.size(); ++k)
            list += (k + 1 == missing.size() ? " e " : ", ") + missing[k];
        Say("O arquivo não diz onde fica o local: dê " + list + " (" + options.input + ")");
        return nullptr;
    }
    SunPathSettings settings;
    settings.quantity = options.sunQuantity;
    settings.filter.months = options.plot.months;
    settings.filter.hours = options.plot.hours;
    settings.classes.comfort = options.plot.comfort;
    settings.mask = options.mask;
    PlotData data = PlotDataOf(weather, entries.inputPath);
    if (settings.quantity == SunPathQuantity::StrategyClass &&
        !StrategyClasses(options, entries, data, settings.classes))
        return nullptr;
    return std::make_unique<SunPathFigure>(std::move(data), site.location, std::move(settings));
}

int ExportTheFigure(const PlotCommandOptions& options, const PlotFigure& figure, PlotFileFormat format,
                    const std::string& done)
{
    const auto gui = StartGui();
    int writeError = 0;
    if (!ExportFigure(figure, QFile::decodeName(options.output.c_str()), format, options.width, options.height,
                      &writeError)) {
        Say("Arquivo da figura não pôde ser gravado: " + options.output + WriteReason(writeError));
        return ExitRefused;
    }
    Say(done + options.output);
    return ExitOk;
}

// The heatmap or the average days of the hours loaded (the whole file of
// the entries).
int WriteFigure(const PlotCommandOptions& options, const ConversionEntries& entries, PlotData data,
                PlotFileFormat format)
{
    std::unique_ptr<PlotFigure> figure;
    std::string done;
    if (options.kind == PlotKind::Heatmap) {
        HeatmapClassSettings classes;
        classes.comfort = options.plot.comfort;
        if (options.quantity == HeatmapQuantity::StrategyClass && !StrategyClasses(options, entries, data, classes))
            return ExitRefused;
        figure = std::make_unique<HeatmapFigure>(std::move(data), options.quantity, std::move(classes),
                                                 options.fixedScale);
        done = "Mapa anual gravado em ";
    } else {
        const DailyClimate days = SummariseDays(data.hours, DegreeDayBases{}, CoolingDesign{});
        figure = std::make_unique<AverageDayFigure>(data.station, days.averageDay);
        done = "Dias médios gravados em ";
    }
    return ExportTheFigure(options, *figure, format, done);
}

}  // namespace

int RunPlot(const std::vector<std::string>& args)
{
    PlotCommandOptions options;
    std::string error;
    if (!ParsePlotOptions(args, options, error))
        return UsageError(error, PlotUsage);
    if (options.help) {
        return PrintHelp(PlotUsage);
    }
    const auto format = PlotFormatOfPath(QFile::decodeName(options.output.c_str()));
    if (!format)
        return UsageError("a saída deve terminar em .png, .svg ou .pdf: " + options.output, PlotUsage);
    if (!MayWriteOutput({options.input}, options.output, options.force,
                        options.kind == PlotKind::Chart ? "Arquivo da carta já existente." : "Arquivo da figura já existente.",
                        error)) {
        Say(error);
        return ExitRefused;
    }

    // The whole file at the pressure the conversions would take; the period
    // shown is a filter of the chart.
    ConversionEntries entries = options.weather.entries;
    entries.inputPath = options.input;
    if (options.kind == PlotKind::SunPath) {
        // The hours with their radiation, for the dots by radiation.
        WeatherHoursLimits limits;
        limits.solarAndWind = true;
        const WeatherHours weather = LoadWeatherHours(entries, limits);
        if (!weather.result.ok()) {
            Say(DescribeConversionNamingFile(weather.result, ConversionKind::Properties));
            return ExitRefused;
        }
        const std::unique_ptr<PlotFigure> figure = SunPathOf(options, entries, weather);
        if (!figure)
            return ExitRefused;
        return ExportTheFigure(options, *figure, *format, "Trajetória solar gravada em ");
    }
    PlotData data;
    if (!LoadPlotData(entries, data, error)) {
        Say(error);
        return ExitRefused;
    }
    if (options.kind != PlotKind::Chart)
        return WriteFigure(options, entries, std::move(data), *format);
    const PlotModel model(std::move(data), options.plot);

    const auto gui = StartGui();
    int writeError = 0;
    if (!ExportPlot(model, QFile::decodeName(options.output.c_str()), *format, options.width, options.height, &writeError)) {
        Say("Arquivo da carta não pôde ser gravado: " + options.output + WriteReason(writeError));
        return ExitRefused;
    }
    Say("Carta psicrométrica gravada em " + options.output);
    Say(std::to_string(model.Visible().size()) + " de " + std::to_string(model.Data().hours.size()) +
        " horas mostradas");
    if (options.plot.comfort.show)
        Say(model.ComfortText() + " (" + PlotComfortSettings(options.plot.comfort) + ")");
    return ExitOk;
}

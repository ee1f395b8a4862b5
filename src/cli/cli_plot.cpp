// hygrovia-cli plot: the interactive chart of a weather file, with its
// filters and colourings, written to a PNG, SVG or PDF file.

#include <bitset>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include <QFile>

#include "cli_common.h"
#include "conversion_options.h"
#include "cli_qt.h"
#include "convert/conversion_job.h"
#include "plot/plot_model.h"
#include "plot/qt/plot_export.h"
#include "plot/plot_loader.h"

namespace {

const char* const PlotUsage =
    "Uso: hygrovia-cli plot ENTRADA SAIDA.png|SAIDA.svg|SAIDA.pdf [opções]\n"
    "\n"
    "Desenha a carta psicrométrica com as horas do arquivo de entrada (TRY ou EPW),\n"
    "com as linhas de umidade relativa, bulbo úmido (ou entalpia) e volume\n"
    "específico à pressão escolhida. O formato segue a extensão da saída.\n"
    "  --size LARGURAxALTURA   tamanho em pixels do PNG e do SVG (padrão: 1600x1000;\n"
    "                          de 200x200 até 8000x8000); o PDF é uma página A4\n"
    "  --months LISTA          meses mostrados: 6-8, 1,2,12 ou 11-2 (padrão: todos)\n"
    "  --hours LISTA           horas do dia mostradas: 8-18, 0,6,12 ou 20-5\n"
    "                          (padrão: todas)\n"
    "  --colour month|hour     cor de cada hora pelo mês (padrão) ou pela hora do dia\n"
    "  --density               horas por célula de 1 °C × 1 g/kg, em escala de cores\n"
    "  --enthalpy              linhas de entalpia em vez das de bulbo úmido\n"
    "  --start D/M/H           início do período mostrado (padrão: 1/1/0)\n"
    "  --end D/M/H             fim do período mostrado (padrão: 31/12/23); um início\n"
    "                          depois do fim atravessa a virada do ano\n"
    "  --pressure KPA          pressão barométrica em kPa (\"101.325\" ou \"101,325\")\n"
    "  --altitude M            altitude do local em metros (padrão: 0; EPW: a do arquivo)\n"
    "  --station-pressure      a pressão da estação de cada hora (arquivos EPW)\n"
    "  --humidity dp|rh        EPW: umidade do ponto de orvalho (padrão) ou da umidade relativa\n"
    "  --comfort-zone          zona de conforto (|PMV| ≤ 0,5, ISO 7730, temperatura radiante\n"
    "                          igual à de bulbo seco) e a parcela das horas mostradas nela\n"
    "  --met M                 atividade metabólica em met, de 0,8 a 4 (padrão: 1,1)\n"
    "  --clo C                 isolamento da vestimenta em clo, de 0 a 2 (padrão: 0,5)\n"
    "  --air-speed V           velocidade do ar em m/s, de 0 a 1 (padrão: 0,1)\n";

constexpr int DefaultWidth = 1600;
constexpr int DefaultHeight = 1000;
constexpr int MinSide = 200;
constexpr int MaxSide = 8000;

struct PlotCommandOptions {
    std::string input;
    std::string output;
    int width = DefaultWidth;
    int height = DefaultHeight;
    PlotOptions plot;
    WeatherOptions weather;  // pressure source and humidity column
    bool zoneSettingGiven = false;  // --met, --clo or --air-speed
    bool help = false;
};

// A decimal number with a point or a comma ("1.1", "1,1"), all of the text.
bool ParseDecimal(std::string text, double& value)
{
    for (char& c : text)
        if (c == ',')
            c = '.';
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool ParseSize(const std::string& text, int& width, int& height)
{
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    int w = 0, h = 0;
    if (!ParseWholeNumber(text.substr(0, x), 5, w) || !ParseWholeNumber(text.substr(x + 1), 5, h))
        return false;
    if (w < MinSide || h < MinSide || w > MaxSide || h > MaxSide)
        return false;
    width = w;
    height = h;
    return true;
}

// "a", "a-b" (wrapping when a > b) or a comma list of them, each number in
// [low, high]; bit (n - low) set for each n.
template <size_t N>
bool ParseSet(const std::string& text, int low, int high, std::bitset<N>& set)
{
    std::bitset<N> result;
    size_t begin = 0;
    for (;;) {
        const size_t comma = text.find(',', begin);
        const std::string item = text.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
        const size_t dash = item.find('-');
        int a = 0, b = 0;
        if (dash == std::string::npos) {
            if (!ParseWholeNumber(item, 2, a))
                return false;
            b = a;
        } else if (!ParseWholeNumber(item.substr(0, dash), 2, a) || !ParseWholeNumber(item.substr(dash + 1), 2, b)) {
            return false;
        }
        if (a < low || a > high || b < low || b > high)
            return false;
        for (int n = a;; n = n == high ? low : n + 1) {
            result.set(static_cast<size_t>(n - low));
            if (n == b)
                break;
        }
        if (comma == std::string::npos)
            break;
        begin = comma + 1;
    }
    set = result;
    return true;
}

bool ParsePlotOptions(const std::vector<std::string>& args, PlotCommandOptions& o, std::string& error)
{
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&](std::string& into) { return TakeOptionValue(args, i, into, error); };
        auto date = [&](PlotDate& into) {
            ConversionDate d;
            if (!TakeOptionDate(args, i, d, error))
                return false;
            into = {d.month, d.day, d.hour};
            return true;
        };
        std::string value;
        if (a == "--help" || a == "-h") {
            o.help = true;
            return true;
        } else if (a == "--size") {
            if (!next(value))
                return false;
            if (!ParseSize(value, o.width, o.height)) {
                error = "tamanho inválido em --size: " + value + " (use LARGURAxALTURA, de 200x200 até 8000x8000)";
                return false;
            }
        } else if (a == "--months") {
            if (!next(value))
                return false;
            if (!ParseSet(value, 1, 12, o.plot.months)) {
                error = "meses inválidos em --months: " + value + " (use por exemplo 6-8 ou 1,2,12)";
                return false;
            }
        } else if (a == "--hours") {
            if (!next(value))
                return false;
            if (!ParseSet(value, 0, 23, o.plot.hours)) {
                error = "horas inválidas em --hours: " + value + " (use por exemplo 8-18 ou 0,6,12)";
                return false;
            }
        } else if (a == "--colour") {
            if (!next(value))
                return false;
            if (value == "month")
                o.plot.colouring = PlotColouring::Month;
            else if (value == "hour")
                o.plot.colouring = PlotColouring::HourOfDay;
            else {
                error = "cor inválida em --colour: " + value + " (use month ou hour)";
                return false;
            }
        } else if (a == "--density") {
            o.plot.colouring = PlotColouring::Density;
        } else if (a == "--enthalpy") {
            o.plot.slanted = PlotSlantedLines::Enthalpy;
        } else if (a == "--start") {
            if (!date(o.plot.start))
                return false;
        } else if (a == "--end") {
            if (!date(o.plot.end))
                return false;
        } else if (a == "--pressure" || a == "--altitude" || a == "--station-pressure" || a == "--humidity") {
            // As the conversions take them (the period shown is the chart's own).
            if (ParseWeatherOption(args, i, o.weather, error) != OptionParse::Handled)
                return false;
        } else if (a == "--comfort-zone") {
            o.plot.comfort.show = true;
        } else if (a == "--met" || a == "--clo" || a == "--air-speed") {
            if (!next(value))
                return false;
            struct Setting {
                double* into;
                double low, high;
                const char* range;
            };
            const Setting s = a == "--met"   ? Setting{&o.plot.comfort.met, 0.8, 4.0, "de 0,8 a 4"}
                              : a == "--clo" ? Setting{&o.plot.comfort.clo, 0.0, 2.0, "de 0 a 2"}
                                             : Setting{&o.plot.comfort.airSpeedMS, 0.0, 1.0, "de 0 a 1"};
            double v = 0;
            if (!ParseDecimal(value, v) || v < s.low || v > s.high) {
                error = "valor inválido em " + a + ": " + value + " (use " + s.range + ")";
                return false;
            }
            *s.into = v;
            o.zoneSettingGiven = true;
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
    if (o.zoneSettingGiven && !o.plot.comfort.show) {
        error = "--met, --clo e --air-speed valem só com --comfort-zone";
        return false;
    }
    if (!FinishWeatherOptions(o.weather, error))
        return false;
    return TakeTwoFiles(positional, o.input, o.output, error);
}

}  // namespace

int RunPlot(const std::vector<std::string>& args)
{
    PlotCommandOptions options;
    std::string error;
    if (!ParsePlotOptions(args, options, error))
        return UsageError(error, PlotUsage);
    if (options.help) {
        std::fputs(PlotUsage, stdout);
        return ExitOk;
    }
    const auto format = PlotFormatOfPath(QFile::decodeName(options.output.c_str()));
    if (!format)
        return UsageError("a saída deve terminar em .png, .svg ou .pdf: " + options.output, PlotUsage);

    // The whole file at the pressure the conversions would take; the period
    // shown is a filter of the chart.
    ConversionEntries entries = options.weather.entries;
    entries.inputPath = options.input;
    PlotData data;
    if (!LoadPlotData(entries, data, error)) {
        Say(error);
        return ExitRefused;
    }
    const PlotModel model(std::move(data), options.plot);

    const auto gui = StartGui();
    if (!ExportPlot(model, QFile::decodeName(options.output.c_str()), *format, options.width, options.height)) {
        Say("Arquivo da carta não pôde ser gravado: " + options.output);
        return ExitRefused;
    }
    Say("Carta psicrométrica gravada em " + options.output);
    Say(std::to_string(model.Visible().size()) + " de " + std::to_string(model.Data().hours.size()) +
        " horas mostradas");
    if (options.plot.comfort.show)
        Say(model.ComfortText() + " (" + PlotComfortSettings(options.plot.comfort) + ")");
    return ExitOk;
}

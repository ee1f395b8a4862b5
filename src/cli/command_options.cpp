#include "command_options.h"

#include <optional>

#include "report/report_number.h"
#include "cli_common.h"
#include "comfort/ashrae_pmv.h"
#include "comfort/pmv.h"
#include "comfort/pmv_model.h"
#include "convert/conversion_messages.h"
#include "engine/physical_ranges.h"
#include "solar/solar_inputs.h"

namespace {

// The table of a command: its own options after the shared ones.
void Append(OptionTable& table, OptionTable more)
{
    for (OptionRule& rule : more)
        table.push_back(std::move(rule));
}

// --jobs: files read at the same time, each holding a year of hours; more
// than MaxJobs would only add memory and load.
OptionRule JobsOption(int& jobs)
{
    return {"--jobs", true, [&jobs](const std::string& value, std::string& error) {
                int number = 0;
                if (!ParseWholeNumber(value, 3, number) || number < 1 || number > static_cast<int>(MaxJobs)) {
                    error = "valor inválido em --jobs: " + value + " (use um número inteiro de 1 a " +
                            std::to_string(MaxJobs) + ")";
                    return false;
                }
                jobs = number;
                return true;
            }};
}

// A picture is written to a file: "-" is no name for one, and standard
// output is not offered for pictures.
bool PictureOutput(const std::string& output, std::string& error)
{
    if (output != "-")
        return true;
    error = "a figura é gravada num arquivo: - (a saída padrão) não vale aqui";
    return false;
}

}  // namespace

OptionTable SolarSiteOptionTable(SolarSiteGiven& site)
{
    // The optional is set only when its value was accepted.
    auto bounded = [](const char* name, SolarInput input, std::optional<double>& into) {
        const SolarInputRange r = RangeOf(input);
        return OptionRule{name, true, [name, r, &into](const std::string& value, std::string& error) {
                              double v = 0;
                              if (!BoundedDecimalOption(name, r.low, r.high, v).take(value, error))
                                  return false;
                              into = v;
                              return true;
                          }};
    };
    return {
        bounded("--latitude", SolarInput::Latitude, site.latitudeDeg),
        bounded("--longitude", SolarInput::Longitude, site.longitudeDeg),
        bounded("--time-zone", SolarInput::TimeZone, site.timeZoneHours),
    };
}

OptionTable ShadingMaskOptionTable(ShadingMaskOptions& mask)
{
    const SolarInputRange facade = RangeOf(SolarInput::FacadeAzimuth);
    const SolarInputRange cutoff = RangeOf(SolarInput::CutoffAngle);
    auto device = [&mask, cutoff](const char* name, double& into) {
        return OptionRule{name, true, [&mask, cutoff, name, &into](const std::string& value, std::string& error) {
                              if (!BoundedDecimalOption(name, cutoff.low, cutoff.high, into).take(value, error))
                                  return false;
                              if (mask.deviceOption.empty())
                                  mask.deviceOption = name;
                              return true;
                          }};
    };
    return {
        OptionRule{"--facade", true,
                   [&mask, facade](const std::string& value, std::string& error) {
                       double v = 0;
                       if (!BoundedDecimalOption("--facade", facade.low, facade.high, v).take(value, error))
                           return false;
                       mask.facadeAzimuthDeg = v;
                       return true;
                   }},
        device("--overhang", mask.overhangDeg),
        device("--fin-cw", mask.finClockwiseDeg),
        device("--fin-ccw", mask.finCounterclockwiseDeg),
    };
}

bool FinishShadingMaskOptions(const ShadingMaskOptions& options, std::optional<ShadingMask>& mask,
                              std::string& error)
{
    if (!options.facadeAzimuthDeg) {
        if (!options.deviceOption.empty()) {
            error = options.deviceOption + " pede --facade";
            return false;
        }
        mask.reset();
        return true;
    }
    ShadingMask m;
    m.facadeAzimuthDeg = *options.facadeAzimuthDeg;
    m.overhangCutoffDeg = options.overhangDeg;
    m.finClockwiseCutoffDeg = options.finClockwiseDeg;
    m.finCounterclockwiseCutoffDeg = options.finCounterclockwiseDeg;
    mask = m;
    return true;
}

OptionTable WeatherOptionTable(WeatherOptions& o, bool withInterval)
{
    ConversionEntries& e = o.entries;
    // The pressure and the altitude within the program's one range of each;
    // the typed text is what the conversion reads.
    const auto environment = [&e](const char* name, bool pressure, bool& saw) {
        return OptionRule{name, true, [&e, name, pressure, &saw](const std::string& value, std::string& error) {
                              const PhysicalRange range = pressure ? PressureRangeKPa : AltitudeRangeM;
                              double number = 0;
                              if (!ParseDecimal(value, number) || !range.Contains(number)) {
                                  error = std::string("valor inválido em ") + name + ": " + value + " (use de " +
                                          DecimalComma(range.low, "%g") + " a " + DecimalComma(range.high, "%g") +
                                          (pressure ? " kPa)" : " m)");
                                  return false;
                              }
                              e.valueText = value;
                              e.pressureGiven = pressure;
                              saw = true;
                              return true;
                          }};
    };
    OptionTable table{
        environment("--pressure", true, o.sawPressure),
        environment("--altitude", false, o.sawAltitude),
        FlagOption("--station-pressure", o.sawStation),
        ChoiceOption<HumiditySource>("--humidity", "valor inválido",
                                     {{"dp", HumiditySource::DewPoint}, {"rh", HumiditySource::RelativeHumidity}},
                                     e.humidity),
    };
    if (withInterval) {
        table.push_back(DateOption("--start", e.start));
        table.push_back(DateOption("--end", e.end));
    }
    return table;
}

bool FinishWeatherOptions(WeatherOptions& options, std::string& error)
{
    if (int(options.sawPressure) + int(options.sawAltitude) + int(options.sawStation) > 1) {
        error = "use só uma de --pressure, --altitude e --station-pressure";
        return false;
    }
    ConversionEntries& e = options.entries;
    if (options.sawStation)
        e.pressureSource = PressureSource::StationHourly;
    else if (options.sawPressure || options.sawAltitude)
        e.pressureSource = PressureSource::Entered;
    else
        e.pressureSource = PressureSource::FileElevation;  // an EPW file's elevation, else altitude 0 m
    return true;
}

namespace {

// A number typed for one of the comfort settings, kept as typed for the
// refusal FinishComfortSettings may give once the model is known.
OptionRule TypedDecimalOption(const std::string& name, double& into, std::string& typed)
{
    return {name, true, [name, &into, &typed](const std::string& value, std::string& error) {
                double number = 0;
                if (!ParseDecimal(value, number)) {
                    error = "número inválido em " + name + ": " + value;
                    return false;
                }
                into = number;
                typed = value;
                return true;
            }};
}

bool WithinModel(const char* name, double value, const std::string& typed, PmvLimits limits, PmvModel model,
                 std::string& error)
{
    if (limits.Contains(value))
        return true;
    error = std::string("valor inválido em ") + name + ": " + (typed.empty() ? DecimalComma(value, "%g") : typed) +
            " (use de " + DecimalComma(limits.low, "%g") + " a " + DecimalComma(limits.high, "%g") +
            " com o modelo " + PmvModelName(model) + ")";
    return false;
}

}  // namespace

OptionTable ComfortSettingTable(ComfortSettings& settings, TypedComfortSettings& typed)
{
    return {
        ChoiceOption<PmvModel>("--model", "modelo inválido",
                               {{"ashrae", PmvModel::Ashrae55}, {"iso", PmvModel::Iso7730}}, settings.model),
        TypedDecimalOption("--met", settings.met, typed.met),
        TypedDecimalOption("--clo", settings.clo, typed.clo),
        TypedDecimalOption("--air-speed", settings.airSpeedMS, typed.airSpeed),
    };
}

bool FinishComfortSettings(const ComfortSettings& s, const TypedComfortSettings& typed, std::string& error)
{
    const PmvModelLimits limits = LimitsOfModel(s.model);
    return WithinModel("--met", s.met, typed.met, limits.met, s.model, error) &&
           WithinModel("--clo", s.clo, typed.clo, limits.clo, s.model, error) &&
           WithinModel("--air-speed", s.airSpeedMS, typed.airSpeed, limits.airSpeedMS, s.model, error);
}

bool ParseConversionOptions(const std::vector<std::string>& args, ConversionKind kind, ConversionOptions& options,
                            std::string& error)
{
    ConversionEntries& e = options.entries;
    e.kind = kind;
    OptionTable table = WeatherOptionTable(options, true);
    table.push_back(FlagOption("--force", options.force));
    std::optional<bool> column;  // --rh or --wet-bulb, when given
    if (kind == ConversionKind::Properties) {
        table.push_back(FlagOption("--csv", [&e] { e.format = PropertiesFormat::Csv; }));
    } else {
        table.push_back(DateOption("--data-start", e.dataStart));
        table.push_back(FlagOption("--rh", [&e, &column] {
            e.rhInput = true;
            column = true;
        }));
        table.push_back(FlagOption("--wet-bulb", [&e, &column] {
            e.rhInput = false;
            column = false;
        }));
    }
    ParsedArguments parsed;
    if (!ParseOptions(args, table, parsed, error))
        return false;
    if (parsed.help) {
        options.help = true;
        return true;
    }
    if (!FinishWeatherOptions(options, error))
        return false;
    if (!TakeTwoFiles(parsed.positional, e.inputPath, e.outputPath, error))
        return false;
    e.standardOutput = e.outputPath == "-";
    // Without --rh or --wet-bulb a raw file's name chooses, as in the windows.
    if (kind == ConversionKind::Try && !column)
        e.rhInput = RawNameSaysRelativeHumidity(e.inputPath);
    return true;
}

bool ParseChartOptions(const std::vector<std::string>& args, ChartOptions& options, std::string& error)
{
    const OptionTable table{
        SizeOption("--size", ChartDefaultWidth, ChartDefaultHeight, ChartMaxSide, options.width, options.height),
        FlagOption("--force", options.force),
    };
    ParsedArguments parsed;
    if (!ParseOptions(args, table, parsed, error))
        return false;
    if (parsed.help) {
        options.help = true;
        return true;
    }
    return TakeTwoFiles(parsed.positional, options.input, options.output, error) && PictureOutput(options.output, error);
}

bool ParsePlotOptions(const std::vector<std::string>& args, PlotCommandOptions& o, std::string& error)
{
    // The period shown is the chart's own filter, not the interval read.
    ConversionDate start{o.plot.start.day, o.plot.start.month, o.plot.start.hour};
    ConversionDate end{o.plot.end.day, o.plot.end.month, o.plot.end.hour};
    // The chart's own options, each noting that it was given.
    OptionTable chart{
        MonthSetOption("--months", o.plot.months),
        HourSetOption("--hours", o.plot.hours),
        ChoiceOption<PlotColouring>("--colour", "cor inválida",
                                    {{"month", PlotColouring::Month}, {"hour", PlotColouring::HourOfDay}},
                                    o.plot.colouring),
        FlagOption("--density", [&o] { o.plot.colouring = PlotColouring::Density; }),
        FlagOption("--enthalpy", [&o] { o.plot.slanted = PlotSlantedLines::Enthalpy; }),
        DateOption("--start", start),
        DateOption("--end", end),
        FlagOption("--comfort-zone", o.plot.comfort.show),
    };
    ComfortSettings& zone = o.plot.comfort;
    TypedComfortSettings typed;
    for (OptionRule& rule : chart) {
        auto take = std::move(rule.take);
        const bool filter = rule.name == std::string("--months") || rule.name == std::string("--hours");
        rule.take = [&o, name = rule.name, take, filter](const std::string& value, std::string& e) {
            std::string& first = filter ? o.filterOption : o.chartOption;
            if (first.empty())
                first = name;
            return take(value, e);
        };
    }
    // The sun path's site and mask, each noting that it was given.
    ShadingMaskOptions mask;
    OptionTable solar = SolarSiteOptionTable(o.site);
    Append(solar, ShadingMaskOptionTable(mask));
    for (OptionRule& rule : solar) {
        auto take = std::move(rule.take);
        rule.take = [&o, name = rule.name, take](const std::string& value, std::string& e) {
            if (o.solarOption.empty())
                o.solarOption = name;
            return take(value, e);
        };
    }
    std::string quantityName;
    OptionTable table = WeatherOptionTable(o.weather, false);
    Append(table, {
                      SizeOption("--size", PlotMinSide, PlotMinSide, PlotMaxSide, o.width, o.height),
                      ChoiceOption<PlotKind>("--kind", "tipo de figura inválido",
                                             {{"chart", PlotKind::Chart},
                                              {"heatmap", PlotKind::Heatmap},
                                              {"average-day", PlotKind::AverageDay},
                                              {"sunpath", PlotKind::SunPath}},
                                             o.kind),
                      // Read once the kind is known: each kind has its quantities.
                      {"--quantity", true,
                       [&o, &quantityName](const std::string& value, std::string&) {
                           o.quantityGiven = true;
                           quantityName = value;
                           return true;
                       }},
                      FlagOption("--fixed-scale", o.fixedScale),
                      FlagOption("--force", o.force),
                  });
    Append(table, std::move(chart));
    Append(table, std::move(solar));
    // The PMV's settings: the chart's comfort zone, or the heatmap by PMV class.
    for (OptionRule& rule : ComfortSettingTable(zone, typed)) {
        auto take = std::move(rule.take);
        rule.take = [&o, name = rule.name, take](const std::string& value, std::string& e) {
            if (!o.zoneSettingGiven)
                o.zoneOption = name;
            o.zoneSettingGiven = true;
            return take(value, e);
        };
        table.push_back(std::move(rule));
    }
    ParsedArguments parsed;
    if (!ParseOptions(args, table, parsed, error))
        return false;
    if (parsed.help) {
        o.help = true;
        return true;
    }
    if (o.kind != PlotKind::Chart && !o.chartOption.empty()) {
        error = o.chartOption + " vale só para a carta (--kind chart)";
        return false;
    }
    if (o.kind != PlotKind::Chart && o.kind != PlotKind::SunPath && !o.filterOption.empty()) {
        error = o.filterOption + " vale só para a carta e a trajetória solar (--kind chart ou sunpath)";
        return false;
    }
    if (o.kind != PlotKind::SunPath && !o.solarOption.empty()) {
        error = o.solarOption + " vale só para a trajetória solar (--kind sunpath)";
        return false;
    }
    if (o.quantityGiven && o.kind != PlotKind::Heatmap && o.kind != PlotKind::SunPath) {
        error = "--quantity vale só para o mapa anual e a trajetória solar (--kind heatmap ou sunpath)";
        return false;
    }
    if (o.quantityGiven) {
        std::vector<std::string> names;
        bool known = false;
        if (o.kind == PlotKind::Heatmap) {
            const auto q = HeatmapQuantityOfName(quantityName);
            known = q.has_value();
            o.quantity = q.value_or(o.quantity);
            for (HeatmapQuantity each : HeatmapQuantities)
                names.push_back(HeatmapQuantityName(each));
        } else {
            const auto q = SunPathQuantityOfName(quantityName);
            known = q.has_value();
            o.sunQuantity = q.value_or(o.sunQuantity);
            for (SunPathQuantity each : SunPathQuantities)
                names.push_back(SunPathQuantityName(each));
        }
        if (!known) {
            error = "grandeza inválida em --quantity: " + quantityName + " (use " + ChoiceList(names) + ")";
            return false;
        }
    }
    if (!FinishShadingMaskOptions(mask, o.mask, error))
        return false;
    if (o.fixedScale && o.kind != PlotKind::Heatmap) {
        error = "--fixed-scale vale só para o mapa anual (--kind heatmap)";
        return false;
    }
    const bool pmvMap = (o.kind == PlotKind::Heatmap && o.quantity == HeatmapQuantity::PmvClass) ||
                        (o.kind == PlotKind::SunPath && o.sunQuantity == SunPathQuantity::PmvClass);
    if (o.zoneSettingGiven && o.kind != PlotKind::Chart && !pmvMap) {
        error = o.zoneOption + " vale só para a carta (--kind chart) e o mapa anual do PMV (--quantity pmv)";
        return false;
    }
    if (!FinishComfortSettings(zone, typed, error))
        return false;
    o.plot.start = {start.month, start.day, start.hour};
    o.plot.end = {end.month, end.day, end.hour};
    if (o.zoneSettingGiven && o.kind == PlotKind::Chart && !o.plot.comfort.show) {
        error = "--model, --met, --clo e --air-speed valem só com --comfort-zone";
        return false;
    }
    if (!FinishWeatherOptions(o.weather, error))
        return false;
    return TakeTwoFiles(parsed.positional, o.input, o.output, error) && PictureOutput(o.output, error);
}

bool ParseSummaryOptions(const std::vector<std::string>& args, SummaryOptions& options, std::string& error)
{
    options.entries.kind = ConversionKind::Properties;
    int jobs = static_cast<int>(options.jobs);
    OptionTable table = WeatherOptionTable(options, true);
    TypedComfortSettings typed;
    Append(table, ComfortSettingTable(options.comfort, typed));
    Append(table, {
                      ChoiceOption<SummaryFormat>(
                          "--format", "formato inválido",
                          {{"text", SummaryFormat::Text},
                           {"csv", SummaryFormat::Csv},
                           {"json", SummaryFormat::Json},
                           {"pdf", SummaryFormat::Pdf}},
                          options.format),
                      TextOption("--output", options.output),
                      FlagOption("--force", options.force),
                      JobsOption(jobs),
                      DecimalListOption("--hdd-base", -DegreeDayBaseLimitC, DegreeDayBaseLimitC,
                                        DegreeDayBaseMaxCount, options.bases.heatingC),
                      DecimalListOption("--cdd-base", -DegreeDayBaseLimitC, DegreeDayBaseLimitC,
                                        DegreeDayBaseMaxCount, options.bases.coolingC),
                  });
    ParsedArguments parsed;
    if (!ParseOptions(args, table, parsed, error))
        return false;
    if (parsed.help) {
        options.help = true;
        return true;
    }
    options.jobs = static_cast<unsigned>(jobs);
    if (!FinishComfortSettings(options.comfort, typed, error))
        return false;
    if (!FinishWeatherOptions(options, error))
        return false;
    options.inputs = std::move(parsed.positional);
    if (options.inputs.empty()) {
        error = "falta o arquivo de entrada";
        return false;
    }
    if (options.format == SummaryFormat::Pdf && (options.output.empty() || options.output == "-")) {
        error = "o PDF precisa de --output ARQUIVO.pdf";
        return false;
    }
    if (options.output == "-")
        options.output.clear();  // standard output, as without --output
    else if (options.force && options.output.empty()) {
        error = "--force vale só com --output ARQUIVO";
        return false;
    }
    if (options.format == SummaryFormat::Pdf && options.inputs.size() > 1) {
        error = "o PDF é o relatório de um só arquivo";
        return false;
    }
    return true;
}

bool ParseComfortOptions(const std::vector<std::string>& args, ComfortOptions& options, std::string& error)
{
    // The state of the air may lie outside the models (the command says so);
    // the personal settings may not.
    OptionTable table{OptionalDecimalOption("--tdb", options.tdb),     OptionalDecimalOption("--rh", options.rh),
                      OptionalDecimalOption("--tr", options.tr),       OptionalDecimalOption("--t-pma", options.tpma),
                      OptionalDecimalOption("--t-rm", options.trm),    OptionalDecimalOption("--wind10", options.wind10),
                      {"--cases", true, [&options](const std::string& value, std::string&) {
                           options.cases = value;
                           return true;
                       }}};
    TypedComfortSettings typed;
    Append(table, ComfortSettingTable(options.settings, typed));
    table.push_back(ChoiceOption<ComfortFormat>(
        "--format", "formato inválido",
        {{"text", ComfortFormat::Text}, {"json", ComfortFormat::Json}, {"csv", ComfortFormat::Csv}}, options.format));
    ParsedArguments parsed;
    if (!ParseOptions(args, table, parsed, error))
        return false;
    if (parsed.help) {
        options.help = true;
        return true;
    }
    if (!parsed.positional.empty()) {
        error = "argumento inesperado: " + parsed.positional.front();
        return false;
    }
    if (options.cases) {
        if (options.cases->empty()) {
            error = "falta o arquivo de --cases";
            return false;
        }
        if (options.tdb || options.rh) {
            error = "--tdb e --rh vêm das colunas do arquivo de --cases";
            return false;
        }
    } else {
        if (!options.tdb || !options.rh) {
            error = "faltam --tdb e --rh (ou --cases)";
            return false;
        }
        if (options.format == ComfortFormat::Csv) {
            error = "--format csv vale só com --cases";
            return false;
        }
    }
    return FinishComfortSettings(options.settings, typed, error);
}

namespace {

// A whole number of hours within low-high.
OptionRule BoundedHoursOption(const std::string& name, StrategyLimits limits, int& into)
{
    return {name, true, [name, limits, &into](const std::string& value, std::string& error) {
                int number = 0;
                if (!ParseWholeNumber(value, 3, number) || !limits.Contains(number)) {
                    error = "valor inválido em " + name + ": " + value + " (use um número inteiro de " +
                            DecimalComma(limits.low, "%g") + " a " + DecimalComma(limits.high, "%g") + ")";
                    return false;
                }
                into = number;
                return true;
            }};
}

OptionRule LimitedOption(const std::string& name, StrategyLimits limits, double& into)
{
    return BoundedDecimalOption(name, limits.low, limits.high, into);
}

}  // namespace

bool ParseStrategiesOptions(const std::vector<std::string>& args, StrategiesOptions& options, std::string& error)
{
    options.entries.kind = ConversionKind::Properties;
    StrategySettings& s = options.settings;
    int jobs = static_cast<int>(options.jobs);
    OptionTable table = WeatherOptionTable(options, true);
    Append(table, {
                      ChoiceOption<SummaryFormat>(
                          "--format", "formato inválido",
                          {{"text", SummaryFormat::Text}, {"csv", SummaryFormat::Csv}, {"json", SummaryFormat::Json}},
                          options.format),
                      JobsOption(jobs),
                      LimitedOption("--met", StrategyMetLimits, s.met),
                      LimitedOption("--clo-summer", StrategyCloLimits, s.cloSummer),
                      LimitedOption("--clo-winter", StrategyCloLimits, s.cloWinter),
                      LimitedOption("--w-max", StrategyWMaxLimitsGPerKg, s.wMaxGPerKg),
                      LimitedOption("--vent-speed", StrategyVentSpeedLimitsMS, s.ventSpeedMS),
                      LimitedOption("--evap-effectiveness", StrategyEvapEffectivenessLimits, s.evapEffectiveness),
                      LimitedOption("--mass-delta", StrategyMassDeltaLimitsK, s.massDeltaK),
                      BoundedHoursOption("--mass-lag", StrategyMassLagLimitsHours, s.massLagHours),
                      LimitedOption("--mass-drop", StrategyMassDropLimitsK, s.massDropK),
                      LimitedOption("--balance-point", StrategyBalancePointLimitsC, s.balancePointC),
                      LimitedOption("--solar-capacity", StrategySolarCapacityLimits, s.solarCapacityWM2PerK),
                      BoundedHoursOption("--solar-hours", StrategySolarHoursLimits, s.solarHours),
                  });
    ParsedArguments parsed;
    if (!ParseOptions(args, table, parsed, error))
        return false;
    if (parsed.help) {
        options.help = true;
        return true;
    }
    options.jobs = static_cast<unsigned>(jobs);
    if (!FinishWeatherOptions(options, error))
        return false;
    options.inputs = std::move(parsed.positional);
    if (options.inputs.empty()) {
        error = "falta o arquivo de entrada";
        return false;
    }
    return true;
}

bool ParseProcessOptions(const std::vector<std::string>& args, ProcessOptions& options, std::string& error)
{
    const OptionTable table = {
        ChoiceOption<ProcessFormat>(
            "--format", "formato inválido",
            {{"text", ProcessFormat::Text}, {"json", ProcessFormat::Json}, {"csv", ProcessFormat::Csv}},
            options.format),
    };
    ParsedArguments parsed;
    if (!ParseOptions(args, table, parsed, error))
        return false;
    if (parsed.help) {
        options.help = true;
        return true;
    }
    options.inputs = std::move(parsed.positional);
    if (options.inputs.empty()) {
        error = "falta o arquivo do projeto";
        return false;
    }
    return true;
}

bool ParseSunOptions(const std::vector<std::string>& args, SunOptions& options, std::string& error)
{
    options.entries.kind = ConversionKind::Properties;
    SolarRequest& request = options.request;
    int jobs = static_cast<int>(options.jobs);
    ShadingMaskOptions mask;
    std::string thresholdOption;  // the first of --hot and --cold given
    // The typed surfaces' names are empty: the tables name them by their angles.
    const OptionRule surface{
        "--surface", true, [&request](const std::string& value, std::string& error) {
            const SolarInputRange az = RangeOf(SolarInput::FacadeAzimuth);
            const SolarInputRange tilt = RangeOf(SolarInput::Tilt);
            const size_t slash = value.find('/');
            double a = 0, b = 0;
            const size_t typed = request.radiation.surfaces.size() - StandardFacades().size();
            if (slash == std::string::npos || !ParseDecimal(value.substr(0, slash), a) ||
                !ParseDecimal(value.substr(slash + 1), b) || !CheckSolarInput(SolarInput::FacadeAzimuth, a).ok ||
                !CheckSolarInput(SolarInput::Tilt, b).ok || typed >= MaxTypedSurfaces) {
                error = "valor inválido em --surface: " + value + " (use AZIMUTE/INCLINAÇÃO, de " +
                        DecimalComma(az.low, "%g") + " a " + DecimalComma(az.high, "%g") + " e de " +
                        DecimalComma(tilt.low, "%g") + " a " + DecimalComma(tilt.high, "%g") + "; no máximo " +
                        std::to_string(MaxTypedSurfaces) + " superfícies)";
                return false;
            }
            request.radiation.surfaces.push_back({"", {b, a}});
            return true;
        }};
    const auto threshold = [&thresholdOption](const char* name, double& into) {
        return OptionRule{name, true, [name, &into, &thresholdOption](const std::string& value, std::string& error) {
                              if (!BoundedDecimalOption(name, DryBulbRangeC.low, DryBulbRangeC.high, into)
                                       .take(value, error))
                                  return false;
                              if (thresholdOption.empty())
                                  thresholdOption = name;
                              return true;
                          }};
    };
    OptionTable table = WeatherOptionTable(options, true);
    Append(table, SolarSiteOptionTable(request.site));
    Append(table, ShadingMaskOptionTable(mask));
    Append(table, {
                      ChoiceOption<SummaryFormat>(
                          "--format", "formato inválido",
                          {{"text", SummaryFormat::Text}, {"csv", SummaryFormat::Csv}, {"json", SummaryFormat::Json}},
                          options.format),
                      JobsOption(jobs),
                      ChoiceOption<SkyModel>("--sky", "modelo de céu inválido",
                                             {{"perez", SkyModel::Perez1990}, {"isotropic", SkyModel::Isotropic}},
                                             request.radiation.sky),
                      BoundedDecimalOption("--albedo", RangeOf(SolarInput::Albedo).low,
                                           RangeOf(SolarInput::Albedo).high, request.radiation.albedo),
                      threshold("--hot", request.thresholds.hotC),
                      threshold("--cold", request.thresholds.coldC),
                      FlagOption("--positions", request.positions),
                      surface,
                  });
    ParsedArguments parsed;
    if (!ParseOptions(args, table, parsed, error))
        return false;
    if (parsed.help) {
        options.help = true;
        return true;
    }
    options.jobs = static_cast<unsigned>(jobs);
    if (!FinishWeatherOptions(options, error))
        return false;
    if (!FinishShadingMaskOptions(mask, request.mask, error))
        return false;
    if (!thresholdOption.empty() && !request.mask) {
        error = thresholdOption + " pede --facade";
        return false;
    }
    if (!(request.thresholds.hotC > request.thresholds.coldC)) {
        error = "--hot (" + DecimalComma(request.thresholds.hotC, "%g") + " °C) deve ser maior que --cold (" +
                DecimalComma(request.thresholds.coldC, "%g") + " °C)";
        return false;
    }
    if (request.positions && options.format == SummaryFormat::Text) {
        error = "--positions pede --format json ou csv";
        return false;
    }
    options.inputs = std::move(parsed.positional);
    if (options.inputs.empty()) {
        error = "falta o arquivo de entrada";
        return false;
    }
    return true;
}

bool ParseWindOptions(const std::vector<std::string>& args, WindOptions& options, std::string& error)
{
    options.entries.kind = ConversionKind::Properties;
    WindRequest& request = options.request;
    int jobs = static_cast<int>(options.jobs);
    std::string speedsTyped;  // as given, for the messages
    const OptionRule speeds = DecimalListOption("--speeds", 0, MaxWindSpeedMS, MaxWindSpeedEdges,
                                                request.rose.speedEdges);
    std::optional<double> dbMin, dbMax;
    // A dry bulb within the readers' range, remembered as given.
    const auto dryBulb = [](const char* name, std::optional<double>& into) {
        return OptionRule{name, true, [name, &into](const std::string& value, std::string& e) {
                              double v = 0;
                              if (!BoundedDecimalOption(name, DryBulbRangeC.low, DryBulbRangeC.high, v).take(value, e))
                                  return false;
                              into = v;
                              return true;
                          }};
    };
    bool sawWhen = false;
    WindWhen when = WindWhen::All;
    const OptionRule whenRule = ChoiceOption<WindWhen>(
        "--when", "escolha de horas inválida",
        {{"all", WindWhen::All}, {"ventilation", WindWhen::Ventilation}, {"warm", WindWhen::Warm},
         {"cold", WindWhen::Cold}},
        when);
    OptionTable table = WeatherOptionTable(options, true);
    Append(table, {
                      ChoiceOption<SummaryFormat>(
                          "--format", "formato inválido",
                          {{"text", SummaryFormat::Text}, {"csv", SummaryFormat::Csv}, {"json", SummaryFormat::Json}},
                          options.format),
                      JobsOption(jobs),
                      ChoiceOption<int>("--sectors", "número de setores inválido",
                                        {{"8", 8}, {"12", 12}, {"16", 16}}, request.rose.sectors),
                      {"--speeds", true,
                       [&speeds, &speedsTyped](const std::string& value, std::string& e) {
                           speedsTyped = value;
                           return speeds.take(value, e);
                       }},
                      {"--when", true,
                       [&whenRule, &sawWhen](const std::string& value, std::string& e) {
                           sawWhen = true;
                           return whenRule.take(value, e);
                       }},
                      dryBulb("--db-min", dbMin),
                      dryBulb("--db-max", dbMax),
                      MonthSetOption("--months", request.months),
                      HourSetOption("--hours", request.hours),
                  });
    ParsedArguments parsed;
    if (!ParseOptions(args, table, parsed, error))
        return false;
    if (parsed.help) {
        options.help = true;
        return true;
    }
    options.jobs = static_cast<unsigned>(jobs);
    if (!FinishWeatherOptions(options, error))
        return false;
    switch (CheckWindRoseSettings(request.rose)) {
    case WindRoseProblem::None:
        break;
    case WindRoseProblem::EdgesNotIncreasing:
        error = "velocidades fora de ordem em --speeds: " + speedsTyped + " (use velocidades crescentes)";
        return false;
    case WindRoseProblem::FirstEdgeNotAboveZero:
        error = "valor inválido em --speeds: " + speedsTyped + " (a primeira velocidade, limite da calmaria, deve ser "
                "maior que 0)";
        return false;
    default:
        // The option's own reading refuses the rest (count, range, sectors).
        error = "valor inválido em --speeds: " + speedsTyped;
        return false;
    }
    request.when = when;
    if (dbMin || dbMax) {
        const char* given = dbMin ? "--db-min" : "--db-max";
        if (sawWhen) {
            error = std::string(given) + " já escolhe as horas pelo TBS: não combina com --when";
            return false;
        }
        request.when = WindWhen::DryBulbRange;
        request.dbMinC = dbMin.value_or(DryBulbRangeC.low);
        request.dbMaxC = dbMax.value_or(DryBulbRangeC.high);
        if (request.dbMinC > request.dbMaxC) {
            error = "--db-min (" + DecimalComma(request.dbMinC, "%g") + " °C) não pode ser maior que --db-max (" +
                    DecimalComma(request.dbMaxC, "%g") + " °C)";
            return false;
        }
    }
    options.inputs = std::move(parsed.positional);
    if (options.inputs.empty()) {
        error = "falta o arquivo de entrada";
        return false;
    }
    return true;
}

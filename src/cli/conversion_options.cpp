#include "conversion_options.h"

#include <cstdio>

#include "convert/conversion_messages.h"
#include "engine/funcoes.h"

bool TakeOptionValue(const std::vector<std::string>& args, size_t& i, std::string& value, std::string& error)
{
    if (i + 1 >= args.size()) {
        error = "falta o valor de " + args[i];
        return false;
    }
    value = args[++i];
    return true;
}

bool TakeOptionDate(const std::vector<std::string>& args, size_t& i, ConversionDate& date, std::string& error)
{
    const std::string& option = args[i];
    std::string text;
    if (!TakeOptionValue(args, i, text, error))
        return false;
    if (!ParseDate(text, date)) {
        error = "data inválida em " + option + ": " + text + " (use DIA/MES/HORA)";
        return false;
    }
    return true;
}

OptionParse ParseWeatherOption(const std::vector<std::string>& args, size_t& i, WeatherOptions& options,
                               std::string& error)
{
    ConversionEntries& e = options.entries;
    const std::string& a = args[i];
    auto next = [&](std::string& into) { return TakeOptionValue(args, i, into, error); };
    auto date = [&](ConversionDate& into) { return TakeOptionDate(args, i, into, error); };
    const auto done = [](bool ok) { return ok ? OptionParse::Handled : OptionParse::Failed; };
    if (a == "--pressure" || a == "--altitude") {
        if (!next(e.valueText))
            return OptionParse::Failed;
        e.pressureGiven = a == "--pressure";
        (a == "--pressure" ? options.sawPressure : options.sawAltitude) = true;
        return OptionParse::Handled;
    }
    if (a == "--station-pressure") {
        options.sawStation = true;
        return OptionParse::Handled;
    }
    if (a == "--humidity") {
        std::string value;
        if (!next(value))
            return OptionParse::Failed;
        if (value == "dp")
            e.humidity = HumiditySource::DewPoint;
        else if (value == "rh")
            e.humidity = HumiditySource::RelativeHumidity;
        else {
            error = "valor inválido em --humidity: " + value + " (use dp ou rh)";
            return OptionParse::Failed;
        }
        return OptionParse::Handled;
    }
    if (a == "--start")
        return done(date(e.start));
    if (a == "--end")
        return done(date(e.end));
    return OptionParse::NotMine;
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

bool ParseConversionOptions(const std::vector<std::string>& args, ConversionKind kind, ConversionOptions& options,
                            std::string& error)
{
    ConversionEntries& e = options.entries;
    e.kind = kind;
    const bool allowTryOptions = kind == ConversionKind::Try;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const OptionParse shared = ParseWeatherOption(args, i, options, error);
        if (shared == OptionParse::Failed)
            return false;
        if (shared == OptionParse::Handled)
            continue;
        if (a == "--help" || a == "-h") {
            options.help = true;
            return true;
        } else if (a == "--force") {
            options.force = true;
        } else if (!allowTryOptions && a == "--csv") {
            e.format = PropertiesFormat::Csv;
        } else if (allowTryOptions && a == "--data-start") {
            if (!TakeOptionDate(args, i, e.dataStart, error))
                return false;
        } else if (allowTryOptions && a == "--rh") {
            e.rhInput = true;
        } else if (allowTryOptions && a == "--wet-bulb") {
            e.rhInput = false;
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
    if (!FinishWeatherOptions(options, error))
        return false;
    if (!TakeTwoFiles(positional, e.inputPath, e.outputPath, error))
        return false;
    e.standardOutput = e.outputPath == "-";
    return true;
}

int RunConversionCommand(const ConversionOptions& options)
{
    const ConversionKind kind = options.entries.kind;
    TFuncoes engine;
    ConversionJob job(engine, options.entries);
    ConversionResult result = job.Check([&] { return options.force; });
    if (result.ok())
        result = job.Run();
    Say(DescribeConversionNamingFile(result, kind));
    // After a failed write nothing is known to have reached the disk.
    const bool writeFailed = result.outcome == ConversionOutcome::WriteFailed ||
                             (result.outcome == ConversionOutcome::Stopped && result.run.stop == RunStop::WriteFailed);
    const bool ran = result.ok() || result.outcome == ConversionOutcome::Stopped;
    if (ran && !writeFailed)
        Say(DescribeWritten(result, kind));
    if (result.ok() && result.epw)
        Say(DescribeWeatherFile(result));
    return result.ok() ? ExitOk : ExitRefused;
}

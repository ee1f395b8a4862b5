#include "conversion_options.h"

#include <cstdio>

#include "convert/conversion_messages.h"
#include "engine/funcoes.h"

bool ParseConversionOptions(const std::vector<std::string>& args, ConversionKind kind, ConversionOptions& options,
                            std::string& error)
{
    ConversionEntries& e = options.entries;
    e.kind = kind;
    const bool allowTryOptions = kind == ConversionKind::Try;
    std::vector<std::string> positional;
    bool sawPressure = false;
    bool sawAltitude = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = "falta o valor de " + a;
                return false;
            }
            into = args[++i];
            return true;
        };
        auto date = [&](ConversionDate& into) {
            std::string text;
            if (!next(text))
                return false;
            if (!ParseDate(text, into)) {
                error = "data inválida em " + a + ": " + text + " (use DIA/MES/HORA)";
                return false;
            }
            return true;
        };
        if (a == "--help" || a == "-h") {
            options.help = true;
            return true;
        } else if (a == "--pressure") {
            if (!next(e.valueText))
                return false;
            e.pressureGiven = true;
            sawPressure = true;
        } else if (a == "--altitude") {
            if (!next(e.valueText))
                return false;
            e.pressureGiven = false;
            sawAltitude = true;
        } else if (a == "--start") {
            if (!date(e.start))
                return false;
        } else if (a == "--end") {
            if (!date(e.end))
                return false;
        } else if (a == "--force") {
            options.force = true;
        } else if (allowTryOptions && a == "--data-start") {
            if (!date(e.dataStart))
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
    if (sawPressure && sawAltitude) {
        error = "use --pressure ou --altitude, não os dois";
        return false;
    }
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
    Say(DescribeConversion(result, kind));
    // After a failed write nothing is known to have reached the disk.
    const bool writeFailed = result.outcome == ConversionOutcome::WriteFailed ||
                             (result.outcome == ConversionOutcome::Stopped && result.run.stop == RunStop::WriteFailed);
    const bool ran = result.ok() || result.outcome == ConversionOutcome::Stopped;
    if (ran && !writeFailed)
        Say(DescribeWritten(result, kind));
    return result.ok() ? ExitOk : ExitRefused;
}

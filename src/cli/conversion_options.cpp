#include "conversion_options.h"

#include <cstdio>

#include "engine/file_identity.h"
#include "engine/funcoes.h"

bool ParseConversionOptions(const std::vector<std::string>& args, bool allowTryOptions, ConversionOptions& options,
                            std::string& error)
{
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
        auto date = [&](CliDate& into) {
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
            if (!next(options.value))
                return false;
            options.pressureGiven = true;
            sawPressure = true;
        } else if (a == "--altitude") {
            if (!next(options.value))
                return false;
            options.pressureGiven = false;
            sawAltitude = true;
        } else if (a == "--start") {
            if (!date(options.start))
                return false;
        } else if (a == "--end") {
            if (!date(options.end))
                return false;
        } else if (a == "--force") {
            options.force = true;
        } else if (allowTryOptions && a == "--data-start") {
            if (!date(options.dataStart))
                return false;
        } else if (allowTryOptions && a == "--rh") {
            options.rhInput = true;
        } else if (allowTryOptions && a == "--wet-bulb") {
            options.rhInput = false;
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
    return TakeTwoFiles(positional, options.input, options.output, error);
}

bool ParseEnvironmentValue(const ConversionOptions& options, float& value)
{
    double number = 0;
    if (!ParseDecimal(options.value, number) || number < 0)
        return false;
    value = static_cast<float>(number);
    if (options.pressureGiven && !(value > 0))
        return false;
    return true;
}

bool IsStdout(const std::string& output) { return output == "-"; }

bool OpenOutput(const std::string& output, bool props, TFuncoes& engine)
{
    if (IsStdout(output))
        return props ? engine.AttachPropsOutput(stdout) : engine.AttachTryOutput(stdout);
    return props ? engine.OpenPropsOutput(output.c_str()) : engine.OpenTryOutput(output.c_str());
}

bool CheckOutput(const ConversionOptions& options, const char* existsMessage)
{
    if (IsStdout(options.output))
        return true;
    if (SameFile(options.input, options.output)) {
        Say("Arquivos iguais em entrada e saída");
        return false;
    }
    if (FileExists(options.output) && !options.force) {
        Say(existsMessage);
        return false;
    }
    return true;
}

void SetEnvironment(const ConversionOptions& options, float value, TFuncoes& engine)
{
    if (options.pressureGiven)
        engine.SetPressure(value);
    else
        engine.SetPressureFromAltitude(value);
}

// Arbitrary bytes as the arguments of the conversion commands and of the
// comfort command (split at NUL bytes): the option parsers, the date and
// number readers, the checks of the conversion job and the comfort models
// must refuse or answer without failing. No file is opened.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/conversion_options.h"
#include "convert/conversion_job.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // What the comfort command prints goes nowhere.
    static std::FILE* const quiet = std::freopen("/dev/null", "w", stdout);
    (void)quiet;
    const ConversionKind kind = (data[0] & 1) ? ConversionKind::Try : ConversionKind::Properties;
    std::vector<std::string> args(1);
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    if (data[0] % 4 >= 2) {
        const int code = RunComfort(args);
        if (code != ExitOk && code != ExitRefused && code != ExitUsage)
            __builtin_trap();
        return 0;
    }
    ConversionOptions options;
    std::string error;
    if (ParseConversionOptions(args, kind, options, error)) {
        float value = 0;
        if (ParseEnvironmentValue(options.entries.valueText, options.entries.pressureGiven, value) &&
            options.entries.pressureGiven && !(value > 0))
            __builtin_trap();  // a pressure must be above zero
        TFuncoes engine;
        if (engine.SetInterval(options.entries.start.day, options.entries.start.month, options.entries.start.hour,
                               options.entries.end.day, options.entries.end.month, options.entries.end.hour) &&
            engine.CompareDates(engine.StartDay, engine.StartMonth, engine.StartHour, engine.EndDay, engine.EndMonth,
                                engine.EndHour) == 1)
            __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();  // every refusal says why
    }
    return 0;
}

// Arbitrary bytes as the arguments of the conversion commands (split at NUL
// bytes): the option parser, the date and number readers and the checks of
// the conversion job must refuse or accept without failing. No file is
// opened: the inputs never name one that exists.

#include <string>
#include <vector>

#include "cli/conversion_options.h"
#include "convert/conversion_job.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const ConversionKind kind = (data[0] & 1) ? ConversionKind::Try : ConversionKind::Properties;
    std::vector<std::string> args(1);
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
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

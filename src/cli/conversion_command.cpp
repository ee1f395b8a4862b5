#include "conversion_command.h"

#include <cstdio>

#include "cli_common.h"
#include "convert/conversion_messages.h"
#include "engine/funcoes.h"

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
    else if (result.ok() && kind == ConversionKind::Try)
        Say(DescribeRawHumidity(options.entries.rhInput));
    return result.ok() ? ExitOk : ExitRefused;
}

// TRY file to psychrometric properties file: one line per hour of the
// interval, the date counted from 1 January 0 h (the TRY file's own date
// columns are never read).

#include <cmath>
#include <cstdio>

#include "engine/funcoes.h"
#include "engine/moist_air_relations.h"
#include "formats/try_record.h"
#include "properties_line.h"

RunResult TFuncoes::GenerateProperties(ProgressSink& progress)
{
    RunResult result;
    WritePropertiesHeader(PropsFile);
    progress.SetRange(1, HoursPerYear);
    progress.SetStep(1);

    int day = 1;
    int month = 1;
    int hour = 0;
    int count = 0;
    while (CompareDates(day, month, hour, StartDay, StartMonth, StartHour) == -1 && !std::feof(TryInFile)) {
        NextHour(day, month, hour);
        ++count;
        SkipTryLine();
        progress.StepIt();
    }

    auto stop = [&](RunStop why, double value) {
        result.stop = why;
        result.line = count + 1;
        result.value = value;
        return result;
    };
    while (count < HoursPerYear && !std::feof(TryInFile) &&
           CompareDates(day, month, hour, EndDay, EndMonth, EndHour) != 1) {
        float T = 0;
        float Tw = 0;
        if (!ReadTryRecord(TryInFile, T, Tw))
            break;
        // The wet bulb's saturated air and the vapour must stay below the
        // barometric pressure, or no dry air is left to describe.
        const float pwb = static_cast<float>(SaturationPressure(Tw));
        const MoistAirState air = StateFromWetBulb(T, Tw, Pressure);
        if (!(Pressure > pwb) || !(Pressure > air.vapourKPa))
            return stop(RunStop::PressureTooLow, Pressure);
        if (!WritePropertiesLine(PropsFile, air, Tw, Pressure, month, day, hour))
            return stop(RunStop::WriteFailed, 0);
        ++result.records;
        ++count;
        progress.StepIt();
        NextHour(day, month, hour);
    }
    if (std::ferror(TryInFile))
        return stop(RunStop::ReadFailed, 0);
    return result;
}

RunResult TFuncoes::GenerateProperties()
{
    NullProgress none;
    return GenerateProperties(none);
}

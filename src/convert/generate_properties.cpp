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
    int count = SkipToIntervalStart(TryInFile, day, month, hour, progress);
    while (!std::feof(TryInFile) && BeforeIntervalEnd(count, day, month, hour)) {
        float T = 0;
        float Tw = 0;
        if (!ReadTryRecord(TryInFile, T, Tw))
            break;
        // The wet bulb's saturated air and the vapour must stay below the
        // barometric pressure, or no dry air is left to describe.
        const float pwb = static_cast<float>(SaturationPressure(Tw));
        const MoistAirState air = StateFromWetBulb(T, Tw, Pressure);
        if (!(Pressure > pwb) || !(Pressure > air.vapourKPa))
            return result.StopAt(RunStop::PressureTooLow, count + 1, Pressure);
        if (!WritePropertiesLine(PropsFile, air, Tw, Pressure, month, day, hour))
            return result.StopAt(RunStop::WriteFailed, count + 1, 0);
        ++result.records;
        ++count;
        progress.StepIt();
        NextHour(day, month, hour);
    }
    if (std::ferror(TryInFile))
        return result.StopAt(RunStop::ReadFailed, count + 1, 0);
    return result;
}

RunResult TFuncoes::GenerateProperties()
{
    NullProgress none;
    return GenerateProperties(none);
}

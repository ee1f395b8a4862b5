// Raw hourly data to TRY records. The raw file holds one hour per line, dry
// bulb in tenths of a degree and either the wet bulb in tenths or the
// relative humidity in percent, without dates: line k is k hours after the
// data start. Hours before the interval are skipped by whole lines; then
// every hour takes the next two numbers of the stream, line ends counting as
// white space. Generation stops at the first value that cannot make a right
// record; the records before it stay in the file.

#include <cstdio>

#include "engine/funcoes.h"
#include "formats/try_record.h"
#include "hour_readers.h"
#include "hour_writers.h"

RunResult TFuncoes::GenerateTry(ProgressSink& progress)
{
    progress.SetRange(1, HoursPerYear);
    progress.SetStep(1);
    RawHours hours(*this, RawFile, progress);
    return GenerateTryFromHours(TryOutFile, hours, progress);
}

RunResult TFuncoes::GenerateTry()
{
    NullProgress none;
    return GenerateTry(none);
}

RunResult GenerateTryFromHours(std::FILE* out, HourSource& hours, ProgressSink& progress)
{
    RunResult result;
    HourProperties h;
    while (hours.Next(h, result)) {
        // The TRY year has 365 days.
        if (h.month == 2 && h.day == 29) {
            ++result.dropped;
            continue;
        }
        const float T = h.air.dryBulbC;
        if (!TryFieldFits(T))
            return result.StopAt(RunStop::DryBulbOutOfRange, h.line, T);
        if (!TryFieldFits(h.wetBulbC))
            return result.StopAt(RunStop::WetBulbOutOfRange, h.line, h.wetBulbC);
        if (!WriteTryRecord(out, T, h.wetBulbC, h.month, h.day, h.hour))
            return result.StopAt(RunStop::WriteFailed, h.line, 0);
        ++result.records;
        progress.StepIt();
    }
    return result;
}

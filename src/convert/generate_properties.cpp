// TRY file to psychrometric properties file: one line per hour of the
// interval, the date counted from 1 January 0 h (the TRY file's own date
// columns are never read).

#include "engine/funcoes.h"
#include "hour_readers.h"
#include "hour_writers.h"

RunResult TFuncoes::GenerateProperties(ProgressSink& progress)
{
    progress.SetRange(1, HoursPerYear);
    progress.SetStep(1);
    TryHours hours(*this, TryInFile, progress);
    return WriteProperties(PropsFile, hours, PropertiesFormat::Text, progress);
}

RunResult TFuncoes::GenerateProperties()
{
    NullProgress none;
    return GenerateProperties(none);
}

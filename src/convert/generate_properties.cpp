// TRY file to psychrometric properties file: one line per hour of the
// interval, the date counted from 1 January 0 h (the TRY file's own date
// columns are never read).

#include <cstdio>

#include "engine/funcoes.h"
#include "formats/try_record.h"
#include "number_format.h"

namespace {

void WritePropertiesLine(std::FILE* out, float T, float Tw, float phi, float td, float W, float ps, float pv, float h,
                         float v, int month, int day, int hour)
{
    PrintValue(out, 4, 2, T);
    std::fputc(' ', out);
    PrintValue(out, 4, 2, Tw);
    std::fputc(' ', out);
    PrintValue(out, 4, 2, static_cast<double>(phi) * 100);
    std::fputc(' ', out);
    PrintValue(out, 4, 2, td);
    for (double value : {static_cast<double>(W) * 1000, static_cast<double>(ps), static_cast<double>(pv),
                         static_cast<double>(h), static_cast<double>(v)}) {
        std::fputc(' ', out);
        PrintValue(out, 0, 6, value);
    }
    std::fprintf(out, " %i %i %i\n", month, day, hour);
}

}  // namespace

int TFuncoes::GenerateProperties(ProgressSink& progress)
{
    std::fputs("  TBS   TBU    UR    TO         W    P_SAT  P_vapor  Entalpia  Vol_esp  Data\n", PropsFile);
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

    int written = 0;
    while (count < HoursPerYear && !std::feof(TryInFile) &&
           CompareDates(day, month, hour, EndDay, EndMonth, EndHour) != 1) {
        float T = 0;
        float Tw = 0;
        if (!ReadTryRecord(TryInFile, T, Tw))
            break;
        const float phi = RelativeHumidity(T, Tw, Pressure);
        const float ps = static_cast<float>(SaturationPressure(T));
        const float pv = static_cast<float>(static_cast<double>(ps) * phi);
        const float td = static_cast<float>(DewPoint(T, pv, 5000, 1e-7f));
        const float W = static_cast<float>(static_cast<double>(pv) / (static_cast<double>(Pressure) - pv) * 0.62198);
        const float h = static_cast<float>(T + (1.805 * T + 2501) * W);
        const float v = static_cast<float>((T + 273.15) * 287.055 * (1.6078 * W + 1) / (Pressure * 1000.0));
        WritePropertiesLine(PropsFile, T, Tw, phi, td, W, ps, pv, h, v, month, day, hour);
        ++written;
        ++count;
        progress.StepIt();
        NextHour(day, month, hour);
    }
    return written;
}

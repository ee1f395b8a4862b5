#include "properties_line.h"

#include <initializer_list>

#include "number_format.h"

void WritePropertiesHeader(std::FILE* out)
{
    std::fputs("  TBS   TBU    UR    TO         W    P_SAT  P_vapor  Entalpia  Vol_esp  Data\n", out);
}

bool WritePropertiesLine(std::FILE* out, const MoistAirState& air, float wetBulbC, float pKPa, int month, int day,
                         int hour)
{
    const float W = air.humidityRatio;
    const float T = air.dryBulbC;
    const float h = MoistAirEnthalpy(T, W);
    const float v = MoistAirSpecificVolume(T, W, pKPa);
    PrintValue(out, 4, 2, T);
    std::fputc(' ', out);
    PrintValue(out, 4, 2, wetBulbC);
    std::fputc(' ', out);
    PrintValue(out, 4, 2, static_cast<double>(air.relativeHumidity) * 100);
    std::fputc(' ', out);
    PrintValue(out, 4, 2, air.dewPointC);
    for (double value : {static_cast<double>(W) * 1000, static_cast<double>(air.saturationKPa),
                         static_cast<double>(air.vapourKPa), static_cast<double>(h), static_cast<double>(v)}) {
        std::fputc(' ', out);
        PrintValue(out, 0, 6, value);
    }
    std::fprintf(out, " %i %i %i\n", month, day, hour);
    return !std::ferror(out);
}

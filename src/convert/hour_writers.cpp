#include "hour_writers.h"

#include <initializer_list>

#include "number_format.h"

void WritePropertiesHeader(std::FILE* out, PropertiesFormat format)
{
    if (format == PropertiesFormat::Csv)
        std::fputs("TBS_C,TBU_C,UR_pct,TO_C,W_g_kg,P_SAT_kPa,P_vapor_kPa,Entalpia_kJ_kg,Vol_esp_m3_kg,Mes,Dia,Hora\n",
                   out);
    else
        std::fputs("  TBS   TBU    UR    TO         W    P_SAT  P_vapor  Entalpia  Vol_esp  Data\n", out);
}

bool WritePropertiesLine(std::FILE* out, const HourProperties& hour, PropertiesFormat format)
{
    const MoistAirState& air = hour.air;
    const float W = air.humidityRatio;
    const float T = air.dryBulbC;
    const float h = MoistAirEnthalpy(T, W);
    const float v = MoistAirSpecificVolume(T, W, hour.pressureKPa);
    const bool csv = format == PropertiesFormat::Csv;
    const int width = csv ? 0 : 4;
    const char separator = csv ? ',' : ' ';
    PrintValue(out, width, 2, T);
    std::fputc(separator, out);
    PrintValue(out, width, 2, hour.wetBulbC);
    std::fputc(separator, out);
    PrintValue(out, width, 2, static_cast<double>(air.relativeHumidity) * 100);
    std::fputc(separator, out);
    PrintValue(out, width, 2, air.dewPointC);
    for (double value : {static_cast<double>(W) * 1000, static_cast<double>(air.saturationKPa),
                         static_cast<double>(air.vapourKPa), static_cast<double>(h), static_cast<double>(v)}) {
        std::fputc(separator, out);
        PrintValue(out, 0, 6, value);
    }
    std::fprintf(out, "%c%i%c%i%c%i\n", separator, hour.month, separator, hour.day, separator, hour.hour);
    return !std::ferror(out);
}

RunResult WriteProperties(std::FILE* out, HourSource& hours, PropertiesFormat format, ProgressSink& progress)
{
    RunResult result;
    WritePropertiesHeader(out, format);
    HourProperties hour;
    while (hours.Next(hour, result)) {
        if (!WritePropertiesLine(out, hour, format))
            return result.StopAt(RunStop::WriteFailed, hour.line, 0);
        ++result.records;
        progress.StepIt();
    }
    if (result.ok() && std::ferror(out))
        result.StopAt(RunStop::WriteFailed, 0, 0);
    return result;
}

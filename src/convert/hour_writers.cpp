#include "hour_writers.h"

#include <charconv>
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
    // The line is made in memory and written at once.
    char line[4096];
    char* p = line;
    p = FormatFixed(p, T, width, 2);
    *p++ = separator;
    p = FormatFixed(p, hour.wetBulbC, width, 2);
    *p++ = separator;
    p = FormatFixed(p, static_cast<double>(air.relativeHumidity) * 100, width, 2);
    *p++ = separator;
    p = FormatFixed(p, air.dewPointC, width, 2);
    for (double value : {static_cast<double>(W) * 1000, static_cast<double>(air.saturationKPa),
                         static_cast<double>(air.vapourKPa), static_cast<double>(h), static_cast<double>(v)}) {
        *p++ = separator;
        p = FormatFixed(p, value, 0, 6);
    }
    for (int n : {hour.month, hour.day, hour.hour}) {
        *p++ = separator;
        p = std::to_chars(p, line + sizeof line, n).ptr;
    }
    *p++ = '\n';
    std::fwrite(line, 1, static_cast<size_t>(p - line), out);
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

// Arbitrary bytes as the input of a TRY generation, through the program's
// one opener of weather files: raw data on wet-bulb and on relative-humidity
// input, or an EPW file when the bytes read as one.

#include "convert/hour_writers.h"
#include "convert/weather_source.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    TFuncoes f;
    f.SetRhInput(input.Byte() & 1);
    input.Settings(f);
    int day, month, hour;
    input.Date(day, month, hour);
    if (!f.SetDataStart(day, month, hour))
        f.SetDataStart(1, 1, 0);
    f.RawFile = input.Rest();
    if (!f.RawFile)
        return 0;
    WeatherReading reading;
    reading.rawData = true;
    NullProgress none;
    WeatherSource source;
    RunResult result;
    if (OpenWeatherSource(f, f.RawFile, reading, none, source, result) == WeatherOpen::Ok) {
        result = GenerateTryFromHours(NullOutput(), *source.hours, none);
        if (result.records < 0 || result.records > HoursPerYear)
            __builtin_trap();
        if (!result.ok() && result.stop != RunStop::WriteFailed && result.line <= 0)
            __builtin_trap();  // every stop names its line
    }
    f.CloseRawInput();
    return 0;
}

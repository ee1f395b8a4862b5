// Arbitrary bytes as the weather file of a properties conversion, through
// the program's one opener of weather sources: its kind told by content (TRY
// or EPW), every hour written, each stop named by its line.

#include "convert/hour_writers.h"
#include "convert/weather_source.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    TFuncoes f;
    input.Settings(f);
    WeatherReading reading;
    const uint8_t choice = input.Byte();
    reading.humidity = (choice & 1) ? HumiditySource::RelativeHumidity : HumiditySource::DewPoint;
    reading.pressure = (choice & 2) ? PressureSource::StationHourly : PressureSource::Entered;
    f.TryInFile = input.Rest();
    if (!f.TryInFile)
        return 0;
    NullProgress none;
    WeatherSource source;
    RunResult result;
    if (OpenWeatherSource(f, f.TryInFile, reading, none, source, result) == WeatherOpen::Ok) {
        result = WriteProperties(NullOutput(), *source.hours, PropertiesFormat::Text, none);
        if (result.records < 0 || result.records > HoursPerYear + 24)
            __builtin_trap();
        if (!result.ok() && result.line <= 0)
            __builtin_trap();  // every stop names its line
        if (result.endedEarly && result.records == 0)
            __builtin_trap();
    }
    f.CloseTryInput();
    return 0;
}

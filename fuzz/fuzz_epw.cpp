// Arbitrary bytes as an EnergyPlus weather file: the first byte chooses the
// columns used (and the pressure of the hours), the rest is the file, read
// to its end or first refusal, then read again through the program's opener
// of weather sources as the hours of a conversion, each wet bulb checked
// against the search without the cache. The station's name is written as
// JSON, whatever bytes it holds.

#include <cmath>
#include <cstring>

#include <string>

#include <nlohmann/json.hpp>

#include "convert/weather_source.h"
#include "engine/funcoes.h"
#include "engine/text_utf8.h"
#include "formats/epw_file.h"
#include "fuzz_input.h"

namespace {

// The hours of the file as the properties conversion reads them.
void ReadHours(std::FILE* in, uint8_t choice)
{
    std::rewind(in);
    TFuncoes job;
    job.SetPressure(101.325f);
    const HumiditySource humidity = (choice & 1) ? HumiditySource::RelativeHumidity : HumiditySource::DewPoint;
    const PressureSource pressure = (choice & 2)   ? PressureSource::StationHourly
                                    : (choice & 4) ? PressureSource::FileElevation
                                                   : PressureSource::Entered;
    WeatherReading reading;
    reading.humidity = humidity;
    reading.pressure = pressure;
    reading.solarAndWind = (choice & 8) != 0;
    NullProgress none;
    WeatherSource source;
    RunResult result;
    if (OpenWeatherSource(job, in, reading, none, source, result) != WeatherOpen::Ok)
        return;
    HourProperties h;
    while (source.hours->Next(h, result)) {
        if (source.kind != WeatherKind::Epw)
            return;
        // The remembered wet bulb is the search's own, capped at the dry bulb
        // (checked where the search brackets: beyond, it marches, and an
        // input of absurd hours would take the fuzzer's time twice).
        const float T = h.air.dryBulbC;
        if (!(T >= -100 && T <= 200))
            continue;
        float expected = TFuncoes::WetBulb(h.pressureKPa, h.air.dewPointC, T, h.air.humidityRatio);
        if (expected > T)
            expected = T;
        if (std::memcmp(&expected, &h.wetBulbC, sizeof expected) != 0)
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const uint8_t choice = input.Byte();
    const EpwNeeds needs{(choice & 1) != 0, (choice & 2) != 0, (choice & 8) != 0};
    std::FILE* in = input.Rest();
    if (!in)
        return 0;

    LooksLikeEpw(in);
    if (std::ftell(in) != 0)
        __builtin_trap();  // the check must leave the stream where it was

    EpwReader reader(in, needs);
    EpwHeader header;
    EpwProblem problem;
    if (reader.ReadHeader(header, problem)) {
        // The station's name, whatever its bytes (latin-1, NUL), goes into
        // JSON as UTF-8 without aborting and into text whole.
        const std::string station = TextAsUtf8(header.station);
        if (!IsUtf8(station) || station.size() < header.station.size())
            __builtin_trap();
        const std::string json = nlohmann::json{{"station", station}}.dump(2);
        if (json.size() < station.size())
            __builtin_trap();
        EpwRecord record;
        long records = 0;
        long previousLine = 0;
        EpwReader::Next next;
        while ((next = reader.ReadRecord(record, problem)) == EpwReader::Next::Record) {
            ++records;
            // One year of hours at most: nothing may follow 31 December hour 24.
            if (records > 8784 || record.month < 1 || record.month > 12 || record.day < 1 || record.day > 31 ||
                record.hour < 0 || record.hour > 23 || (records > 1 && record.line != previousLine + 1) ||
                record.line < 2)
                __builtin_trap();
            previousLine = record.line;
        }
        if (next == EpwReader::Next::Error && problem.error == EpwError::None)
            __builtin_trap();
    } else if (problem.error == EpwError::None) {
        __builtin_trap();
    }
    if (problem.text.size() > EpwProblemTextMax || EpwFieldName(problem.field) == nullptr)
        __builtin_trap();
    ReadHours(in, choice);
    std::fclose(in);
    return 0;
}

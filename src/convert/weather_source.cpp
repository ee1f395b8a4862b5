#include "weather_source.h"

#include "engine/text_utf8.h"

WeatherOpen OpenWeatherSource(const TFuncoes& engine, std::FILE* in, const WeatherReading& reading,
                              ProgressSink& progress, WeatherSource& source, RunResult& result)
{
    source = WeatherSource{};
    const bool epw = LooksLikeEpw(in);
    SkipByteOrderMark(in);
    if (!epw) {
        if (reading.pressure == PressureSource::StationHourly)
            return WeatherOpen::StationPressureNeedsEpw;
        source.pressureKPa = engine.Pressure;
        if (reading.rawData) {
            source.kind = WeatherKind::Raw;
            source.hours = std::make_unique<RawHours>(engine, in, progress);
        } else {
            source.kind = WeatherKind::Try;
            source.hours = std::make_unique<TryHours>(engine, in, progress);
        }
        return WeatherOpen::Ok;
    }
    source.kind = WeatherKind::Epw;
    auto hours = std::make_unique<EpwHours>(engine, in, reading.humidity, reading.pressure, reading.dryBulbMinC,
                                            reading.dryBulbMaxC, reading.solarAndWind);
    if (!hours->ReadHeader(result))
        return WeatherOpen::Stopped;
    source.station = TextAsUtf8(hours->Header().station);  // latin-1 names are common
    source.elevationM = hours->Header().elevationM;
    source.latitudeDeg = hours->Header().latitudeDeg;
    source.longitudeDeg = hours->Header().longitudeDeg;
    source.timeZoneHours = hours->Header().timeZoneHours;
    source.design = hours->Header().design;
    source.pressureKPa = hours->PressureKPa();
    source.hours = std::move(hours);
    return WeatherOpen::Ok;
}

#pragma once

#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/physical_ranges.h"
#include "engine/funcoes.h"
#include "engine/progress.h"
#include "formats/epw_file.h"
#include "hour_readers.h"

// The one way to read the hours of a weather file: its kind told by its
// content, and the source of its hours with their moist-air state.

// What a weather file is.
enum class WeatherKind {
    Try,  // fixed-column TRY records
    Raw,  // raw hourly data (dry bulb with wet bulb or relative humidity)
    Epw,  // EnergyPlus weather file
};

// How the hours of a file are read, beyond the engine's interval, pressure,
// data start and humidity column of raw files.
struct WeatherReading {
    bool rawData = false;  // a file that is not EPW holds raw data (TRY generation), else TRY records
    PressureSource pressure = PressureSource::Entered;
    HumiditySource humidity = HumiditySource::DewPoint;
    // EPW dry bulbs outside this range (the program's one range, the EPW
    // format's own) stop the run, naming line and field.
    double dryBulbMinC = DryBulbRangeC.low;
    double dryBulbMaxC = DryBulbRangeC.high;
    bool solarAndWind = false;  // EPW hours with their radiation and wind
};

// An open weather file: its kind, its hours and what its header says.
struct WeatherSource {
    WeatherKind kind = WeatherKind::Try;
    std::unique_ptr<HourSource> hours;
    std::string station;                        // an EPW file's station
    double elevationM = 0;                      // an EPW file's elevation (LOCATION field 10), m
    std::optional<double> latitudeDeg;          // an EPW file's site (LOCATION fields 7 to 9), when sound
    std::optional<double> longitudeDeg;
    std::optional<double> timeZoneHours;
    std::optional<float> pressureKPa;           // of every hour; none with hourly station pressure
    std::optional<EpwDesignConditions> design;  // an EPW file's own ASHRAE design values
};

enum class WeatherOpen {
    Ok,
    StationPressureNeedsEpw,  // hourly station pressure asked of a file without it
    Stopped,                  // the EPW header was refused: result.stop says why and where
};

// Tells the kind of the stream (an EPW file by its LOCATION line, with or
// without a UTF-8 byte-order mark, which is skipped for every kind) and
// makes the source of its hours over the engine's interval, at the engine's
// pressure unless the reading takes an EPW file's own. The engine and the
// stream must outlive the source.
WeatherOpen OpenWeatherSource(const TFuncoes& engine, std::FILE* in, const WeatherReading& reading,
                              ProgressSink& progress, WeatherSource& source, RunResult& result);

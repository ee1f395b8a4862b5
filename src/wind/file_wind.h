#pragma once

#include <bitset>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

#include "convert/conversion_job.h"
#include "strategies/strategies.h"
#include "wind_rose.h"

// The wind of one weather file over the interval of the entries, as the
// command "wind" takes it: the rose of every hour, or of the hours the
// passive strategies class as ventilation, as warm or as cold, or of the
// hours within a range of dry bulbs, filtered by month and hour of the day.

// Which hours the rose counts.
enum class WindWhen {
    All,
    Ventilation,   // the hours whose first strategy is ventilation (HourStrategies::First)
    Warm,          // the thermal class of the strategies' analysis
    Cold,
    DryBulbRange,  // dbMinC <= dry bulb <= dbMaxC
};

struct WindRequest {
    WindRoseSettings rose;
    WindWhen when = WindWhen::All;
    double dbMinC = -std::numeric_limits<double>::infinity();  // DryBulbRange only, ends included
    double dbMaxC = std::numeric_limits<double>::infinity();
    std::bitset<12> months = std::bitset<12>().set();  // bit m - 1 for month m
    std::bitset<24> hours = std::bitset<24>().set();   // bit h for hour h (0-23, as the readers give it)
    StrategySettings strategies;  // of Ventilation, Warm and Cold
};

// Why the wind of a file could not be counted beyond its reading.
enum class WindProblem {
    None,
    NoWind,  // not an EPW file: TRY and raw files carry no wind
};

struct FileWind {
    ConversionResult result;  // the reading of the file (result.ok() false: nothing else is set)
    std::string file;         // as named, shown as UTF-8
    std::string station;
    WindProblem problem = WindProblem::None;
    WindWhen when = WindWhen::All;
    double dbMinC = 0, dbMaxC = 0;  // the request's, of DryBulbRange
    std::size_t hoursRead = 0;      // hours of the interval
    std::size_t hoursSelected = 0;  // of them, those the request's choice and filters keep
    std::optional<WindRose> rose;   // set when ok()
    bool ok() const { return result.ok() && problem == WindProblem::None; }
};

// Reads the file of the entries with its wind (and its strategies when the
// request asks for them) and counts the rose. The request's rose settings
// must pass CheckWindRoseSettings.
FileWind WindOfFile(const ConversionEntries& entries, const WindRequest& request);

// The same of hours already read (WeatherHoursLimits::solarAndWind) with the
// reading's result.
FileWind WindOfHours(const WeatherHours& hours, const ConversionEntries& entries, const WindRequest& request);

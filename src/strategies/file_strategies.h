#pragma once

#include <optional>
#include <string>

#include "convert/conversion_job.h"
#include "strategies/strategies.h"

// The passive design strategies of one weather file over the interval of the
// entries. The thermal mass and solar look-backs reach the hours before the
// interval in the file (a whole year wraps round). analysis is empty when
// the file could not be read (result says why).
struct FileStrategies {
    ConversionResult result;
    std::string file;
    std::string station;
    double pressureKPa = 101.325;  // the limit curves' pressure
    bool hourlyPressure = false;   // pressureKPa is the mean of the hours' station pressures
    StrategySettings settings;
    std::optional<StrategyAnalysis> analysis;
};

FileStrategies StrategiesOfFile(const ConversionEntries& entries, const StrategySettings& settings);

// The same of hours already read from the file of the entries (the
// interval's, with radiation: WeatherHoursLimits::solarAndWind). The file is
// read once more for the hours before the interval when it does not start
// on 1 January.
FileStrategies StrategiesOfHours(const WeatherHours& interval, const ConversionEntries& entries,
                                 const StrategySettings& settings);

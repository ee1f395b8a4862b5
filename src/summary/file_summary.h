#pragma once

#include <optional>
#include <string>

#include "climate_summary.h"
#include "convert/conversion_job.h"

// The climate summary of one file over the interval of the entries, at the
// pressure they choose: the hours as the properties conversion computes
// them. summary is empty when the file could not be summarised (result
// says why, with the conversions' own outcomes).
struct FileSummary {
    ConversionResult result;
    std::optional<ClimateSummary> summary;
};
// The comfort part counts the hours by PMV at the given settings and by the
// adaptive model (prevailing mean outdoor temperature of the 7 days before,
// wrapping round a whole year).
FileSummary SummariseFile(const ConversionEntries& entries, const ComfortSettings& comfort = {});

// The same of hours already read from the file of the entries (as
// LoadWeatherHours gives them).
FileSummary SummariseHours(const WeatherHours& hours, const ConversionEntries& entries,
                           const ComfortSettings& comfort = {});

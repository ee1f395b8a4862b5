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
// The comfort part (SummariseComfort) counts the hours by PMV at the given
// settings, by the adaptive models of ASHRAE 55 and EN 16798-1 and, for an
// EPW file, by the UTCI stress categories.
// The passive strategies (file_strategies.h) come with the given settings.
// The degree-days and degree-hours are summed at bases.
FileSummary SummariseFile(const ConversionEntries& entries, const ComfortSettings& comfort = {},
                          const StrategySettings& strategies = {}, const DegreeDayBases& bases = {});

// The same of hours already read from the file of the entries (as
// LoadWeatherHours gives them).
FileSummary SummariseHours(const WeatherHours& hours, const ConversionEntries& entries,
                           const ComfortSettings& comfort = {}, const StrategySettings& strategies = {},
                           const DegreeDayBases& bases = {});

// The comfort part of the summary of hours read from the file of entries
// (read says how: EPW or not, the pressure). The PMV's SET takes the
// pressure the hours were computed at (the file's one pressure, else each
// hour's station pressure) in place of comfort.pressureKPa. The prevailing
// (7 days) and running (EN 16798-1) mean outdoor temperatures wrap round a
// whole year; an interval within the file takes the days before it from the
// file, which is read once more. An EPW file's hours are also classed by
// UTCI in the shade, with the file's wind (read again when the hours came
// without it) and with no wind (0.5 m/s).
ComfortSummary SummariseComfort(const std::vector<SummaryHour>& hours, const ConversionEntries& entries,
                                const ComfortSettings& comfort, const ConversionResult& read);

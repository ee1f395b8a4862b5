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
FileSummary SummariseFile(const ConversionEntries& entries);

#pragma once

// The year the benchmarks of a whole year read: Miami's real EPW year when
// the shared data are there, else the example year, at the file's elevation.

#include <fstream>
#include <string>

#include "convert/conversion_job.h"

inline ConversionEntries BenchYearEntries()
{
    const std::string miami = std::string(HYGROVIA_SHARED_DATA) + "/miami.epw";
    ConversionEntries e;
    e.inputPath = std::ifstream(miami).good() ? miami : std::string(HYGROVIA_EXAMPLES) + "/synthetic.epw";
    e.pressureSource = PressureSource::FileElevation;
    return e;
}

// The file's name without its folder, for a benchmark's label.
inline std::string BenchYearLabel(const ConversionEntries& e)
{
    return e.inputPath.substr(e.inputPath.find_last_of('/') + 1);
}

// The climate summary of a year: reading, moist-air properties of every
// hour, design values, months, bins and comfort classes.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "summary/file_summary.h"

static void SummaryOf(benchmark::State& state, const std::string& path)
{
    ConversionEntries e;
    e.inputPath = path;
    e.pressureSource = PressureSource::FileElevation;
    for (auto _ : state) {
        const FileSummary s = SummariseFile(e);
        if (!s.summary) {
            state.SkipWithError("file missing");
            break;
        }
        benchmark::DoNotOptimize(s.summary->hours);
    }
}

static void BM_SummaryYearEpw(benchmark::State& state)
{
    SummaryOf(state, std::string(HYGROVIA_EXAMPLES) + "/synthetic.epw");
}
static void BM_SummaryYearTry(benchmark::State& state)
{
    SummaryOf(state, std::string(HYGROVIA_EXAMPLES) + "/synthetic.TRY");
}
BENCHMARK(BM_SummaryYearEpw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryYearTry)->Unit(benchmark::kMillisecond);

// The comfort part of the report for a year of hours already read (8760
// hours): PMV classes by ASHRAE 55 (the default settings), the ASHRAE 55 and
// EN 16798-1 adaptive classes, and the UTCI in the shade with the file's
// wind and without wind. Miami's real EPW year when the shared data are
// there, else the synthetic one; the target is 150 ms or less.
static void BM_ComfortPartYear(benchmark::State& state)
{
    const std::string miami = std::string(HYGROVIA_SHARED_DATA) + "/miami.epw";
    ConversionEntries e;
    e.inputPath = std::ifstream(miami).good() ? miami : std::string(HYGROVIA_EXAMPLES) + "/synthetic.epw";
    e.pressureSource = PressureSource::FileElevation;
    WeatherHoursLimits limits;
    limits.solarAndWind = true;
    const WeatherHours w = LoadWeatherHours(e, limits);
    if (!w.result.ok()) {
        state.SkipWithError("file missing");
        return;
    }
    std::vector<SummaryHour> hours;
    for (const HourProperties& h : w.hours)
        hours.push_back(FullState(h));
    state.SetLabel(e.inputPath.substr(e.inputPath.find_last_of('/') + 1));
    for (auto _ : state) {
        const ComfortSummary c = SummariseComfort(hours, e, ComfortSettings{}, w.result);
        benchmark::DoNotOptimize(c.classes.pmv.comfortable);
    }
}
BENCHMARK(BM_ComfortPartYear)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

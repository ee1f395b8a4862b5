// The climate summary of a year: reading, moist-air properties of every
// hour, design values, months, bins and comfort classes.

#include <benchmark/benchmark.h>

#include <string>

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

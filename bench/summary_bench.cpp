// The climate summary of a year: reading, moist-air properties of every
// hour, design values, months, bins and comfort classes.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_year.h"
#include "summary/daily_report.h"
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
    const ConversionEntries e = BenchYearEntries();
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
    state.SetLabel(BenchYearLabel(e));
    for (auto _ : state) {
        const ComfortSummary c = SummariseComfort(hours, e, ComfortSettings{}, w.result);
        benchmark::DoNotOptimize(c.classes.pmv.comfortable);
    }
}
BENCHMARK(BM_ComfortPartYear)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The days of a year of hours already read: degree-days and degree-hours at
// two bases each, daily ranges, the design days at 0.4, 1 and 2 % and the
// twelve average days, with their tables and JSON. Miami's real year when
// the shared data are there; the target is 20 ms or less.
static void BM_DaysOfAYear(benchmark::State& state)
{
    const ConversionEntries e = BenchYearEntries();
    const FileSummary file = SummariseFile(e);
    if (!file.summary) {
        state.SkipWithError("file missing");
        return;
    }
    const WeatherHours w = LoadWeatherHours(e, WeatherHoursLimits{});
    std::vector<DayHour> hours;
    for (const HourProperties& h : w.hours)
        hours.push_back(FullState(h));
    const DegreeDayBases bases{{18, 20}, {18, 26}};
    CoolingDesign design;
    for (int i = 0; i < 3; ++i) {
        design.dryBulbC[i] = file.summary->design.cooling[i].value;
        design.mcwbC[i] = file.summary->design.cooling[i].coincident;
    }
    ClimateSummary s = *file.summary;
    s.bases = bases;
    state.SetLabel(BenchYearLabel(e));
    for (auto _ : state) {
        s.days = SummariseDays(hours, bases, design);
        const std::vector<ReportTable> tables = DailyTables(s);
        nlohmann::json j;
        AddDailyJson(s, j);
        benchmark::DoNotOptimize(tables.size());
        benchmark::DoNotOptimize(j.size());
    }
}
BENCHMARK(BM_DaysOfAYear)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Passive strategies of a year: the limit curves of a setting (solved from
// the PMV on a grid of humidity ratios), the hours against them, and a
// whole file as `hygrovia-cli strategies` reads it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "strategies/strategies.h"
#include "strategies/file_strategies.h"

namespace {

std::string YearFile()
{
    const std::filesystem::path real = std::filesystem::path(HYGROVIA_SHARED_DATA) / "miami.epw";
    if (std::filesystem::exists(real))
        return real.string();
    return (std::filesystem::path(HYGROVIA_EXAMPLES) / "synthetic.epw").string();
}

std::vector<StrategyHour> YearHours()
{
    ConversionEntries e;
    e.inputPath = YearFile();
    e.pressureSource = PressureSource::FileElevation;
    WeatherHoursLimits limits;
    limits.solarAndWind = true;
    const WeatherHours w = LoadWeatherHours(e, limits);
    std::vector<StrategyHour> hours;
    for (const HourProperties& h : w.hours)
        hours.push_back({h.month, h.air.dryBulbC, h.wetBulbC, 1000.0 * h.air.humidityRatio, h.globalHorizontalWhM2});
    return hours;
}

}  // namespace

// The limit curves alone over 0-25 g/kg (the ventilation limit over the
// humid half, 5-25 g/kg, where warm hours lie).
static void BM_StrategyLimitCurves(benchmark::State& state)
{
    const StrategySettings s;
    for (auto _ : state)
        benchmark::DoNotOptimize(ComfortLimitCurves(s, 101.325, 25, 5, 25));
}
BENCHMARK(BM_StrategyLimitCurves)->Unit(benchmark::kMillisecond);

// A year's hours read already: curves and hours.
static void BM_StrategiesOfHours(benchmark::State& state)
{
    const std::vector<StrategyHour> hours = YearHours();
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalyseStrategies(hours, 0, hours.size(), true, 101.325, {}));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(hours.size()));
}
BENCHMARK(BM_StrategiesOfHours)->Unit(benchmark::kMillisecond);

// The whole file: reading, properties, curves and hours.
static void BM_StrategiesOfFile(benchmark::State& state)
{
    ConversionEntries e;
    e.inputPath = YearFile();
    e.pressureSource = PressureSource::FileElevation;
    for (auto _ : state)
        benchmark::DoNotOptimize(StrategiesOfFile(e, {}));
}
BENCHMARK(BM_StrategiesOfFile)->Unit(benchmark::kMillisecond);

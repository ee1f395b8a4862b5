#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "comfort/ashrae_pmv.h"
#include "comfort/comfort_hours.h"
#include "comfort/comfort_zone.h"
#include "comfort/pmv.h"
#include "comfort/standard_effective_temperature.h"
#include "comfort/utci.h"

namespace {

// A synthetic year of plausible hours: a seasonal swing of +-8 degC around
// 20 degC with a daily one of +-5 degC, humidity falling as the day warms.
std::vector<PmvInput> SyntheticYear()
{
    constexpr double Pi = 3.14159265358979323846;
    std::vector<PmvInput> hours;
    hours.reserve(8760);
    for (int k = 0; k < 8760; ++k) {
        const double t = 20 + 8 * std::sin(2 * Pi * k / 8760) + 5 * std::sin(2 * Pi * (k % 24 - 9) / 24);
        const double rh = 65 - 20 * std::sin(2 * Pi * (k % 24 - 9) / 24);
        hours.push_back({t, t, 0.1, rh, 1.1, 0.5});
    }
    return hours;
}

}  // namespace

// PMV and PPD of a year of hours, range checks included.
static void BM_PmvYear(benchmark::State& state)
{
    const std::vector<PmvInput> hours = SyntheticYear();
    for (auto _ : state)
        for (const PmvInput& in : hours)
            benchmark::DoNotOptimize(ComputePmv(in));
}
BENCHMARK(BM_PmvYear);

// PMV and adaptive classes of a year of hours for the summary.
static void BM_ComfortClassesYear(benchmark::State& state)
{
    std::vector<ComfortHour> hours;
    int k = 0;
    for (const PmvInput& in : SyntheticYear())
        hours.push_back({1 + (k++ / 730) % 12, in.airTempC, in.relativeHumidityPercent, 20.0});
    for (auto _ : state)
        benchmark::DoNotOptimize(ClassifyComfortHours(hours, {1.1, 0.5, 0.1}));
}
BENCHMARK(BM_ComfortClassesYear);

// One comfort zone outline in 5 % steps of humidity.
static void BM_ComfortZoneOutline(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ComfortZoneOutline(1.1, 0.5, 0.1, 20));
}
BENCHMARK(BM_ComfortZoneOutline);

// The ASHRAE 55 outline at elevated air speed as the chart draws it (1.1 met,
// 0.5 clo, 0.8 m/s, 2.5 % steps of humidity): a cooling effect (a handful of
// SETs) for each secant step on the dry bulb; the aim is 20 ms or less.
static void BM_ComfortZoneOutlineAshraeElevatedAirSpeed(benchmark::State& state)
{
    ComfortSettings settings;
    settings.airSpeedMS = 0.8;
    settings.model = PmvModel::Ashrae55;
    for (auto _ : state)
        benchmark::DoNotOptimize(ComfortZoneOutline(settings, 40));
}
BENCHMARK(BM_ComfortZoneOutlineAshraeElevatedAirSpeed)->Unit(benchmark::kMillisecond);

// UTCI and its stress category for a year of hours, range checks included:
// the synthetic year's temperatures, the radiant temperature up to 15 K above
// the air by day, a wind of 0.2-6.2 m/s at 10 m (calm hours raised to 0.5),
// the vapour pressure from the humidity.
static void BM_UtciYear(benchmark::State& state)
{
    constexpr double Pi = 3.14159265358979323846;
    std::vector<UtciInput> hours;
    hours.reserve(8760);
    int k = 0;
    for (const PmvInput& in : SyntheticYear()) {
        const double sun = std::max(0.0, std::sin(2 * Pi * (k % 24 - 6) / 24));
        const double wind = 3.2 + 3 * std::sin(2 * Pi * k / 97);
        hours.push_back({in.airTempC, in.airTempC + 15 * sun, wind,
                         UtciVapourPressureHPa(in.airTempC, in.relativeHumidityPercent)});
        ++k;
    }
    for (auto _ : state)
        for (const UtciInput& in : hours)
            benchmark::DoNotOptimize(ComputeUtci(in));
}
BENCHMARK(BM_UtciYear);

// SET of a year of hours (8760 two-node runs of 60 one-minute steps), range
// checks included; the aim is 100 ms or less.
static void BM_SetYear(benchmark::State& state)
{
    std::vector<SetInput> hours;
    for (const PmvInput& in : SyntheticYear())
        hours.push_back({in.airTempC, in.radiantTempC, in.airSpeedMS, in.relativeHumidityPercent, in.met, in.clo});
    for (auto _ : state)
        for (const SetInput& in : hours)
            benchmark::DoNotOptimize(ComputeSet(in));
}
BENCHMARK(BM_SetYear)->Unit(benchmark::kMillisecond);

// One PMV by the ASHRAE 55 procedure at elevated air speed: the cooling
// effect's bisection runs about 20 SETs.
static void BM_AshraePmvElevatedAirSpeed(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeAshraePmv({28, 28, 0.8, 50, 1.2, 0.5}));
}
BENCHMARK(BM_AshraePmvElevatedAirSpeed)->Unit(benchmark::kMicrosecond);

// The wet-bulb search against the plain march it replaces: single hours and
// whole years of TRY generation from relative humidity, the search also as
// the conversions call it (knowing the saturation pressure at the dry bulb,
// and through the cache of a run). Two years are made up
// here (a warm humid one like Miami's and a hot dry one); the real years of
// HYGROVIA_SHARED_DATA are added when that folder is present.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/funcoes.h"
#include "engine/moist_air_relations.h"
#include "engine/wet_bulb.h"
#include "engine/wet_bulb_cache.h"

namespace {

struct Hour {
    float P, td, T, W;
    double psDryBulbKPa;  // as the conversions have it
};

// The search's arguments as TRY generation computes them from a raw line
// (dry bulb in tenths of a degree, relative humidity in percent).
Hour FromRaw(float dryTenths, float rhPercent, float P)
{
    const float T = static_cast<float>(static_cast<double>(dryTenths) * 0.1);
    const float phi = static_cast<float>(static_cast<double>(rhPercent) * 0.01);
    const MoistAirState air = StateFromRelativeHumidity(T, phi, P);
    const float td = air.dewPointC;
    const float W = air.humidityRatio;
    return {P, td, T, W, air.saturationKPa};
}

// A made-up year of 8760 hours: a seasonal and a daily swing of the dry bulb
// around its mean, relative humidity highest before dawn, both with a little
// noise; rounded to whole tenths and percents as raw files are.
std::vector<Hour> MadeUpYear(double meanC, double seasonC, double dayC, double meanRh, double dayRh, double minRh)
{
    constexpr double Pi = 3.14159265358979323846;
    std::vector<Hour> year;
    std::uint32_t seed = 12345;
    const auto noise = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / 16777216.0 - 0.5;
    };
    for (int h = 0; h < HoursPerYear; ++h) {
        const double season = std::sin(2 * Pi * (h / 24.0 - 110) / 365);
        const double day = std::sin(2 * Pi * (h % 24 - 9) / 24.0);
        const double t = meanC + seasonC * season + dayC * day + 1.5 * noise();
        const double rh = std::clamp(meanRh - dayRh * day + 8 * noise(), minRh, 100.0);
        year.push_back(FromRaw(static_cast<float>(std::round(t * 10)), static_cast<float>(std::round(rh)), 101.325f));
    }
    return year;
}

const std::vector<Hour>& HumidYear()
{
    static const std::vector<Hour> year = MadeUpYear(25, 4, 3.5, 74, 14, 35);
    return year;
}

const std::vector<Hour>& DryYear()
{
    static const std::vector<Hour> year = MadeUpYear(27, 8, 7, 16, 9, 3);
    return year;
}

using WetBulbFunction = float (*)(float, float, float, float, long*);

void RunYear(benchmark::State& state, const std::vector<Hour>& year, WetBulbFunction wetBulb)
{
    for (auto _ : state) {
        for (const Hour& h : year)
            benchmark::DoNotOptimize(wetBulb(h.P, h.td, h.T, h.W, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(year.size()));
}

// The search as the conversions call it: knowing the saturation pressure at
// the dry bulb, and through a cache made anew for each pass over the year.
void RunYearKnowingSaturation(benchmark::State& state, const std::vector<Hour>& year)
{
    for (auto _ : state) {
        for (const Hour& h : year)
            benchmark::DoNotOptimize(WetBulbSearchKnowingSaturation(h.P, h.td, h.T, h.W, h.psDryBulbKPa));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(year.size()));
}

void RunYearCached(benchmark::State& state, const std::vector<Hour>& year)
{
    for (auto _ : state) {
        WetBulbCache cache;
        for (const Hour& h : year)
            benchmark::DoNotOptimize(cache.WetBulb(h.P, h.td, h.T, h.W, h.psDryBulbKPa));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(year.size()));
}

void RunHour(benchmark::State& state, const Hour& h, WetBulbFunction wetBulb)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(wetBulb(h.P, h.td, h.T, h.W, nullptr));
}

// 25 degC at 50 %: 4015 steps of the march; 35 degC at 10 %: 17027.
const Hour OrdinaryAir = FromRaw(250, 50, 101.325f);
const Hour DryAir = FromRaw(350, 10, 101.325f);

}  // namespace

BENCHMARK_CAPTURE(RunHour, March_OrdinaryAir, OrdinaryAir, WetBulbMarch)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunHour, Search_OrdinaryAir, OrdinaryAir, WetBulbSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunHour, March_DryAir, DryAir, WetBulbMarch)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunHour, Search_DryAir, DryAir, WetBulbSearch)->Unit(benchmark::kMicrosecond);

// The march over a whole year takes seconds: one pass is enough.
BENCHMARK_CAPTURE(RunYear, March_HumidYear, HumidYear(), WetBulbMarch)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(RunYear, Search_HumidYear, HumidYear(), WetBulbSearch)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunYear, March_DryYear, DryYear(), WetBulbMarch)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(RunYear, Search_DryYear, DryYear(), WetBulbSearch)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunYearKnowingSaturation, HumidYear, HumidYear())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunYearKnowingSaturation, DryYear, DryYear())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunYearCached, HumidYear, HumidYear())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunYearCached, DryYear, DryYear())->Unit(benchmark::kMillisecond);

namespace {

// The real years, at 101.325 kPa, when their files are at hand.
const bool RealYearsRegistered = [] {
    for (const char* station : {"miami", "chicago"}) {
        const std::string path = std::string(HYGROVIA_SHARED_DATA) + "/" + station + ".rh.raw";
        std::FILE* f = std::fopen(path.c_str(), "r");
        if (!f)
            continue;
        std::vector<Hour> year;
        float db = 0;
        float rh = 0;
        while (std::fscanf(f, "%f %f", &db, &rh) == 2)
            year.push_back(FromRaw(db, rh, 101.325f));
        std::fclose(f);
        const std::string name = std::string("RunYear/") + station;
        benchmark::RegisterBenchmark((name + "/March").c_str(), RunYear, year, WetBulbMarch)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark((name + "/Search").c_str(), RunYear, year, WetBulbSearch)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/KnowingSaturation").c_str(), RunYearKnowingSaturation, year)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/Cached").c_str(), RunYearCached, year)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

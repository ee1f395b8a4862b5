#include <benchmark/benchmark.h>

#include "engine/funcoes.h"
#include "engine/moist_air_relations.h"

static void BM_WetBulbOrdinaryAir(benchmark::State& state)
{
    // 25 degC, 50 % at 101.325 kPa: dew point 13.861794, W 0.00987138.
    for (auto _ : state)
        benchmark::DoNotOptimize(TFuncoes::WetBulb(101.325f, 13.861794f, 25, 0.00987138f));
}
BENCHMARK(BM_WetBulbOrdinaryAir);

static void BM_WetBulbDryAir(benchmark::State& state)
{
    // 35 degC, 10 %.
    const MoistAirState air = StateFromRelativeHumidity(35, 0.1f, 101.325f);
    const float td = air.dewPointC;
    const float w = air.humidityRatio;
    for (auto _ : state)
        benchmark::DoNotOptimize(TFuncoes::WetBulb(101.325f, td, 35, w));
}
BENCHMARK(BM_WetBulbDryAir);

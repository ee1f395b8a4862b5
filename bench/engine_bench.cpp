#include <benchmark/benchmark.h>

#include "engine/funcoes.h"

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
    const float ps = static_cast<float>(TFuncoes::SaturationPressure(35));
    const float pv = ps * 0.1f;
    const float td = static_cast<float>(TFuncoes::DewPoint(35, pv, 5000, 1e-7f));
    const float w = static_cast<float>(pv / (101.325 - pv) * 0.62198);
    for (auto _ : state)
        benchmark::DoNotOptimize(TFuncoes::WetBulb(101.325f, td, 35, w));
}
BENCHMARK(BM_WetBulbDryAir);

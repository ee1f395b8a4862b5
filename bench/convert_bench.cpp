// Whole-year conversions on the shipped synthetic year and on a dry one.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "convert/conversion_job.h"
#include "engine/funcoes.h"

namespace {

std::string Example(const char* name) { return std::string(HYGROVIA_EXAMPLES) + "/" + name; }

// A dry, hot year: 25-40 degC at 8-20 % relative humidity.
std::FILE* DryYear()
{
    std::FILE* f = std::tmpfile();
    for (int k = 0; k < HoursPerYear; ++k) {
        const double daily = std::sin(2 * 3.14159265358979 * (k % 24 - 9) / 24.0);
        std::fprintf(f, "%ld %ld\n", std::lround(325 + 75 * daily), std::lround(14 - 6 * daily));
    }
    std::rewind(f);
    return f;
}

void RunTry(benchmark::State& state, std::FILE* raw)
{
    for (auto _ : state) {
        TFuncoes f;
        std::rewind(raw);
        std::clearerr(raw);
        f.RawFile = raw;
        f.TryOutFile = std::fopen("/dev/null", "w");
        f.SetPressureFromAltitude(0);
        f.SetRhInput(true);
        const RunResult r = f.GenerateTry();
        if (r.records != HoursPerYear)
            state.SkipWithError("the year was not converted");
        f.CloseTryOutput();
    }
}

}  // namespace

static void BM_GeneratePropertiesYear(benchmark::State& state)
{
    for (auto _ : state) {
        TFuncoes f;
        if (!f.OpenTryInput(Example("synthetic.TRY").c_str())) {
            state.SkipWithError("examples/synthetic.TRY missing");
            break;
        }
        f.PropsFile = std::fopen("/dev/null", "w");
        f.SetPressureFromAltitude(0);
        benchmark::DoNotOptimize(f.GenerateProperties());
        f.CloseTryInput();
        f.ClosePropsOutput();
    }
}
BENCHMARK(BM_GeneratePropertiesYear)->Unit(benchmark::kMillisecond);

static void BM_GenerateTryRhOrdinaryYear(benchmark::State& state)
{
    std::FILE* raw = std::fopen(Example("synthetic.rh.raw").c_str(), "r");
    if (!raw) {
        state.SkipWithError("examples/synthetic.rh.raw missing");
        for (auto _ : state) {
        }
        return;
    }
    RunTry(state, raw);
    std::fclose(raw);
}
BENCHMARK(BM_GenerateTryRhOrdinaryYear)->Unit(benchmark::kMillisecond);

static void BM_GenerateTryRhDryYear(benchmark::State& state)
{
    std::FILE* raw = DryYear();
    RunTry(state, raw);
    std::fclose(raw);
}
BENCHMARK(BM_GenerateTryRhDryYear)->Unit(benchmark::kMillisecond);

// A year of properties through the conversion job, as hygrovia-cli props
// runs it: from the TRY file and from the EPW file of the same synthetic year.
static void PropertiesJob(benchmark::State& state, const char* input)
{
    ConversionEntries e;
    e.inputPath = Example(input);
    e.outputPath = "/dev/null";
    e.pressureSource = PressureSource::FileElevation;
    for (auto _ : state) {
        TFuncoes engine;
        ConversionJob job(engine, e);
        ConversionResult r = job.Check([] { return true; });
        if (!r.ok()) {
            state.SkipWithError("example file missing");
            break;
        }
        r = job.Run();
        benchmark::DoNotOptimize(r.run.records);
    }
}
static void BM_PropertiesYearFromTry(benchmark::State& state) { PropertiesJob(state, "synthetic.TRY"); }
static void BM_PropertiesYearFromEpw(benchmark::State& state) { PropertiesJob(state, "synthetic.epw"); }
BENCHMARK(BM_PropertiesYearFromTry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PropertiesYearFromEpw)->Unit(benchmark::kMillisecond);

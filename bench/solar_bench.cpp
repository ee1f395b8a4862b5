// The sun of a year: the positions of 8760 hours, the façade sums on the
// nine standard surfaces by the Perez sky, and a whole real file as
// `hygrovia-cli sun` works it out once its hours are read.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "solar/facade_radiation.h"
#include "solar/file_solar.h"
#include "solar/sun_position.h"

namespace {

// Denver's site (its EPW LOCATION line).
const SiteLocation kDenver{39.83, -104.65, -7.0, 1650.0};

int DaysIn(int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return days[month - 1];
}

// A year of hours, with a clear-sky-like radiation in the daytime hours.
std::vector<RadiationHour> YearOfHours()
{
    std::vector<RadiationHour> hours;
    hours.reserve(8760);
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= DaysIn(m); ++d)
            for (int h = 1; h <= 24; ++h) {
                const bool day = h >= 7 && h <= 18;
                hours.push_back({2023, m, d, h, day ? 600.0 : 0.0, day ? 120.0 : 0.0, day ? 500.0 : 0.0});
            }
    return hours;
}

}  // namespace

// Every hour of a year at the middle of its hour, one calculator.
static void BM_SunPositionsOfAYear(benchmark::State& state)
{
    const std::vector<RadiationHour> hours = YearOfHours();
    for (auto _ : state) {
        SunPathCalculator sun(kDenver);
        double sum = 0;
        for (const RadiationHour& h : hours)
            sum += sun.AtEpwHour(h.year, h.month, h.day, h.hour).altitudeDeg;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(hours.size()));
}
BENCHMARK(BM_SunPositionsOfAYear)->Unit(benchmark::kMillisecond);

// The monthly sums of a year on the nine standard surfaces, Perez sky.
static void BM_FacadeRadiationPerezOfAYear(benchmark::State& state)
{
    const std::vector<RadiationHour> hours = YearOfHours();
    FacadeRadiationOptions options;
    options.sky = SkyModel::Perez1990;
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeFacadeRadiation(kDenver, hours, options));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(hours.size()));
}
BENCHMARK(BM_FacadeRadiationPerezOfAYear)->Unit(benchmark::kMillisecond);

// denver.epw read once; its sun worked out: the façade sums, a south
// window's mask with its proposed overhang, the positions.
static void BM_SolarOfHoursDenver(benchmark::State& state)
{
    const std::filesystem::path file = std::filesystem::path(HYGROVIA_SHARED_DATA) / "denver.epw";
    if (!std::filesystem::exists(file)) {
        state.SkipWithError("denver.epw is not beside the project");
        return;
    }
    ConversionEntries e;
    e.inputPath = file.string();
    e.pressureSource = PressureSource::FileElevation;
    WeatherHoursLimits limits;
    limits.solarAndWind = true;
    const WeatherHours w = LoadWeatherHours(e, limits);
    SolarRequest request;
    request.mask = ShadingMask{180, 60, 90, 90};
    request.positions = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(SolarOfHours(w, e, request));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(w.hours.size()));
}
BENCHMARK(BM_SolarOfHoursDenver)->Unit(benchmark::kMillisecond);

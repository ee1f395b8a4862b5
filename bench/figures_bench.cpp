#include <benchmark/benchmark.h>

#include "bench_gui.h"

#include <fstream>
#include <string>

#include <QImage>

#include "draw/qt/figure_export.h"
#include "plot/heatmap_figure.h"
#include "summary/average_day_figure.h"
#include "summary/degree_days_figure.h"
#include "summary/design_day_figure.h"
#include "plot/plot_loader.h"
#include "plot/qt/plot_export.h"
#include "solar/sun_path_figure.h"
#include "summary/daily_climate.h"

namespace {

// Miami's TMY3 year when the shared weather data lie beside the project,
// else the project's own synthetic EPW year; empty when neither is there.
PlotData YearOfHours()
{
    for (const std::string& path :
         {std::string(HYGROVIA_SHARED_DATA) + "/miami.epw", std::string(HYGROVIA_EXAMPLES) + "/synthetic.epw"}) {
        if (!std::ifstream(path))
            continue;
        ConversionEntries entries;
        entries.inputPath = path;
        PlotData data;
        std::string error;
        if (LoadPlotData(entries, data, error))
            return data;
    }
    return {};
}

}  // namespace

// The heatmap of a year's dry bulb (8760 cells, its colour bar and labels)
// drawn on a new 1600x1000 image, as the command line and the report draw it.
static void BM_HeatmapImage1600(benchmark::State& state)
{
    EnsureBenchGui();
    const HeatmapFigure figure(YearOfHours(), HeatmapQuantity::DryBulb);
    if (figure.Data().hours.empty()) {
        state.SkipWithError("no year of hours");
        return;
    }
    for (auto _ : state) {
        QImage image = RenderFigureImage(figure, 1600, 1000);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_HeatmapImage1600)->Unit(benchmark::kMillisecond);

// Looking up the hour under the pointer over the heatmap, across its cells.
static void BM_HeatmapHourAt(benchmark::State& state)
{
    const HeatmapFigure figure(YearOfHours(), HeatmapQuantity::DryBulb);
    double x = 0;
    for (auto _ : state) {
        x = x > 1600 ? 0 : x + 7.3;
        benchmark::DoNotOptimize(figure.HourAt({x, 500}, 1600, 1000));
    }
}
BENCHMARK(BM_HeatmapHourAt);

// The twelve average days of a year: the days summarised from the hours,
// then the figure drawn on a new 1600x1000 image.
static void BM_AverageDayFigure1600(benchmark::State& state)
{
    EnsureBenchGui();
    const PlotData data = YearOfHours();
    for (auto _ : state) {
        const DailyClimate days = SummariseDays(data.hours, DegreeDayBases{}, CoolingDesign{});
        const AverageDayFigure figure(data.station, days.averageDay);
        QImage image = RenderFigureImage(figure, 1600, 1000);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_AverageDayFigure1600)->Unit(benchmark::kMillisecond);

namespace {

// The site of YearOfHours' Miami (its LOCATION line); the synthetic year's
// sun differs little for a benchmark.
constexpr SiteLocation MiamiSite{25.82, -80.30, -5.0, 11.0};

SunPathSettings SouthOverhang()
{
    SunPathSettings settings;
    ShadingMask mask;
    mask.facadeAzimuthDeg = 180;
    mask.overhangCutoffDeg = 45;
    settings.mask = mask;
    return settings;
}

}  // namespace

// The sun path figure of a year made (every hour's sun, the day arcs and
// hour lines, the mask's regions): what a change of setting on the page
// "Sol" costs before painting.
static void BM_SunPathFigureOfAYear(benchmark::State& state)
{
    const PlotData data = YearOfHours();
    for (auto _ : state) {
        const SunPathFigure figure(data, MiamiSite, SouthOverhang());
        benchmark::DoNotOptimize(figure.Dots().data());
    }
}
BENCHMARK(BM_SunPathFigureOfAYear)->Unit(benchmark::kMillisecond);

// The same figure drawn on a new 1600x1000 image.
static void BM_SunPathImage1600(benchmark::State& state)
{
    EnsureBenchGui();
    const SunPathFigure figure(YearOfHours(), MiamiSite, SouthOverhang());
    if (figure.Data().hours.empty()) {
        state.SkipWithError("no year of hours");
        return;
    }
    for (auto _ : state) {
        QImage image = RenderFigureImage(figure, 1600, 1000);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_SunPathImage1600)->Unit(benchmark::kMillisecond);

// The hour under the pointer over the sun path, across the sky.
static void BM_SunPathHourAt(benchmark::State& state)
{
    const SunPathFigure figure(YearOfHours(), MiamiSite);
    double x = 0;
    for (auto _ : state) {
        x = x > 1600 ? 0 : x + 7.3;
        benchmark::DoNotOptimize(figure.HourAt({x, 500}, 1600, 1000));
    }
}
BENCHMARK(BM_SunPathHourAt);

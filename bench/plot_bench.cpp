#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "plot/draw_plot.h"
#include "plot/qt/qt_plot_painter.h"

namespace {

// A leap year of hours with seasonal and daily swings and noise.
PlotData Year()
{
    PlotData data;
    data.station = "Sintética";
    data.pressureKPa = 101.325;
    data.chartPressureKPa = 101.325;
    std::mt19937 random(1);
    std::normal_distribution<double> noise(0, 2.0);
    for (int i = 0; i < 8784; ++i) {
        const int hour = i % 24;
        const int month = std::min(12, 1 + i / (24 * 31));
        const double season = std::cos(2 * 3.14159265 * (i / 24.0 - 200) / 366.0);
        const double t = 15 + 10 * season + 5 * std::cos(2 * 3.14159265 * (hour - 15) / 24.0) + noise(random);
        const double w = std::max(1.0, 8 + 5 * season + noise(random));
        data.hours.push_back(PlotHour{month, 1 + (i / 24) % 28, hour, t, t - 4, 60, t - 8, w, 50, 0.86});
    }
    return data;
}

// Painting needs a GUI application; offscreen, made once.
void EnsureGui()
{
    static std::unique_ptr<QGuiApplication> app;
    if (QGuiApplication::instance())
        return;
    static int argc = 3;
    static char name[] = "hygrovia_bench";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

// One full repaint of the interactive chart with 8784 hours at 1920x1080 on
// a QImage, as the window's cache is drawn (arg: colouring).
static void BM_PlotRepaint1920(benchmark::State& state)
{
    EnsureGui();
    PlotOptions options;
    options.colouring = static_cast<PlotColouring>(state.range(0));
    PlotModel model(Year(), options);
    model.SetPictureSize(1920, 1080);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        QtPlotPainter plot(painter);
        DrawPlot(model, plot);
    }
}
BENCHMARK(BM_PlotRepaint1920)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The nearest hour to a pointer position among 8784, with the bucket index
// (arg 0) and by looking at every hour (arg 1).
static void BM_PlotNearestHour(benchmark::State& state)
{
    PlotModel model(Year(), PlotOptions{});
    model.SetPictureSize(1920, 1080);
    std::mt19937 random(2);
    std::uniform_real_distribution<double> xs(0, 1920), ys(0, 1080);
    std::vector<PlotPoint> points(1024);
    for (PlotPoint& p : points)
        p = {xs(random), ys(random)};
    const double reach = 2 * model.Unit();
    size_t i = 0;
    for (auto _ : state) {
        const PlotPoint p = points[i++ % points.size()];
        benchmark::DoNotOptimize(state.range(0) == 0 ? model.NearestHour(p, reach) : model.NearestHourByScan(p, reach));
    }
}
BENCHMARK(BM_PlotNearestHour)->Arg(0)->Arg(1);

// Redoing the model after a filter change: lines, visible hours, density and
// the bucket index.
static void BM_PlotSetOptions(benchmark::State& state)
{
    PlotModel model(Year(), PlotOptions{});
    model.SetPictureSize(1920, 1080);
    PlotOptions options;
    for (auto _ : state) {
        options.months.flip(6);
        model.SetOptions(options);
    }
}
BENCHMARK(BM_PlotSetOptions)->Unit(benchmark::kMillisecond);

// The comfort zone's outline alone (no hours) after a change of the
// activity, at arg relative humidities (ComfortZoneOutline's bisections and
// the conversion to the chart).
static void BM_PlotComfortOutline(benchmark::State& state)
{
    PlotOptions options;
    options.comfort.show = true;
    options.comfort.rhSteps = static_cast<int>(state.range(0));
    PlotModel model(PlotData{}, options);
    int i = 0;
    for (auto _ : state) {
        options.comfort.met = (i++ % 2) ? 1.1 : 1.2;
        model.SetOptions(options);
        benchmark::DoNotOptimize(model.ComfortOutline().data());
    }
}
BENCHMARK(BM_PlotComfortOutline)->Arg(40)->Arg(10)->Unit(benchmark::kMillisecond);

// A change of the activity with 8784 hours shown: the outline (40
// humidities) and the PMV of every hour for the share.
static void BM_PlotComfortShare(benchmark::State& state)
{
    PlotOptions options;
    options.comfort.show = true;
    PlotModel model(Year(), options);
    int i = 0;
    for (auto _ : state) {
        options.comfort.met = (i++ % 2) ? 1.1 : 1.2;
        model.SetOptions(options);
        benchmark::DoNotOptimize(model.ComfortHours());
    }
}
BENCHMARK(BM_PlotComfortShare)->Unit(benchmark::kMillisecond);

// A month filter change with the zone shown: the hours' answers are kept,
// so only the count is redone (with the lines, the density and the index).
static void BM_PlotComfortFilterChange(benchmark::State& state)
{
    PlotOptions options;
    options.comfort.show = true;
    PlotModel model(Year(), options);
    model.SetPictureSize(1920, 1080);
    for (auto _ : state) {
        options.months.flip(6);
        model.SetOptions(options);
    }
}
BENCHMARK(BM_PlotComfortFilterChange)->Unit(benchmark::kMillisecond);

// What the window does at each step of a setting: the zone and the share
// for 8784 hours, then the whole chart drawn again on a QImage of arg pixels
// wide (1920x1080, or 1000x760 as the view of a 1280x800 window).
static void BM_PlotComfortStep(benchmark::State& state)
{
    EnsureGui();
    const int width = static_cast<int>(state.range(0));
    const int height = width == 1920 ? 1080 : 760;
    PlotOptions options;
    options.comfort.show = true;
    PlotModel model(Year(), options);
    model.SetPictureSize(width, height);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    int i = 0;
    for (auto _ : state) {
        options.comfort.met = (i++ % 2) ? 1.1 : 1.2;
        model.SetOptions(options);
        QPainter painter(&image);
        QtPlotPainter plot(painter);
        DrawPlot(model, plot);
    }
}
BENCHMARK(BM_PlotComfortStep)->Arg(1920)->Arg(1000)->Unit(benchmark::kMillisecond);

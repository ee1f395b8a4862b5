#include <benchmark/benchmark.h>

#include "bench_gui.h"

#include <cmath>
#include <memory>
#include <random>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <fstream>

#include "plot/draw_plot.h"
#include "plot/plot_loader.h"
#include "draw/qt/qt_plot_painter.h"
#ifdef HYGROVIA_BENCH_WIDGETS
#include <QApplication>

#include "plot/gui/plot_view.h"
#endif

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

// A real year of 8760 hours: Chicago's TMY3 year when the shared weather
// data lie beside the project, else the project's own synthetic EPW year,
// else the synthetic leap year above.
PlotData RealYear()
{
    for (const std::string& path :
         {std::string(HYGROVIA_SHARED_DATA) + "/chicago.epw", std::string(HYGROVIA_EXAMPLES) + "/synthetic.epw"}) {
        if (!std::ifstream(path))
            continue;
        ConversionEntries entries;
        entries.inputPath = path;
        entries.pressureSource = PressureSource::FileElevation;
        PlotData data;
        std::string error;
        if (LoadPlotData(entries, data, error))
            return data;
    }
    return Year();
}

}  // namespace

// One full repaint of the interactive chart with 8784 hours at 1920x1080 on
// a QImage, as the window's cache is drawn (arg: colouring).
static void BM_PlotRepaint1920(benchmark::State& state)
{
    EnsureBenchGui();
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
// activity, at arg relative humidities (the edges of ASHRAE 55 at 0.1 m/s,
// the default, and the conversion to the chart).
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

// The same by ASHRAE 55 at 0.8 m/s: the outline's cooling effects, then
// each hour placed by the edges, with its own PMV (some SETs) only near one.
static void BM_PlotComfortShareAshraeElevatedAirSpeed(benchmark::State& state)
{
    PlotOptions options;
    options.comfort.show = true;
    options.comfort.model = PmvModel::Ashrae55;
    options.comfort.airSpeedMS = 0.8;
    PlotModel model(Year(), options);
    int i = 0;
    for (auto _ : state) {
        options.comfort.met = (i++ % 2) ? 1.1 : 1.2;
        model.SetOptions(options);
        benchmark::DoNotOptimize(model.ComfortHours());
    }
}
BENCHMARK(BM_PlotComfortShareAshraeElevatedAirSpeed)->Unit(benchmark::kMillisecond);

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
    EnsureBenchGui();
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

#ifdef HYGROVIA_BENCH_WIDGETS
// The window's chart view of a model at 1920x1080, shown and painted once.
static void ShowAtFullHd(PlotView& view, PlotModel& model)
{
    view.resize(1920, 1080);
    view.SetModel(&model);
    view.show();
    QApplication::processEvents();
}

// One move of the pointer over the window's chart view at 1920x1080 with a
// year of 8760 hours, each move onto another hour: the nearest-hour lookup
// (PlotView::PointAt) and the repaint of the old and new highlight that it
// asks for (arg 0), or, as a bound, a repaint of the whole view (arg 1).
static void BM_PlotViewHover1920(benchmark::State& state)
{
    EnsureBenchGui();
    PlotModel model(RealYear(), PlotOptions{});
    PlotView view;
    ShowAtFullHd(view, model);
    std::vector<QPointF> points;
    for (size_t i = 0; i < model.Visible().size(); i += 97) {
        const PlotHour& h = model.Data().hours[static_cast<size_t>(model.Visible()[i])];
        const PlotPoint p = model.ToPicture({h.dryBulbC, h.humidityRatioGPerKg});
        points.emplace_back(p.x + 1, p.y - 1);
    }
    size_t i = 0;
    for (auto _ : state) {
        view.PointAt(points[i++ % points.size()]);
        if (state.range(0) == 1)
            view.repaint();
        QApplication::processEvents();
    }
    state.counters["hours"] = static_cast<double>(model.Data().hours.size());
}
BENCHMARK(BM_PlotViewHover1920)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A change of a setting in the window at 1920x1080 with a year of 8760
// hours: the model's SetOptions and the whole chart drawn again into the
// view's pixmap and shown (arg 0: the colouring switched between month and
// hour of day; 1: a month shown or hidden; 2: a wheel notch of zoom).
static void BM_PlotViewSettingChange1920(benchmark::State& state)
{
    EnsureBenchGui();
    PlotModel model(RealYear(), PlotOptions{});
    PlotView view;
    ShowAtFullHd(view, model);
    int i = 0;
    for (auto _ : state) {
        PlotOptions o = model.Options();
        switch (state.range(0)) {
        case 0: o.colouring = o.colouring == PlotColouring::Month ? PlotColouring::HourOfDay : PlotColouring::Month; break;
        case 1: o.months.flip(6); break;
        default: break;
        }
        if (state.range(0) == 2)
            model.ZoomAround({960, 540}, (i++ % 2) ? 1 / 1.2 : 1.2);
        else
            model.SetOptions(o);
        view.ModelChanged();
        view.repaint();
    }
}
BENCHMARK(BM_PlotViewSettingChange1920)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
#endif

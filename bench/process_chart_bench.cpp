#include <benchmark/benchmark.h>

#include "bench_gui.h"

#include <memory>
#include <string>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#ifdef HYGROVIA_BENCH_WIDGETS
#include <QApplication>
#endif

#include "plot/draw_plot.h"
#include "plot/plot_loader.h"
#include "draw/qt/qt_plot_painter.h"
#include "processes/air_processes.h"

// The page "Processos" at work: one state edited, the project computed
// again and the chart of a year's hours painted with the states and
// processes, as the page does after each edit.

namespace {

// The project's synthetic EPW year.
PlotData ExampleYear()
{
    ConversionEntries entries;
    entries.inputPath = std::string(HYGROVIA_EXAMPLES) + "/synthetic.epw";
    entries.pressureSource = PressureSource::FileElevation;
    PlotData data;
    std::string error;
    LoadPlotData(entries, data, error);
    return data;
}

// Twenty states and twenty processes: pairs of states mixed, each mix
// heated.
ProcessProject TwentyByTwenty(double pressureKPa)
{
    ProcessProject p;
    p.pressure.pressureKPa = pressureKPa;
    for (int i = 0; i < 20; ++i)
        p.states.push_back({"S" + std::to_string(i + 1), StateKey::DryBulb, 12.0 + i, StateKey::RelativeHumidity,
                            35.0 + 2 * i});
    for (int k = 0; k < 10; ++k) {
        ProcessDefinition mix;
        mix.type = ProcessType::Mix;
        mix.name = "M" + std::to_string(k + 1);
        mix.inputs = {p.states[2 * k].name, p.states[2 * k + 1].name};
        mix.flowsM3h = {1000, 2000};
        ProcessDefinition heat;
        heat.type = ProcessType::Heat;
        heat.name = "H" + std::to_string(k + 1);
        heat.inputs = {mix.name};
        heat.dryBulbC = 40;
        p.processes.push_back(mix);
        p.processes.push_back(heat);
    }
    return p;
}

std::shared_ptr<const PlotProcessLayer> LayerOf(const ProjectResult& r)
{
    auto layer = std::make_shared<PlotProcessLayer>();
    for (const ResultState& s : r.states)
        layer->points.push_back({s.name, s.air.dryBulbC, s.air.humidityGPerKg});
    for (const ProcessResult& p : r.processes)
        for (int input : p.inputStates)
            layer->arrows.push_back({input, p.leavingState});
    return layer;
}

void BM_ProcessEditRecomputeRepaint(benchmark::State& state)
{
    EnsureBenchGui();
    PlotData data = ExampleYear();
    const double pressure = data.chartPressureKPa;
    PlotModel model(std::move(data), PlotOptions{});
    model.SetPictureSize(1200, 800);
    ProcessProject project = TwentyByTwenty(pressure);
    QImage image(1200, 800, QImage::Format_ARGB32_Premultiplied);
    int edit = 0;
    for (auto _ : state) {
        project.states[0].valueA = 20.0 + (edit++ % 10);
        const ProjectResult result = ComputeProject(project);
        if (!result.ok()) {
            state.SkipWithError("project refused");
            break;
        }
        model.SetProcessLayer(LayerOf(result));
        QPainter painter(&image);
        QtPlotPainter plot(painter);
        DrawPlot(model, plot);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_ProcessEditRecomputeRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

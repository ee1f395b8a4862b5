#include <benchmark/benchmark.h>

#include "chart/cartas_psicrometricas.h"

namespace {

// Takes the chart's calls and draws nothing: the cost of the model alone.
class NullCanvas final : public Canvas {
public:
    void TextOut(int, int, const std::string&) override {}
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void TitleTextOut(int, int, const std::string&, const TitleFont&) override {}

protected:
    void DrawLine(int, int, int, int) override {}
};

}  // namespace

// One showing of the chart window: tables, curves, scales and titles.
static void BM_ChartDraw(benchmark::State& state)
{
    NullCanvas canvas;
    CartasPsicrometricas chart(497, 273, canvas, 101125);
    for (auto _ : state)
        chart.Draw();
}
BENCHMARK(BM_ChartDraw);

// A year of hour markers.
static void BM_ChartPlotYear(benchmark::State& state)
{
    NullCanvas canvas;
    CartasPsicrometricas chart(497, 273, canvas, 101125);
    for (auto _ : state)
        for (int k = 0; k < 8760; ++k)
            chart.PlotPoint(static_cast<float>(k % 50), static_cast<float>(k % 30));
}
BENCHMARK(BM_ChartPlotYear);

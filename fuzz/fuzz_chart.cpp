// Arbitrary bytes as the TRY or EPW file of the chart: read into hour points, then
// the chart and every point drawn on the recording canvas.

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "chart/cartas_psicrometricas.h"
#include "chart/try_points.h"
#include "fuzz_input.h"
#include "recording_canvas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    // Surface sizes the command line accepts: 497x273 up to 4000x4000.
    const int width = 497 + ((input.Byte() << 8) | input.Byte()) % 3504;
    const int height = 273 + ((input.Byte() << 8) | input.Byte()) % 3728;

    static const std::string path = "/tmp/hygrovia_fuzz_chart_" + std::to_string(::getpid()) + ".TRY";
    std::FILE* rest = input.Rest();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    int c;
    while (rest && (c = std::fgetc(rest)) != EOF)
        std::fputc(c, file);
    if (rest)
        std::fclose(rest);
    std::fclose(file);

    static auto points = std::make_unique<HourPointArray>();
    int last = -1;
    ChartFileInfo info;
    const int read = ReadChartPoints(path, *points, last, info);
    if (read == 1 || (read == 2 && (info.result.ok() || ChartReadMessage(info).empty())))
        __builtin_trap();  // the file exists; a refusal says why
    if (read == 2)
        return 0;
    RecordingCanvas canvas;
    CartasPsicrometricas chart(width, height, canvas, ChartPressurePa);
    chart.Draw();
    for (int i = 0; i <= last; ++i)
        chart.PlotPoint((*points)[i].DryBulb, (*points)[i].Humidity);
    return 0;
}

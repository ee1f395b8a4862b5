// The climate report of a year as a PDF, as hygrovia-cli summary --format
// pdf and the analysis window's "Salvar PDF..." write it: the summary of
// hours already read, the document (chart, tables, monthly plot, heatmap,
// degree-days, design day) laid out on A4 and written. Miami's real year
// when the shared data are there; the target is 1 s or less.

#include <benchmark/benchmark.h>

#include <string>

#include <QDir>
#include <QTemporaryDir>

#include "bench_gui.h"
#include "bench_year.h"
#include "plot/plot_loader.h"
#include "summary/file_summary.h"
#include "summary/qt/climate_report.h"
#include "summary/qt/report_pdf.h"

static void BM_ReportPdfOfAYear(benchmark::State& state)
{
    EnsureBenchGui();
    const ConversionEntries e = BenchYearEntries();
    WeatherHoursLimits limits;
    limits.solarAndWind = true;
    const WeatherHours hours = LoadWeatherHours(e, limits);
    QTemporaryDir dir;
    if (!hours.result.ok() || !dir.isValid()) {
        state.SkipWithError("file missing");
        return;
    }
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("relatorio.pdf"));
    state.SetLabel(BenchYearLabel(e));
    for (auto _ : state) {
        const FileSummary s = SummariseHours(hours, e);
        const ReportDocument report = ClimateReportDocument(*s.summary, PlotDataOf(hours, e.inputPath), e, true);
        if (!WriteReportPdf(pdf, report)) {
            state.SkipWithError("not written");
            break;
        }
    }
}
BENCHMARK(BM_ReportPdfOfAYear)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

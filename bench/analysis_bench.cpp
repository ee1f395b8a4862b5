// "Análise climática" from opening a file to its first complete paint: the
// file read, the chart's hours and the whole window drawn once (offscreen).
// Runs with its own application object; needs no display.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QFile>
#include <QLocale>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>

#include "analysis/gui/analysis_window.h"

namespace {

// An EPW year: a real one when the shared data are there, else the example.
QString EpwYear()
{
    const QString miami = QStringLiteral(HYGROVIA_SHARED_DATA "/miami.epw");
    return QFileInfo::exists(miami) ? miami : QStringLiteral(HYGROVIA_EXAMPLES "/synthetic.epw");
}

void OpenToFirstPaint(benchmark::State& state, QSize size)
{
    const QString file = EpwYear();
    for (auto _ : state) {
        auto* window = new AnalysisWindow;
        window->resize(size);
        window->show();
        if (!window->OpenFile(file)) {
            state.SkipWithError("the file could not be read");
            break;
        }
        const QPixmap picture = window->grab();  // every visible widget painted
        benchmark::DoNotOptimize(picture.cacheKey());
        state.PauseTiming();
        delete window;
        state.ResumeTiming();
    }
    state.SetLabel(QFileInfo(file).fileName().toStdString());
}

void BM_AnalysisOpenToFirstPaint_1024x640(benchmark::State& state) { OpenToFirstPaint(state, {1024, 640}); }
void BM_AnalysisOpenToFirstPaint_1920x1080(benchmark::State& state) { OpenToFirstPaint(state, {1920, 1080}); }
BENCHMARK(BM_AnalysisOpenToFirstPaint_1024x640)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisOpenToFirstPaint_1920x1080)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir settings;  // never the user's own remembered settings
    if (settings.isValid())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Hygrovia"));
    QCoreApplication::setApplicationName(QStringLiteral("Hygrovia"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

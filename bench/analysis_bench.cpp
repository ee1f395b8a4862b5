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

#include <QComboBox>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QTabWidget>

#include "analysis/gui/analysis_window.h"
#include "plot/gui/plot_view.h"
#include "plot/gui/plot_window.h"
#include "gui_common/range_spin_box.h"
#include "solar/gui/sun_page.h"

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

// The window at full HD on the chart page with the comfort zone shown and
// the hours coloured by their first strategy, its first paint done.
AnalysisWindow* ChartAtFullHd(benchmark::State& state)
{
    auto* window = new AnalysisWindow;
    window->resize(1920, 1080);
    window->show();
    if (!window->OpenFile(EpwYear())) {
        state.SkipWithError("the file could not be read");
        delete window;
        return nullptr;
    }
    window->Pages->setCurrentWidget(window->ChartPage);
    window->ChartPage->ComfortBox->setChecked(true);
    window->ChartPage->ColouringBox->setCurrentIndex(static_cast<int>(PlotColouring::Strategy));
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    window->ChartPage->View->repaint();
    state.SetLabel(QFileInfo(EpwYear()).fileName().toStdString());
    return window;
}

// One step of the bar's air speed (from arg cm/s to 5 cm/s more and back),
// from the setting taken to the chart painted again: the comfort zone and
// its share at the new speed (ASHRAE 55: with the cooling effect above
// 0.1 m/s).
void BM_AnalysisAirSpeedStep_1920x1080(benchmark::State& state)
{
    AnalysisWindow* window = ChartAtFullHd(state);
    if (!window)
        return;
    const double low = static_cast<double>(state.range(0)) / 100.0;
    window->AirSpeedSpin->setValue(low);
    window->ApplyNow();
    int i = 0;
    for (auto _ : state) {
        window->AirSpeedSpin->setValue((i++ % 2) ? low : low + 0.05);
        window->ApplyNow();
        QApplication::processEvents();
        window->ChartPage->View->repaint();
    }
    delete window;
}

// A change of the bar's pressure source (the file's altitude and a typed
// pressure, in turn), from the setting taken to the chart painted again:
// the file read again at the new pressure.
void BM_AnalysisPressureSourceChange_1920x1080(benchmark::State& state)
{
    AnalysisWindow* window = ChartAtFullHd(state);
    if (!window)
        return;
    int i = 0;
    for (auto _ : state) {
        window->PressureBox->setCurrentIndex((i++ % 2) ? 0 : 1);
        window->ApplyNow();
        // The strategies of the new hours, asked for by the chart.
        QApplication::processEvents();
        QApplication::processEvents();
        window->ChartPage->View->repaint();
    }
    delete window;
}
BENCHMARK(BM_AnalysisAirSpeedStep_1920x1080)->Arg(10)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisPressureSourceChange_1920x1080)->Unit(benchmark::kMillisecond);

void BM_AnalysisOpenToFirstPaint_1024x640(benchmark::State& state) { OpenToFirstPaint(state, {1024, 640}); }
void BM_AnalysisOpenToFirstPaint_1920x1080(benchmark::State& state) { OpenToFirstPaint(state, {1920, 1080}); }
BENCHMARK(BM_AnalysisOpenToFirstPaint_1024x640)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisOpenToFirstPaint_1920x1080)->Unit(benchmark::kMillisecond);

// The page "Sol" from the click on its tab to its full paint: the sun of
// the year worked out (façade sums, the mask judged with its proposal) and
// the sun path drawn with the window at the given size.
void SunPageClickToPaint(benchmark::State& state, QSize size)
{
    auto* window = new AnalysisWindow;
    window->resize(size);
    window->show();
    if (!window->OpenFile(EpwYear())) {
        state.SkipWithError("the file could not be read");
        delete window;
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        window->Pages->setCurrentWidget(window->ChartPage);
        QApplication::processEvents();
        // A new setting, so that the page has its sun to work out again.
        window->SolarPage->OverhangSpin->setValue(window->SolarPage->OverhangSpin->value() == 45 ? 50 : 45);
        state.ResumeTiming();
        window->Pages->setCurrentWidget(window->SolarPage);
        window->SolarPage->Recompute();
        const QPixmap picture = window->grab();
        benchmark::DoNotOptimize(picture.cacheKey());
    }
    state.SetLabel(QFileInfo(EpwYear()).fileName().toStdString());
    delete window;
}
void BM_SunPageClickToPaint_1024x640(benchmark::State& state) { SunPageClickToPaint(state, {1024, 640}); }
void BM_SunPageClickToPaint_1920x1080(benchmark::State& state) { SunPageClickToPaint(state, {1920, 1080}); }
BENCHMARK(BM_SunPageClickToPaint_1024x640)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SunPageClickToPaint_1920x1080)->Unit(benchmark::kMillisecond);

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

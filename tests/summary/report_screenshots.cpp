// Pictures of the analysis window's report pages for the documentation:
//   hygrovia_report_screenshots OUTDIR WEATHER_FILE
// writes report-1024.png, report-1920.png, report-*-days.png, comfort-1280.png, comfort-1024*.png, report.pdf
// and comfort.pdf
// (render its first page with a PDF viewer or pdftoppm).

#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "draw/gui/figure_view.h"
#include "summary/gui/climate_report_page.h"
#include "summary/gui/comfort_report_page.h"
#include "summary/gui/monthly_plot.h"

namespace {

bool Save(QWidget& page, const QSize& size, const QString& path)
{
    page.resize(size);
    page.show();
    QApplication::processEvents();
    const bool saved = page.grab().save(path);
    if (!saved)
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: hygrovia_report_screenshots OUTDIR WEATHER_FILE\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString file = QString::fromLocal8Bit(argv[2]);
    bool ok = true;

    ClimateReportPage report;
    report.setWindowTitle(QStringLiteral("Relatórios"));
    // The file read once, as the analysis window reads it; then the time
    // from showing the page to its first picture.
    auto hours = std::make_shared<const WeatherHours>(LoadWeatherHours([&] {
        ConversionEntries entries = DefaultReportEntries();
        entries.inputPath = QFile::encodeName(file).toStdString();
        return entries;
    }()));
    report.SetHours(file, hours);
    QElapsedTimer timer;
    timer.start();
    ok &= Save(report, QSize(1024, 640), out.filePath(QStringLiteral("report-1024.png")));
    std::printf("report page: first picture %lld ms after show (picture saved too)\n",
                static_cast<long long>(timer.elapsed()));
    ok &= Save(report, QSize(1920, 1080), out.filePath(QStringLiteral("report-1920.png")));
    if (report.Plot) {
        report.resize(1280, 800);
        QApplication::processEvents();
        report.ScrollArea->ensureWidgetVisible(report.Plot, 0, 0);
        ok &= Save(report, QSize(1280, 800), out.filePath(QStringLiteral("report-1280-plot.png")));
    }
    // The days: their two figures and the first of their tables.
    if (!report.FigureViews.empty()) {
        for (const QSize size : {QSize(1920, 1080), QSize(1024, 640)}) {
            report.resize(size);
            QApplication::processEvents();
            report.ScrollArea->verticalScrollBar()->setValue(
                report.FigureViews.front()->parentWidget()->parentWidget()->mapTo(report.ScrollArea->widget(),
                                                                                  QPoint(0, 0)).y() - 40);
            QApplication::processEvents();
            ok &= report.grab().save(out.filePath(QStringLiteral("report-%1-days.png").arg(size.width())));
        }
    }
    ok &= report.SavePdf(out.filePath(QStringLiteral("report.pdf")));
    report.hide();

    ComfortReportPage comfort;
    comfort.SetHours(file, nullptr, DefaultReportEntries(), ComfortSettings{1.2, 0.6, 0.2});
    ok &= Save(comfort, QSize(1280, 800), out.filePath(QStringLiteral("comfort-1280.png")));
    ok &= Save(comfort, QSize(1024, 640), out.filePath(QStringLiteral("comfort-1024.png")));
    // The EN 16798-1 and UTCI tables further down, at the smallest size.
    for (std::size_t i = 2; i < comfort.TableWidgets.size(); i += 2) {
        comfort.ScrollArea->ensureWidgetVisible(comfort.TableTitles[i], 0, 0);
        QApplication::processEvents();
        ok &= comfort.grab().save(out.filePath(QStringLiteral("comfort-1024-table%1.png").arg(i)));
    }
    ok &= comfort.SavePdf(out.filePath(QStringLiteral("comfort.pdf")));
    return ok ? 0 : 1;
}

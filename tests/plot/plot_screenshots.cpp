// Pictures of the window "Carta interativa" for the README:
//   QT_QPA_PLATFORM=offscreen ./plot_screenshots FILE.TRY|FILE.epw OUTDIR
// The window is grabbed by itself (QWidget::grab): plot-window.png with the
// pointer on the point of 20 July 15 h, so that the readout shows (the first
// hour at that point), and plot-comfort.png with the PMV comfort zone at its
// default settings.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QTest>

#include <cstdio>

#include "plot/gui/plot_view.h"
#include "plot/gui/plot_window.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: plot_screenshots ARQUIVO.TRY|ARQUIVO.epw PASTA\n");
        return 2;
    }
    PlotWindow window;
    if (!window.LoadFile(nullptr, QString::fromLocal8Bit(argv[1])))
        return 1;
    window.resize(1280, 800);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QApplication::processEvents();
    // The first hour of 20 July at 15 h.
    const auto& hours = window.Model().Data().hours;
    int chosen = 0;
    for (size_t i = 0; i < hours.size(); ++i)
        if (hours[i].month == 7 && hours[i].day == 20 && hours[i].hour == 15)
            chosen = static_cast<int>(i);
    const PlotHour& h = hours[static_cast<size_t>(chosen)];
    const PlotPoint at = window.Model().ToPicture({h.dryBulbC + 0.1, h.humidityRatioGPerKg + 0.1});
    window.View->PointAt(QPointF(at.x, at.y));
    QApplication::processEvents();
    QTest::qWait(100);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    const auto save = [&](const char* name) {
        const QString path = out.filePath(QString::fromLatin1(name));
        if (window.grab().save(path))
            return true;
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    };
    if (!save("plot-window.png"))
        return 1;

    window.ComfortBox->setChecked(true);
    // The pointer off the chart: the readout gives way to the zone.
    QTest::mouseMove(window.View, QPoint(-10, -10));
    window.View->PointAt(QPointF(-10, -10));
    window.HourReadout->clear();
    window.PointReadout->clear();
    QApplication::processEvents();
    QTest::qWait(100);
    return save("plot-comfort.png") ? 0 : 1;
}

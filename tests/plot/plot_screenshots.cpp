// Pictures of the window "Carta interativa" for the README:
//   QT_QPA_PLATFORM=offscreen ./plot_screenshots FILE.TRY|FILE.epw OUTDIR [COLD.epw]
// The window is grabbed by itself (QWidget::grab): plot-window.png with the
// pointer on the point of 20 July 15 h, so that the readout shows (the first
// hour at that point), and plot-comfort.png with the PMV comfort zone at its
// default settings; plot-window-1024x640.png and plot-window-1920x1080.png,
// the window at the smallest size it is made for and on a full-HD screen;
// with a cold year, chart-subzero.png: its chart zoomed on the hours below
// 0 degC, between the saturation lines over water and over ice.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTest>

#include <cstdio>

#include "plot/gui/plot_view.h"
#include "plot/gui/plot_window.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "uso: plot_screenshots ARQUIVO.TRY|ARQUIVO.epw PASTA [FRIO.epw]\n");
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
    if (!save("plot-comfort.png"))
        return 1;

    window.ComfortBox->setChecked(false);
    for (const QSize size : {QSize(1024, 640), QSize(1920, 1080)}) {
        window.resize(size);
        QApplication::processEvents();
        const PlotPoint again = window.Model().ToPicture({h.dryBulbC + 0.1, h.humidityRatioGPerKg + 0.1});
        window.View->PointAt(QPointF(again.x, again.y));
        QApplication::processEvents();
        QTest::qWait(100);
        const QByteArray name = QStringLiteral("plot-window-%1x%2.png").arg(size.width()).arg(size.height()).toLatin1();
        if (!save(name.constData()))
            return 1;
    }
    if (argc < 4)
        return 0;

    // The cold year's hours below 0 degC: -25 to 5 degC, 0 to 5 g/kg.
    if (!window.LoadFile(nullptr, QString::fromLocal8Bit(argv[3])))
        return 1;
    window.resize(1280, 800);
    window.DryBulbMinSpin->setValue(-25);
    window.DryBulbMaxSpin->setValue(5);
    window.HumidityMinSpin->setValue(0);
    window.HumidityMaxSpin->setValue(5);
    QApplication::processEvents();
    // The pointer on a frosty hour near saturation.
    const auto& cold = window.Model().Data().hours;
    int frosty = -1;
    for (size_t i = 0; i < cold.size(); ++i)
        if (cold[i].dryBulbC < -8 && cold[i].relativeHumidityPercent >= 90 &&
            (frosty < 0 || cold[i].dryBulbC < cold[static_cast<size_t>(frosty)].dryBulbC))
            frosty = static_cast<int>(i);
    if (frosty >= 0) {
        const PlotHour& f = cold[static_cast<size_t>(frosty)];
        const PlotPoint p = window.Model().ToPicture({f.dryBulbC, f.humidityRatioGPerKg});
        window.View->PointAt(QPointF(p.x + 1, p.y));
    }
    QApplication::processEvents();
    QTest::qWait(100);
    return save("chart-subzero.png") ? 0 : 1;
}

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QLocale>
#include <QTest>
#include <QWheelEvent>

#include "comfort/ashrae_pmv.h"
#include "gui_common/message_boxes.h"
#include "chart/gui/tform5.h"
#include "plot/gui/plot_view.h"
#include "plot/gui/plot_window.h"
#include "engine/moist_air_relations.h"
#include "plot_fixtures.h"

// The window "Carta interativa", offscreen.

namespace {

class AnsweringBoxes final : public MessageBoxes {
public:
    AnsweringBoxes() { SetMessages(this); }
    ~AnsweringBoxes() override { SetMessages(nullptr); }
    void Show(QWidget*, const QString& text, const QString&) override { shown << text; }
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return true; }
    QStringList shown;
};

// A mouse event on the view with the buttons held during it.
void SendMouse(QWidget* widget, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

void SendWheel(QWidget* widget, QPointF pos, int notches)
{
    QWheelEvent event(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

QPointF At(const PlotWindow& window, double t, double w)
{
    const PlotPoint p = window.Model().ToPicture({t, w});
    return {p.x, p.y};
}

QString Plain(const QLabel* label)
{
    QString text = label->text();
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
}

}  // namespace

TEST(PlotWindow, FiltersChangeTheHoursShown)
{
    PlotWindow window;
    window.SetData(RandomYear(8760, 1));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "Carta interativa — Sintética");
    EXPECT_EQ(window.CountLabel->text(), "8760 de 8760 horas mostradas");

    for (int m = 0; m < 12; ++m)
        window.MonthBoxes[static_cast<size_t>(m)]->setChecked(m == 6);  // July: 31 days
    EXPECT_EQ(window.CountLabel->text(), "744 de 8760 horas mostradas");
    window.HourFrom->setValue(8);
    window.HourTo->setValue(18);
    EXPECT_EQ(window.CountLabel->text(), "341 de 8760 horas mostradas");
    window.HourFrom->setValue(22);
    window.HourTo->setValue(1);  // over midnight: 22, 23, 0, 1
    EXPECT_EQ(window.CountLabel->text(), "124 de 8760 horas mostradas");
    window.AllMonthsButton->click();
    EXPECT_EQ(window.CountLabel->text(), "1460 de 8760 horas mostradas");

    window.ColouringBox->setCurrentIndex(2);
    EXPECT_EQ(window.Model().Options().colouring, PlotColouring::Density);
    window.SlantedBox->setCurrentIndex(1);
    EXPECT_EQ(window.Model().Options().slanted, PlotSlantedLines::Enthalpy);
}

TEST(PlotWindow, ComfortControlsChangeTheZone)
{
    PlotWindow window;
    window.SetData(RandomYear(8760, 1));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Off at first, the settings waiting at their defaults: ASHRAE 55 and its
    // ranges.
    EXPECT_FALSE(window.ComfortBox->isChecked());
    EXPECT_EQ(window.ComfortBox->text(), "Zona de conforto (PMV)");
    EXPECT_FALSE(window.ModelBox->isEnabled());
    EXPECT_EQ(window.ModelBox->currentText(), "ASHRAE 55");
    EXPECT_EQ(window.ModelBox->count(), 2);
    EXPECT_EQ(window.ModelBox->itemText(1), "ISO 7730");
    struct Spin {
        QDoubleSpinBox* box;
        double ashraeLow, ashraeHigh, isoLow, isoHigh, step, value;
        const char* shown;
    };
    const Spin spins[] = {
        {window.MetSpin, 1.0, 4.0, 0.8, 4.0, 0.1, 1.1, "1,1"},
        {window.CloSpin, 0.0, 1.5, 0.0, 2.0, 0.1, 0.5, "0,5"},
        {window.AirSpeedSpin, 0.0, 2.0, 0.0, 1.0, 0.05, 0.1, "0,10"},
    };
    for (const Spin& s : spins) {
        SCOPED_TRACE(s.shown);
        EXPECT_FALSE(s.box->isEnabled());
        EXPECT_DOUBLE_EQ(s.box->minimum(), s.ashraeLow);
        EXPECT_DOUBLE_EQ(s.box->maximum(), s.ashraeHigh);
        EXPECT_DOUBLE_EQ(s.box->singleStep(), s.step);
        EXPECT_DOUBLE_EQ(s.box->value(), s.value);
        EXPECT_EQ(s.box->text(), s.shown);
    }
    EXPECT_TRUE(window.Model().ComfortOutline().empty());
    EXPECT_TRUE(window.ComfortLabel->text().isEmpty());

    // ISO 7730 takes its own ranges; the values stay.
    window.ModelBox->setCurrentIndex(1);
    EXPECT_EQ(window.Model().Options().comfort.model, PmvModel::Iso7730);
    for (const Spin& s : spins) {
        SCOPED_TRACE(s.shown);
        EXPECT_DOUBLE_EQ(s.box->minimum(), s.isoLow);
        EXPECT_DOUBLE_EQ(s.box->maximum(), s.isoHigh);
        EXPECT_DOUBLE_EQ(s.box->value(), s.value);
    }

    window.ComfortBox->setChecked(true);
    EXPECT_TRUE(window.ModelBox->isEnabled());
    for (const Spin& s : spins)
        EXPECT_TRUE(s.box->isEnabled());
    ASSERT_EQ(window.Model().ComfortOutline().size(), 82u);
    const double cool = window.Model().ComfortOutline()[20].dryBulbC;  // -0.5 at 50 %
    EXPECT_NEAR(cool, 23.88, 0.01);  // as in the model's test
    const int inside = window.Model().ComfortHours();
    EXPECT_GT(inside, 0);
    EXPECT_EQ(window.ComfortLabel->text(),
              QStringLiteral("%1 horas na zona: %2 %")
                  .arg(inside)
                  .arg(QString::fromStdString(PlotNumber(100.0 * inside / 8760, 1))));

    // Each step of a setting moves the zone at once.
    window.CloSpin->stepBy(5);  // 1.0 clo
    EXPECT_DOUBLE_EQ(window.Model().Options().comfort.clo, 1.0);
    EXPECT_NEAR(window.Model().ComfortOutline()[20].dryBulbC, 20.34, 0.01);
    window.CloSpin->stepBy(-5);
    window.MetSpin->stepBy(5);  // 1.6 met
    EXPECT_NEAR(window.Model().Options().comfort.met, 1.6, 1e-9);
    EXPECT_NEAR(window.Model().ComfortOutline()[61].dryBulbC, 24.29, 0.01);
    window.MetSpin->stepBy(-5);
    window.AirSpeedSpin->stepBy(8);  // 0.5 m/s
    EXPECT_NEAR(window.Model().Options().comfort.airSpeedMS, 0.5, 1e-9);
    EXPECT_NEAR(window.Model().ComfortOutline()[61].dryBulbC, 28.31, 0.01);
    window.AirSpeedSpin->stepBy(-8);
    EXPECT_EQ(window.Model().ComfortHours(), inside);

    // Filters change the share, not the zone.
    for (int m = 0; m < 12; ++m)
        window.MonthBoxes[static_cast<size_t>(m)]->setChecked(m == 6);
    int july = 0;
    for (int i : window.Model().Visible())
        july += window.Model().InComfortZone(i) ? 1 : 0;
    EXPECT_EQ(window.Model().ComfortHours(), july);
    EXPECT_TRUE(window.ComfortLabel->text().startsWith(QStringLiteral("%1 horas na zona: ").arg(july)));
    EXPECT_NEAR(window.Model().ComfortOutline()[20].dryBulbC, cool, 1e-12);

    window.ComfortBox->setChecked(false);
    EXPECT_TRUE(window.Model().ComfortOutline().empty());
    EXPECT_TRUE(window.ComfortLabel->text().isEmpty());
    EXPECT_FALSE(window.MetSpin->isEnabled());
}

TEST(PlotWindow, PointerShowsNearestHourAndState)
{
    PlotData data;
    data.station = "Teste";
    data.pressureKPa = 101.325;
    data.chartPressureKPa = 101.325;
    PlotHour h = TestHour(3, 15, 8, 25.0, 10.0);
    h.wetBulbC = 18.0;
    h.relativeHumidityPercent = 50.4;
    h.dewPointC = 14.0;
    h.enthalpyKJPerKg = 50.6;
    h.specificVolumeM3PerKg = 0.858;
    data.hours = {h, TestHour(7, 1, 14, 10.0, 4.0)};
    PlotWindow window;
    window.SetData(data);
    window.resize(1100, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const PlotPoint at = window.Model().ToPicture({25.2, 10.1});
    QTest::mouseMove(window.View, QPoint(static_cast<int>(at.x), static_cast<int>(at.y)));
    window.View->PointAt(QPointF(at.x, at.y));
    EXPECT_EQ(window.View->HighlightedHour(), 0);
    const QString hour = Plain(window.HourReadout);
    for (const char* part : {"Hora mais próxima: 15/3 08 h", "Bulbo seco  25,0 °C", "Bulbo úmido  18,0 °C",
                             "Umidade relativa  50 %", "Ponto de orvalho  14,0 °C", "Razão de umidade  10,00 g/kg",
                             "Entalpia  50,6 kJ/kg", "Volume específico  0,858 m³/kg"})
        EXPECT_TRUE(hour.contains(QString::fromUtf8(part))) << part << " in " << hour.toStdString();
    const QString state = Plain(window.PointReadout);
    EXPECT_TRUE(state.startsWith(QStringLiteral("Sob o ponteiro"))) << state.toStdString();
    EXPECT_TRUE(state.contains(QStringLiteral("Bulbo seco  25,2 °C"))) << state.toStdString();

    // Far from both hours: no hour, still the state.
    const PlotPoint empty = window.Model().ToPicture({28.0, 3.0});
    window.View->PointAt(QPointF(empty.x, empty.y));
    EXPECT_EQ(window.View->HighlightedHour(), -1);
    EXPECT_TRUE(window.HourReadout->text().isEmpty());
    EXPECT_TRUE(Plain(window.PointReadout).contains(QStringLiteral("Bulbo seco  28,0 °C")));
    // Outside the axes: nothing.
    window.View->PointAt(QPointF(1, 1));
    EXPECT_TRUE(window.PointReadout->text().isEmpty());
}

TEST(PlotWindow, ExportWritesTheChosenFile)
{
    AnsweringBoxes boxes;
    QTemporaryDir dir;
    PlotWindow window;
    window.SetData(RandomYear(500, 4));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.ExportDialog->nameFilters(),
              QStringList({"Imagem PNG (*.png)", "Desenho vetorial SVG (*.svg)", "Documento PDF (*.pdf)"}));

    QString answer;
    window.SetSaveDialogRunner([&](QFileDialog&) { return answer; });
    for (const char* name : {"carta.png", "carta.svg", "carta.pdf"}) {
        SCOPED_TRACE(name);
        answer = dir.filePath(name);
        window.ExportButton->click();
        EXPECT_TRUE(QFile::exists(answer));
    }
    EXPECT_EQ(QImage(dir.filePath("carta.png")).width(), std::max(800, 2 * window.View->width()));
    EXPECT_TRUE(boxes.shown.isEmpty());

    answer = dir.filePath("carta.gif");
    window.ExportButton->click();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0], "Escolha um nome terminado em .png, .svg ou .pdf");
    answer = dir.filePath("nada/carta.png");
    window.ExportButton->click();
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_TRUE(boxes.shown[1].startsWith("Não foi possível criar o arquivo ")) << boxes.shown[1].toStdString();
    answer.clear();  // cancelled
    window.ExportButton->click();
    EXPECT_EQ(boxes.shown.size(), 2);
}

TEST(PlotWindow, LoadFileReportsAFileThatCannotBeRead)
{
    AnsweringBoxes boxes;
    PlotWindow window;
    EXPECT_FALSE(window.LoadFile(nullptr, QStringLiteral("/nao/existe.TRY")));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0], "Arquivo TRY de entrada não pode ser aberto: /nao/existe.TRY (arquivo inexistente)");
    ASSERT_TRUE(window.LoadFile(nullptr, QStringLiteral(HYGROVIA_TEST_DATA "/two_days.TRY")));
    EXPECT_EQ(window.Model().Data().hours.size(), 48u);
    EXPECT_EQ(window.Model().Data().station, "two_days");
    // The second record: 1 January 1 h, 19.1 degC, wet bulb 17.4 degC.
    const PlotHour& h = window.Model().Data().hours[1];
    EXPECT_EQ(h.month, 1);
    EXPECT_EQ(h.day, 1);
    EXPECT_EQ(h.hour, 1);
    EXPECT_NEAR(h.dryBulbC, 19.1, 1e-5);
    EXPECT_NEAR(h.wetBulbC, 17.4, 1e-5);
}

TEST(PlotWindow, ChartWindowAsksForIt)
{
    TForm5 form;
    QSignalSpy spy(&form, &TForm5::InteractiveChartRequested);
    form.ChartFileName = QStringLiteral("ano.TRY");
    form.Button2->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toString(), "ano.TRY");
}

// The window would not go below 852 px high; it now fits 1024x640 with every
// text of the chart at 9 pt or more.
TEST(PlotWindow, FitsA1024x640ScreenWithReadableText)
{
    PlotWindow window;
    window.SetData(RandomYear(8760, 1));
    window.resize(1024, 640);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.size(), QSize(1024, 640));
    EXPECT_LE(window.minimumSizeHint().height(), 640);
    EXPECT_LE(window.minimumSizeHint().width(), 1024);
    const double floorPx = window.View->TextFloorPx();
    EXPECT_NEAR(floorPx, 9.0 * window.View->logicalDpiY() / 72.0, 1e-9);
    // The smallest text of the chart is 1.25 text units.
    EXPECT_GE(1.25 * window.Model().TextUnit(), floorPx - 1e-9);
    EXPECT_EQ(window.Model().PictureWidth(), window.View->width());
    EXPECT_LT(window.View->width(), 800);  // where the texts had shrunk to 5 px
}

// Esc and Ctrl+W close the window on its own; inside another window they
// are that window's.
TEST(PlotWindow, EscapeAndCtrlWCloseItAsAWindow)
{
    struct Case {
        const char* name;
        QKeySequence keys;
    };
    const Case cases[] = {{"Esc", QKeySequence(Qt::Key_Escape)}, {"Ctrl+W", QKeySequence::Close}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlotWindow window;
        window.SetData(RandomYear(200, 1));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keySequence(&window, c.keys);
        EXPECT_FALSE(window.isVisible());

        QWidget host;
        auto* page = new PlotWindow;
        page->setParent(&host);
        page->SetData(RandomYear(200, 1));
        host.show();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        QTest::keySequence(page, c.keys);
        EXPECT_TRUE(page->isVisible());
        EXPECT_TRUE(host.isVisible());
    }
}

// The wheel zooms around the pointer, a right drag (or Shift and a left
// drag) zooms to its rectangle, a left drag pans, a double click fits the
// axes again; the axis fields follow.
TEST(PlotWindow, ZoomAndPanWithTheMouse)
{
    PlotWindow window;
    window.SetData(RandomYear(8760, 1));
    window.resize(1280, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const PlotAxes fitted = window.Model().Axes();
    EXPECT_FALSE(window.AutoAxesButton->isEnabled());

    const QPointF p = At(window, 20, 10);
    SendWheel(window.View, p, 2);
    const PlotValue under = window.Model().ToValue({p.x(), p.y()});
    EXPECT_NEAR(under.dryBulbC, 20, 1e-6);
    EXPECT_NEAR(under.humidityGPerKg, 10, 1e-6);
    EXPECT_NEAR(window.Model().Axes().dryBulbMaxC - window.Model().Axes().dryBulbMinC,
                (fitted.dryBulbMaxC - fitted.dryBulbMinC) / 1.44, 1e-6);
    EXPECT_NEAR(window.DryBulbMinSpin->value(), window.Model().Axes().dryBulbMinC, 0.05);
    EXPECT_NEAR(window.HumidityMaxSpin->value(), window.Model().Axes().humidityMaxGPerKg, 0.05);
    EXPECT_TRUE(window.AutoAxesButton->isEnabled());

    // A left drag of 60 px right and 40 px down carries the value along.
    SendMouse(window.View, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    SendMouse(window.View, QEvent::MouseMove, p + QPointF(30, 20), Qt::NoButton, Qt::LeftButton);
    SendMouse(window.View, QEvent::MouseMove, p + QPointF(60, 40), Qt::NoButton, Qt::LeftButton);
    SendMouse(window.View, QEvent::MouseButtonRelease, p + QPointF(60, 40), Qt::LeftButton, Qt::NoButton);
    const PlotPoint moved = window.Model().ToPicture({20, 10});
    EXPECT_NEAR(moved.x, p.x() + 60, 1e-6);
    EXPECT_NEAR(moved.y, p.y() + 40, 1e-6);

    // A rectangle, with the right button and with Shift.
    for (bool shift : {false, true}) {
        SCOPED_TRACE(shift ? "Shift" : "right button");
        const QPointF a = At(window, 18, 12), b = At(window, 22, 8);
        const Qt::MouseButton button = shift ? Qt::LeftButton : Qt::RightButton;
        const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
        SendMouse(window.View, QEvent::MouseButtonPress, a, button, button, modifiers);
        SendMouse(window.View, QEvent::MouseMove, b, Qt::NoButton, button, modifiers);
        SendMouse(window.View, QEvent::MouseButtonRelease, b, button, Qt::NoButton, modifiers);
        const PlotAxes& z = window.Model().Axes();
        EXPECT_NEAR(z.dryBulbMinC, 18, 1e-6);
        EXPECT_NEAR(z.dryBulbMaxC, 22, 1e-6);
        EXPECT_NEAR(z.humidityMinGPerKg, 8, 1e-6);
        EXPECT_NEAR(z.humidityMaxGPerKg, 12, 1e-6);
    }
    EXPECT_NEAR(window.DryBulbMaxSpin->value(), 22, 1e-6);

    QTest::mouseDClick(window.View, Qt::LeftButton, {}, p.toPoint());
    EXPECT_FALSE(window.Model().Zoomed());
    EXPECT_EQ(window.Model().Axes().dryBulbMinC, fitted.dryBulbMinC);
    EXPECT_EQ(window.DryBulbMinSpin->value(), fitted.dryBulbMinC);
    EXPECT_FALSE(window.AutoAxesButton->isEnabled());
    EXPECT_FALSE(window.View->toolTip().isEmpty());
}

// After a double click reset the axes, the readout still gave the value
// under the pointer at the zoomed axes until the mouse moved.
TEST(PlotWindow, ReadoutFollowsTheAxesAfterAReset)
{
    PlotData data;
    data.chartPressureKPa = 101.325;
    data.hours = {TestHour(3, 15, 8, 25.0, 10.0), TestHour(7, 1, 14, 10.0, 4.0)};
    PlotWindow window;
    window.SetData(data);
    window.resize(1100, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Zoomed in on 20-22 degC, the pointer in the middle, at 21 degC.
    const QPointF a = At(window, 20, 12), b = At(window, 22, 8);
    SendMouse(window.View, QEvent::MouseButtonPress, a, Qt::RightButton, Qt::RightButton);
    SendMouse(window.View, QEvent::MouseMove, b, Qt::NoButton, Qt::RightButton);
    SendMouse(window.View, QEvent::MouseButtonRelease, b, Qt::RightButton, Qt::NoButton);
    ASSERT_TRUE(window.Model().Zoomed());
    const QPointF middle = At(window, 21, 10);
    window.View->PointAt(middle);
    ASSERT_TRUE(Plain(window.PointReadout).contains(QStringLiteral("Bulbo seco  21,0 °C")));

    QTest::mouseDClick(window.View, Qt::LeftButton, {}, middle.toPoint());
    ASSERT_FALSE(window.Model().Zoomed());
    const PlotValue under = window.Model().ToValue({middle.x(), middle.y()});
    const QString expected = QStringLiteral("Bulbo seco  %1 °C").arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(under.dryBulbC, 'f', 1));
    EXPECT_TRUE(Plain(window.PointReadout).contains(expected)) << Plain(window.PointReadout).toStdString();
    EXPECT_FALSE(Plain(window.PointReadout).contains(QStringLiteral("Bulbo seco  21,0 °C")));
}

// Typed ranges fix the axes; "Automático" fits them to the hours again.
TEST(PlotWindow, AxisFieldsFixTheAxes)
{
    PlotWindow window;
    window.SetData(RandomYear(8760, 1));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const PlotAxes fitted = window.Model().Axes();
    window.DryBulbMinSpin->setValue(-5);
    window.DryBulbMaxSpin->setValue(35);
    window.HumidityMinSpin->setValue(2);
    window.HumidityMaxSpin->setValue(18);
    const PlotOptions& o = window.Model().Options();
    EXPECT_EQ(o.dryBulbMinC, -5.0);
    EXPECT_EQ(o.dryBulbMaxC, 35.0);
    EXPECT_EQ(o.humidityMinGPerKg, 2.0);
    EXPECT_EQ(o.humidityMaxGPerKg, 18.0);
    EXPECT_EQ(window.Model().Axes().humidityMinGPerKg, 2.0);
    // A filter change keeps them.
    window.MonthBoxes[0]->setChecked(false);
    EXPECT_EQ(window.Model().Axes().dryBulbMaxC, 35.0);

    window.AutoAxesButton->click();
    EXPECT_FALSE(window.Model().Zoomed());
    EXPECT_EQ(window.Model().Axes().dryBulbMaxC, fitted.dryBulbMaxC);
    EXPECT_EQ(window.DryBulbMaxSpin->value(), fitted.dryBulbMaxC);
    EXPECT_EQ(window.HumidityMinSpin->value(), 0);
}

// With the comfort zone on, the hour's readout gives its PMV and PPD, or
// why the model gives none.
TEST(PlotWindow, ReadoutGivesTheHoursPmvAndPpd)
{
    PlotData data;
    data.station = "Teste";
    data.pressureKPa = 101.325;
    PlotHour warm = TestHour(1, 10, 14, 25.0, 10.0);
    warm.relativeHumidityPercent = 50;
    data.hours = {warm, TestHour(1, 10, 4, 5.0, 3.0)};
    PlotWindow window;
    window.SetData(data);
    window.resize(1100, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    window.View->PointAt(At(window, 25, 10));
    EXPECT_FALSE(Plain(window.HourReadout).contains(QStringLiteral("PMV")));
    window.ComfortBox->setChecked(true);
    window.ModelBox->setCurrentIndex(window.ModelBox->findData(QStringLiteral("iso")));
    window.SetComfortSettings(1.2, 0.5, 0.15);
    window.View->PointAt(At(window, 25, 10));
    const PmvResult expected = ComputePmv({25, 25, 0.15, 50, 1.2, 0.5});
    ASSERT_TRUE(expected.ok());
    const QString hour = Plain(window.HourReadout);
    EXPECT_TRUE(hour.contains(QStringLiteral("PMV  ") + QString::fromStdString(PlotNumber(expected.pmv, 2))))
        << hour.toStdString();
    EXPECT_TRUE(hour.contains(QStringLiteral("PPD  ") + QString::fromStdString(PlotNumber(expected.ppd, 1)) +
                              QStringLiteral(" %")))
        << hour.toStdString();

    window.View->PointAt(At(window, 5, 3));
    EXPECT_TRUE(Plain(window.HourReadout)
                    .contains(QStringLiteral("PMV e PPD: sem resposta, temperatura do ar fora de 10 a 30 °C")))
        << Plain(window.HourReadout).toStdString();

    // ASHRAE 55 at the chart's pressure, with its own ranges.
    window.ModelBox->setCurrentIndex(window.ModelBox->findData(QStringLiteral("ashrae")));
    window.View->PointAt(At(window, 25, 10));
    const AshraePmvResult ashrae = ComputeAshraePmv({25, 25, 0.15, 50, 1.2, 0.5, 101.325});
    ASSERT_TRUE(ashrae.ok());
    EXPECT_TRUE(Plain(window.HourReadout)
                    .contains(QStringLiteral("PMV  ") + QString::fromStdString(PlotNumber(ashrae.pmv, 2))))
        << Plain(window.HourReadout).toStdString();
    window.View->PointAt(At(window, 5, 3));
    EXPECT_TRUE(Plain(window.HourReadout)
                    .contains(QStringLiteral("PMV e PPD: sem resposta, temperatura do ar fora de 10 a 40 °C")))
        << Plain(window.HourReadout).toStdString();
}

// In the density view the readout gives the hours of the cell under the
// pointer.
TEST(PlotWindow, DensityReadoutGivesTheCellsHours)
{
    PlotData data;
    data.pressureKPa = 101.325;
    data.hours = {TestHour(1, 1, 0, 20.2, 8.1), TestHour(1, 1, 1, 20.7, 8.9), TestHour(1, 1, 2, 20.5, 8.5),
                  TestHour(1, 1, 3, 25.5, 12.5)};
    PlotWindow window;
    window.SetData(data);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.View->PointAt(At(window, 20.4, 8.3));
    EXPECT_FALSE(Plain(window.PointReadout).contains(QStringLiteral("Célula")));
    window.ColouringBox->setCurrentIndex(2);
    window.View->PointAt(At(window, 20.4, 8.3));
    EXPECT_TRUE(Plain(window.PointReadout).startsWith(QStringLiteral("Célula 20 a 21 °C × 8 a 9 g/kg: 3 horas")))
        << Plain(window.PointReadout).toStdString();
    window.View->PointAt(At(window, 25.2, 12.2));
    EXPECT_TRUE(Plain(window.PointReadout).startsWith(QStringLiteral("Célula 25 a 26 °C × 12 a 13 g/kg: 1 hora")));
    window.View->PointAt(At(window, 22.5, 5.5));
    EXPECT_TRUE(Plain(window.PointReadout).startsWith(QStringLiteral("Célula 22 a 23 °C × 5 a 6 g/kg: 0 horas")));
}

// A frosty hour at 96 % was called beyond saturation by the readout.
TEST(PlotWindow, FrostyHourAt96PercentIsNotBeyondSaturation)
{
    PlotData data;
    data.pressureKPa = 101.325;
    const MoistAirState air = StateFromRelativeHumidity(-10.0f, 0.96f, 101.325f);
    data.hours = {TestHour(1, 5, 6, -10.0, 1000.0 * air.humidityRatio), TestHour(7, 5, 6, 25.0, 10.0)};
    PlotWindow window;
    window.SetData(data);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.View->PointAt(At(window, -10.0, 1000.0 * air.humidityRatio));
    const QString state = Plain(window.PointReadout);
    EXPECT_FALSE(state.contains(QStringLiteral("além da saturação"))) << state.toStdString();
    EXPECT_TRUE(state.contains(QStringLiteral("Umidade relativa  96 %"))) << state.toStdString();
    window.View->PointAt(At(window, -10.0, 2.5));
    EXPECT_TRUE(Plain(window.PointReadout).contains(QStringLiteral("além da saturação")));
}

// The settings come back in a new window, in the group the caller opened.
TEST(PlotWindow, SettingsComeBack)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("carta.ini")), QSettings::IniFormat);
    {
        PlotWindow window;
        window.SetData(RandomYear(8760, 1));
        window.ColouringBox->setCurrentIndex(1);
        window.SlantedBox->setCurrentIndex(1);
        for (int m = 0; m < 12; ++m)
            window.MonthBoxes[static_cast<size_t>(m)]->setChecked(m >= 5 && m <= 7);
        window.HourFrom->setValue(20);
        window.HourTo->setValue(5);
        window.ComfortBox->setChecked(true);
        window.DryBulbMinSpin->setValue(-5);
        window.HumidityMaxSpin->setValue(22);
        settings.beginGroup(QStringLiteral("Analise/Carta"));
        window.SaveSettings(settings);
        settings.endGroup();
    }
    settings.sync();
    EXPECT_TRUE(settings.contains(QStringLiteral("Analise/Carta/months")));

    PlotWindow window;
    settings.beginGroup(QStringLiteral("Analise/Carta"));
    window.RestoreSettings(settings);
    settings.endGroup();
    window.SetData(RandomYear(8760, 1));
    EXPECT_EQ(window.ColouringBox->currentIndex(), 1);
    EXPECT_EQ(window.SlantedBox->currentIndex(), 1);
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(window.MonthBoxes[static_cast<size_t>(m)]->isChecked(), m >= 5 && m <= 7) << m;
    EXPECT_EQ(window.HourFrom->value(), 20);
    EXPECT_EQ(window.HourTo->value(), 5);
    EXPECT_TRUE(window.ComfortBox->isChecked());
    EXPECT_TRUE(window.MetSpin->isEnabled());
    const PlotOptions& o = window.Model().Options();
    EXPECT_EQ(o.colouring, PlotColouring::HourOfDay);
    EXPECT_EQ(o.slanted, PlotSlantedLines::Enthalpy);
    EXPECT_EQ(o.hours.count(), 10u);
    EXPECT_TRUE(o.comfort.show);
    EXPECT_EQ(o.dryBulbMinC, -5.0);
    EXPECT_EQ(o.humidityMaxGPerKg, 22.0);
    EXPECT_EQ(window.Model().Axes().dryBulbMinC, -5.0);
    // Another file afterwards: the axes fit its hours, the rest stays.
    window.SetData(RandomYear(100, 2));
    EXPECT_FALSE(window.Model().Zoomed());
    EXPECT_EQ(window.Model().Options().colouring, PlotColouring::HourOfDay);
}

// The model box moves the zone: ASHRAE 55's cooling effect takes the warm
// edge at 0.8 m/s beyond ISO 7730's; a value beyond the new model's range
// is brought within it, and the chart follows at once.
TEST(PlotWindow, ModelBoxChangesTheZone)
{
    PlotWindow window;
    window.SetData(RandomYear(8760, 1));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.ComfortBox->setChecked(true);
    window.SetComfortSettings(PmvModel::Iso7730, 1.1, 0.5, 0.8);
    EXPECT_EQ(window.ModelBox->currentText(), "ISO 7730");
    const std::vector<PlotValue> iso = window.Model().ComfortOutline();
    ASSERT_EQ(iso.size(), 82u);
    const int isoHours = window.Model().ComfortHours();

    window.ModelBox->setCurrentIndex(window.ModelBox->findText(QStringLiteral("ASHRAE 55")));
    const PlotComfortZone& z = window.Model().Options().comfort;
    EXPECT_EQ(z.model, PmvModel::Ashrae55);
    EXPECT_DOUBLE_EQ(z.airSpeedMS, 0.8);
    const std::vector<PlotValue>& ashrae = window.Model().ComfortOutline();
    ASSERT_EQ(ashrae.size(), 82u);
    EXPECT_GT(ashrae[61].dryBulbC, iso[61].dryBulbC + 0.3);  // +0.5 at 50 %
    EXPECT_NE(window.Model().ComfortHours(), isoHours);

    // 0.8 met and 2 clo are ISO 7730's, not ASHRAE 55's.
    window.SetComfortSettings(PmvModel::Iso7730, 0.8, 2.0, 0.5);
    window.ModelBox->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(window.MetSpin->value(), 1.0);
    EXPECT_DOUBLE_EQ(window.CloSpin->value(), 1.5);
    EXPECT_DOUBLE_EQ(z.met, 1.0);
    EXPECT_DOUBLE_EQ(z.clo, 1.5);
    // ... and the window says so under the settings (it changed them silently).
    EXPECT_FALSE(window.ComfortNotice->isHidden());
    EXPECT_EQ(window.ComfortNotice->text(), QStringLiteral("ASHRAE 55: 1,0 met em vez de 0,8 met (faixa de 1,0 a "
                                                           "4,0 met); 1,5 clo em vez de 2,0 clo (faixa de 0,0 a 1,5 clo)"));
    // 2 m/s is ASHRAE 55's, not ISO 7730's.
    window.AirSpeedSpin->setValue(2.0);
    EXPECT_TRUE(window.ComfortNotice->isHidden());
    window.ModelBox->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(z.airSpeedMS, 1.0);
    EXPECT_TRUE(window.ComfortNotice->text().contains(QStringLiteral("1,00 m/s em vez de 2,00 m/s")));

    // A met typed beyond ISO 7730's 4,0 is kept as it was, with a word.
    QLineEdit* met = window.MetSpin->findChild<QLineEdit*>();
    met->selectAll();
    QTest::keyClicks(met, QStringLiteral("9"));
    QTest::keyClick(met, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(window.MetSpin->value(), 1.0);
    EXPECT_EQ(window.ComfortNotice->text(), QStringLiteral("9 met fora da faixa de 0,8 a 4,0 met: mantido 1,0 met"));
}

// The model, met, clo and air speed come back in a new window.
TEST(PlotWindow, ComfortModelAndSettingsComeBack)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("carta.ini")), QSettings::IniFormat);
    {
        PlotWindow window;
        window.SetData(RandomYear(100, 1));
        window.ComfortBox->setChecked(true);
        window.SetComfortSettings(PmvModel::Iso7730, 0.9, 1.8, 0.25);
        window.SaveSettings(settings);
    }
    {
        PlotWindow window;
        window.RestoreSettings(settings);
        window.SetData(RandomYear(100, 1));
        EXPECT_EQ(window.ModelBox->currentText(), "ISO 7730");
        EXPECT_DOUBLE_EQ(window.MetSpin->value(), 0.9);
        EXPECT_DOUBLE_EQ(window.CloSpin->value(), 1.8);
        EXPECT_DOUBLE_EQ(window.AirSpeedSpin->value(), 0.25);
        const PlotComfortZone& z = window.Model().Options().comfort;
        EXPECT_EQ(z.model, PmvModel::Iso7730);
        EXPECT_DOUBLE_EQ(z.met, 0.9);
        EXPECT_DOUBLE_EQ(z.clo, 1.8);
        EXPECT_DOUBLE_EQ(z.airSpeedMS, 0.25);
    }
    // A key of no model keeps ASHRAE 55.
    settings.setValue(QStringLiteral("comfortModel"), QStringLiteral("fanger"));
    PlotWindow window;
    window.RestoreSettings(settings);
    EXPECT_EQ(window.ModelBox->currentText(), "ASHRAE 55");
    EXPECT_DOUBLE_EQ(window.CloSpin->value(), 1.5);
}

// The window around it sets met, clo and air speed and hides the spins.
TEST(PlotWindow, ComfortSettingsFromTheWindowAroundIt)
{
    PlotWindow window;
    window.SetData(RandomYear(2000, 1));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.ComfortBox->setChecked(true);
    window.SetComfortSettings(1.4, 0.8, 0.3);
    EXPECT_DOUBLE_EQ(window.MetSpin->value(), 1.4);
    EXPECT_DOUBLE_EQ(window.CloSpin->value(), 0.8);
    EXPECT_DOUBLE_EQ(window.AirSpeedSpin->value(), 0.3);
    const PlotComfortZone& z = window.Model().Options().comfort;
    EXPECT_DOUBLE_EQ(z.met, 1.4);
    EXPECT_DOUBLE_EQ(z.clo, 0.8);
    EXPECT_DOUBLE_EQ(z.airSpeedMS, 0.3);

    window.SetComfortSettingsVisible(false);
    EXPECT_FALSE(window.ModelBox->isVisible());
    EXPECT_FALSE(window.MetSpin->isVisible());
    EXPECT_FALSE(window.AirSpeedSpin->isVisible());
    EXPECT_TRUE(window.ComfortBox->isVisible());
    window.SetComfortSettingsVisible(true);
    EXPECT_TRUE(window.MetSpin->isVisible());
}

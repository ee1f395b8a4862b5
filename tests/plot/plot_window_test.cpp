#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "gui_common/message_boxes.h"
#include "chart/gui/tform5.h"
#include "plot/gui/plot_view.h"
#include "plot/gui/plot_window.h"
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
    // Off at first, the settings waiting at their defaults.
    EXPECT_FALSE(window.ComfortBox->isChecked());
    EXPECT_EQ(window.ComfortBox->text(), "Zona de conforto (PMV)");
    struct Spin {
        QDoubleSpinBox* box;
        double low, high, step, value;
        const char* shown;
    };
    const Spin spins[] = {
        {window.MetSpin, 0.8, 4.0, 0.1, 1.1, "1,1"},
        {window.CloSpin, 0.0, 2.0, 0.1, 0.5, "0,5"},
        {window.AirSpeedSpin, 0.0, 1.0, 0.05, 0.1, "0,10"},
    };
    for (const Spin& s : spins) {
        SCOPED_TRACE(s.shown);
        EXPECT_FALSE(s.box->isEnabled());
        EXPECT_DOUBLE_EQ(s.box->minimum(), s.low);
        EXPECT_DOUBLE_EQ(s.box->maximum(), s.high);
        EXPECT_DOUBLE_EQ(s.box->singleStep(), s.step);
        EXPECT_DOUBLE_EQ(s.box->value(), s.value);
        EXPECT_EQ(s.box->text(), s.shown);
    }
    EXPECT_TRUE(window.Model().ComfortOutline().empty());
    EXPECT_TRUE(window.ComfortLabel->text().isEmpty());

    window.ComfortBox->setChecked(true);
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

// The window "Análise climática": a weather year read once with the bar's
// settings, its pages, the recent files and the settings kept across
// restarts.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "analysis/gui/analysis_window.h"
#include "convert/conversion_job.h"
#include "fake_messages.h"
#include "analysis/gui/heatmap_page.h"
#include "analysis/gui/hour_date_edit.h"
#include "plot/draw_plot.h"
#include "plot/gui/plot_view.h"
#include "plot/heatmap_figure.h"
#include "recording_plot_painter.h"
#include "plot/gui/plot_window.h"
#include "strategies/gui/strategies_page.h"
#include "summary/gui/climate_report_page.h"

namespace {

const QString SyntheticEpw = QStringLiteral(HYGROVIA_EXAMPLES "/synthetic.epw");   // 8760 hours, 760 m
const QString SyntheticTry = QStringLiteral(HYGROVIA_EXAMPLES "/synthetic.TRY");
const QString SyntheticRaw = QStringLiteral(HYGROVIA_EXAMPLES "/synthetic.wb.raw");
const QString TinyEpw = QStringLiteral(HYGROVIA_TEST_DATA "/tiny.epw");  // six hours of 31/1 and 1/2

// Each test starts with nothing remembered.
class AnalysisWindowTest : public ::testing::Test {
protected:
    void SetUp() override { QSettings().clear(); }
    void TearDown() override { QSettings().clear(); }

    FakeMessages messages;
};

// The International Standard Atmosphere (ASHRAE Handbook—Fundamentals,
// chapter 1, eq. 3): p = 101.325 (1 - 2.25577e-5 Z)^5.2559 kPa.
double StandardAtmosphereKPa(double altitudeM) { return 101.325 * std::pow(1 - 2.25577e-5 * altitudeM, 5.2559); }

TEST_F(AnalysisWindowTest, AnEpwYearOpensAtItsOwnElevationOnEveryPage)
{
    AnalysisWindow w;
    ASSERT_TRUE(w.OpenFile(SyntheticEpw));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Análise climática — synthetic.epw"));
    EXPECT_EQ(w.Stack->currentIndex(), 1);
    ASSERT_TRUE(w.Hours());
    EXPECT_EQ(w.Hours()->hours.size(), 8760u);
    // The file says 760 m: the command line's default pressure, not sea
    // level. The program's altitude fit lies within 0.2 kPa of the standard
    // atmosphere at this height.
    ASSERT_TRUE(w.Hours()->result.pressureKPa);
    EXPECT_NEAR(*w.Hours()->result.pressureKPa, StandardAtmosphereKPa(760), 0.25);
    EXPECT_EQ(w.ChartPage->Model().Data().hours.size(), 8760u);
    EXPECT_DOUBLE_EQ(w.ChartPage->Model().Data().chartPressureKPa, *w.Hours()->result.pressureKPa);
    EXPECT_TRUE(w.FileLabel->text().contains(QStringLiteral("8760 horas")));
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(AnalysisWindowTest, TheBarsSettingsReadTheFileAgain)
{
    AnalysisWindow w;
    ASSERT_TRUE(w.OpenFile(SyntheticEpw));

    // The chart's own choices stay through a new reading.
    w.ChartPage->MonthBoxes[6]->setChecked(false);

    w.PressureBox->setCurrentIndex(1);  // Pressão digitada
    w.PressureSpin->setValue(100);
    ASSERT_TRUE(w.ApplyNow());
    EXPECT_FLOAT_EQ(*w.Hours()->result.pressureKPa, 100.0f);

    w.PressureBox->setCurrentIndex(2);  // Altitude digitada
    w.AltitudeSpin->setValue(0);
    ASSERT_TRUE(w.ApplyNow());
    EXPECT_NEAR(*w.Hours()->result.pressureKPa, 101.325, 0.6);

    w.PressureBox->setCurrentIndex(3);  // hour by hour: no single pressure
    ASSERT_TRUE(w.ApplyNow());
    EXPECT_FALSE(w.Hours()->result.pressureKPa);
    EXPECT_FALSE(w.ChartPage->MonthBoxes[6]->isChecked());
    EXPECT_FALSE(w.ChartPage->Model().Options().months[6]);

    // March only: 31 days of 24 hours.
    w.StartEdit->setDateTime(QDateTime(QDate(2000, 3, 1), QTime(0, 0)));
    w.EndEdit->setDateTime(QDateTime(QDate(2000, 3, 31), QTime(23, 0)));
    ASSERT_TRUE(w.ApplyNow());
    EXPECT_EQ(w.Hours()->hours.size(), 744u);
    EXPECT_EQ(w.ChartPage->Model().Data().hours.size(), 744u);
    EXPECT_EQ(w.Request().start, (ConversionDate{1, 3, 0}));
}

TEST_F(AnalysisWindowTest, TheComfortSettingsReachTheChartWithoutReadingAgain)
{
    AnalysisWindow w;
    ASSERT_TRUE(w.OpenFile(SyntheticEpw));
    const auto before = w.Hours();
    w.MetSpin->setValue(2.0);
    w.CloSpin->setValue(1.0);
    w.AirSpeedSpin->setValue(0.5);
    ASSERT_TRUE(w.ApplyNow());
    EXPECT_EQ(w.Hours(), before);  // the same reading
    const PlotComfortZone& zone = w.ChartPage->Model().Options().comfort;
    EXPECT_DOUBLE_EQ(zone.met, 2.0);
    EXPECT_DOUBLE_EQ(zone.clo, 1.0);
    EXPECT_DOUBLE_EQ(zone.airSpeedMS, 0.5);
}

// The model box redraws the chart's zone by the model chosen without
// reading the file again; ASHRAE 55 at 0.8 m/s takes the warm edge beyond
// ISO 7730's. The spins take the model's ranges. The model comes back after
// a restart, in the group "analysis".
TEST_F(AnalysisWindowTest, TheModelBoxChangesTheChartsZoneAndIsRemembered)
{
    {
        auto* w = new AnalysisWindow;
        ASSERT_TRUE(w->OpenFile(SyntheticEpw));
        EXPECT_EQ(w->ModelBox->currentText(), QStringLiteral("ASHRAE 55"));
        EXPECT_EQ(w->ChartPage->Model().Options().comfort.model, PmvModel::Ashrae55);
        w->ChartPage->ComfortBox->setChecked(true);
        w->AirSpeedSpin->setValue(0.8);
        ASSERT_TRUE(w->ApplyNow());
        const auto before = w->Hours();
        const std::vector<PlotValue> ashrae = w->ChartPage->Model().ComfortOutline();
        ASSERT_EQ(ashrae.size(), 82u);

        w->ModelBox->setCurrentIndex(w->ModelBox->findText(QStringLiteral("ISO 7730")));
        ASSERT_TRUE(w->ApplyNow());
        EXPECT_EQ(w->Hours(), before);  // the same reading
        EXPECT_EQ(w->Request().comfort.model, PmvModel::Iso7730);
        const PlotComfortZone& zone = w->ChartPage->Model().Options().comfort;
        EXPECT_EQ(zone.model, PmvModel::Iso7730);
        EXPECT_DOUBLE_EQ(zone.airSpeedMS, 0.8);
        const std::vector<PlotValue>& iso = w->ChartPage->Model().ComfortOutline();
        ASSERT_EQ(iso.size(), 82u);
        EXPECT_GT(ashrae[61].dryBulbC, iso[61].dryBulbC + 0.3);  // +0.5 at 50 %
        EXPECT_DOUBLE_EQ(w->MetSpin->minimum(), 0.8);
        EXPECT_DOUBLE_EQ(w->CloSpin->maximum(), 2.0);
        EXPECT_DOUBLE_EQ(w->AirSpeedSpin->maximum(), 1.0);
        w->close();  // destroys it
    }
    EXPECT_EQ(QSettings().value(QStringLiteral("analysis/comfortModel")).toString(), QStringLiteral("iso"));
    AnalysisWindow again;
    EXPECT_EQ(again.ModelBox->currentText(), QStringLiteral("ISO 7730"));
    EXPECT_EQ(again.Request().comfort.model, PmvModel::Iso7730);
    ASSERT_TRUE(again.OpenFile(SyntheticEpw));
    EXPECT_EQ(again.ChartPage->Model().Options().comfort.model, PmvModel::Iso7730);

    // Back to ASHRAE 55: its ranges; a value beyond them is brought within.
    again.CloSpin->setValue(2.0);
    again.ModelBox->setCurrentIndex(again.ModelBox->findText(QStringLiteral("ASHRAE 55")));
    ASSERT_TRUE(again.ApplyNow());
    EXPECT_DOUBLE_EQ(again.MetSpin->minimum(), 1.0);
    EXPECT_DOUBLE_EQ(again.CloSpin->value(), 1.5);
    EXPECT_DOUBLE_EQ(again.AirSpeedSpin->maximum(), 2.0);
    EXPECT_EQ(again.Request().comfort.model, PmvModel::Ashrae55);
    EXPECT_DOUBLE_EQ(again.ChartPage->Model().Options().comfort.clo, 1.5);
}

TEST_F(AnalysisWindowTest, ControlsThatDoNotApplyToTheFileAreDisabled)
{
    AnalysisWindow epw;
    ASSERT_TRUE(epw.OpenFile(SyntheticEpw));
    EXPECT_TRUE(epw.HumidityBox->isEnabled());
    EXPECT_FALSE(epw.KindBox->isEnabled());
    EXPECT_FALSE(epw.DataStartEdit->isEnabled());

    AnalysisWindow tryFile;
    ASSERT_TRUE(tryFile.OpenFile(SyntheticTry));
    EXPECT_FALSE(tryFile.HumidityBox->isEnabled());
    EXPECT_TRUE(tryFile.KindBox->isEnabled());
    EXPECT_EQ(tryFile.KindBox->currentIndex(), 0);
    EXPECT_FALSE(tryFile.DataStartEdit->isEnabled());

    AnalysisWindow raw;
    ASSERT_TRUE(raw.OpenFile(SyntheticRaw));
    EXPECT_EQ(raw.KindBox->currentIndex(), 1);  // dry bulb with wet bulb, after its name
    EXPECT_TRUE(raw.DataStartEdit->isEnabled());
    EXPECT_EQ(raw.Hours()->hours.size(), 8760u);
}

TEST_F(AnalysisWindowTest, AFileThatCannotBeReadIsReportedAndTheWindowKeepsWhatItShowed)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    AnalysisWindow w;
    EXPECT_FALSE(w.OpenFile(scratch.filePath(QStringLiteral("missing.epw"))));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_TRUE(messages.boxes[0].text.contains(QStringLiteral("missing.epw")));
    EXPECT_EQ(w.Stack->currentIndex(), 0);  // still the start page
    EXPECT_TRUE(w.FileName().isEmpty());

    ASSERT_TRUE(w.OpenFile(TinyEpw));
    messages.boxes.clear();
    EXPECT_FALSE(w.OpenFile(scratch.path()));  // a folder
    EXPECT_EQ(messages.boxes.size(), 1u);
    EXPECT_TRUE(w.FileName().endsWith(QStringLiteral("tiny.epw")));
    EXPECT_EQ(w.Hours()->hours.size(), 6u);
}

TEST_F(AnalysisWindowTest, APeriodWithoutHoursSaysSoInTheWindow)
{
    AnalysisWindow w;
    ASSERT_TRUE(w.OpenFile(TinyEpw));
    w.StartEdit->setDateTime(QDateTime(QDate(2000, 3, 1), QTime(0, 0)));
    EXPECT_FALSE(w.ApplyNow());
    EXPECT_FALSE(w.MessageLabel->isHidden());
    EXPECT_EQ(w.MessageLabel->text(), QStringLiteral("Nenhuma hora do intervalo no arquivo de entrada"));
    EXPECT_FALSE(w.Pages->isEnabled());
    EXPECT_TRUE(messages.boxes.empty());  // no box for each setting tried
    w.StartEdit->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    EXPECT_TRUE(w.ApplyNow());
    EXPECT_TRUE(w.MessageLabel->isHidden());
    EXPECT_TRUE(w.Pages->isEnabled());
}

// An end before the start was refused as "Intervalo de tempo nao adequado"
// (no accent, no reason) with the old chart still shown: the window says
// which end is wrong and shows no hours that no longer apply.
TEST_F(AnalysisWindowTest, AnEndBeforeTheStartIsNamedAndTheOldHoursCleared)
{
    AnalysisWindow w;
    ASSERT_TRUE(w.OpenFile(TinyEpw));
    ASSERT_FALSE(w.ChartPage->Model().Data().hours.empty());
    w.StartEdit->setDateTime(QDateTime(QDate(2000, 7, 1), QTime(0, 0)));
    w.EndEdit->setDateTime(QDateTime(QDate(2000, 6, 30), QTime(23, 0)));
    EXPECT_FALSE(w.ApplyNow());
    EXPECT_EQ(w.MessageLabel->text(), QStringLiteral("Período recusado: o fim (30/06 23 h) vem antes do início "
                                                     "(01/07 00 h). Escolha um fim depois do início."));
    EXPECT_TRUE(w.ChartPage->Model().Data().hours.empty());
    EXPECT_FALSE(w.Pages->isEnabled());
    EXPECT_TRUE(messages.boxes.empty());
    // The file's six hours are on 1 January.
    w.StartEdit->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    w.EndEdit->setDateTime(QDateTime(QDate(2000, 12, 31), QTime(23, 0)));
    EXPECT_TRUE(w.ApplyNow());
    EXPECT_TRUE(w.MessageLabel->isHidden());
    EXPECT_FALSE(w.ChartPage->Model().Data().hours.empty());
}

// Typing "31/12 23 h" over "30/06 23 h" gave 30/12: the day was checked
// against June before the month was typed. A whole date, a date without its
// hour, or numbers typed over the ones a click selects are what the period
// uses; a text that is no date goes back to the date shown before.
TEST_F(AnalysisWindowTest, TypedPeriodDatesAreTheOnesUsed)
{
    AnalysisWindow w;
    w.show();
    ASSERT_TRUE(w.OpenFile(SyntheticEpw));
    QLineEdit* text = w.EndEdit->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    // A click between the characters before and after position (a line
    // edit's text starts two pixels inside its margins).
    const auto clickAt = [text](int position) {
        const int x = text->contentsRect().left() + text->textMargins().left() + 2 +
                      text->fontMetrics().horizontalAdvance(text->text().left(position));
        text->deselect();
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
    };
    struct Case {
        const char* what;
        std::function<void()> type;
        QDateTime expected;
    };
    const QDateTime june30(QDate(2000, 6, 30), QTime(23, 0));
    const Case cases[] = {
        {"a whole date over the selected text",
         [&] {
             text->selectAll();
             QTest::keyClicks(text, QStringLiteral("31/12 23 h"));
         },
         QDateTime(QDate(2000, 12, 31), QTime(23, 0))},
        {"a date without its hour keeps the hour",
         [&] {
             text->selectAll();
             QTest::keyClicks(text, QStringLiteral("31/12"));
         },
         QDateTime(QDate(2000, 12, 31), QTime(23, 0))},
        {"numbers typed over the day a click selected, then the month",
         [&] {
             clickAt(1);
             QTest::keyClicks(text, QStringLiteral("3112"));
         },
         QDateTime(QDate(2000, 12, 31), QTime(23, 0))},
        {"the hour typed over",
         [&] {
             clickAt(7);
             QTest::keyClicks(text, QStringLiteral("05"));
         },
         QDateTime(QDate(2000, 6, 30), QTime(5, 0))},
        {"no such day: the date shown before", [&] {
             text->selectAll();
             QTest::keyClicks(text, QStringLiteral("31/06 10 h"));
         },
         june30},
        {"letters are not taken", [&] {
             text->selectAll();
             QTest::keyClicks(text, QStringLiteral("fim"));
         },
         june30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.EndEdit->setDateTime(june30);
        c.type();
        QTest::keyClick(text, Qt::Key_Return);
        EXPECT_EQ(w.EndEdit->dateTime(), c.expected);
        EXPECT_EQ(text->text(), HourDateEdit::TextOf(c.expected));
    }

    // What is shown is what is read: the whole synthetic year.
    w.EndEdit->setDateTime(june30);
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("31/12 23 h"));
    QTest::keyClick(text, Qt::Key_Return);
    ASSERT_TRUE(w.ApplyNow());
    EXPECT_EQ(w.Hours()->hours.size(), 8760u);

    // The arrows step the number the cursor is in.
    w.EndEdit->setDateTime(june30);
    text->setCursorPosition(4);
    QTest::keyClick(text, Qt::Key_Up);
    EXPECT_EQ(w.EndEdit->dateTime(), QDateTime(QDate(2000, 7, 30), QTime(23, 0)));
    text->setCursorPosition(0);
    QTest::keyClick(text, Qt::Key_Up);
    EXPECT_EQ(w.EndEdit->dateTime(), QDateTime(QDate(2000, 7, 31), QTime(23, 0)));
    text->setCursorPosition(8);
    QTest::keyClick(text, Qt::Key_Up);
    EXPECT_EQ(w.EndEdit->dateTime(), QDateTime(QDate(2000, 8, 1), QTime(0, 0)));
}

// Met 9 went back to 1,1 without a word, and choosing ASHRAE 55 after ISO
// 7730 turned 0,8 met into 1,0 silently: the status bar says what was
// refused or moved, and into which range (ASHRAE 55: 1,0 to 4,0 met; ISO
// 7730: 0,8 to 4,0 met). The program's numbers are Brazilian.
TEST_F(AnalysisWindowTest, ARefusedOrMovedComfortValueIsSaid)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    struct Restore {
        QLocale locale;
        ~Restore() { QLocale::setDefault(locale); }
    } restore{before};
    AnalysisWindow w;
    w.show();
    ASSERT_TRUE(w.OpenFile(TinyEpw));
    w.ModelBox->setCurrentIndex(w.ModelBox->findData(QStringLiteral("ashrae")));
    w.MetSpin->setValue(1.1);
    QLineEdit* met = w.MetSpin->findChild<QLineEdit*>();
    met->selectAll();
    QTest::keyClicks(met, QStringLiteral("9"));
    QTest::keyClick(met, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(w.MetSpin->value(), 1.1);
    EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("9 met fora da faixa de 1,0 a 4,0 met: mantido 1,1 met"));

    // A number within the range is taken without a word.
    w.statusBar()->clearMessage();
    met->selectAll();
    QTest::keyClicks(met, QStringLiteral("1,4"));
    QTest::keyClick(met, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(w.MetSpin->value(), 1.4);
    EXPECT_TRUE(w.statusBar()->currentMessage().isEmpty());

    w.ModelBox->setCurrentIndex(w.ModelBox->findData(QStringLiteral("iso")));
    w.MetSpin->setValue(0.8);
    w.statusBar()->clearMessage();
    w.ModelBox->setCurrentIndex(w.ModelBox->findData(QStringLiteral("ashrae")));
    EXPECT_DOUBLE_EQ(w.MetSpin->value(), 1.0);
    EXPECT_EQ(w.statusBar()->currentMessage(),
              QStringLiteral("ASHRAE 55: 1,0 met em vez de 0,8 met (faixa de 1,0 a 4,0 met)"));
}

// A raw file whose first line comes after the period's start was refused as
// "Inicio dos dados no arquivo nao adequado": the window names both dates.
TEST_F(AnalysisWindowTest, ARawFilesFirstLineAfterTheStartIsNamed)
{
    AnalysisWindow w;
    ASSERT_TRUE(w.OpenFile(SyntheticRaw));
    w.DataStartEdit->setDateTime(QDateTime(QDate(2000, 3, 1), QTime(0, 0)));
    EXPECT_FALSE(w.ApplyNow());
    EXPECT_EQ(w.MessageLabel->text(),
              QStringLiteral("Início dos dados recusado: a primeira linha do arquivo (01/03 00 h) vem depois do "
                             "início do período (01/01 00 h). Escolha um início do período a partir dela."));
    EXPECT_FALSE(w.Pages->isEnabled());
    w.StartEdit->setDateTime(QDateTime(QDate(2000, 3, 1), QTime(0, 0)));
    EXPECT_TRUE(w.ApplyNow());
    EXPECT_TRUE(w.MessageLabel->isHidden());
}

TEST_F(AnalysisWindowTest, TheSettingsAndTheGeometrySurviveARestart)
{
    AnalysisRequest wanted;
    wanted.pressure = AnalysisRequest::Pressure::TypedAltitude;
    wanted.altitudeM = 1650;
    wanted.humidity = HumiditySource::RelativeHumidity;
    wanted.start = {1, 6, 0};
    wanted.end = {31, 8, 23};
    wanted.comfort.model = PmvModel::Iso7730;
    wanted.comfort.met = 0.9;
    wanted.comfort.clo = 1.8;
    wanted.comfort.airSpeedMS = 0.3;
    {
        auto* w = new AnalysisWindow;
        ASSERT_TRUE(w->OpenFile(SyntheticEpw));
        w->SetRequest(wanted);
        w->ChartPage->ColouringBox->setCurrentIndex(1);  // Hora do dia
        w->ChartPage->MonthBoxes[0]->setChecked(false);
        w->resize(1111, 700);
        w->Pages->setCurrentIndex(1);
        w->close();  // destroys it
    }
    AnalysisWindow again;
    EXPECT_EQ(again.Request(), wanted);
    EXPECT_EQ(again.size(), QSize(1111, 700));
    EXPECT_EQ(again.Pages->currentIndex(), 1);
    EXPECT_EQ(again.AltitudeSpin->value(), 1650);
    EXPECT_EQ(again.HumidityBox->currentIndex(), 1);
    EXPECT_EQ(again.ModelBox->currentText(), QStringLiteral("ISO 7730"));
    EXPECT_DOUBLE_EQ(again.MetSpin->value(), 0.9);  // below ASHRAE 55's 1 met
    EXPECT_DOUBLE_EQ(again.CloSpin->value(), 1.8);  // above ASHRAE 55's 1.5 clo
    EXPECT_EQ(again.ChartPage->ColouringBox->currentIndex(), 1);
    EXPECT_FALSE(again.ChartPage->MonthBoxes[0]->isChecked());
    EXPECT_TRUE(again.ChartPage->MonthBoxes[1]->isChecked());
}

TEST_F(AnalysisWindowTest, TheLastEightFilesAreOfferedNewestFirst)
{
    QTemporaryDir scratch;
    for (int i = 0; i < 10; ++i)
        AddRecentWeatherFile(scratch.filePath(QStringLiteral("f%1.epw").arg(i)));
    AddRecentWeatherFile(scratch.filePath(QStringLiteral("f5.epw")));  // again: moves to the top
    const QStringList recent = RecentWeatherFiles();
    ASSERT_EQ(recent.size(), 8);
    EXPECT_EQ(recent[0], scratch.filePath(QStringLiteral("f5.epw")));
    EXPECT_EQ(recent[1], scratch.filePath(QStringLiteral("f9.epw")));
    EXPECT_EQ(recent[7], scratch.filePath(QStringLiteral("f2.epw")));  // f0 and f1 fell off
    EXPECT_EQ(recent.count(scratch.filePath(QStringLiteral("f5.epw"))), 1);

    AnalysisWindow w;
    EXPECT_EQ(w.RecentList->count(), 8);
    EXPECT_EQ(w.RecentMenu->actions().size(), 8);
}

TEST_F(AnalysisWindowTest, ARecentFileOpensFromTheList)
{
    AddRecentWeatherFile(TinyEpw);
    AddRecentWeatherFile(SyntheticTry);
    AnalysisWindow w;
    ASSERT_EQ(w.RecentList->count(), 2);
    w.show();
    w.RecentList->setFocus();
    w.RecentList->setCurrentRow(1);
    QTest::keyClick(w.RecentList, Qt::Key_Return);
    EXPECT_TRUE(w.FileName().endsWith(QStringLiteral("tiny.epw")));
    EXPECT_EQ(w.Stack->currentIndex(), 1);
}

TEST_F(AnalysisWindowTest, OpenChoosesAFileHereThenAsksForAnotherWindow)
{
    AnalysisWindow w;
    QStringList offered;
    w.SetFileDialogRunner([&offered](QFileDialog& dialog) {
        offered = dialog.nameFilters();
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        return TinyEpw;
    });
    QSignalSpy asked(&w, &AnalysisWindow::OpenRequested);
    w.OpenAction->trigger();
    EXPECT_TRUE(w.FileName().endsWith(QStringLiteral("tiny.epw")));
    EXPECT_TRUE(offered.join(u' ').contains(QStringLiteral("*.epw")));
    EXPECT_TRUE(offered.join(u' ').contains(QStringLiteral("*.TRY")));
    EXPECT_TRUE(offered.join(u' ').contains(QStringLiteral("*.raw")));
    EXPECT_EQ(asked.count(), 0);

    // A window with a file opens the next one in a window of its own.
    w.SetFileDialogRunner([](QFileDialog&) { return SyntheticTry; });
    w.OpenAction->trigger();
    ASSERT_EQ(asked.count(), 1);
    EXPECT_TRUE(asked[0][0].toString().endsWith(QStringLiteral("synthetic.TRY")));
    EXPECT_TRUE(w.FileName().endsWith(QStringLiteral("tiny.epw")));

    // The folder of the last file chosen is remembered for the next dialog.
    EXPECT_EQ(QSettings().value(QStringLiteral("analysis/folder")).toString(),
              QFileInfo(SyntheticTry).absolutePath());
}

TEST_F(AnalysisWindowTest, TheUsualKeysAreThere)
{
    AnalysisWindow w;
    EXPECT_EQ(w.OpenAction->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(w.CloseAction->shortcut(), QKeySequence(QKeySequence::Close));
    EXPECT_EQ(w.ExportAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    EXPECT_EQ(w.PdfAction->shortcut(), QKeySequence(QKeySequence::Print));
    EXPECT_EQ(w.HelpAction->shortcut(), QKeySequence(QKeySequence::HelpContents));

    auto* closing = new AnalysisWindow;
    QPointer<AnalysisWindow> alive(closing);
    closing->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(closing));
    QTest::keyClick(closing, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(AnalysisWindowTest, TabGoesThroughTheBarInReadingOrderThenToThePages)
{
    AnalysisWindow w;
    ASSERT_TRUE(w.OpenFile(SyntheticEpw));
    w.PressureBox->setCurrentIndex(1);  // the typed pressure shows its field
    ASSERT_TRUE(w.ApplyNow());
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.PressureBox->setFocus();
    // For an EPW file the kind and the data start are disabled: Tab passes them.
    const QList<QWidget*> expected = {w.PressureBox,  w.PressureSpin,    w.HumidityBox,     w.StartEdit,
                                      w.EndEdit,      w.ModelBox,        w.MetSpin,         w.CloSpin,
                                      w.AirSpeedSpin, w.HeatingBaseSpin, w.CoolingBaseSpin, w.Pages};
    // The control that holds the focus (a spin box's own line edit counts as the spin box).
    const auto holder = [&expected]() -> QWidget* {
        for (QWidget* f = QApplication::focusWidget(); f; f = f->parentWidget())
            if (expected.contains(f) || f == f->window())
                return f;
        return nullptr;
    };
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(holder(), expected[i]);
        // Within a date, Tab goes from day to month to hour first, as in
        // every Qt date field.
        for (int press = 0; press < 4 && holder() == expected[i]; ++press)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

}  // namespace

TEST_F(AnalysisWindowTest, TheStrategiesPageAnalysesTheHoursReadAndTheReportFollowsItsParameters)
{
    {
        AnalysisWindow w;
        w.resize(1024, 640);
        w.show();
        ASSERT_TRUE(w.OpenFile(SyntheticEpw));
        // The hours come with the file's sunshine and wind.
        ASSERT_TRUE(std::isfinite(w.Hours()->hours[12].globalHorizontalWhM2));
        ASSERT_TRUE(std::isfinite(w.Hours()->hours[12].windSpeedMS));
        EXPECT_EQ(w.Pages->tabText(w.Pages->indexOf(w.StrategyPage)), QStringLiteral("Estratégias"));
        w.Pages->setCurrentWidget(w.StrategyPage);
        QApplication::processEvents();
        ASSERT_TRUE(w.StrategyPage->Result());
        EXPECT_EQ(w.StrategyPage->Result()->analysis->year.hours, 8760);
        EXPECT_GT(w.StrategyPage->Result()->analysis->year.Of(Strategy::PassiveSolar), 0);
        // A parameter changed on the page reaches the report's strategy tables.
        QSignalSpy analysed(w.StrategyPage, &StrategiesPage::Analysed);
        w.StrategyPage->VentSpeedSpin->setValue(1.6);
        ASSERT_TRUE(analysed.wait(2000));
        EXPECT_EQ(w.ReportPage1->Strategies().ventSpeedMS, 1.6);
        w.Pages->setCurrentWidget(w.ReportPage1);
        QApplication::processEvents();
        ASSERT_TRUE(w.ReportPage1->Summary());
        ASSERT_TRUE(w.ReportPage1->Summary()->strategies);
        EXPECT_EQ(w.ReportPage1->Summary()->strategies->year.Of(Strategy::Ventilation),
                  w.StrategyPage->Result()->analysis->year.Of(Strategy::Ventilation));
        w.close();
    }
    // Remembered across a restart.
    AnalysisWindow again;
    EXPECT_EQ(again.StrategyPage->Settings().ventSpeedMS, 1.6);
    EXPECT_EQ(again.ReportPage1->Strategies().ventSpeedMS, 1.6);
}

TEST_F(AnalysisWindowTest, TheChartColoursEachHourByItsFirstStrategy)
{
    // The standalone chart has no strategies to colour by.
    PlotWindow alone;
    EXPECT_EQ(alone.ColouringBox->count(), 3);

    AnalysisWindow w;
    w.resize(1024, 640);
    w.show();
    ASSERT_TRUE(w.OpenFile(SyntheticEpw));
    ASSERT_EQ(w.ChartPage->ColouringBox->count(), 4);
    EXPECT_EQ(w.ChartPage->ColouringBox->itemText(3), QStringLiteral("Estratégia"));
    // Chosen before the page was ever shown: the window analyses the hours.
    w.ChartPage->ColouringBox->setCurrentIndex(3);
    QApplication::processEvents();
    QApplication::processEvents();
    const PlotStrategyLayer* layer = w.ChartPage->Model().StrategyLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->firstByHour.size(), 8760u);
    // The shares of the first strategies make up every hour shown, and
    // comfort's share is the page's count of comfortable hours.
    const std::array<double, StrategyCount> shares = w.ChartPage->Model().StrategySharesPercent();
    double sum = 0;
    for (double s : shares)
        sum += s;
    EXPECT_NEAR(sum, 100, 1e-9);
    ASSERT_TRUE(w.StrategyPage->Result());
    EXPECT_NEAR(shares[static_cast<size_t>(Strategy::Comfort)],
                100.0 * w.StrategyPage->Result()->analysis->year.Of(Strategy::Comfort) / 8760, 1e-9);
    EXPECT_FALSE(layer->curves.high.empty());
    EXPECT_FALSE(layer->curves.ventilation.empty());
    // A new reading drops the old hours' strategies and analyses the new ones.
    w.EndEdit->setDateTime(QDateTime(QDate(2000, 6, 30), QTime(23, 0)));
    w.ApplyNow();
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_NE(w.ChartPage->Model().StrategyLayer(), nullptr);
    EXPECT_EQ(w.ChartPage->Model().StrategyLayer()->firstByHour.size(), w.Hours()->hours.size());
    EXPECT_LT(w.Hours()->hours.size(), 8760u);
}

// "Mapa anual" after "Relatórios", over the hours the window read; Ctrl+E
// exports it while it is open; Ctrl+P writes the climate report's PDF.
TEST_F(AnalysisWindowTest, AnnualMapPageAndTheReportsPdf)
{
    QTemporaryDir dir;
    AnalysisWindow w;
    w.resize(1024, 640);
    w.show();
    ASSERT_TRUE(w.OpenFile(SyntheticEpw));
    EXPECT_EQ(w.Pages->indexOf(w.MapPage), w.Pages->indexOf(w.ReportPage1) + 1);
    EXPECT_EQ(w.Pages->tabText(w.Pages->indexOf(w.MapPage)), QStringLiteral("Mapa anual"));
    EXPECT_TRUE(w.Pages->isTabEnabled(w.Pages->indexOf(w.MapPage)));
    ASSERT_NE(w.MapPage->Figure(), nullptr);
    EXPECT_EQ(w.MapPage->Figure()->Data().hours.size(), w.Hours()->hours.size());
    EXPECT_EQ(w.MapPage->Figure()->Data().pressureKPa, w.ChartPage->Model().Data().pressureKPa);

    w.Pages->setCurrentWidget(w.MapPage);
    QString exported;
    w.MapPage->SetSaveDialogRunner([&](QFileDialog&) { return exported = dir.filePath(QStringLiteral("mapa.png")); });
    w.ExportAction->trigger();  // Ctrl+E
    EXPECT_EQ(exported, dir.filePath(QStringLiteral("mapa.png")));
    EXPECT_TRUE(QFileInfo(exported).size() > 0);

    // The comfort classes follow the bar's model; the strategy classes ask
    // for the analysis of the hours and show it.
    w.MapPage->QuantityBox->setCurrentIndex(w.MapPage->QuantityBox->findData(QStringLiteral("pmv")));
    ASSERT_EQ(w.MapPage->Figure()->Quantity(), HeatmapQuantity::PmvClass);
    EXPECT_EQ(w.MapPage->Figure()->Classes()[0].name, "Frio");
    const int comfortable = w.MapPage->Figure()->Classes()[1].hours;
    w.MetSpin->setValue(2.0);
    w.ApplyNow();
    QApplication::processEvents();
    // This cool year gains comfortable hours at 2 met.
    EXPECT_GT(w.MapPage->Figure()->Classes()[1].hours, comfortable);
    w.MapPage->QuantityBox->setCurrentIndex(w.MapPage->QuantityBox->findData(QStringLiteral("strategy")));
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(w.MapPage->Figure()->Quantity(), HeatmapQuantity::StrategyClass);
    int classified = 0;
    for (const HeatmapClass& c : w.MapPage->Figure()->Classes())
        classified += c.hours;
    EXPECT_EQ(classified, static_cast<int>(w.Hours()->hours.size()));

    QString saved;
    w.ReportPage1->SetSaveDialogRunner([&](QFileDialog&) { return saved = dir.filePath(QStringLiteral("r.pdf")); });
    w.PdfAction->trigger();  // Ctrl+P
    EXPECT_EQ(w.Pages->currentWidget(), w.ReportPage1);
    ASSERT_EQ(saved, dir.filePath(QStringLiteral("r.pdf")));
    QFile pdf(saved);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QString bytes = QString::fromLatin1(pdf.readAll());
    EXPECT_TRUE(bytes.startsWith(QStringLiteral("%PDF-")));
    EXPECT_GT(bytes.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 4);
    EXPECT_TRUE(messages.boxes.empty());
}

// The bar's degree-day bases recompute the report without reading the file
// again and are remembered.
TEST_F(AnalysisWindowTest, DegreeDayBasesOfTheReportAreInTheBarAndRemembered)
{
    {
        auto* w = new AnalysisWindow;
        w->resize(1024, 640);
        w->show();
        ASSERT_TRUE(w->OpenFile(SyntheticEpw));
        w->Pages->setCurrentWidget(w->ReportPage1);
        ASSERT_TRUE(w->ReportPage1->Summary());
        const double atEighteen = w->ReportPage1->Summary()->days.heatingDegreeDays.at(0).interval;
        const auto before = w->Hours();
        w->HeatingBaseSpin->setValue(20.5);
        w->CoolingBaseSpin->setValue(24);
        ASSERT_TRUE(w->ApplyNow());
        EXPECT_EQ(w->Hours(), before);  // the same reading
        ASSERT_TRUE(w->ReportPage1->Summary());
        const DailyClimate& days = w->ReportPage1->Summary()->days;
        EXPECT_EQ(days.heatingDegreeDays.at(0).baseC, 20.5);
        EXPECT_EQ(days.coolingDegreeDays.at(0).baseC, 24.0);
        // A warmer heating base: more heating degree-days.
        EXPECT_GT(days.heatingDegreeDays.at(0).interval, atEighteen);
        w->close();  // destroys it
    }
    AnalysisWindow again;
    EXPECT_DOUBLE_EQ(again.HeatingBaseSpin->value(), 20.5);
    EXPECT_DOUBLE_EQ(again.CoolingBaseSpin->value(), 24.0);
    EXPECT_DOUBLE_EQ(again.Request().coolingBaseC, 24.0);
}

namespace {

// Miami's year when the shared data lie beside the project (the climate
// the chart was found crowded with), else the example year.
QString MiamiOrSynthetic()
{
    const QString miami = QStringLiteral(HYGROVIA_SHARED_DATA "/miami.epw");
    return QFile::exists(miami) ? miami : SyntheticEpw;
}

// An air handler's chain in a humid summer: outdoor and return air mixed,
// cooled and dehumidified by the coil, reheated to the supply.
std::shared_ptr<const PlotProcessLayer> SummerChain()
{
    auto layer = std::make_shared<PlotProcessLayer>();
    layer->points = {{"Externo", 32.0, 20.0},
                     {"Retorno", 24.0, 10.0},
                     {"Mistura", 26.4, 13.0},
                     {"Serpentina", 13.0, 9.0},
                     {"Insuflamento", 16.0, 9.0}};
    layer->arrows = {{0, 2}, {1, 2}, {2, 3}, {3, 4}};
    return layer;
}

// The chart page of a window of the given size on the year, with the
// comfort zone, the hours coloured as asked and the summer chain, painted.
void ShowCrowdedChart(AnalysisWindow& w, QSize size, PlotColouring colouring)
{
    w.resize(size);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(w.OpenFile(MiamiOrSynthetic()));
    w.Pages->setCurrentWidget(w.ChartPage);
    w.ChartPage->ComfortBox->setChecked(true);
    w.ChartPage->ColouringBox->setCurrentIndex(static_cast<int>(colouring));
    // The strategies are analysed after the queued request.
    QApplication::processEvents();
    QApplication::processEvents();
    w.ChartPage->SetProcessLayer(SummerChain());
    w.ChartPage->View->repaint();
}

bool Overlap(const PlotRect& a, const PlotRect& b)
{
    return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

}  // namespace

// With the strategies' colours, the comfort zone and a chain of processes
// the legend covered most of the hours on a laptop's screen, and the months'
// legend the cold ones; the states' names were drawn over it. Each hour now
// lies outside the legend, and no label crosses the legend or another.
TEST_F(AnalysisWindowTest, TheLegendAndTheLabelsLeaveEveryHourInSight)
{
    struct Case {
        QSize size;
        PlotColouring colouring;
    };
    const Case cases[] = {{{1024, 640}, PlotColouring::Strategy},
                          {{1366, 768}, PlotColouring::Strategy},
                          {{1024, 640}, PlotColouring::Month},
                          {{1366, 768}, PlotColouring::Month},
                          {{1920, 1080}, PlotColouring::Strategy}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2, colouring %3")
                         .arg(c.size.width())
                         .arg(c.size.height())
                         .arg(static_cast<int>(c.colouring))
                         .toStdString());
        AnalysisWindow w;
        ShowCrowdedChart(w, c.size, c.colouring);
        const PlotModel& model = w.ChartPage->Model();
        if (c.colouring == PlotColouring::Strategy) {
            ASSERT_NE(model.StrategyLayer(), nullptr);
        }
        const PlotLayout& layout = w.ChartPage->View->Layout();
        ASSERT_TRUE(layout.legend);
        const PlotRect legend = *layout.legend;
        // The layout is the model's: the pointer reads the axes drawn.
        EXPECT_EQ(layout.area.top, model.Area().top);
        EXPECT_EQ(layout.area.width, model.Area().width);
        EXPECT_EQ(layout.area.height, model.Area().height);
        int covered = 0;
        for (int i : model.Visible()) {
            const PlotHour& h = model.Data().hours[static_cast<size_t>(i)];
            if (legend.Contains(model.ToPicture({h.dryBulbC, h.humidityRatioGPerKg})))
                ++covered;
        }
        EXPECT_EQ(covered, 0) << "of " << model.Visible().size() << " hours";
        for (const PlotProcessLayer::Point& p : SummerChain()->points)
            EXPECT_FALSE(legend.Contains(model.ToPicture({p.dryBulbC, p.humidityGPerKg}))) << p.name;
        EXPECT_FALSE(layout.labels.empty());
        for (size_t i = 0; i < layout.labels.size(); ++i) {
            EXPECT_FALSE(Overlap(layout.labels[i], legend)) << "label " << i;
            for (size_t j = i + 1; j < layout.labels.size(); ++j)
                EXPECT_FALSE(Overlap(layout.labels[i], layout.labels[j])) << "labels " << i << " and " << j;
        }
        // The legend stays in the picture.
        EXPECT_GE(legend.left, 0);
        EXPECT_GE(legend.top, 0);
        EXPECT_LE(legend.Right(), model.PictureWidth());
        EXPECT_LE(legend.Bottom(), model.PictureHeight());
    }
}

// "Legenda": inside the axes, beside the chart, below it or hidden, as
// chosen; the choice comes back with the window.
TEST_F(AnalysisWindowTest, TheLegendGoesWhereChosenAndIsRemembered)
{
    struct Case {
        QString item;
        PlotLegendPlacement placement;
    };
    const Case cases[] = {{QStringLiteral("Automática"), PlotLegendPlacement::Automatic},
                          {QStringLiteral("Dentro"), PlotLegendPlacement::Inside},
                          {QStringLiteral("Ao lado"), PlotLegendPlacement::Beside},
                          {QStringLiteral("Abaixo"), PlotLegendPlacement::Below},
                          {QStringLiteral("Oculta"), PlotLegendPlacement::Hidden}};
    {
        AnalysisWindow w;
        ShowCrowdedChart(w, {1366, 768}, PlotColouring::Strategy);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.item.toStdString());
            const int index = w.ChartPage->LegendBox->findText(c.item);
            ASSERT_EQ(index, static_cast<int>(c.placement));
            w.ChartPage->LegendBox->setCurrentIndex(index);
            w.ChartPage->View->repaint();
            EXPECT_EQ(w.ChartPage->Model().Options().legendPlacement, c.placement);
            const PlotLayout& layout = w.ChartPage->View->Layout();
            const PlotRect& area = w.ChartPage->Model().Area();
            switch (c.placement) {
            case PlotLegendPlacement::Automatic: EXPECT_TRUE(layout.legend); break;
            case PlotLegendPlacement::Inside:
                ASSERT_TRUE(layout.legend);
                EXPECT_GE(layout.legend->left, area.left);
                EXPECT_LE(layout.legend->Right(), area.Right());
                EXPECT_GE(layout.legend->top, area.top);
                break;
            case PlotLegendPlacement::Beside:
                ASSERT_TRUE(layout.legend);
                EXPECT_GT(layout.legend->left, area.Right());
                break;
            case PlotLegendPlacement::Below:
                ASSERT_TRUE(layout.legend);
                EXPECT_GT(layout.legend->top, area.Bottom());
                break;
            case PlotLegendPlacement::Hidden: EXPECT_FALSE(layout.legend); break;
            }
        }
        w.ChartPage->LegendBox->setCurrentIndex(w.ChartPage->LegendBox->findText(QStringLiteral("Abaixo")));
        w.close();
    }
    EXPECT_EQ(QSettings().value(QStringLiteral("analysis/chart/legendPlacement")).toInt(),
              static_cast<int>(PlotLegendPlacement::Below));
    AnalysisWindow again;
    EXPECT_EQ(again.ChartPage->LegendBox->currentText(), QStringLiteral("Abaixo"));
    EXPECT_EQ(again.ChartPage->Model().Options().legendPlacement, PlotLegendPlacement::Below);
}

// The chart page's controls had a short scroll area over room kept empty
// for the readouts: at 1366x768 every control is in sight without
// scrolling, the readouts showing over the chart.
TEST_F(AnalysisWindowTest, TheChartsControlsNeedNoScrollingAt1366x768)
{
    AnalysisWindow w;
    ShowCrowdedChart(w, {1366, 768}, PlotColouring::Strategy);
    auto* scroll = w.ChartPage->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
    for (QWidget* control : std::initializer_list<QWidget*>{w.ChartPage->ColouringBox, w.ChartPage->LegendBox,
                                                           w.ChartPage->HumidityMaxSpin, w.ChartPage->MonthBoxes[11],
                                                           w.ChartPage->HourTo, w.ChartPage->ComfortBox}) {
        const QRect r(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(r)) << control->metaObject()->className();
    }
    // The readouts over the chart, by the pointer.
    const PlotModel& model = w.ChartPage->Model();
    const PlotHour& h = model.Data().hours[static_cast<size_t>(model.Visible().front())];
    const PlotPoint p = model.ToPicture({h.dryBulbC, h.humidityRatioGPerKg});
    w.ChartPage->View->PointAt({p.x, p.y});
    EXPECT_TRUE(w.ChartPage->ReadoutBox->isVisible());
    EXPECT_FALSE(w.ChartPage->HourReadout->text().isEmpty());
    EXPECT_TRUE(w.ChartPage->View->rect().contains(w.ChartPage->ReadoutBox->geometry()));
}

// At 1024x640 the two title lines took a fifth of the chart's height: on
// a short chart the title is one line, under 8 % of the height, and the
// axes start under it.
TEST_F(AnalysisWindowTest, TheTitleIsOneShortLineOnASmallWindow)
{
    AnalysisWindow w;
    ShowCrowdedChart(w, {1024, 640}, PlotColouring::Month);
    const PlotLayout& layout = w.ChartPage->View->Layout();
    const double height = w.ChartPage->View->height();
    EXPECT_TRUE(w.ChartPage->Model().CompactTitle());
    EXPECT_LT(layout.title.Bottom(), 0.08 * height);
    EXPECT_GE(layout.area.top, layout.title.Bottom());
    EXPECT_LT(layout.area.top, 0.10 * height);
}

// "Estratégia" with the comfort zone shows two comfort regions: the
// strategies' (their own clothing in still air) and the PMV zone (the
// bar's settings). The legend names the settings of each, and only the
// zone's follow the bar.
TEST_F(AnalysisWindowTest, TheLegendSaysWhyTheTwoComfortRegionsDiffer)
{
    AnalysisWindow w;
    ShowCrowdedChart(w, {1366, 768}, PlotColouring::Strategy);
    // Inside the axes each row of the legend is whole (outside them long
    // rows go on in a second one).
    w.ChartPage->LegendBox->setCurrentIndex(static_cast<int>(PlotLegendPlacement::Inside));
    const auto legendTexts = [&w] {
        PlotModel model = w.ChartPage->Model();
        RecordingPainter painter;
        DrawPlot(model, painter);
        std::vector<std::string> texts;
        for (const auto& t : painter.texts)
            texts.push_back(t.first);
        return texts;
    };
    const auto has = [](const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    const std::string strategies = "Conforto das estratégias: 1,1 met · 0,5/1,0 clo · ar parado";
    std::vector<std::string> texts = legendTexts();
    EXPECT_TRUE(has(texts, strategies));
    EXPECT_TRUE(has(texts, "ASHRAE 55 · 1,1 met · 0,5 clo · 0,1 m/s"));
    w.AirSpeedSpin->setValue(0.8);
    ASSERT_TRUE(w.ApplyNow());
    texts = legendTexts();
    EXPECT_TRUE(has(texts, strategies));
    EXPECT_TRUE(has(texts, "ASHRAE 55 · 1,1 met · 0,5 clo · 0,8 m/s"));
}

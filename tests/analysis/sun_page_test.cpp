// The page "Sol" of the window "Análise climática": the site of the file,
// the typed site of a file without one, the mask's judgement and proposed
// overhang, the remembered settings and the export of its figure.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cmath>

#include "analysis/gui/analysis_window.h"
#include "draw/gui/figure_view.h"
#include "fake_messages.h"
#include "gui_common/range_spin_box.h"
#include "solar/gui/sun_page.h"
#include "strategies/gui/strategies_page.h"

namespace {

const QString SyntheticEpw = QStringLiteral(HYGROVIA_EXAMPLES "/synthetic.epw");  // LOCATION -23, -47, -3
const QString SyntheticTry = QStringLiteral(HYGROVIA_EXAMPLES "/synthetic.TRY");   // no site
const QString DenverEpw = QStringLiteral(HYGROVIA_SHARED_DATA "/denver.epw");     // 39.83, -104.65, -7

const QString NoSite = QStringLiteral("Arquivo sem local: informe latitude, longitude e fuso");
const QString NoRadiation = QStringLiteral("Sem dados de radiação (só arquivos EPW)");

class SunPageTest : public ::testing::Test {
protected:
    FakeMessages messages;
    QTemporaryDir dir;

    // The window at the smallest size it is made for, on the page "Sol".
    static void ShowSun(AnalysisWindow& w, const QString& file, QSize size = QSize(1024, 640))
    {
        w.resize(size);
        w.show();
        ASSERT_TRUE(w.OpenFile(file));
        w.Pages->setCurrentWidget(w.SolarPage);
        QApplication::processEvents();
    }

    // Types a number into a box as a person would: the old text selected,
    // the digits with the box's decimal mark, then Enter.
    static void Type(RangeSpinBox* spin, double value)
    {
        spin->setFocus();
        spin->selectAll();
        QString text = QString::number(value);
        text.replace(QLatin1Char('.'), spin->locale().decimalPoint());
        QTest::keyClicks(spin, text);
        QTest::keyClick(spin, Qt::Key_Return);
        QApplication::processEvents();
    }
};

// "Sol" comes last, the other pages keep their order (a remembered page
// keeps its meaning), and an EPW
// file's LOCATION fills the site, marked as the file's.
TEST_F(SunPageTest, AnEpwFileShowsItsOwnSite)
{
    AnalysisWindow w;
    ShowSun(w, SyntheticEpw);
    const int sun = w.Pages->indexOf(w.SolarPage);
    EXPECT_EQ(w.Pages->tabText(sun), QStringLiteral("Sol"));
    EXPECT_EQ(sun, w.Pages->count() - 1);
    EXPECT_EQ(w.Pages->tabText(0), QStringLiteral("Carta"));
    EXPECT_EQ(w.Pages->tabText(w.Pages->indexOf(w.StrategyPage) + 1), QStringLiteral("Processos"));
    EXPECT_TRUE(w.Pages->isTabEnabled(sun));

    SunPage& page = *w.SolarPage;
    EXPECT_DOUBLE_EQ(page.LatitudeSpin->value(), -23);
    EXPECT_DOUBLE_EQ(page.LongitudeSpin->value(), -47);
    EXPECT_DOUBLE_EQ(page.TimeZoneSpin->value(), -3);
    EXPECT_EQ(page.SiteLabel->text(), QStringLiteral("do arquivo EPW"));
    EXPECT_FALSE(page.FileSiteButton->isEnabled());
    // Shown, the page worked the sun out at the file's site, with its
    // radiation and the mask of the façade facing the equator (north, in
    // the southern hemisphere).
    ASSERT_TRUE(page.Solar());
    EXPECT_TRUE(page.Solar()->ok());
    EXPECT_TRUE(page.Solar()->site.fromFile);
    EXPECT_TRUE(page.Solar()->radiation);
    EXPECT_TRUE(page.Solar()->shading);
    EXPECT_DOUBLE_EQ(page.FacadeSpin->value(), 0);
    EXPECT_NE(page.Figure(), nullptr);
    EXPECT_EQ(page.Figure()->Data().hours.size(), 8760u);
    EXPECT_FALSE(page.RadiationNote->isVisible());
    EXPECT_TRUE(page.JudgementLabel->text().startsWith(QStringLiteral("Horas de sol na fachada: ")));
}

// A TRY file has no site and no radiation: the fields are empty and asked
// for; once the site is typed the mask is judged, still without radiation.
TEST_F(SunPageTest, ATryFileAsksForTheSiteAndHasNoRadiation)
{
    AnalysisWindow w;
    ShowSun(w, SyntheticTry);
    SunPage& page = *w.SolarPage;
    for (RangeSpinBox* spin : {page.LatitudeSpin, page.LongitudeSpin, page.TimeZoneSpin})
        EXPECT_TRUE(spin->text().isEmpty()) << spin->text().toStdString();
    EXPECT_EQ(page.SiteLabel->text(), NoSite);
    EXPECT_EQ(page.Readout->text(), NoSite);
    EXPECT_EQ(page.RadiationNote->text(), NoRadiation);
    EXPECT_EQ(page.RoseNote->text(), NoRadiation);
    EXPECT_FALSE(page.ProposeButton->isEnabled());
    EXPECT_EQ(page.Figure(), nullptr);
    ASSERT_TRUE(page.Solar());
    EXPECT_EQ(page.Solar()->problem, SolarProblem::NoSite);

    // Two parts are not enough.
    Type(page.LatitudeSpin, -15.5);
    Type(page.LongitudeSpin, -47.75);
    page.Recompute();
    EXPECT_EQ(page.SiteLabel->text(), NoSite);
    EXPECT_EQ(page.Solar()->problem, SolarProblem::NoSite);
    EXPECT_TRUE(page.TimeZoneSpin->text().isEmpty());
    // A time zone of 0 is a value like any other, though the empty box held it unseen.
    Type(page.TimeZoneSpin, 0);
    page.Recompute();
    EXPECT_EQ(page.SiteLabel->text(), QStringLiteral("digitado"));
    ASSERT_TRUE(page.Solar()->ok());
    EXPECT_DOUBLE_EQ(page.Solar()->site.location.latitudeDeg, -15.5);
    EXPECT_DOUBLE_EQ(page.Solar()->site.location.longitudeDeg, -47.75);
    EXPECT_DOUBLE_EQ(page.Solar()->site.location.timeZoneHours, 0);
    EXPECT_EQ(page.Solar()->problem, SolarProblem::NoRadiation);
    EXPECT_FALSE(page.Solar()->radiation);
    EXPECT_TRUE(page.Solar()->shading);
    EXPECT_TRUE(page.ProposeButton->isEnabled());
    EXPECT_TRUE(page.JudgementLabel->text().startsWith(QStringLiteral("Horas de sol na fachada: ")));
    // No energy without radiation.
    EXPECT_FALSE(page.JudgementLabel->text().contains(QStringLiteral("kWh/m²")));
    EXPECT_EQ(page.RadiationNote->text(), NoRadiation);
    EXPECT_NE(page.Figure(), nullptr);
}

// A latitude of 100 is refused: the box keeps the file's, the status bar
// says why; a latitude typed within the range overrides the file's until
// "Usar os do arquivo".
TEST_F(SunPageTest, ATypedSiteOverridesTheFilesAndRefusesOutOfRange)
{
    AnalysisWindow w;
    ShowSun(w, SyntheticEpw);
    SunPage& page = *w.SolarPage;
    Type(page.LatitudeSpin, 100);
    EXPECT_DOUBLE_EQ(page.LatitudeSpin->value(), -23);
    const QString told = w.statusBar()->currentMessage();
    EXPECT_TRUE(told.startsWith(QStringLiteral("100° fora da faixa de -90"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("mantido"))) << told.toStdString();
    EXPECT_EQ(page.SiteLabel->text(), QStringLiteral("do arquivo EPW"));

    Type(page.LatitudeSpin, -30);
    page.Recompute();
    EXPECT_DOUBLE_EQ(page.Solar()->site.location.latitudeDeg, -30);
    EXPECT_FALSE(page.Solar()->site.fromFile);
    EXPECT_TRUE(page.SiteLabel->text().startsWith(QStringLiteral("digitado (o arquivo EPW diz -23°, -47°, UTC-3)")))
        << page.SiteLabel->text().toStdString();
    ASSERT_TRUE(page.FileSiteButton->isEnabled());
    page.FileSiteButton->click();
    page.Recompute();
    EXPECT_DOUBLE_EQ(page.LatitudeSpin->value(), -23);
    EXPECT_TRUE(page.Solar()->site.fromFile);
    EXPECT_EQ(page.SiteLabel->text(), QStringLiteral("do arquivo EPW"));
}

// Every setting but the site comes back on a new page.
TEST_F(SunPageTest, SettingsAreRememberedByTheNextPage)
{
    {
        SunPage page;
        page.QuantityBox->setCurrentIndex(2);
        page.MonthActions[0]->setChecked(false);
        page.MonthActions[11]->setChecked(false);
        page.HourFrom->setValue(6);
        page.HourTo->setValue(18);
        page.SkyBox->setCurrentIndex(1);
        page.AlbedoSpin->setValue(0.35);
        page.ShowMaskBox->setChecked(true);
        page.FacadeSpin->setValue(90);
        page.OverhangSpin->setValue(45);
        page.FinCwSpin->setValue(60);
        page.FinCcwSpin->setValue(70);
        page.HotSpin->setValue(28);
        page.ColdSpin->setValue(16);
        page.Views->setCurrentIndex(1);
    }
    SunPage again;
    EXPECT_EQ(again.QuantityBox->currentIndex(), 2);
    EXPECT_EQ(again.Quantity(), SunPathQuantity::GlobalHorizontal);
    const SunPathFilter filter = again.Filter();
    EXPECT_EQ(filter.months.to_ulong(), 0b011111111110u);
    EXPECT_EQ(again.MonthsButton->text(), QStringLiteral("10 meses"));
    EXPECT_EQ(filter.hours.count(), 13u);
    EXPECT_TRUE(filter.hours.test(6) && filter.hours.test(18) && !filter.hours.test(19));
    EXPECT_EQ(again.Sky(), SkyModel::Isotropic);
    EXPECT_DOUBLE_EQ(again.AlbedoSpin->value(), 0.35);
    EXPECT_TRUE(again.ShowMaskBox->isChecked());
    const ShadingMask mask = again.Mask();
    EXPECT_DOUBLE_EQ(mask.facadeAzimuthDeg, 90);
    EXPECT_DOUBLE_EQ(mask.overhangCutoffDeg, 45);
    EXPECT_DOUBLE_EQ(mask.finClockwiseCutoffDeg, 60);
    EXPECT_DOUBLE_EQ(mask.finCounterclockwiseCutoffDeg, 70);
    EXPECT_DOUBLE_EQ(again.Thresholds().hotC, 28);
    EXPECT_DOUBLE_EQ(again.Thresholds().coldC, 16);
    EXPECT_EQ(again.Views->currentIndex(), 1);
}

// The hours of the night, past midnight: 22 h to 2 h are five hours.
TEST_F(SunPageTest, HourFilterWrapsPastMidnight)
{
    SunPage page;
    page.HourFrom->setValue(22);
    page.HourTo->setValue(2);
    const SunPathFilter filter = page.Filter();
    EXPECT_EQ(filter.hours.count(), 5u);
    for (int h : {22, 23, 0, 1, 2})
        EXPECT_TRUE(filter.hours.test(static_cast<std::size_t>(h))) << h;
}

// A façade chosen is kept for every file; without one it faces the equator
// (south in Denver, north at -23°).
TEST_F(SunPageTest, FacadeFacesTheEquatorUntilOneIsChosen)
{
    if (!QFile::exists(DenverEpw))
        GTEST_SKIP() << "sem " << DenverEpw.toStdString();
    {
        AnalysisWindow w;
        ShowSun(w, DenverEpw);
        EXPECT_DOUBLE_EQ(w.SolarPage->FacadeSpin->value(), 180);
    }
    {
        AnalysisWindow w;
        ShowSun(w, SyntheticEpw);
        EXPECT_DOUBLE_EQ(w.SolarPage->FacadeSpin->value(), 0);
        w.SolarPage->FacadeSpin->setValue(90);
    }
    AnalysisWindow w;
    ShowSun(w, DenverEpw);
    EXPECT_DOUBLE_EQ(w.SolarPage->FacadeSpin->value(), 90);
}

// "Propor beiral" on Denver's south façade sets alpha to the overhang the
// sun of the file proposes, and says how much of the overheated sun it
// shades; that share is at least the 90 % asked for.
TEST_F(SunPageTest, ProposedOverhangIsSetAndSaid)
{
    if (!QFile::exists(DenverEpw))
        GTEST_SKIP() << "sem " << DenverEpw.toStdString();
    AnalysisWindow w;
    ShowSun(w, DenverEpw);
    SunPage& page = *w.SolarPage;
    page.FacadeSpin->setValue(180);
    page.Recompute();
    ASSERT_TRUE(page.Solar() && page.Solar()->shading);
    const std::optional<int> proposal = page.Solar()->proposedOverhangDeg;
    ASSERT_TRUE(proposal);
    page.ProposeButton->click();
    EXPECT_DOUBLE_EQ(page.OverhangSpin->value(), *proposal);
    const MaskJudgement& j = *page.Solar()->shading;
    ASSERT_GT(j.overheatedSunHours, 0u);
    const auto percent = static_cast<int>(std::floor(100.0 * j.overheatedShaded / j.overheatedSunHours));
    EXPECT_GE(percent, 90);
    const QString said =
        QStringLiteral("Beiral proposto: α = %1°; sombreia %2 % das horas superaquecidas").arg(*proposal).arg(percent);
    EXPECT_EQ(page.ProposalLabel->text(), said);
    EXPECT_EQ(w.statusBar()->currentMessage(), said);
}

// With no hour as hot as T_quente there is nothing to shade: the page says so
// and alpha stays.
TEST_F(SunPageTest, NoOverheatedHourNoOverhang)
{
    AnalysisWindow w;
    ShowSun(w, SyntheticEpw);
    SunPage& page = *w.SolarPage;
    page.HotSpin->setValue(50);
    page.ProposeButton->click();
    EXPECT_DOUBLE_EQ(page.OverhangSpin->value(), 90);
    EXPECT_EQ(page.ProposalLabel->text(), QStringLiteral("Nenhuma hora superaquecida com sol nesta fachada"));
}

// "Exportar...": beside the weather file, the format from the name's
// extension; another extension is refused with the program's words.
TEST_F(SunPageTest, ExportWritesEachFormatThroughTheDialog)
{
    AnalysisWindow w;
    ShowSun(w, SyntheticEpw);
    SunPage& page = *w.SolarPage;
    page.Views->setCurrentIndex(0);
    ASSERT_TRUE(page.ExportButton->isEnabled());
    QString suggested;
    QString answer;
    page.SetSaveDialogRunner([&](QFileDialog& dialog) {
        suggested = dialog.selectedFiles().value(0);
        return answer;
    });
    struct Case {
        QString name;
        QByteArray magic;
    };
    const Case cases[] = {{QStringLiteral("sol.png"), QByteArray("\x89PNG")},
                          {QStringLiteral("sol.svg"), QByteArray("<?xml")},
                          {QStringLiteral("sol.pdf"), QByteArray("%PDF-")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        answer = dir.filePath(c.name);
        page.ExportButton->click();
        EXPECT_EQ(QFileInfo(suggested).absolutePath(), QFileInfo(SyntheticEpw).absolutePath());
        EXPECT_EQ(QFileInfo(suggested).fileName(), QStringLiteral("trajetoria-solar.png"));
        QFile file(answer);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Qt's SVG writer may start at <svg without the XML declaration.
        const QByteArray head = file.read(256);
        EXPECT_TRUE(head.startsWith(c.magic) || (c.name.endsWith(QStringLiteral(".svg")) && head.contains("<svg")));
        EXPECT_TRUE(messages.boxes.empty());
    }
    // The rose on its tab.
    page.Views->setCurrentIndex(2);
    ASSERT_TRUE(page.ExportButton->isEnabled());
    answer = dir.filePath(QStringLiteral("rosa.png"));
    page.ExportButton->click();
    EXPECT_EQ(QFileInfo(suggested).fileName(), QStringLiteral("rosa-de-radiacao.png"));
    EXPECT_TRUE(QFile::exists(answer));
    // The table has no figure.
    page.Views->setCurrentIndex(1);
    EXPECT_FALSE(page.ExportButton->isEnabled());

    page.Views->setCurrentIndex(0);
    answer = dir.filePath(QStringLiteral("sol.bmp"));
    page.ExportButton->click();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, QStringLiteral("Escolha um nome terminado em .png, .svg ou .pdf"));
}

// At 1024 x 640 and larger the diagram has room and no control is cut: the
// side panel is as wide as its settings, the filters among them.
TEST_F(SunPageTest, UsableFromTheSmallestWindow)
{
    for (const QSize size : {QSize(1024, 640), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        AnalysisWindow w;
        ShowSun(w, SyntheticEpw, size);
        SunPage& page = *w.SolarPage;
        EXPECT_GE(page.View->width(), 400);
        EXPECT_GE(page.View->height(), 250);
        QWidget* panel = page.Side->widget();
        EXPECT_GE(panel->width(), panel->minimumSizeHint().width());
        for (QWidget* control : std::initializer_list<QWidget*>{page.QuantityBox, page.MonthsButton, page.HourTo,
                                                                 page.ProposeButton, page.ColdSpin}) {
            const QRect at(control->mapTo(panel, QPoint(0, 0)), control->size());
            EXPECT_LE(at.right(), panel->width()) << control->metaObject()->className();
            EXPECT_GE(control->width(), control->minimumSizeHint().width());
        }
    }
}

}  // namespace

// A surface typed beside the nine is summed as its azimuth and tilt say: a
// vertical one facing north or west gives the north or west façade's year,
// a flat one (any azimuth) the horizontal's.
TEST_F(SunPageTest, ATypedSurfaceIsSummedAsItsAzimuthAndTiltSay)
{
    AnalysisWindow w;
    ShowSun(w, SyntheticEpw);
    SunPage& page = *w.SolarPage;
    page.ExtraSurfaceBox->setChecked(true);
    struct Case {
        double azimuth, tilt;
        const char* same;  // the standard surface it must equal
    };
    for (const Case& c : {Case{0, 90, "N"}, Case{270, 90, "W"}, Case{123, 0, "H"}}) {
        SCOPED_TRACE(c.same);
        Type(page.ExtraAzimuthSpin, c.azimuth);
        Type(page.ExtraTiltSpin, c.tilt);
        page.Recompute();
        ASSERT_TRUE(page.Solar() && page.Solar()->radiation);
        const std::vector<SurfaceRadiation>& surfaces = page.Solar()->radiation->surfaces;
        ASSERT_EQ(surfaces.size(), 10u);
        const SurfaceRadiation& typed = surfaces.back();
        EXPECT_DOUBLE_EQ(typed.surface.orientation.azimuthDeg, c.azimuth);
        EXPECT_DOUBLE_EQ(typed.surface.orientation.tiltDeg, c.tilt);
        for (const SurfaceRadiation& s : surfaces)
            if (std::string(s.surface.name) == c.same)
                EXPECT_NEAR(typed.yearlyKWhM2, s.yearlyKWhM2, 1e-6 * s.yearlyKWhM2);
    }
    page.ExtraSurfaceBox->setChecked(false);
    page.Recompute();
    EXPECT_EQ(page.Solar()->radiation->surfaces.size(), 9u);
}

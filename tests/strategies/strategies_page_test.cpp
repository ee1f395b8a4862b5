#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "strategies/gui/strategies_page.h"
#include "strategies/gui/strategy_month_bars.h"

// The analysis window's page "Estratégias" under the offscreen platform, on
// the example EPW year (sunshine and wind) and a TRY file without radiation.

namespace {

QString Example(const char* name)
{
    return QString::fromUtf8(HYGROVIA_EXAMPLES) + QLatin1Char('/') + QString::fromUtf8(name);
}

ConversionEntries AtTheFileElevation()
{
    ConversionEntries e;
    e.pressureSource = PressureSource::FileElevation;
    return e;
}

// The row of a table whose first cell reads name; -1 when none.
int RowOf(const QTableWidget* table, const char* name)
{
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 0)->text() == QString::fromUtf8(name))
            return r;
    return -1;
}

class StrategiesPageTest : public ::testing::Test {
protected:
    StrategiesPage page;
    void SetUp() override { page.resize(1024, 600); }
};

}  // namespace

TEST_F(StrategiesPageTest, ShowsTheYearsStrategiesWhenFirstShown)
{
    page.SetHours(Example("synthetic.epw"), nullptr, AtTheFileElevation());
    EXPECT_FALSE(page.IsAnalysed());
    QSignalSpy analysed(&page, &StrategiesPage::Analysed);
    page.show();
    QApplication::processEvents();
    ASSERT_TRUE(page.Result());
    EXPECT_EQ(analysed.count(), 1);
    // Three classes, nine strategies, the passive total; the numbers those
    // of the file analysed alone.
    ConversionEntries e = AtTheFileElevation();
    e.inputPath = Example("synthetic.epw").toStdString();
    const FileStrategies alone = StrategiesOfFile(e, {});
    ASSERT_TRUE(alone.analysis);
    ASSERT_EQ(page.Table->rowCount(), 13);
    const int vent = RowOf(page.Table, "Ventilação");
    ASSERT_GE(vent, 0);
    EXPECT_EQ(page.Table->item(vent, 1)->text().toInt(), alone.analysis->year.Of(Strategy::Ventilation));
    const int solar = RowOf(page.Table, "Aquecimento solar passivo");
    EXPECT_GT(page.Table->item(solar, 1)->text().toInt(), 0);  // the example year has sunshine
    EXPECT_TRUE(page.HeaderLabel->text().contains(QStringLiteral("92,697 kPa")));
    int monthHours = 0;
    for (const StrategyCounts& m : page.MonthBars->Months())
        monthHours += m.cold + m.neutral + m.warm;
    EXPECT_EQ(monthHours, 8760);
    EXPECT_TRUE(page.SaveCsvButton->isEnabled());
}

TEST_F(StrategiesPageTest, AParameterChangeAnalysesAgainAfterThePause)
{
    page.SetHours(Example("synthetic.epw"), nullptr, AtTheFileElevation());
    page.show();
    QApplication::processEvents();
    const int before = page.Result()->analysis->year.Of(Strategy::Ventilation);
    QSignalSpy analysed(&page, &StrategiesPage::Analysed);
    page.VentSpeedSpin->setValue(2.0);
    page.VentSpeedSpin->setValue(1.8);  // typing on: one analysis at the end
    EXPECT_EQ(analysed.count(), 0);
    ASSERT_TRUE(analysed.wait(2000));
    QApplication::processEvents();
    EXPECT_EQ(analysed.count(), 1);
    EXPECT_EQ(page.Result()->settings.ventSpeedMS, 1.8);
    EXPECT_GT(page.Result()->analysis->year.Of(Strategy::Ventilation), before);
    // "Padrões" brings every parameter back.
    page.DefaultsButton->click();
    EXPECT_EQ(page.VentSpeedSpin->value(), 1.0);
    ASSERT_TRUE(analysed.wait(2000));
    EXPECT_EQ(page.Result()->analysis->year.Of(Strategy::Ventilation), before);
}

TEST_F(StrategiesPageTest, WithoutRadiationPassiveSolarHasNoData)
{
    page.SetHours(QString::fromUtf8(HYGROVIA_TEST_DATA) + QStringLiteral("/two_days.TRY"), nullptr,
                  ConversionEntries{});
    page.show();
    QApplication::processEvents();
    const int solar = RowOf(page.Table, "Aquecimento solar passivo");
    ASSERT_GE(solar, 0);
    EXPECT_EQ(page.Table->item(solar, 1)->text(), QStringLiteral("sem dados"));
    EXPECT_TRUE(page.NoteLabel->text().contains(QStringLiteral("não traz radiação")));
}

TEST_F(StrategiesPageTest, AnUnreadableFileIsSaidAndNothingCanBeSaved)
{
    page.SetHours(QStringLiteral("/nao/existe.epw"), nullptr, AtTheFileElevation());
    page.show();
    QApplication::processEvents();
    EXPECT_FALSE(page.Result());
    EXPECT_FALSE(page.MessageLabel->isHidden());
    EXPECT_TRUE(page.MessageLabel->text().contains(QStringLiteral("existe.epw")));
    EXPECT_FALSE(page.SaveCsvButton->isEnabled());
    EXPECT_EQ(page.Table->rowCount(), 0);
}

TEST_F(StrategiesPageTest, ParametersAreRememberedWithinTheirRanges)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.conf")), QSettings::IniFormat);
    page.MassLagSpin->setValue(6);
    page.WMaxSpin->setValue(14.5);
    page.SaveSettings(settings);
    settings.setValue(QStringLiteral("strategies/ventSpeed"), 9.0);  // beyond 2 m/s: not used
    StrategiesPage other;
    other.RestoreSettings(settings);
    EXPECT_EQ(other.Settings().massLagHours, 6);
    EXPECT_EQ(other.Settings().wMaxGPerKg, 14.5);
    EXPECT_EQ(other.Settings().ventSpeedMS, 1.0);
}

TEST_F(StrategiesPageTest, SavesCsvInTheChosenStyleAndCopiesTabText)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("e.csv"));
    page.SetHours(Example("synthetic.epw"), nullptr, AtTheFileElevation());
    page.show();
    QApplication::processEvents();
    page.SetSaveDialogRunner([&](QFileDialog& dialog) {
        dialog.selectNameFilter(dialog.nameFilters().at(0));
        return target;
    });
    page.SaveCsvButton->click();
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(csv.contains(QStringLiteral("Ventilação;")));
    EXPECT_TRUE(csv.contains(QStringLiteral("Parâmetros das estratégias")));
    EXPECT_EQ(page.StatusLabel->text(), QStringLiteral("Relatório salvo em e.csv"));
    page.CopyButton->click();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("Ventilação\t")));
}

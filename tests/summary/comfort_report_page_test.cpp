#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>

#include "summary/gui/comfort_report_page.h"

// The analysis window's comfort page on two_days.TRY (48 hours of one
// January day repeated) under the offscreen platform.

namespace {

QString Data(const char* name)
{
    return QString::fromUtf8(HYGROVIA_TEST_DATA) + QLatin1Char('/') + QString::fromUtf8(name);
}

int Number(const QTableWidget* table, int row, int column)
{
    return table->item(row, column)->text().toInt();
}

class ComfortReportPageTest : public ::testing::Test {
protected:
    ComfortReportPage page;

    void SetUp() override { page.resize(1280, 800); }
};

}  // namespace

TEST_F(ComfortReportPageTest, PmvAndAdaptiveTablesOfEveryHourWithTheirSettings)
{
    page.SetHours(Data("two_days.TRY"), nullptr, DefaultReportEntries(), ComfortSettings{1.2, 0.7, 0.3});
    EXPECT_FALSE(page.IsComputed());
    page.show();
    QApplication::processEvents();
    ASSERT_TRUE(page.Summary());
    ASSERT_EQ(page.TableWidgets.size(), 2u);
    EXPECT_TRUE(page.TableTitles[0]->text().startsWith(QStringLiteral("Conforto térmico: PMV")));
    EXPECT_TRUE(page.TableTitles[1]->text().startsWith(QStringLiteral("Conforto térmico: modelo adaptativo")));
    // The settings under the PMV table, as the report writes them.
    bool settings = false;
    for (const QLabel* label : page.ScrollArea->widget()->findChildren<QLabel*>())
        settings |= label->text() == QStringLiteral("1,2 met, 0,70 clo, velocidade do ar 0,30 m/s.");
    EXPECT_TRUE(settings);
    EXPECT_EQ(page.Comfort().met, 1.2);

    // Every hour in one PMV class; January holds them all, the year row in bold.
    const QTableWidget* pmv = page.TableWidgets[0];
    ASSERT_EQ(pmv->rowCount(), 13);
    EXPECT_EQ(Number(pmv, 0, 1) + Number(pmv, 0, 2) + Number(pmv, 0, 3), 48);
    EXPECT_EQ(Number(pmv, 1, 1) + Number(pmv, 1, 2) + Number(pmv, 1, 3), 0);
    EXPECT_EQ(pmv->item(12, 0)->text(), QStringLiteral("Ano"));
    EXPECT_TRUE(pmv->item(12, 0)->font().bold());
    // Adaptive: acceptable at 80 %, cold, warm and outside the model make up the hours.
    const QTableWidget* adaptive = page.TableWidgets[1];
    ASSERT_EQ(adaptive->columnCount(), 6);
    EXPECT_EQ(Number(adaptive, 12, 1) + Number(adaptive, 12, 3) + Number(adaptive, 12, 4) + Number(adaptive, 12, 5),
              48);
    EXPECT_EQ(page.Plot, nullptr);
    EXPECT_EQ(page.LegendLabel, nullptr);
}

TEST_F(ComfortReportPageTest, OtherSettingsComputedAgainWhileShown)
{
    page.SetHours(Data("two_days.TRY"), nullptr, DefaultReportEntries(), ComfortSettings{1.0, 0.5, 0.1});
    page.show();
    const int warmLight = Number(page.TableWidgets[0], 12, 3);
    // Heavier clothing and work: no fewer warm hours.
    page.SetHours(Data("two_days.TRY"), nullptr, DefaultReportEntries(), ComfortSettings{2.0, 1.5, 0.1});
    ASSERT_TRUE(page.IsComputed());
    ASSERT_EQ(page.TableWidgets.size(), 2u);
    EXPECT_GT(Number(page.TableWidgets[0], 12, 3), warmLight);
    EXPECT_EQ(page.Comfort().clo, 1.5);
}

TEST_F(ComfortReportPageTest, SideBySideWithoutSidewaysScrollingAndSavedAsCsvAndPdf)
{
    page.resize(1024, 640);
    page.SetHours(Data("two_days.TRY"), nullptr);
    page.show();
    QApplication::processEvents();
    ASSERT_EQ(page.TableWidgets.size(), 2u);
    EXPECT_FALSE(page.ScrollArea->horizontalScrollBar()->isVisible());
    const auto top = [this](const QWidget* w) { return w->mapTo(page.ScrollArea->widget(), QPoint(0, 0)).y(); };
    EXPECT_EQ(top(page.TableTitles[0]), top(page.TableTitles[1]));

    const QString csv = page.ReportCsv(CsvStyle{';', ','});
    EXPECT_TRUE(csv.startsWith(QStringLiteral("Resumo climático\nArquivo;Estação;Pressão;Horas\n"
                                              "two_days.TRY;;101,864 kPa;48\n\nConforto térmico: PMV")))
        << csv.left(200).toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("\n1,1 met, 0,50 clo, velocidade do ar 0,10 m/s.\n"))) << csv.toStdString();

    const QString pdf = QDir::temp().filePath(QStringLiteral("hygrovia_comfort_page.pdf"));
    ASSERT_TRUE(page.SavePdf(pdf));
    QFile saved(pdf);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.read(5) == "%PDF-");
    saved.close();
    QFile::remove(pdf);
}

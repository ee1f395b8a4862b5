#include <gtest/gtest.h>

#include <algorithm>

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
#include "summary/qt/report_pdf.h"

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
    // PMV, the two adaptive models and the UTCI's sentence (a TRY file has no wind).
    ASSERT_EQ(page.TableWidgets.size(), 4u);
    EXPECT_TRUE(page.TableTitles[0]->text().startsWith(QStringLiteral("Conforto térmico: PMV (ASHRAE 55)")));
    EXPECT_TRUE(page.TableTitles[1]->text().startsWith(QStringLiteral("Conforto térmico: modelo adaptativo")));
    // The settings under the PMV table, as the report writes them.
    bool settings = false;
    for (const QLabel* label : page.ScrollArea->widget()->findChildren<QLabel*>())
        settings |= label->text() ==
                    QStringLiteral("1,2 met, 0,70 clo, velocidade do ar 0,30 m/s. SET à pressão de 101,864 kPa.");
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
    ASSERT_EQ(page.TableWidgets.size(), 4u);
    EXPECT_GT(Number(page.TableWidgets[0], 12, 3), warmLight);
    EXPECT_EQ(page.Comfort().clo, 1.5);
}

TEST_F(ComfortReportPageTest, SideBySideWithoutSidewaysScrollingAndSavedAsCsvAndPdf)
{
    page.resize(1024, 640);
    page.SetHours(Data("two_days.TRY"), nullptr);
    page.show();
    QApplication::processEvents();
    ASSERT_EQ(page.TableWidgets.size(), 4u);
    EXPECT_FALSE(page.ScrollArea->horizontalScrollBar()->isVisible());
    const auto top = [this](const QWidget* w) { return w->mapTo(page.ScrollArea->widget(), QPoint(0, 0)).y(); };
    EXPECT_EQ(top(page.TableTitles[0]), top(page.TableTitles[1]));

    const QString csv = page.ReportCsv(CsvStyle{';', ','});
    EXPECT_TRUE(csv.startsWith(QStringLiteral("Resumo climático\nArquivo;Estação;Pressão;Horas\n"
                                              "two_days.TRY;;101,864 kPa;48\n\nConforto térmico: PMV")))
        << csv.left(200).toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("\n1,1 met, 0,50 clo, velocidade do ar 0,10 m/s. SET à pressão de 101,864 kPa.\n")))
        << csv.toStdString();

    // The page's PDF has a title of its own, not the climate report's.
    EXPECT_EQ(page.PdfDocument().title, QStringLiteral("Conforto térmico"));
    const QString pdf = QDir::temp().filePath(QStringLiteral("hygrovia_comfort_page.pdf"));
    ASSERT_TRUE(page.SavePdf(pdf));
    QFile saved(pdf);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.read(5) == "%PDF-");
    saved.close();
    QFile::remove(pdf);
}

// At 1920 pixels the page used half its width while headers wrapped into
// three and four lines: a wide page puts tables side by side to its width
// and gives headers longer lines; back at 1024 the narrow headers return.
TEST_F(ComfortReportPageTest, AWidePageUsesItsWidth)
{
    const auto headerLines = [](const QTableWidget* t) {
        int most = 0;
        for (int c = 0; c < t->columnCount(); ++c)
            most = std::max(most, static_cast<int>(t->horizontalHeaderItem(c)->text().count(QLatin1Char('\n'))) + 1);
        return most;
    };
    page.resize(1920, 1000);
    page.SetHours(Data("wind_ten_days.epw"), nullptr, DefaultReportEntries(), ComfortSettings{});
    page.show();
    QApplication::processEvents();
    ASSERT_EQ(page.TableWidgets.size(), 5u);
    const int viewport = page.ScrollArea->viewport()->width();
    int right = 0;
    for (const QTableWidget* t : page.TableWidgets) {
        EXPECT_LE(headerLines(t), 2);
        right = std::max(right, t->mapTo(page.ScrollArea->widget(), QPoint(t->width(), 0)).x());
    }
    EXPECT_GT(right, viewport * 3 / 4);
    EXPECT_LE(right, viewport);
    EXPECT_FALSE(page.ScrollArea->horizontalScrollBar()->isVisible());

    page.resize(1024, 640);
    QApplication::processEvents();
    ASSERT_EQ(page.TableWidgets.size(), 5u);
    EXPECT_GE(headerLines(page.TableWidgets[2]), 3);  // "Acima da III (quente)" in narrow lines
    EXPECT_FALSE(page.ScrollArea->horizontalScrollBar()->isVisible());
}

TEST_F(ComfortReportPageTest, AnEpwFileShowsEveryModelByMonthAndFitsTheSmallestWindow)
{
    // Ten January days with wind (EPW field 22): the PMV of the model set,
    // both adaptive models, UTCI with the file's wind and without wind,
    // each by month with the interval's total in bold; at 1024 x 640 the page
    // scrolls downwards only, every table whole within its width.
    page.resize(1024, 640);
    page.SetHours(Data("wind_ten_days.epw"), nullptr, DefaultReportEntries(),
                  ComfortSettings{1.1, 0.5, 0.1, PmvModel::Iso7730});
    page.show();
    QApplication::processEvents();
    ASSERT_TRUE(page.Summary());
    const QStringList titles{
        QStringLiteral("Conforto térmico: PMV (ISO 7730), temperatura radiante média igual à do ar"),
        QStringLiteral("Conforto térmico: modelo adaptativo (ASHRAE 55, ambientes ventilados naturalmente)"),
        QStringLiteral("Conforto térmico: modelo adaptativo (EN 16798-1, edifícios sem resfriamento mecânico)"),
        QStringLiteral("Estresse térmico ao ar livre (UTCI): à sombra, com o vento do arquivo"),
        QStringLiteral("Estresse térmico ao ar livre (UTCI): à sombra, sem vento"),
    };
    ASSERT_EQ(page.TableTitles.size(), static_cast<std::size_t>(titles.size()));
    for (int i = 0; i < titles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page.TableTitles[i]->text(), titles[i]);
        const QTableWidget* t = page.TableWidgets[i];
        ASSERT_EQ(t->rowCount(), 13);
        EXPECT_TRUE(t->item(12, 0)->font().bold());
        // Every hour of January in one class of each table (the ISO 7730
        // PMV table leaves out the hours outside its model, none here).
        int january = 0;
        for (int c = 1; c < t->columnCount(); ++c)
            january += Number(t, 0, c);
        if (i == 1)  // the adaptive table also counts 90 % within 80 %
            january -= Number(t, 0, 2);
        EXPECT_EQ(january, 240);
        EXPECT_LE(t->mapTo(page.ScrollArea->widget(), QPoint(t->width(), 0)).x(),
                  page.ScrollArea->viewport()->width());
    }
    // The UTCI tables: the ten categories of the assessment scale and the hours outside the model.
    EXPECT_EQ(page.TableWidgets[3]->columnCount(), 12);
    EXPECT_EQ(page.TableWidgets[2]->columnCount(), 7);
    EXPECT_FALSE(page.ScrollArea->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(page.ScrollArea->verticalScrollBar()->isVisible());
    // The last table can be scrolled into view.
    page.ScrollArea->ensureWidgetVisible(page.TableWidgets[4]);
    QApplication::processEvents();
    EXPECT_GT(page.ScrollArea->verticalScrollBar()->value(), 0);

    // Copy, CSV and PDF carry the new tables.
    for (const QString& text : {page.ReportTabText(), page.ReportCsv(CsvStyle{';', ','})}) {
        for (const QString& title : titles)
            EXPECT_TRUE(text.contains(title + QLatin1Char('\n'))) << title.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Categoria III"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Sem t_rm em 168 horas"))) << text.toStdString();
    }
    page.CopyClick();
    EXPECT_EQ(QApplication::clipboard()->text(), page.ReportTabText());
    const QString pdf = QDir::temp().filePath(QStringLiteral("hygrovia_comfort_epw.pdf"));
    ASSERT_TRUE(page.SavePdf(pdf));
    EXPECT_GT(QFile(pdf).size(), 2000);
    QFile::remove(pdf);
}

TEST_F(ComfortReportPageTest, AFileWithoutWindGetsTheSentenceInPlaceOfTheUtciTables)
{
    page.SetHours(Data("two_days.TRY"), nullptr);
    page.show();
    QApplication::processEvents();
    ASSERT_EQ(page.TableWidgets.size(), 4u);
    const QTableWidget* utci = page.TableWidgets[3];
    EXPECT_EQ(page.TableTitles[3]->text(), QStringLiteral("Estresse térmico ao ar livre (UTCI)"));
    ASSERT_EQ(utci->rowCount(), 1);
    EXPECT_EQ(utci->item(0, 0)->text(), QStringLiteral("O arquivo não traz vento (só arquivos EPW trazem): sem UTCI."));
    EXPECT_FALSE(utci->item(0, 0)->font().bold());
    // The two days lack the 7 days before them: said under both adaptive tables.
    EXPECT_TRUE(page.ReportTabText().contains(QStringLiteral("Sem t_pma em 48 horas")));
    EXPECT_TRUE(page.ReportTabText().contains(QStringLiteral("Sem t_rm em 48 horas")));
}

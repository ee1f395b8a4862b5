#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTableWidget>

#include "draw/gui/figure_view.h"
#include "plot/heatmap_figure.h"
#include "summary/average_day_figure.h"
#include "summary/degree_days_figure.h"
#include "summary/design_day_figure.h"
#include "summary/gui/climate_report_page.h"
#include "summary/gui/monthly_plot.h"

// The analysis window's report page on the small fixtures under the
// offscreen platform. The expected cells are worked out by hand from the
// fixtures' records: two_days.TRY repeats one day of 24 hours from 18.5 to
// 27.5 degC (mean 23.0 degC, seven hours below 20 degC); tiny.epw holds six
// hours (three of 31 January, three of 1 February) at -3, 22.0 ... 24.5
// degC, and its own ASHRAE design values (heating 4.5 and 6 degC, cooling
// 33.4 / 24.2 degC).

namespace {

namespace fs = std::filesystem;

QString Data(const char* name)
{
    return QString::fromUtf8(HYGROVIA_TEST_DATA) + QLatin1Char('/') + QString::fromUtf8(name);
}

std::string Cell(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text().toStdString() : std::string("(none)");
}

std::string Header(const QTableWidget* table, int column)
{
    const QTableWidgetItem* item = table->horizontalHeaderItem(column);
    return item ? item->text().toStdString() : std::string("(none)");
}

std::vector<std::string> Titles(const SummaryTablesPage& page)
{
    std::vector<std::string> titles;
    for (const QLabel* label : page.TableTitles)
        titles.push_back(label->text().toStdString());
    return titles;
}

// Points of a font as set: its point size, or its pixels at 96 an inch.
double Points(const QFont& font)
{
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
}

// An independent reading of CSV text: records of fields split on the
// separator outside quotes, a doubled quote inside quotes standing for one.
std::vector<std::vector<std::string>> ReadCsv(const QString& text, QChar separator)
{
    std::vector<std::vector<std::string>> records(1);
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                field += c, ++i;
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                field += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == separator) {
            records.back().push_back(field.toStdString());
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            records.back().push_back(field.toStdString());
            field.clear();
            records.emplace_back();
        } else {
            field += c;
        }
    }
    records.pop_back();  // after the last line break
    return records;
}

const std::vector<std::string> kClimateTitles = {
    "Condições de projeto: aquecimento",   "Condições de projeto: resfriamento",
    "Condições de projeto: evaporação",    "Condições de projeto: desumidificação",
    "Condições de projeto: entalpia",      "Médias e extremos mensais",
    "Horas por faixa de TBS",
    "Estratégias bioclimáticas: horas por estratégia", "Estratégias bioclimáticas: horas por mês",
    "Graus-dia (°C·dia, das médias diárias)", "Graus-hora (°C·h, das horas)",
    "Amplitude diária da TBS",             "Dia de projeto de resfriamento",
    "Dia médio: TBS (°C)",                 "Dia médio: W (g/kg)",
    "Dia médio: UR (%)",
};
// Where the days' tables start among them.
constexpr std::size_t kFirstDaily = 9;

class ClimateReportPageTest : public ::testing::Test {
protected:
    fs::path dir;
    ClimateReportPage page;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("hygrovia_climate_report_" + std::string(info->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The remembered CSV style in a settings file of the test's own.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(dir.string()));
        page.resize(1280, 800);
    }
    void TearDown() override { fs::remove_all(dir); }

    QString Path(const std::string& name) const { return QString::fromStdString((dir / name).string()); }

    void ShowFile(const QString& file)
    {
        page.SetHours(file, nullptr);
        page.show();
        QApplication::processEvents();
    }
};

}  // namespace

TEST_F(ClimateReportPageTest, ComputedWhenFirstShownNotWhenTheHoursAreSet)
{
    page.SetHours(Data("two_days.TRY"), nullptr);
    EXPECT_FALSE(page.IsComputed());
    EXPECT_TRUE(page.TableWidgets.empty());
    EXPECT_FALSE(page.CopyButton->isEnabled());
    page.show();
    EXPECT_TRUE(page.IsComputed());
    EXPECT_EQ(page.TableWidgets.size(), kClimateTitles.size());

    // New hours while the page is shown: computed again right away.
    page.SetHours(Data("tiny.epw"), nullptr);
    EXPECT_TRUE(page.IsComputed());
    ASSERT_TRUE(page.Summary());
    EXPECT_EQ(page.Summary()->hours, 6);
}

TEST_F(ClimateReportPageTest, SummaryOfTheHoursGivenAtTheirPressureAndInterval)
{
    // The caller's hours: 1 January only, at 90 kPa.
    ConversionEntries entries = DefaultReportEntries();
    entries.inputPath = Data("two_days.TRY").toStdString();
    entries.pressureSource = PressureSource::Entered;
    entries.pressureGiven = true;
    entries.valueText = "90";
    entries.end = {1, 1, 23};
    auto hours = std::make_shared<const WeatherHours>(LoadWeatherHours(entries));
    ASSERT_TRUE(hours->result.ok());
    page.show();
    page.SetHours(Data("two_days.TRY"), hours, entries);
    ASSERT_TRUE(page.Summary());
    EXPECT_EQ(page.Summary()->hours, 24);
    const QString header = page.HeaderLabel->text();
    EXPECT_TRUE(header.contains(QStringLiteral("Pressão: 90,00 kPa"))) << header.toStdString();
    EXPECT_TRUE(header.contains(QStringLiteral("Horas: 24"))) << header.toStdString();
}

TEST_F(ClimateReportPageTest, TryFileTitlesHeaderAndCells)
{
    ShowFile(Data("two_days.TRY"));
    ASSERT_TRUE(page.Summary());
    EXPECT_EQ(Titles(page), kClimateTitles);
    ASSERT_EQ(page.TableWidgets.size(), kClimateTitles.size());
    EXPECT_FALSE(page.MessageLabel->isVisible());
    for (const QPushButton* b : {page.SaveCsvButton, page.SavePdfButton, page.CopyButton})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();

    // No station in a TRY file; altitude 0 m, the program's 101.864 kPa.
    const QString header = page.HeaderLabel->text();
    EXPECT_TRUE(header.contains(QStringLiteral("two_days.TRY"))) << header.toStdString();
    EXPECT_TRUE(header.contains(QStringLiteral("Pressão: 101,864 kPa"))) << header.toStdString();
    EXPECT_TRUE(header.contains(QStringLiteral("Horas: 48"))) << header.toStdString();
    EXPECT_FALSE(header.contains(QStringLiteral("Estação"))) << header.toStdString();

    struct Case {
        std::size_t table;
        int row, column;
        std::string text;
    };
    const Case cases[] = {
        {0, 0, 0, "99,6 %"},  {0, 0, 1, "18,50"},  // the two lowest hours are 18.5 degC
        {1, 0, 1, "27,50"},                        // the two highest are 27.5 degC
        {5, 0, 0, "Jan"},     {5, 0, 1, "48"},     {5, 0, 2, "23,00"}, {5, 0, 3, "18,50"}, {5, 0, 4, "27,50"},
        {5, 1, 1, "0"},       {5, 1, 2, "—"},      {5, 12, 0, "Ano"},  {5, 12, 1, "48"},
        {6, 0, 0, "18 a 20"}, {6, 0, 1, "14"},     {6, 0, 3, "14"},    {6, 0, 4, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kClimateTitles[c.table] + " " + std::to_string(c.row) + "," + std::to_string(c.column));
        EXPECT_EQ(Cell(page.TableWidgets[c.table], c.row, c.column), c.text);
    }
    EXPECT_EQ(page.TableWidgets[0]->columnCount(), 2);  // no station columns
}

TEST_F(ClimateReportPageTest, EpwFileWithTheStationsOwnDesignValues)
{
    ShowFile(Data("tiny.epw"));
    ASSERT_TRUE(page.Summary());
    EXPECT_EQ(Titles(page), kClimateTitles);
    const QString header = page.HeaderLabel->text();
    EXPECT_TRUE(header.contains(QStringLiteral("Estação: Estação Teste Hygrovia"))) << header.toStdString();
    EXPECT_TRUE(header.contains(QStringLiteral("Horas: 6"))) << header.toStdString();

    const QTableWidget* heating = page.TableWidgets[0];
    ASSERT_EQ(heating->columnCount(), 3);
    EXPECT_EQ(Header(heating, 2), "Estação\nTBS (°C)");
    const QTableWidget* cooling = page.TableWidgets[1];
    ASSERT_EQ(cooling->columnCount(), 5);
    EXPECT_EQ(Header(cooling, 1), "TBS (°C)");
    EXPECT_EQ(Header(cooling, 2), "TBU coinc.\nmédio (°C)");
    EXPECT_EQ(Header(cooling, 4), "Estação\nTBU coinc.\nmédio (°C)");
    struct Case {
        const QTableWidget* table;
        int row, column;
        std::string text;
    };
    // Heating from the six hours sorted (-3, 22.0, 22.8, 23.1, 24, 24.5):
    // h = 5 q, so 99.6 % is -3 + 0.02 * 25 and 99 % is -3 + 0.05 * 25.
    const Case cases[] = {
        {heating, 0, 1, "-2,50"}, {heating, 1, 1, "-1,75"},
        {heating, 0, 2, "4,50"},  {heating, 1, 2, "6,00"},
        {cooling, 0, 3, "33,40"}, {cooling, 0, 4, "24,20"}, {cooling, 2, 3, "31,70"},
        {page.TableWidgets[5], 0, 1, "3"},  {page.TableWidgets[5], 0, 3, "-3,00"},
        {page.TableWidgets[5], 1, 1, "3"},  {page.TableWidgets[5], 1, 3, "22,00"}, {page.TableWidgets[5], 1, 4, "23,10"},
        {page.TableWidgets[6], 0, 0, "-4 a -2"}, {page.TableWidgets[6], 2, 0, "24 a 26"}, {page.TableWidgets[6], 2, 1, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column) + " " + c.text);
        EXPECT_EQ(Cell(c.table, c.row, c.column), c.text);
    }
    // The station's columns are labelled under their table.
    bool labelled = false;
    for (const QLabel* label : page.ScrollArea->widget()->findChildren<QLabel*>())
        labelled |= label->text().contains(QStringLiteral("valores da estação (ASHRAE, longo prazo)"));
    EXPECT_TRUE(labelled);
}

TEST_F(ClimateReportPageTest, NumbersRightAlignedHeadersBoldEveryCellShown)
{
    ShowFile(Data("tiny.epw"));
    ASSERT_EQ(page.TableWidgets.size(), kClimateTitles.size());
    const QTableWidget* months = page.TableWidgets[5];
    EXPECT_EQ(Header(months, 2), "TBS média\n(°C)");
    EXPECT_TRUE(months->horizontalHeader()->font().bold());
    EXPECT_TRUE(months->item(0, 0)->textAlignment() & Qt::AlignLeft);
    for (int c = 1; c < months->columnCount(); ++c) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(months->item(0, c)->textAlignment() & Qt::AlignRight);
    }
    EXPECT_TRUE(months->item(12, 0)->font().bold());  // the whole interval
    for (const QTableWidget* t : page.TableWidgets) {
        SCOPED_TRACE(t->rowCount());
        // The table shows every row and column without scrolling.
        EXPECT_GE(t->height(), t->horizontalHeader()->sizeHint().height() + t->verticalHeader()->length());
        EXPECT_GE(t->width(), t->horizontalHeader()->length());
        // Each column as wide as every line of its header and every cell.
        const QFontMetrics body(t->font()), head(t->horizontalHeader()->font());
        for (int c = 0; c < t->columnCount(); ++c) {
            int widest = 0;
            for (const QString& line : t->horizontalHeaderItem(c)->text().split(QLatin1Char('\n')))
                widest = std::max(widest, head.horizontalAdvance(line));
            for (int r = 0; r < t->rowCount(); ++r)
                widest = std::max(widest, body.horizontalAdvance(t->item(r, c)->text()));
            EXPECT_GT(t->columnWidth(c), widest) << "column " << c;
        }
    }
}

TEST_F(ClimateReportPageTest, FitsWithoutSidewaysScrollingFrom1024PixelsUp)
{
    for (const QSize size : {QSize(1280, 800), QSize(1024, 640), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        page.resize(size);
        ShowFile(Data("tiny.epw"));
        QApplication::processEvents();
        EXPECT_FALSE(page.ScrollArea->horizontalScrollBar()->isVisible());
        const int viewport = page.ScrollArea->viewport()->width();
        EXPECT_LE(page.ScrollArea->widget()->width(), viewport);
        std::vector<QWidget*> parts(page.TableWidgets.begin(), page.TableWidgets.end());
        parts.insert(parts.end(), page.TableTitles.begin(), page.TableTitles.end());
        parts.push_back(page.Plot);
        parts.push_back(page.LegendLabel);
        for (QWidget* w : parts) {
            const QRect r(w->mapTo(page.ScrollArea->widget(), QPoint(0, 0)), w->size());
            EXPECT_LE(r.right(), viewport) << w->metaObject()->className();
        }
        // Titles, notes and the glossary wrap rather than being cut.
        for (const QLabel* label : page.ScrollArea->widget()->findChildren<QLabel*>()) {
            SCOPED_TRACE(label->text().toStdString());
            if (label->wordWrap())
                EXPECT_GE(label->height(), label->heightForWidth(label->width()));
            else
                EXPECT_GE(label->width(), label->sizeHint().width());
        }
    }
}

TEST_F(ClimateReportPageTest, DesignTablesSideBySideThenThePlotTheMonthsAndTheBins)
{
    const auto top = [this](const QWidget* w) { return w->mapTo(page.ScrollArea->widget(), QPoint(0, 0)).y(); };
    ShowFile(Data("tiny.epw"));
    ASSERT_EQ(page.TableTitles.size(), kClimateTitles.size());
    ASSERT_NE(page.Plot, nullptr);
    EXPECT_EQ(top(page.TableTitles[0]), top(page.TableTitles[1]));  // heating beside cooling at 1280 pixels
    EXPECT_GT(top(page.Plot), top(page.TableWidgets[4]));
    EXPECT_GT(top(page.TableTitles[5]), top(page.Plot));
    // The bins after the months, and the strategies after them: below, or
    // beside where the width allows.
    const auto after = [this, &top](const QWidget* later, const QWidget* earlier) {
        const auto left = [this](const QWidget* w) { return w->mapTo(page.ScrollArea->widget(), QPoint(0, 0)).x(); };
        return top(later) > top(earlier) || (top(later) == top(earlier) && left(later) > left(earlier));
    };
    EXPECT_TRUE(after(page.TableTitles[6], page.TableTitles[5]));
    ASSERT_NE(page.LegendLabel, nullptr);
    EXPECT_TRUE(after(page.TableTitles[7], page.TableTitles[6]));
    EXPECT_GT(top(page.LegendLabel), top(page.TableWidgets[8]));
    EXPECT_EQ(page.LegendLabel->text().toStdString(), SummaryLegend());
    EXPECT_TRUE(page.LegendLabel->wordWrap());
}

// two_days.TRY: two whole days, each of mean 23.0 degC and hours from 18.5
// to 27.5 degC: at base 18 degC, 2 x 5 = 10 cooling degree-days and
// 48 x 5 = 240 cooling degree-hours, none of heating.
TEST_F(ClimateReportPageTest, DaysTablesAfterTheStrategiesWithTheirTwoFigures)
{
    const auto top = [this](const QWidget* w) { return w->mapTo(page.ScrollArea->widget(), QPoint(0, 0)).y(); };
    const auto left = [this](const QWidget* w) { return w->mapTo(page.ScrollArea->widget(), QPoint(0, 0)).x(); };
    ShowFile(Data("two_days.TRY"));
    ASSERT_EQ(page.TableWidgets.size(), kClimateTitles.size());
    struct Case {
        std::size_t table;
        int row, column;
        std::string text;
    };
    const Case cases[] = {
        {kFirstDaily, 0, 0, "Jan"},      {kFirstDaily, 0, 1, "0,0"},      {kFirstDaily, 0, 2, "10,0"},
        {kFirstDaily, 12, 0, "Período"}, {kFirstDaily, 12, 2, "10,0"},    {kFirstDaily + 1, 0, 1, "0"},
        {kFirstDaily + 1, 0, 2, "240"},  {kFirstDaily + 1, 12, 2, "240"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kClimateTitles[c.table] + " " + std::to_string(c.row) + "," + std::to_string(c.column));
        EXPECT_EQ(Cell(page.TableWidgets[c.table], c.row, c.column), c.text);
    }
    EXPECT_EQ(Header(page.TableWidgets[kFirstDaily], 2).find("Resfriamento"), 0u);

    ASSERT_EQ(page.FigureViews.size(), 2u);
    EXPECT_NE(dynamic_cast<const DegreeDaysFigure*>(page.FigureViews[0]->Figure().get()), nullptr);
    EXPECT_NE(dynamic_cast<const DesignDayFigure*>(page.FigureViews[1]->Figure().get()), nullptr);
    // Side by side at 1280 pixels, between the strategies and the days' tables.
    EXPECT_EQ(top(page.FigureViews[0]), top(page.FigureViews[1]));
    EXPECT_GT(left(page.FigureViews[1]), left(page.FigureViews[0]));
    EXPECT_GT(top(page.FigureViews[0]), top(page.TableWidgets[kFirstDaily - 1]));
    EXPECT_LT(top(page.FigureViews[0]) + page.FigureViews[0]->height(), top(page.TableTitles[kFirstDaily]));
    for (const FigureView* view : page.FigureViews) {
        EXPECT_TRUE(view->isVisible());
        EXPECT_GE(view->width(), 480);
    }
}

TEST_F(ClimateReportPageTest, EveryTextAtLeastNinePoints)
{
    // A parent whose font is small: the page's texts are still at least 9 points.
    QWidget window;
    QFont small = window.font();
    small.setPixelSize(11);
    window.setFont(small);
    auto* inner = new ClimateReportPage(&window);
    window.resize(1280, 800);
    inner->resize(1280, 800);
    inner->SetHours(Data("tiny.epw"), nullptr);
    window.show();
    QApplication::processEvents();
    ASSERT_EQ(inner->TableWidgets.size(), kClimateTitles.size());
    for (const QLabel* label : inner->findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_GE(Points(label->font()), 9.0);
    }
    for (const QTableWidget* t : inner->TableWidgets) {
        EXPECT_GE(Points(t->font()), 9.0);
        EXPECT_GE(Points(t->horizontalHeader()->font()), 9.0);
    }
    for (const QPushButton* b : inner->findChildren<QPushButton*>())
        EXPECT_GE(Points(b->font()), 9.0);
    EXPECT_GE(Points(inner->Plot->font()), 9.0);
}

TEST_F(ClimateReportPageTest, MonthlyPlotOfTheFilesMonths)
{
    ShowFile(Data("tiny.epw"));
    ASSERT_NE(page.Plot, nullptr);
    const auto& months = page.Plot->Months();
    ASSERT_TRUE(months[0].dbMin && months[1].dbMax);
    EXPECT_NEAR(*months[0].dbMin, -3.0, 1e-5);  // hours are read as float
    EXPECT_NEAR(*months[1].dbMax, 23.1, 1e-5);
    EXPECT_FALSE(months[2].dbMean);
}

TEST_F(ClimateReportPageTest, FileThatCannotBeSummarisedShowsTheProgramsMessage)
{
    const std::string epw = (dir / "bad_value.epw").string();
    {
        std::ifstream in(HYGROVIA_TEST_DATA "/tiny.epw", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        const std::size_t at = s.find(",24.5,");
        ASSERT_NE(at, std::string::npos);
        s.replace(at, 6, ",abc,");
        std::ofstream(epw, std::ios::binary) << s;
    }
    std::ofstream((dir / "empty.TRY").string()).flush();
    struct Case {
        QString file;
        std::string message;
    };
    const Case cases[] = {
        {Path("missing.TRY"),
         "Arquivo TRY de entrada não pode ser aberto: " + Path("missing.TRY").toStdString() + " (arquivo inexistente)"},
        {Path("empty.TRY"), "Nenhuma hora do intervalo no arquivo de entrada"},
        {Path("bad_value.epw"),
         "Valor inválido na linha 9 do arquivo de entrada, campo 7 (temperatura de bulbo seco): \"abc\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ShowFile(c.file);
        EXPECT_TRUE(page.IsComputed());
        EXPECT_FALSE(page.Summary());
        EXPECT_TRUE(page.MessageLabel->isVisible());
        EXPECT_EQ(page.MessageLabel->text().toStdString(), c.message);
        EXPECT_FALSE(page.ScrollArea->isVisible());
        EXPECT_TRUE(page.TableWidgets.empty());
        for (const QPushButton* b : {page.SaveCsvButton, page.SavePdfButton, page.CopyButton})
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        EXPECT_TRUE(page.ReportCsv(CsvStyle{';', ','}).isEmpty());
        EXPECT_FALSE(page.SavePdf(Path("nothing.pdf")));
        EXPECT_FALSE(QFile::exists(Path("nothing.pdf")));
    }
    // A good file afterwards shows its tables again.
    ShowFile(Data("two_days.TRY"));
    EXPECT_FALSE(page.MessageLabel->isVisible());
    EXPECT_TRUE(page.ScrollArea->isVisible());
    EXPECT_EQ(page.TableWidgets.size(), kClimateTitles.size());
}

TEST_F(ClimateReportPageTest, CopyPutsTheTabSeparatedReportOnTheClipboard)
{
    ShowFile(Data("two_days.TRY"));
    QGuiApplication::clipboard()->clear();
    page.CopyButton->click();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, page.ReportTabText());
    EXPECT_TRUE(copied.startsWith(QStringLiteral("Resumo climático\nArquivo\tEstação\tPressão\tHoras\n"
                                                 "two_days.TRY\t\t101,864 kPa\t48\n\n"
                                                 "Condições de projeto: aquecimento\n")))
        << copied.left(200).toStdString();
    EXPECT_TRUE(copied.contains(QStringLiteral("\nJan\t48\t23,00\t18,50\t27,50\t"))) << copied.toStdString();
    EXPECT_EQ(page.StatusLabel->text(), QStringLiteral("Relatório copiado (cole numa planilha)"));
}

TEST_F(ClimateReportPageTest, SaveCsvInTheStyleOfTheChosenFilterReadsBackAsTheCells)
{
    ShowFile(Data("tiny.epw"));
    const QTableWidget* months = page.TableWidgets[5];
    // The row of January as shown, and as a spreadsheet set to English reads it.
    std::vector<std::string> january, januaryPoint;
    for (int c = 0; c < months->columnCount(); ++c) {
        january.push_back(Cell(months, 0, c));
        januaryPoint.push_back(QString::fromStdString(Cell(months, 0, c)).replace(QLatin1Char(','), QLatin1Char('.')).toStdString());
    }
    ASSERT_EQ(january[3], "-3,00");
    struct Case {
        int filter;
        QChar separator;
        std::vector<std::string> januaryRead;
        std::vector<std::string> stationRead;  // the header table's row
    };
    const Case cases[] = {
        {0, QLatin1Char(';'), january, {"tiny.epw", "Estação Teste Hygrovia"}},
        {1, QLatin1Char(','), januaryPoint, {"tiny.epw", "Estação Teste Hygrovia"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        QString suggested, preselected;
        page.SetSaveDialogRunner([&](QFileDialog& dialog) {
            suggested = dialog.selectedFiles().value(0);
            preselected = dialog.selectedNameFilter();
            dialog.selectNameFilter(dialog.nameFilters().value(c.filter));
            return Path("report.csv");
        });
        page.SaveCsvButton->click();
        EXPECT_TRUE(suggested.endsWith(QStringLiteral("tiny-resumo.csv"))) << suggested.toStdString();
        EXPECT_EQ(page.StatusLabel->text(), QStringLiteral("Relatório salvo em report.csv"));
        QFile saved(Path("report.csv"));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const auto records = ReadCsv(QString::fromUtf8(saved.readAll()), c.separator);
        ASSERT_GT(records.size(), 3u);
        EXPECT_EQ(records[0], (std::vector<std::string>{"Resumo climático"}));
        EXPECT_EQ(records[1], (std::vector<std::string>{"Arquivo", "Estação", "Pressão", "Horas"}));
        ASSERT_GE(records[2].size(), 2u);
        EXPECT_EQ(std::vector<std::string>(records[2].begin(), records[2].begin() + 2), c.stationRead);
        bool found = false;
        for (const auto& r : records)
            found |= r == c.januaryRead;
        EXPECT_TRUE(found) << "January's row";
    }
    // The last style chosen is offered first next time.
    QString preselected;
    page.SetSaveDialogRunner([&](QFileDialog& dialog) {
        preselected = dialog.selectedNameFilter();
        return QString();
    });
    page.StatusLabel->clear();
    page.SaveCsvButton->click();
    EXPECT_EQ(preselected, page.CsvDialog->nameFilters().value(1));
    EXPECT_TRUE(page.StatusLabel->text().isEmpty());  // cancelled: nothing said

    // A folder that does not exist.
    const QString nowhere = Path("no_such_folder/report.csv");
    page.SetSaveDialogRunner([&](QFileDialog&) { return nowhere; });
    page.SaveCsvButton->click();
    EXPECT_EQ(page.StatusLabel->text(), QStringLiteral("Não foi possível criar o arquivo %1 (pasta inexistente)").arg(nowhere));
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST_F(ClimateReportPageTest, SavePdfWritesAPagedDocumentOrSaysWhyNot)
{
    ShowFile(Data("tiny.epw"));
    QString suggested;
    page.SetSaveDialogRunner([&](QFileDialog& dialog) {
        suggested = dialog.selectedFiles().value(0);
        return Path("report.pdf");
    });
    page.SavePdfButton->click();
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("tiny-resumo.pdf"))) << suggested.toStdString();
    EXPECT_EQ(page.StatusLabel->text(), QStringLiteral("Relatório salvo em report.pdf"));
    QFile saved(Path("report.pdf"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray pdf = saved.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // Page objects ("/Type /Page", not the "/Pages" tree).
    const QString text = QString::fromLatin1(pdf);
    const qsizetype pages = text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")));
    EXPECT_GE(pages, 1);
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));

    const QString nowhere = Path("no_such_folder/report.pdf");
    page.SetSaveDialogRunner([&](QFileDialog&) { return nowhere; });
    page.SavePdfButton->click();
    EXPECT_EQ(page.StatusLabel->text(), QStringLiteral("Não foi possível criar o arquivo %1 (pasta inexistente)").arg(nowhere));
    EXPECT_FALSE(QFile::exists(nowhere));
}

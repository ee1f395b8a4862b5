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
#include <QScrollArea>
#include <QTableWidget>

#include "summary/gui/monthly_plot.h"
#include "summary/gui/report_page.h"

// The report page on the small fixtures under the offscreen platform. The
// expected cells are worked out by hand from the fixtures' records:
// two_days.TRY repeats one day of 24 hours from 18.5 to 27.5 degC (mean
// 23.0 degC, seven hours below 20 degC); tiny.epw holds six hours (three of
// 31 January, three of 1 February) at -3, 22.0 ... 24.5 degC, and its own
// ASHRAE design values (heating 4.5 and 6 degC, cooling 33.4 / 24.2 degC).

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

std::vector<std::string> Titles(const ReportPage& page)
{
    std::vector<std::string> titles;
    for (const QLabel* label : page.TableTitles)
        titles.push_back(label->text().toStdString());
    return titles;
}

const std::vector<std::string> kReportTitles = {
    "Condições de projeto: aquecimento",   "Condições de projeto: resfriamento",
    "Condições de projeto: evaporação",    "Condições de projeto: desumidificação",
    "Condições de projeto: entalpia",      "Médias e extremos mensais",
    "Horas por faixa de TBS",
    "Conforto térmico: PMV (ISO 7730), temperatura radiante média igual à do ar",
    "Conforto térmico: modelo adaptativo (ASHRAE 55, ambientes ventilados naturalmente)",
};

class ReportPageTest : public ::testing::Test {
protected:
    fs::path dir;
    ReportPage page;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("hygrovia_report_page_" + std::string(info->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The chart window's small font, so that a font not passed on shows.
        QFont small = page.font();
        small.setPixelSize(11);
        page.setFont(small);
        page.resize(513, 325);
    }
    void TearDown() override { fs::remove_all(dir); }

    QString Path(const std::string& name) const { return QString::fromStdString((dir / name).string()); }

    void ShowFile(const QString& file)
    {
        page.SetFile(file);
        page.show();
        QApplication::processEvents();
    }
};

}  // namespace

TEST_F(ReportPageTest, ComputedWhenFirstShownNotWhenTheFileIsSet)
{
    page.SetFile(Data("two_days.TRY"));
    EXPECT_FALSE(page.IsComputed());
    EXPECT_TRUE(page.TableWidgets.empty());
    EXPECT_FALSE(page.CopyButton->isEnabled());
    page.show();
    EXPECT_TRUE(page.IsComputed());
    EXPECT_EQ(page.TableWidgets.size(), 9u);

    // A new file while the page is shown: computed right away.
    page.SetFile(Data("tiny.epw"));
    EXPECT_TRUE(page.IsComputed());
    ASSERT_TRUE(page.Summary());
    EXPECT_EQ(page.Summary()->hours, 6);
}

TEST_F(ReportPageTest, TryFileTitlesHeaderAndCells)
{
    ShowFile(Data("two_days.TRY"));
    ASSERT_TRUE(page.Summary());
    EXPECT_EQ(Titles(page), kReportTitles);
    ASSERT_EQ(page.TableWidgets.size(), 9u);
    EXPECT_FALSE(page.MessageLabel->isVisible());
    EXPECT_TRUE(page.SaveCsvButton->isEnabled());
    EXPECT_TRUE(page.CopyButton->isEnabled());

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
        SCOPED_TRACE(kReportTitles[c.table] + " " + std::to_string(c.row) + "," + std::to_string(c.column));
        EXPECT_EQ(Cell(page.TableWidgets[c.table], c.row, c.column), c.text);
    }
    EXPECT_EQ(page.TableWidgets[0]->columnCount(), 2);  // no station columns
}

TEST_F(ReportPageTest, EpwFileWithTheStationsOwnDesignValues)
{
    ShowFile(Data("tiny.epw"));
    ASSERT_TRUE(page.Summary());
    EXPECT_EQ(Titles(page), kReportTitles);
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

TEST_F(ReportPageTest, NumbersRightAlignedHeadersBoldUnitsUnderTheNames)
{
    ShowFile(Data("two_days.TRY"));
    ASSERT_EQ(page.TableWidgets.size(), 9u);
    const QTableWidget* months = page.TableWidgets[5];
    EXPECT_EQ(Header(months, 2), "TBS média\n(°C)");
    EXPECT_TRUE(months->horizontalHeader()->font().bold());
    EXPECT_TRUE(months->item(0, 0)->textAlignment() & Qt::AlignLeft);
    for (int c = 1; c < months->columnCount(); ++c) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(months->item(0, c)->textAlignment() & Qt::AlignRight);
    }
    EXPECT_TRUE(months->item(12, 0)->font().bold());  // the whole interval
    // Each table shows every cell without scrolling.
    for (const QTableWidget* t : page.TableWidgets) {
        SCOPED_TRACE(t->rowCount());
        EXPECT_GE(t->height(), t->horizontalHeader()->sizeHint().height() + t->verticalHeader()->length());
        EXPECT_GE(t->width(), t->horizontalHeader()->length());
    }
    // Everything in the page's font, and the columns sized in it (the
    // tables were once sized in the application's larger font and shown in
    // the page's): as wide as their contents now ask, plus the 6 pixels added.
    const int pagePixels = QFontInfo(page.font()).pixelSize();
    for (QTableWidget* t : page.TableWidgets) {
        SCOPED_TRACE(t->rowCount());
        EXPECT_EQ(QFontInfo(t->font()).pixelSize(), pagePixels);
        EXPECT_EQ(QFontInfo(t->horizontalHeader()->font()).pixelSize(), pagePixels);
        std::vector<int> shown;
        for (int c = 0; c < t->columnCount(); ++c)
            shown.push_back(t->columnWidth(c));
        t->resizeColumnsToContents();
        for (int c = 0; c < t->columnCount(); ++c)
            EXPECT_EQ(shown[c], t->columnWidth(c) + 6) << "column " << c;
    }
}

TEST_F(ReportPageTest, MonthlyPlotOfTheFilesMonths)
{
    ShowFile(Data("tiny.epw"));
    ASSERT_NE(page.Plot, nullptr);
    const auto& months = page.Plot->Months();
    ASSERT_TRUE(months[0].dbMin && months[1].dbMax);
    EXPECT_NEAR(*months[0].dbMin, -3.0, 1e-5);  // hours are read as float
    EXPECT_NEAR(*months[1].dbMax, 23.1, 1e-5);
    EXPECT_FALSE(months[2].dbMean);
    EXPECT_LE(page.Plot->TemperatureScale().low, -3.0);
    EXPECT_GE(page.Plot->TemperatureScale().high, 24.5);
}

TEST_F(ReportPageTest, FileThatCannotBeSummarisedShowsTheProgramsMessage)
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
        {Path("missing.TRY"), "Arquivo TRY de entrada não pode ser aberto"},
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
        EXPECT_FALSE(page.SaveCsvButton->isEnabled());
        EXPECT_FALSE(page.CopyButton->isEnabled());
        EXPECT_TRUE(page.ReportCsv().isEmpty());
    }
    // A good file afterwards shows its tables again.
    ShowFile(Data("two_days.TRY"));
    EXPECT_FALSE(page.MessageLabel->isVisible());
    EXPECT_TRUE(page.ScrollArea->isVisible());
    EXPECT_EQ(page.TableWidgets.size(), 9u);
}

TEST_F(ReportPageTest, CopyPutsTheTabSeparatedReportOnTheClipboard)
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

TEST_F(ReportPageTest, SaveCsvWritesTheReportOrSaysWhyNot)
{
    ShowFile(Data("tiny.epw"));
    QString suggested;
    page.SetSaveDialogRunner([&](QFileDialog& dialog) {
        suggested = dialog.selectedFiles().value(0);
        return Path("report.csv");
    });
    page.SaveCsvButton->click();
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("tiny-resumo.csv"))) << suggested.toStdString();
    QFile saved(Path("report.csv"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(saved.readAll());
    EXPECT_EQ(csv, page.ReportCsv());
    EXPECT_TRUE(csv.startsWith(QStringLiteral("Resumo climático\nArquivo,Estação,Pressão,Horas\n"
                                              "tiny.epw,Estação Teste Hygrovia,")))
        << csv.left(200).toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("\nCondições de projeto: aquecimento\n"
                                            "Frequência,TBS (°C),Estação: TBS (°C)\n"
                                            "\"99,6 %\",\"-2,50\",\"4,50\"\n")))
        << csv.toStdString();
    EXPECT_EQ(page.StatusLabel->text(), QStringLiteral("Relatório salvo em report.csv"));

    // Cancelled: nothing written, nothing said.
    page.StatusLabel->clear();
    page.SetSaveDialogRunner([](QFileDialog&) { return QString(); });
    page.SaveCsvButton->click();
    EXPECT_TRUE(page.StatusLabel->text().isEmpty());

    // A folder that does not exist.
    const QString nowhere = Path("no_such_folder/report.csv");
    page.SetSaveDialogRunner([&](QFileDialog&) { return nowhere; });
    page.SaveCsvButton->click();
    EXPECT_EQ(page.StatusLabel->text(), QStringLiteral("Não foi possível criar o arquivo %1").arg(nowhere));
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST_F(ReportPageTest, DesignTablesTwoARowUnlessATableHoldsTheStationsColumns)
{
    const auto top = [this](std::size_t table) {
        return page.TableTitles[table]->mapTo(page.ScrollArea->widget(), QPoint(0, 0)).y();
    };
    struct Case {
        const char* file;
        bool heatingBesideCooling;
    };
    const Case cases[] = {{"two_days.TRY", true}, {"tiny.epw", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ShowFile(Data(c.file));
        ASSERT_EQ(page.TableTitles.size(), 9u);
        EXPECT_EQ(top(0) == top(1), c.heatingBesideCooling);
        EXPECT_EQ(top(2), top(3));  // evaporation beside dehumidification
        EXPECT_GT(top(4), top(3));  // enthalpy below
        EXPECT_GT(top(5), top(4));  // then the months, below the plot
        EXPECT_GT(top(5), page.Plot->mapTo(page.ScrollArea->widget(), QPoint(0, 0)).y());
    }
}

TEST_F(ReportPageTest, AddedButtonAtTheLeftOfTheTopRowAtItsSize)
{
    auto* button = new QPushButton(QStringLiteral("Carta interativa..."));
    button->resize(121, 25);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    page.AddButton(button);
    ShowFile(Data("two_days.TRY"));
    EXPECT_EQ(button->parentWidget(), &page);
    EXPECT_EQ(button->geometry(), QRect(8, 8, 121, 25));
    EXPECT_EQ(page.SaveCsvButton->y(), 8);
    EXPECT_LT(button->geometry().right(), page.SaveCsvButton->x());
    EXPECT_GT(page.HeaderLabel->y(), button->geometry().bottom());
    button->click();
    EXPECT_EQ(clicks, 1);
}

// The pages of report tables of the window "Análise climática" side by
// side: Relatórios, Conforto, Estratégias and Processos save their CSV
// through the same dialog and say a failed save in the same words, and the
// Processos page copies the same numbers it saves (offscreen, the dialogs
// answered by the test).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>

#include "mix_project.h"
#include "processes/gui/processes_page.h"
#include "strategies/gui/strategies_page.h"
#include "summary/gui/climate_report_page.h"
#include "summary/gui/comfort_report_page.h"

namespace {

QString Data(const char* name)
{
    return QString::fromUtf8(HYGROVIA_TEST_DATA) + QLatin1Char('/') + QString::fromUtf8(name);
}

QString Example(const char* name)
{
    return QString::fromUtf8(HYGROVIA_EXAMPLES) + QLatin1Char('/') + QString::fromUtf8(name);
}

// A page with its CSV button, its status line and the way a test answers its save dialogs.
struct Page {
    const char* name;
    std::unique_ptr<QWidget> widget;
    QPushButton* saveCsv = nullptr;
    QLabel* status = nullptr;
    std::function<void(SaveDialogRunner)> answerDialogs;
};

template <class SummaryPage>
Page SummaryPageOf(const char* name)
{
    auto page = std::make_unique<SummaryPage>();
    page->SetHours(Data("tiny.epw"), nullptr);
    page->show();
    QApplication::processEvents();
    SummaryPage* p = page.get();
    return {name, std::move(page), p->SaveCsvButton, p->StatusLabel,
            [p](SaveDialogRunner r) { p->SetSaveDialogRunner(std::move(r)); }};
}

// The four pages, each showing something to save.
std::vector<Page> Pages()
{
    std::vector<Page> pages;
    pages.push_back(SummaryPageOf<ClimateReportPage>("Relatórios"));
    pages.push_back(SummaryPageOf<ComfortReportPage>("Conforto"));

    auto strategies = std::make_unique<StrategiesPage>();
    ConversionEntries entries;
    entries.pressureSource = PressureSource::FileElevation;
    strategies->SetHours(Example("synthetic.epw"), nullptr, entries);
    strategies->show();
    QApplication::processEvents();
    StrategiesPage* s = strategies.get();
    pages.push_back({"Estratégias", std::move(strategies), s->SaveCsvButton, s->StatusLabel,
                     [s](SaveDialogRunner r) { s->SetSaveDialogRunner(std::move(r)); }});

    auto processes = std::make_unique<ProcessesPage>();
    processes->SetProject(MixProject());
    ProcessesPage* p = processes.get();
    pages.push_back({"Processos", std::move(processes), p->CsvButton, p->StatusLabel,
                     [p](SaveDialogRunner r) { p->SetFileDialogRunner(std::move(r)); }});
    return pages;
}

// What a CSV save dialog offers.
struct Offer {
    QStringList filters;
    bool ownDialog = false;
    QString suffix;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::ExistingFile;
};

// The records of a CSV text with the given separator; quoted fields may
// hold the separator, doubled quotes and line breaks.
std::vector<QStringList> ReadCsv(const QString& text, QChar separator)
{
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                field += text[++i];
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == separator) {
            record << field;
            field.clear();
        } else if (c == u'\n') {
            record << field;
            field.clear();
            records.push_back(record);
            record.clear();
        } else {
            field += c;
        }
    }
    return records;
}

std::vector<QStringList> ReadTabText(const QString& text)
{
    std::vector<QStringList> records;
    for (const QString& line : text.split(u'\n'))
        records.push_back(line.split(u'\t'));
    if (!records.empty() && records.back() == QStringList{QString()})
        records.pop_back();  // after the last line break
    return records;
}

}  // namespace

TEST(ReportPages, EveryPageSavesItsCsvThroughTheSameDialog)
{
    std::vector<Page> pages = Pages();
    std::vector<Offer> offers;
    for (Page& page : pages) {
        SCOPED_TRACE(page.name);
        ASSERT_TRUE(page.saveCsv->isEnabled());
        Offer offer;
        bool asked = false;
        page.answerDialogs([&](QFileDialog& dialog) {
            asked = true;
            offer = {dialog.nameFilters(), dialog.testOption(QFileDialog::DontUseNativeDialog),
                     dialog.defaultSuffix(), dialog.acceptMode(), dialog.fileMode()};
            return QString();  // cancelled
        });
        page.status->clear();
        page.saveCsv->click();
        ASSERT_TRUE(asked);
        EXPECT_TRUE(page.status->text().isEmpty());
        offers.push_back(offer);
    }
    // The Relatórios page's dialog, as it has always been.
    const QStringList filters{QStringLiteral("CSV com ponto e vírgula e vírgula decimal (*.csv)"),
                              QStringLiteral("CSV com vírgula e ponto decimal (*.csv)"),
                              QStringLiteral("Todos os arquivos (*.*)")};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(pages[i].name);
        EXPECT_EQ(offers[i].filters, filters);
        EXPECT_TRUE(offers[i].ownDialog);
        EXPECT_EQ(offers[i].suffix, QStringLiteral("csv"));
        EXPECT_EQ(offers[i].mode, QFileDialog::AcceptSave);
        EXPECT_EQ(offers[i].fileMode, QFileDialog::AnyFile);
    }
}

TEST(ReportPages, ASaveOntoAFolderIsSaidInTheSameWordsOnEveryPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("pasta.csv"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pasta.csv")));
    const QString said =
        QStringLiteral("Não foi possível criar o arquivo %1 (é uma pasta)").arg(QDir::toNativeSeparators(target));
    std::vector<Page> pages = Pages();
    for (Page& page : pages) {
        SCOPED_TRACE(page.name);
        page.answerDialogs([&](QFileDialog&) { return target; });
        page.status->clear();
        page.saveCsv->click();
        EXPECT_EQ(page.status->text(), said);
        EXPECT_TRUE(QFileInfo(target).isDir());
        EXPECT_TRUE(QDir(target).isEmpty());
    }
}

// The fault guarded against: "Copiar" gave the states' numbers to one
// decimal while the CSV had each kind's decimals.
TEST(ReportPages, ProcessesCopyAndCsvCarryTheSameNumbers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProcessesPage page;
    page.SetProject(MixProject());
    ASSERT_TRUE(page.Result().ok());
    QApplication::clipboard()->clear();
    page.CopyButton->click();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_EQ(page.StatusLabel->text(), QStringLiteral("Relatório copiado (cole numa planilha)"));
    const std::vector<QStringList> copy = ReadTabText(copied);
    // State A as given: 30 °C dry bulb and 40 % with the report's decimals.
    bool stateA = false;
    for (const QStringList& r : copy)
        if (r.value(0) == QStringLiteral("A")) {
            stateA = true;
            EXPECT_EQ(r.value(1), QStringLiteral("30,00"));
            EXPECT_EQ(r.value(4), QStringLiteral("40,00"));
        }
    EXPECT_TRUE(stateA) << copied.toStdString();

    struct Case {
        int filter;
        QChar separator;
        QChar decimal;
    };
    const Case cases[] = {{0, u';', u','}, {1, u',', u'.'}};
    const QLocale portuguese(QLocale::Portuguese, QLocale::Brazil);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // An absent value: a dash on the clipboard, an empty field in the CSV.
    std::vector<QStringList> copyInCsv = copy;
    for (QStringList& record : copyInCsv)
        for (QString& cell : record)
            if (cell == QStringLiteral("—"))
                cell.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        const QString target = dir.filePath(QStringLiteral("r%1.csv").arg(c.filter));
        page.SetFileDialogRunner([&](QFileDialog& dialog) {
            dialog.selectNameFilter(dialog.nameFilters().value(c.filter));
            return target;
        });
        page.CsvButton->click();
        EXPECT_EQ(page.StatusLabel->text(), QStringLiteral("Relatório salvo em r%1.csv").arg(c.filter));
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::vector<QStringList> csv = ReadCsv(QString::fromUtf8(file.readAll()), c.separator);
        // Record by record: with a decimal comma the very cells copied;
        // with a decimal point the same numbers in each copied number's place.
        ASSERT_EQ(csv.size(), copyInCsv.size());
        const QLocale& csvNumbers = c.decimal == u',' ? portuguese : english;
        for (std::size_t r = 0; r < csv.size(); ++r) {
            SCOPED_TRACE(copy[r].join(u'|').toStdString());
            if (c.decimal == u',') {
                EXPECT_EQ(csv[r], copyInCsv[r]);
                continue;
            }
            ASSERT_EQ(csv[r].size(), copyInCsv[r].size());
            for (qsizetype k = 0; k < csv[r].size(); ++k) {
                bool copyIsNumber = false, csvIsNumber = false;
                const double copyValue = portuguese.toDouble(copyInCsv[r][k], &copyIsNumber);
                const double csvValue = csvNumbers.toDouble(csv[r][k], &csvIsNumber);
                if (!copyIsNumber)
                    continue;
                EXPECT_TRUE(csvIsNumber) << csv[r][k].toStdString();
                EXPECT_EQ(copyValue, csvValue) << copyInCsv[r][k].toStdString() << " / " << csv[r][k].toStdString();
            }
        }
    }
}

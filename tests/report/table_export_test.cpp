// The saving and copying of report tables that every page shares: the save
// dialog, the style remembered, the file written whole, the clipboard and
// the words of each outcome (offscreen, the dialog answered by the test).

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include "report/gui/table_export.h"

namespace {

const char* const kKey = "teste/estiloCsv";

// One small table with a decimal comma, so the style shows in the file.
std::vector<ReportTable> Tables()
{
    return {{"Médias", {"Mês", "TBS (°C)"}, {{"Jan", "23,40"}}, ""}};
}

QString Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class TableExportTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QWidget page;
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};

}  // namespace

TEST_F(TableExportTest, TheDialogIsTheProgramsOwnWithAFilterPerStyle)
{
    TableExport exporter(&page, QString::fromUtf8(kKey), 0, QStringLiteral("Salvar em CSV"));
    QFileDialog* d = exporter.Dialog();
    EXPECT_EQ(d->parent(), &page);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Salvar em CSV"));
    EXPECT_TRUE(d->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(d->fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(d->defaultSuffix(), QStringLiteral("csv"));
    EXPECT_EQ(d->nameFilters(), QStringList({QStringLiteral("CSV com ponto e vírgula e vírgula decimal (*.csv)"),
                                             QStringLiteral("CSV com vírgula e ponto decimal (*.csv)"),
                                             QStringLiteral("Todos os arquivos (*.*)")}));
    ASSERT_EQ(TableExport::CsvStyles().size(), 2u);
}

TEST_F(TableExportTest, SavesInTheChosenStyleAndRemembersIt)
{
    // The rows as a spreadsheet reads each filter's file; all files is the first style.
    struct Case {
        int filter;
        const char* csv;
        int remembered;
    };
    const Case cases[] = {
        {0, "Médias\nMês;TBS (°C)\nJan;23,40\n", 0},
        {1, "Médias\nMês,TBS (°C)\nJan,23.40\n", 1},
        {2, "Médias\nMês;TBS (°C)\nJan;23,40\n", 0},
    };
    TableExport exporter(&page, QString::fromUtf8(kKey));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        QString suggested;
        exporter.SetSaveDialogRunner([&](QFileDialog& dialog) {
            suggested = dialog.selectedFiles().value(0);
            dialog.selectNameFilter(dialog.nameFilters().value(c.filter));
            return Path("t.csv");
        });
        EXPECT_EQ(exporter.SaveCsv(Tables(), QStringLiteral("arquivo-resumo.csv")),
                  QStringLiteral("Relatório salvo em t.csv"));
        EXPECT_TRUE(suggested.endsWith(QStringLiteral("arquivo-resumo.csv"))) << suggested.toStdString();
        EXPECT_EQ(Read(Path("t.csv")), QString::fromUtf8(c.csv));
        EXPECT_EQ(QSettings().value(QString::fromUtf8(kKey)).toInt(), c.remembered);
    }
}

TEST_F(TableExportTest, OffersTheRememberedStyleElseThePagesDefault)
{
    struct Case {
        int defaultStyle;
        QVariant remembered;  // invalid: nothing remembered
        int offered;
    };
    const Case cases[] = {
        // A remembered value beyond the styles is not used: the default, as when nothing is remembered.
        {0, {}, 0}, {1, {}, 1}, {0, 1, 1}, {1, 0, 0}, {1, 7, 1}, {0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultStyle * 100 + c.remembered.toInt());
        QSettings().remove(QString::fromUtf8(kKey));
        if (c.remembered.isValid())
            QSettings().setValue(QString::fromUtf8(kKey), c.remembered);
        TableExport exporter(&page, QString::fromUtf8(kKey), c.defaultStyle);
        QString offered;
        exporter.SetSaveDialogRunner([&](QFileDialog& dialog) {
            offered = dialog.selectedNameFilter();
            return QString();
        });
        // Cancelled: nothing said, nothing remembered anew.
        EXPECT_TRUE(exporter.SaveCsv(Tables(), QStringLiteral("a.csv")).isEmpty());
        EXPECT_EQ(offered, exporter.Dialog()->nameFilters().value(c.offered));
        EXPECT_EQ(QSettings().contains(QString::fromUtf8(kKey)), c.remembered.isValid());
        EXPECT_EQ(QSettings().value(QString::fromUtf8(kKey)).toInt(), c.remembered.toInt());
    }
}

TEST_F(TableExportTest, NoTablesNoDialog)
{
    TableExport exporter(&page, QString::fromUtf8(kKey));
    bool asked = false;
    exporter.SetSaveDialogRunner([&](QFileDialog&) {
        asked = true;
        return Path("t.csv");
    });
    EXPECT_TRUE(exporter.SaveCsv({}, QStringLiteral("a.csv")).isEmpty());
    EXPECT_FALSE(asked);
    EXPECT_FALSE(QFile::exists(Path("t.csv")));
}

TEST_F(TableExportTest, AFailedWriteIsSaidWithItsReasonAndLeavesNoFile)
{
    // A folder where the file should be, and a folder that does not exist.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pasta.csv")));
    struct Case {
        const char* name;
        const char* reason;  // WriteErrorText's words
    };
    const Case cases[] = {
        {"pasta.csv", "é uma pasta"},
        {"nenhuma/t.csv", "pasta inexistente"},
    };
    TableExport exporter(&page, QString::fromUtf8(kKey));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = Path(c.name);
        exporter.SetSaveDialogRunner([&](QFileDialog&) { return target; });
        EXPECT_EQ(exporter.SaveCsv(Tables(), QStringLiteral("a.csv")),
                  QStringLiteral("Não foi possível criar o arquivo %1 (%2)")
                      .arg(QDir::toNativeSeparators(target), QString::fromUtf8(c.reason)));
        EXPECT_TRUE(QFileInfo(target).isDir() || !QFile::exists(target));
    }
}

TEST_F(TableExportTest, TheWordsOfEachOutcome)
{
    struct Case {
        bool saved;
        const char* target;
        int error;
        const char* said;
    };
    const Case cases[] = {
        {true, "/tmp/dados/a.csv", 0, "Relatório salvo em a.csv"},
        {true, "/tmp/dados/a.csv", ENOSPC, "Relatório salvo em a.csv"},
        {false, "/tmp/dados/a.csv", ENOSPC, "Não foi possível criar o arquivo /tmp/dados/a.csv (disco cheio)"},
        {false, "/tmp/dados/a.pdf", EACCES,
         "Não foi possível criar o arquivo /tmp/dados/a.pdf (sem permissão de escrita)"},
        {false, "/tmp/dados/a.csv", 0, "Não foi possível criar o arquivo /tmp/dados/a.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        EXPECT_EQ(TableExport::SavedText(c.saved, QString::fromUtf8(c.target), c.error), QString::fromUtf8(c.said));
    }
    EXPECT_EQ(TableExport::CopiedText(true), QStringLiteral("Relatório copiado (cole numa planilha)"));
    EXPECT_EQ(TableExport::CopiedText(false), QStringLiteral("Ops! Não deu..."));
}

TEST_F(TableExportTest, CopyPutsTheTabTextOnTheClipboardOrSaysItDidNot)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    EXPECT_EQ(TableExport::Copy(Tables()), QStringLiteral("Relatório copiado (cole numa planilha)"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Médias\nMês\tTBS (°C)\nJan\t23,40\n"));

    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    EXPECT_EQ(TableExport::Copy({}), QStringLiteral("Ops! Não deu..."));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("antes"));
}

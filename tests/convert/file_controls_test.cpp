/*
 * Drives the Qt directory, file, filter and drive lists, the progress sink and the radio group
 * against a small folder tree made afresh for each test. The fixture makes that tree the process's
 * current directory, which the directory and file lists start from, so they must be built after
 * SetUp has run. Lists are linked to one another first; then a key press, a click or an emitted
 * signal acts on one and the test checks what reached the others and QDir::currentPath().
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include "convert/gui/directory_list_box.h"
#include "convert/gui/drive_combo_box.h"
#include "convert/gui/file_list_box.h"
#include "convert/gui/filter_combo_box.h"
#include "convert/gui/progress_bar_sink.h"
#include "convert/gui/radio_group.h"

namespace {

class FileControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = QDir::currentPath();
        ASSERT_TRUE(scratch.isValid());
        // The canonical form has symbolic links resolved, as the current path reported by the
        // system has; without it the comparisons with Directory() could fail where the temporary
        // folder lies behind a link.
        root = QDir(scratch.path()).canonicalPath();
        // The dot names here and below must not appear in any list; the expected rows leave them
        // out.
        for (const char* dir : {"alpha", "beta", "beta/inner", ".hidden"})
            QDir(root).mkpath(QString::fromLatin1(dir));
        for (const char* file : {"a.TRY", "b.try", "notes.txt", "README", ".secret"})
            QFile(QDir(root).filePath(QString::fromLatin1(file))).open(QIODevice::WriteOnly);
        ASSERT_TRUE(QDir::setCurrent(root));
    }
    // Leaves the scratch folder before the QTemporaryDir member is destroyed and removes it, and
    // undoes the directory changes the tests make.
    void TearDown() override { QDir::setCurrent(saved); }

    static QStringList Rows(const QListWidget& list)
    {
        QStringList rows;
        for (int i = 0; i < list.count(); ++i)
            rows << list.item(i)->text();
        return rows;
    }

    QString saved;
    QTemporaryDir scratch;
    QString root;
};

TEST_F(FileControlsTest, DirectoryListShowsTheChainThenTheFoldersInside)
{
    TDirectoryListBox dirs;
    EXPECT_EQ(dirs.Directory(), root);
    const QStringList chain = root.split(u'/', Qt::SkipEmptyParts);
    const QStringList rows = Rows(dirs);
    // One row for the root, one for each folder of the chain, then alpha and beta. For /tmp/x the
    // rows are "/", "tmp", "x", "alpha", "beta", and the current row is 2, the size of the chain.
    ASSERT_EQ(rows.size(), chain.size() + 1 + 2);
    EXPECT_EQ(rows.first(), QStringLiteral("/"));
    EXPECT_EQ(rows.mid(1, chain.size()), chain);
    EXPECT_EQ(rows.mid(chain.size() + 1), (QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}));
    EXPECT_EQ(dirs.currentRow(), chain.size());  // the directory itself
}

TEST_F(FileControlsTest, OpeningARowMakesItTheCurrentDirectory)
{
    TDirectoryListBox dirs;
    TFileListBox files;
    dirs.SetFileList(&files);
    int changes = 0;
    QObject::connect(&dirs, &TDirectoryListBox::Changed, [&] { ++changes; });
    const QList<QListWidgetItem*> beta = dirs.findItems(QStringLiteral("beta"), Qt::MatchExactly);
    ASSERT_EQ(beta.size(), 1);
    dirs.setCurrentItem(beta[0]);
    QTest::keyClick(&dirs, Qt::Key_Return);
    const QString betaPath = QDir(root).filePath(QStringLiteral("beta"));
    EXPECT_EQ(dirs.Directory(), betaPath);
    EXPECT_EQ(QDir::currentPath(), betaPath);
    EXPECT_EQ(files.Directory(), betaPath);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Rows(dirs).last(), QStringLiteral("inner"));

    // A folder that does not exist is refused as a whole: the directory stays and no Changed
    // signal is sent.
    EXPECT_FALSE(dirs.SetDirectory(QDir(root).filePath(QStringLiteral("missing"))));
    EXPECT_EQ(dirs.Directory(), betaPath);
    EXPECT_EQ(changes, 1);
}

TEST_F(FileControlsTest, FileListMasksIgnoreCaseAndStarDotStarTakesAll)
{
    TFileListBox files;
    QLineEdit edit;
    files.SetFileEdit(&edit);
    struct Case {
        const char* mask;
        QStringList rows;
    };
    // "*.*" must also take README, which has no dot, so it cannot be matched as a plain wildcard.
    // The rows are sorted without regard to case, else README would come first.
    const Case cases[] = {
        {"*.TRY", {"a.TRY", "b.try"}},
        {"*.*", {"a.TRY", "b.try", "notes.txt", "README"}},
        {"*.txt;*.TRY", {"a.TRY", "b.try", "notes.txt"}},
        {"?.try", {"a.TRY", "b.try"}},
        {"none*", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        files.SetMask(QString::fromLatin1(c.mask));
        EXPECT_EQ(Rows(files), c.rows);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.mask));
    }
    // The last case left the list empty; this fills it again so that row 2 is notes.txt. Choosing
    // a row replaces the mask in the edit by the file name.
    files.SetMask(QStringLiteral("*.*"));
    files.setCurrentRow(2);
    EXPECT_EQ(edit.text(), QStringLiteral("notes.txt"));
    EXPECT_EQ(files.FileName(), QStringLiteral("notes.txt"));
}

TEST_F(FileControlsTest, FilterListSetsTheMaskOfItsFileList)
{
    TFileListBox files;
    TFilterComboBox filter;
    filter.SetFileList(&files);
    // Labels and masks alternate between the bars, so four parts make two entries, and the first
    // becomes current.
    filter.SetFilter(QStringLiteral("Arquivos TRY (*.TRY)|*.TRY|Todos os arquivos (*.*)|*.*"));
    ASSERT_EQ(filter.count(), 2);
    EXPECT_EQ(filter.itemText(0), QStringLiteral("Arquivos TRY (*.TRY)"));
    EXPECT_EQ(filter.Mask(), QStringLiteral("*.TRY"));
    filter.setCurrentIndex(1);
    // Qt sends activated only for a choice by the user, not for setCurrentIndex, so the test sends
    // it itself.
    emit filter.activated(1);
    EXPECT_EQ(files.Mask(), QStringLiteral("*.*"));
}

TEST_F(FileControlsTest, DriveListHoldsTheRootAndFollowsTheDirectoryList)
{
    TDirectoryListBox dirs;
    TDriveComboBox drives;
    drives.SetDirList(&dirs);
    EXPECT_GE(drives.findData(QStringLiteral("/")), 0);
    const QString drive = drives.Drive();
    // The slash keeps a drive /mnt/a from matching a folder /mnt/ab; the root already ends in one.
    EXPECT_TRUE(root == drive || root.startsWith(drive == QLatin1String("/") ? drive : drive + u'/'));

    const int top = drives.findData(QStringLiteral("/"));
    drives.setCurrentIndex(top);
    emit drives.activated(top);
    EXPECT_EQ(dirs.Directory(), QStringLiteral("/"));
    EXPECT_EQ(QDir::currentPath(), QStringLiteral("/"));
}

TEST_F(FileControlsTest, ProgressBarSinkStepsUpToTheMaximum)
{
    QProgressBar bar;
    bar.setRange(0, 100);
    bar.setValue(0);
    ProgressBarSink sink(&bar);
    // Stepping starts from 0, below the new minimum: 2, 4, then 5 instead of 6. QProgressBar
    // ignores a value beyond its maximum, so without a limit in the sink the bar would stay at 4.
    sink.SetRange(1, 5);
    sink.SetStep(2);
    sink.StepIt();
    EXPECT_EQ(bar.value(), 2);
    sink.StepIt();
    sink.StepIt();
    EXPECT_EQ(bar.value(), 5);
    sink.StepIt();
    EXPECT_EQ(bar.value(), 5);
}

TEST_F(FileControlsTest, RadioGroupChoosesOneItem)
{
    TRadioGroup group(QStringLiteral("Dado de entrada:"));
    group.resize(201, 121);
    group.SetItems({QStringLiteral("um"), QStringLiteral("dois")});
    group.show();
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(1);
    EXPECT_EQ(group.ItemIndex(), 1);
    // A radio button takes a click only within its hit area, so the point lies near the left edge
    // at half height.
    QTest::mouseClick(group.Button(0), Qt::LeftButton, {}, QPoint(6, group.Button(0)->height() / 2));
    EXPECT_EQ(group.ItemIndex(), 0);
    EXPECT_LT(group.Button(0)->y(), group.Button(1)->y());
}

}  // namespace

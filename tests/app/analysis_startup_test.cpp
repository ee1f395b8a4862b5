// The ways into "Análise climática" from the program: the main window's
// button, a file dropped on the main window, one window per file.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QMimeData>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QUrl>

#include "analysis/gui/analysis_window.h"
#include "processes/gui/processes_page.h"
#include "app/thygrovia.h"
#include "chart/gui/tform5.h"
#include "app_fixture.h"

namespace {

const QString TinyEpw = QStringLiteral(HYGROVIA_TEST_DATA "/tiny.epw");
const QString HoursTry = QStringLiteral(HYGROVIA_TEST_DATA "/hours.TRY");

class AnalysisStartTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        QSettings().clear();
    }
    void TearDown() override
    {
        AnalysisWindow::SetDefaultFileDialogRunner(nullptr);
        AppFixture::TearDown();
        QSettings().clear();
    }
};

// Drops files on a widget as a file manager does.
void DropFiles(QWidget* target, const QStringList& files)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : files)
        urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    const QPoint at(target->width() / 2, target->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

TEST_F(AnalysisStartTest, TheFourthButtonOpensTheWindowWithItsFileDialog)
{
    int dialogs = 0;
    AnalysisWindow::SetDefaultFileDialogRunner([&dialogs](QFileDialog&) {
        ++dialogs;
        return TinyEpw;
    });
    QTest::mouseClick(Windows().Main->Button4, Qt::LeftButton);
    ASSERT_EQ(Windows().Analyses.size(), 1);
    EXPECT_TRUE(Windows().Analyses[0]->isVisible());
    QCoreApplication::processEvents();  // the file dialog comes once the window shows
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(Windows().Analyses[0]->windowTitle(), QStringLiteral("Análise climática — tiny.epw"));
    EXPECT_TRUE(Windows().Main->isEnabled());  // the main window stays usable
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(AnalysisStartTest, TheProcessesButtonOpensThePageWithoutAFileOrADialog)
{
    int dialogs = 0;
    AnalysisWindow::SetDefaultFileDialogRunner([&dialogs](QFileDialog&) {
        ++dialogs;
        return QString();
    });
    QTest::mouseClick(Windows().Main->Button5, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(Windows().Analyses.size(), 1);
    AnalysisWindow* w = Windows().Analyses[0];
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(w->FileName().isEmpty());
    EXPECT_NE(w->Stack->currentWidget(), w->StartPage);
    EXPECT_TRUE(messages.boxes.empty());
}

// Ending the program (closing the main window) with unsaved changes of a
// processes' project asks first; Cancel keeps the program open.
TEST_F(AnalysisStartTest, EndingTheProgramAsksBeforeAnUnsavedProjectIsLost)
{
    AnalysisWindow::SetDefaultFileDialogRunner([](QFileDialog&) { return QString(); });
    Windows().Main->Button5Click();
    QCoreApplication::processEvents();
    ASSERT_EQ(Windows().Analyses.size(), 1);
    QPointer<AnalysisWindow> w = Windows().Analyses[0].data();
    w->ProcessPage->AddState({"EXT", StateKey::DryBulb, 32, StateKey::WetBulb, 24});

    messages.saveAnswers = {MessageBoxes::SaveAnswer::Cancel};
    EXPECT_FALSE(Windows().Main->close());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_TRUE(Windows().Main->isVisible());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->ProcessPage->Project().states.size(), 1u);

    messages.saveAnswers = {MessageBoxes::SaveAnswer::Discard};
    EXPECT_TRUE(Windows().Main->close());
    EXPECT_EQ(messages.boxes.size(), 2u);
}

TEST_F(AnalysisStartTest, CancellingTheFileDialogLeavesTheRecentFiles)
{
    AddRecentWeatherFile(TinyEpw);
    AnalysisWindow::SetDefaultFileDialogRunner([](QFileDialog&) { return QString(); });
    Windows().Main->Button4Click();
    QCoreApplication::processEvents();
    ASSERT_EQ(Windows().Analyses.size(), 1);
    AnalysisWindow* w = Windows().Analyses[0];
    EXPECT_EQ(w->Stack->currentWidget(), w->StartPage);
    EXPECT_EQ(w->RecentList->count(), 1);
}

TEST_F(AnalysisStartTest, FilesDroppedOnTheMainWindowOpenOneWindowEach)
{
    DropFiles(Windows().Main, {TinyEpw, HoursTry});
    ASSERT_EQ(Windows().Analyses.size(), 2);
    EXPECT_TRUE(Windows().Analyses[0]->FileName().endsWith(QStringLiteral("tiny.epw")));
    EXPECT_TRUE(Windows().Analyses[1]->FileName().endsWith(QStringLiteral("hours.TRY")));

    // A file already open raises its window rather than open a second.
    DropFiles(Windows().Main, {TinyEpw});
    EXPECT_EQ(Windows().Analyses.size(), 2);
    EXPECT_EQ(OpenAnalysis(TinyEpw), Windows().Analyses[0].data());
}

TEST_F(AnalysisStartTest, AFileDroppedOnAnAnalysisWindowOpensThere)
{
    AnalysisWindow::SetDefaultFileDialogRunner([](QFileDialog&) { return QString(); });
    AnalysisWindow* w = OpenAnalysis(QString());
    QCoreApplication::processEvents();
    DropFiles(w, {TinyEpw});
    EXPECT_TRUE(w->FileName().endsWith(QStringLiteral("tiny.epw")));
    // A second file goes to a window of its own.
    DropFiles(w, {HoursTry});
    ASSERT_EQ(Windows().Analyses.size(), 2);
    EXPECT_TRUE(Windows().Analyses[1]->FileName().endsWith(QStringLiteral("hours.TRY")));
}

TEST_F(AnalysisStartTest, TheChartWindowsButtonOpensItsFile)
{
    Windows().Chart->ShowChart(Windows().Main, TinyEpw);
    ASSERT_TRUE(Windows().Chart->isVisible());
    QTest::mouseClick(Windows().Chart->Button3, Qt::LeftButton);
    ASSERT_EQ(Windows().Analyses.size(), 1);
    EXPECT_EQ(Windows().Analyses[0]->FileName(), QFileInfo(TinyEpw).absoluteFilePath());
    EXPECT_TRUE(Windows().Analyses[0]->isVisible());
    EXPECT_TRUE(Windows().Analyses[0]->isEnabled());  // usable while the chart window is open
    Windows().Chart->close();
}

}  // namespace

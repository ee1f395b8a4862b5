#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include "gui_common/save_dialog.h"

namespace {

// A save dialog drawn by Qt itself (no desktop dialog), in a scratch folder.
void SetUpSaveDialog(QFileDialog& dialog, const QString& folder)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(folder);
}

TEST(RunSaveDialog, GivesTheChosenFileWhenAccepted)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QFileDialog dialog;
    SetUpSaveDialog(dialog, scratch.path());
    const QString chosen = QDir(scratch.path()).filePath(QStringLiteral("carta.bmp"));
    dialog.selectFile(chosen);
    // Answered as soon as the dialog's own loop runs, through the dialog's
    // own checks of the name (QFileDialog::accept).
    QTimer::singleShot(0, &dialog, [&dialog] { static_cast<QDialog&>(dialog).accept(); });
    EXPECT_EQ(RunSaveDialog(dialog), chosen);
}

TEST(RunSaveDialog, GivesAnEmptyNameWhenCancelled)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QFileDialog dialog;
    SetUpSaveDialog(dialog, scratch.path());
    dialog.selectFile(QDir(scratch.path()).filePath(QStringLiteral("carta.bmp")));
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    EXPECT_EQ(RunSaveDialog(dialog), QString());
}

TEST(SaveDialogRunnerOrDefault, KeepsATestsRunnerAndRestoresTheRealOne)
{
    QFileDialog dialog;
    const SaveDialogRunner kept = SaveDialogRunnerOrDefault([](QFileDialog&) { return QStringLiteral("x.csv"); });
    EXPECT_EQ(kept(dialog), QStringLiteral("x.csv"));

    using RunnerFunction = QString (*)(QFileDialog&);
    for (SaveDialogRunner empty : {SaveDialogRunner(), SaveDialogRunner(nullptr)}) {
        const SaveDialogRunner restored = SaveDialogRunnerOrDefault(std::move(empty));
        const RunnerFunction* target = restored.target<RunnerFunction>();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(*target, &RunSaveDialog);
    }
}

}  // namespace

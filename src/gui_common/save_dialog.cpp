#include "save_dialog.h"

#include <QDir>
#include <QFileInfo>

#include <QFileDialog>

#include <utility>

QString RunSaveDialog(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

SaveDialogRunner SaveDialogRunnerOrDefault(SaveDialogRunner runner)
{
    return runner ? std::move(runner) : SaveDialogRunner(RunSaveDialog);
}

QString BesideFile(const QString& file, const QString& name)
{
    if (file.isEmpty())
        return name;
    return QFileInfo(file).absoluteDir().filePath(name);
}

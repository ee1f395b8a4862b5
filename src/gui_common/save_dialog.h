#pragma once

#include <QString>

#include <functional>

class QFileDialog;

// Runs a save dialog that a window has set up and returns the chosen file
// name, or an empty name when the user cancels. Each window that saves holds
// one, RunSaveDialog unless a test answers in place of a person.
using SaveDialogRunner = std::function<QString(QFileDialog& dialog)>;

// Shows the dialog modally: the first chosen file when accepted, else an
// empty name.
QString RunSaveDialog(QFileDialog& dialog);

// The runner itself, or RunSaveDialog for an empty one (a test giving the
// dialog back to the user).
SaveDialogRunner SaveDialogRunnerOrDefault(SaveDialogRunner runner);

// A name suggested to a save dialog in the folder of file (the weather file
// a page shows), so that the dialog starts there; the name alone when there
// is no file.
QString BesideFile(const QString& file, const QString& name);

#pragma once

#include <QString>

class QFileDialog;
class QWidget;

// The dialog in which a picture is exported (the chart, the annual map):
// Qt's own save dialog titled `title`, offering PNG, SVG and PDF, the
// extension added after the type chosen (PNG at first).
QFileDialog* NewExportDialog(QWidget* parent, const QString& title);

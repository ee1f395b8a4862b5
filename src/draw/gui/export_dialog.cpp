#include "export_dialog.h"

#include <QFileDialog>

namespace {

const QString FilterPng = QStringLiteral("Imagem PNG (*.png)");
const QString FilterSvg = QStringLiteral("Desenho vetorial SVG (*.svg)");
const QString FilterPdf = QStringLiteral("Documento PDF (*.pdf)");

}  // namespace

QFileDialog* NewExportDialog(QWidget* parent, const QString& title)
{
    auto* dialog = new QFileDialog(parent, title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters({FilterPng, FilterSvg, FilterPdf});
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setDefaultSuffix(QStringLiteral("png"));
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
        dialog->setDefaultSuffix(filter == FilterSvg   ? QStringLiteral("svg")
                                 : filter == FilterPdf ? QStringLiteral("pdf")
                                                       : QStringLiteral("png"));
    });
    return dialog;
}

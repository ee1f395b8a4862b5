#include "table_export.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>

#include <utility>

#include "gui_common/settings_value.h"
#include "convert/conversion_messages.h"
#include "engine/qt/save_file.h"

namespace {

// The words of every page's saving and copying, each in one place.
const char* const kSaved = "Relatório salvo em %1";
const char* const kNotSaved = "Não foi possível criar o arquivo %1";
const char* const kReason = " (%1)";
const char* const kCopied = "Relatório copiado (cole numa planilha)";
const char* const kNotCopied = "Ops! Não deu...";
const char* const kCsvSemicolon = "CSV com ponto e vírgula e vírgula decimal (*.csv)";
const char* const kCsvComma = "CSV com vírgula e ponto decimal (*.csv)";
const char* const kAllFiles = "Todos os arquivos (*.*)";

}  // namespace

TableExport::TableExport(QWidget* parent, QString styleKey, int defaultStyle, const QString& title)
    : styleKey_(std::move(styleKey)), defaultStyle_(defaultStyle), run_(RunSaveDialog)
{
    dialog_ = new QFileDialog(parent, title);
    dialog_->setAcceptMode(QFileDialog::AcceptSave);
    dialog_->setFileMode(QFileDialog::AnyFile);
    dialog_->setNameFilters(
        {QString::fromUtf8(kCsvSemicolon), QString::fromUtf8(kCsvComma), QString::fromUtf8(kAllFiles)});
    dialog_->setDefaultSuffix(QStringLiteral("csv"));
    // Qt's own dialog, in the program's language (as the chart's).
    dialog_->setOption(QFileDialog::DontUseNativeDialog, true);
}

const std::vector<CsvStyle>& TableExport::CsvStyles()
{
    static const std::vector<CsvStyle> styles{{';', ','}, {',', '.'}};
    return styles;
}

void TableExport::SetSaveDialogRunner(SaveDialogRunner runner)
{
    run_ = SaveDialogRunnerOrDefault(std::move(runner));
}

QString TableExport::SaveCsv(const std::vector<ReportTable>& tables, const QString& suggestedName)
{
    if (tables.empty())
        return {};
    const int styleCount = static_cast<int>(CsvStyles().size());
    // The style chosen last time, by its filter.
    QSettings settings;
    const int remembered = RememberedInteger(settings, styleKey_, defaultStyle_, 0, styleCount - 1);
    dialog_->selectFile(suggestedName);
    dialog_->selectNameFilter(dialog_->nameFilters().value(remembered));
    const QString target = run_(*dialog_);
    if (target.isEmpty())
        return {};
    int chosen = static_cast<int>(dialog_->nameFilters().indexOf(dialog_->selectedNameFilter()));
    if (chosen < 0 || chosen >= styleCount)
        chosen = 0;  // all files: the Portuguese spreadsheets' form
    settings.setValue(styleKey_, chosen);
    int error = 0;
    const bool saved = WriteCsv(target, tables, CsvStyles()[static_cast<std::size_t>(chosen)], &error);
    return SavedText(saved, target, error);
}

bool TableExport::WriteCsv(const QString& fileName, const std::vector<ReportTable>& tables, const CsvStyle& style,
                           int* error)
{
    return SaveBytesWhole(fileName, QByteArray::fromStdString(ReportTablesCsv(tables, style)), error);
}

QString TableExport::Copy(const std::vector<ReportTable>& tables)
{
    const bool copied = !tables.empty() && CopyText(QString::fromStdString(ReportTablesTabText(tables)));
    return CopiedText(copied);
}

bool TableExport::CopyText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || text.isEmpty())
        return false;
    clipboard->setText(text);
    return clipboard->text() == text;
}

QString TableExport::SavedText(bool saved, const QString& target, int error)
{
    if (saved)
        return QString::fromUtf8(kSaved).arg(QFileInfo(target).fileName());
    QString text = QString::fromUtf8(kNotSaved).arg(QDir::toNativeSeparators(target));
    if (error != 0)
        text += QString::fromUtf8(kReason).arg(QString::fromStdString(WriteErrorText(error)));
    return text;
}

QString TableExport::CopiedText(bool copied)
{
    return QString::fromUtf8(copied ? kCopied : kNotCopied);
}

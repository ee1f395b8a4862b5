#pragma once

#include <vector>

#include <QString>

#include "gui_common/save_dialog.h"
#include "report/report_table.h"

class QFileDialog;
class QWidget;

// How a page saves and copies its report tables, the same on every page:
// the program's own save dialog for CSV (Qt's, in the program's language: a
// filter per style, semicolon with decimal comma or comma with decimal
// point, then all files; suffix csv), the style chosen remembered under the
// page's QSettings key, the file written whole (SaveBytesWhole), the tables
// on the clipboard as tab-separated text, and the words the page shows of
// each outcome.
class TableExport {
public:
    // The dialog is a child of parent, titled title (untitled when empty);
    // styleKey is the page's QSettings key of the style ("report/csvStyle"),
    // defaultStyle the index among CsvStyles() offered while none is remembered.
    TableExport(QWidget* parent, QString styleKey, int defaultStyle = 0, const QString& title = {});

    // The CSV styles offered, in the order of the dialog's filters:
    // {';', ','} for spreadsheets in Portuguese, {',', '.'} for those in English.
    static const std::vector<CsvStyle>& CsvStyles();

    // The save dialog of the CSV, owned by the parent.
    QFileDialog* Dialog() const { return dialog_; }
    // Runs the save dialogs of the page (this one and any other it has);
    // nullptr restores the real one.
    void SetSaveDialogRunner(SaveDialogRunner runner);
    const SaveDialogRunner& Runner() const { return run_; }

    // Asks where to save, suggesting suggestedName with the remembered
    // style's filter selected, remembers the style chosen (the first for all
    // files) and writes tables in it. The words of the outcome; empty when
    // the dialog was cancelled or there are no tables.
    QString SaveCsv(const std::vector<ReportTable>& tables, const QString& suggestedName);

    // Writes tables as CSV in style to fileName, whole or not at all; false
    // with the errno value in *error (0 when none is known).
    static bool WriteCsv(const QString& fileName, const std::vector<ReportTable>& tables, const CsvStyle& style,
                         int* error = nullptr);
    // Puts tables on the clipboard as tab-separated text; the words of the
    // outcome (not copied when there are no tables).
    static QString Copy(const std::vector<ReportTable>& tables);
    // Puts text on the clipboard; true when the clipboard then holds it (false for empty text).
    static bool CopyText(const QString& text);

    // "Relatório salvo em NAME" (the file's name), or "Não foi possível criar
    // o arquivo PATH (REASON)" with the reason of an errno value; no reason for 0.
    static QString SavedText(bool saved, const QString& target, int error = 0);
    // "Relatório copiado (cole numa planilha)", or "Ops! Não deu...".
    static QString CopiedText(bool copied);

private:
    QString styleKey_;
    int defaultStyle_ = 0;
    QFileDialog* dialog_ = nullptr;
    SaveDialogRunner run_;
};

#pragma once

#include "conversion_dialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class TRadioGroup;

// The TRY generation dialog: a raw hourly data file (the date of its first
// line, the kind of its second column) or an EPW file (the pressure source
// and humidity column), the interval and the pressure or altitude in, a TRY
// file out.
class TForm4 : public ConversionDialog {
    Q_OBJECT
public:
    // mainForm: the window to enable again when the dialog closes.
    explicit TForm4(QWidget* mainForm = nullptr);

    // Input kind: "TBU (Temperatura de Bulbo Úmido)" or "UR (Umidade
    // Relativa do ar)"; kept from one opening to the next. Usable while the
    // input is no EPW file, like the data start.
    TRadioGroup* RadioGroup1 = nullptr;
    // Date of the raw file's first line: day, month, hour.
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QComboBox* ComboBox7 = nullptr;
    QComboBox* ComboBox8 = nullptr;
    QComboBox* ComboBox9 = nullptr;

    // The opening settings of both dialogs, and the data start 01/01 hour 00.
    void ApplyOpeningSettings() override;
    // Data-start month chosen: refills its day list and moves an interval
    // that begins or ends in an earlier month into the data-start month.
    void ComboBox8Change();

protected:
    void EnableForInput() override;
    void ProposeForInput(const QString& path) override;
    void SaveOwnSettings(QSettings& settings) const override;
    void RestoreOwnSettings(const QSettings& settings) override;
    ConversionKind Kind() const override;
    void FillEntries(ConversionEntries& entries) const override;
    QWidget* FocusFor(ConversionOutcome outcome) const override;
    QString ChartFilePath() const override;
};

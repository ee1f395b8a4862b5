#pragma once

#include "conversion_dialog.h"

// The properties dialog: a TRY or EPW file, the interval, the pressure or
// altitude and, for an EPW file, the pressure source and humidity column
// in, a psychrometric properties file out.
class TForm2 : public ConversionDialog {
    Q_OBJECT
public:
    // mainForm: the window to enable again when the dialog closes.
    explicit TForm2(QWidget* mainForm = nullptr);

protected:
    ConversionKind Kind() const override;
    QString ChartFilePath() const override;
};

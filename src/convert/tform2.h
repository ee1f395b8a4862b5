#pragma once

#include "conversion_dialog.h"

// The properties dialog: a TRY file, the interval and the pressure or
// altitude in, a psychrometric properties file out.
class TForm2 : public ConversionDialog {
    Q_OBJECT
public:
    // mainForm: the window to enable again when the dialog closes.
    explicit TForm2(QWidget* mainForm = nullptr);

    // OK: checks the entries, opens both files, runs the conversion with the
    // busy state shown, reports and closes the dialog.
    void Button1Click() override;

protected:
    QString ChartFileName() const override;
};

extern TForm2* Form2;

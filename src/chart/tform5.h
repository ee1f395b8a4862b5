#pragma once

#include <QString>
#include <QWidget>

// The chart window: plots every hour of a TRY file on the psychrometric
// chart; the picture can be saved or copied. Created once at start-up,
// hidden until a dialog calls ShowChart.
class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);

    // Reads the TRY file, draws the chart with its hours and shows the
    // window; the caller is disabled until the window closes.
    void ShowChart(QWidget* caller, const QString& fileName);
};

extern TForm5* Form5;

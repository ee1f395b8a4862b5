#pragma once

#include <functional>
#include <memory>

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "chart/cartas_psicrometricas.h"
#include "chart/qt/painter_canvas.h"
#include "chart/try_points.h"
#include "gui_common/save_dialog.h"

class QAction;
class QFileDialog;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class ReportPage;

// The chart window: plots every hour of a TRY or EPW file on the
// psychrometric chart; the picture can be saved or copied. Its second page
// gives a short account of the file's climate and asks for the interactive
// chart or the climate analysis. Esc and Ctrl+W close it. Created once at
// start-up, hidden until a dialog calls ShowChart.
class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;

    // Reads the TRY or EPW file, draws the chart with its hours and shows
    // the window, captioned with the file's name (and an EPW file's station);
    // the caller is disabled until the window closes. A file that cannot be
    // opened is reported and the window is not shown.
    void ShowChart(QWidget* caller, const QString& fileName);

    // Reads the hours of a TRY or EPW file (ReadChartPoints) into HourPoints
    // and the station into Station: 0 when read, 1 when the file cannot be
    // opened.
    int ReadTryPoints(const QString& fileName);
    // The caption for a file: its name, and for an EPW file with a station
    // " — " and the station.
    static QString ChartCaption(const QString& fileName, const ChartFileInfo& info);
    // Draws the chart and marks the hours on the bitmap.
    void RenderChart();
    void PlotHours();

    // Runs the save dialog set up by Button1Click; nullptr restores the real
    // one.
    void SetSaveDialogRunner(SaveDialogRunner runner);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* Button1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    // "Carta interativa...": asks for the window "Carta interativa" with the
    // hours of the file shown.
    QPushButton* Button2 = nullptr;
    // "Análise climática...": asks for the climate analysis of the file shown.
    QPushButton* Button3 = nullptr;
    ReportPage* ReportPage1 = nullptr;  // the short account of the file on the chart
    QFileDialog* SaveDialog1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Copiar1 = nullptr;
    QAction* Salvar1 = nullptr;

    // The chart and the off-screen picture of the current showing; they
    // exist from a successful ShowChart until the window closes.
    std::unique_ptr<CartasPsicrometricas> Chart;
    std::unique_ptr<QImage> Bitmap;
    HourPointArray HourPoints{};
    int LastHourIndex = -1;
    ChartFileInfo FileInfo;  // of the file last read
    std::shared_ptr<const WeatherHours> Hours;  // of the file last read, shared with the report page
    QPointer<QWidget> CallerForm;
    // The TRY file of the current showing.
    QString ChartFileName;
    int LoadFailed = 0;

public slots:
    void FormClose();
    void FormPaint();
    void FormResize();
    // "Salvar..." (button and menu item): the picture as a Windows bitmap.
    void Button1Click();
    // "Copiar": the picture on the clipboard as an image.
    void Copiar1Click();
    // "Carta interativa...": emits InteractiveChartRequested.
    void Button2Click();
    // "Análise climática...": emits AnalysisRequested.
    void Button3Click();

signals:
    // The program opens the window "Carta interativa" with this TRY file.
    void InteractiveChartRequested(const QString& fileName);
    // The program opens the climate analysis window of this TRY or EPW file.
    void AnalysisRequested(const QString& fileName);

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The bitmap's canvas, which the chart draws on.
    std::unique_ptr<PainterCanvas> BitmapCanvas;
    SaveDialogRunner runSaveDialog;
};

#pragma once

#include <functional>
#include <memory>

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "cartas_psicrometricas.h"
#include "painter_canvas.h"
#include "try_points.h"

class QAction;
class QFileDialog;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class ReportPage;

// The chart window: plots every hour of a TRY file on the psychrometric
// chart; the picture can be saved or copied. Created once at start-up,
// hidden until a dialog calls ShowChart.
class TForm5 : public QWidget {
    Q_OBJECT
public:
    // Runs the save dialog, set up by Button1Click, and returns the chosen
    // file name, or an empty name when the user cancels. Tests replace it.
    using SaveDialogRunner = std::function<QString(QFileDialog& dialog)>;

    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;

    // Reads the TRY file, draws the chart with its hours and shows the
    // window; the caller is disabled until the window closes. A file that
    // cannot be opened is reported and the window is not shown.
    void ShowChart(QWidget* caller, const QString& fileName);

    // Reads the file's hours into HourPoints: 0 when read, 1 when the file
    // cannot be opened.
    int ReadTryPoints(const QString& fileName);
    // Draws the chart and marks the hours on the bitmap.
    void RenderChart();
    void PlotHours();

    void SetSaveDialogRunner(SaveDialogRunner runner);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* Button1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    ReportPage* ReportPage1 = nullptr;  // the climate report of the file on the chart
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
    QPointer<QWidget> CallerForm;
    int LoadFailed = 0;

public slots:
    void FormClose();
    void FormPaint();
    void FormResize();
    // "Salvar..." (button and menu item): the picture as a Windows bitmap.
    void Button1Click();
    // "Copiar": the picture on the clipboard as an image.
    void Copiar1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The bitmap's canvas, which the chart draws on.
    std::unique_ptr<PainterCanvas> BitmapCanvas;
    SaveDialogRunner runSaveDialog;
};

extern TForm5* Form5;

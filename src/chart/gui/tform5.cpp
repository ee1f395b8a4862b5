#include "tform5.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

#include "gui_common/message_boxes.h"
#include "summary/gui/report_page.h"
#include "engine/qt/save_file.h"

namespace {

const QString ErrorCaption = QStringLiteral("Erro!");

// The caption of the program's simple message boxes: its title.
QString ApplicationTitle()
{
    return QGuiApplication::applicationDisplayName();
}

}  // namespace

TForm5::TForm5(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      runSaveDialog(RunSaveDialog)
{
    setWindowTitle(QStringLiteral("Form5"));
    setFixedSize(536, 369);
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);

    PageControl1 = new QTabWidget(this);
    PageControl1->setGeometry(8, 8, 521, 353);

    TabSheet1 = new QWidget;
    PageControl1->addTab(TabSheet1, QStringLiteral("Carta Psicrométrica"));
    Bevel1 = new QFrame(TabSheet1);
    Bevel1->setGeometry(0, 0, 513, 289);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Image1 = new QLabel(TabSheet1);
    Image1->setGeometry(8, 8, 497, 273);
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    Button1 = new QPushButton(QStringLiteral("Salvar..."), TabSheet1);
    Button1->setGeometry(432, 296, 75, 25);

    TabSheet2 = new QWidget;
    PageControl1->addTab(TabSheet2, QStringLiteral("Relatórios"));
    Button2 = new QPushButton(QStringLiteral("Carta interativa..."), TabSheet2);
    Button2->setGeometry(8, 8, 121, 25);
    Button3 = new QPushButton(QStringLiteral("Análise climática..."), TabSheet2);
    Button3->setGeometry(137, 8, 121, 25);
    ReportPage1 = ReportPage::Fill(TabSheet2);
    ReportPage1->AddButton(Button2);  // in the page's top row, where it stood before
    ReportPage1->AddButton(Button3);
    PageControl1->setCurrentIndex(0);

    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setNameFilters({QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("Todos os arquivos (*.*)")});
    // Overwriting asks first (the dialog's default); the name is used as
    // typed, without a default extension.
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite, false);
    SaveDialog1->setDefaultSuffix(QString());
    // Qt's own dialog, whose texts the program's Portuguese catalogue
    // translates; a desktop's native dialog would speak its own language.
    SaveDialog1->setOption(QFileDialog::DontUseNativeDialog, true);

    PopupMenu1 = new QMenu(this);
    Copiar1 = PopupMenu1->addAction(QStringLiteral("Copiar"));
    Salvar1 = PopupMenu1->addAction(QStringLiteral("Salvar..."));

    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm5::Button3Click);
    // The usual keys of a window that only shows: both close it.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    connect(Copiar1, &QAction::triggered, this, &TForm5::Copiar1Click);
    connect(Salvar1, &QAction::triggered, this, &TForm5::Button1Click);
    connect(Image1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(Image1->mapToGlobal(pos)); });
}

TForm5::~TForm5()
{
    Chart.reset();
    BitmapCanvas.reset();
}

void TForm5::SetSaveDialogRunner(SaveDialogRunner runner)
{
    runSaveDialog = SaveDialogRunnerOrDefault(std::move(runner));
}

void TForm5::ShowChart(QWidget* caller, const QString& fileName)
{
    CallerForm = caller;
    if (caller)
        caller->setEnabled(false);
    setWindowTitle(QFileInfo(fileName).fileName());
    ChartFileName = fileName;
    LoadFailed = 0;
    if (ReadTryPoints(fileName) != 0) {
        // Over the window that asked: this one is hidden and has no place yet.
        Messages().Show(caller ? caller : this, QString::fromStdString(ChartReadMessage(FileInfo)), ErrorCaption);
        LoadFailed = 1;
        // Closing a hidden window that was shown before delivers no close
        // event: the caller is given back its input here.
        FormClose();
        hide();
        return;
    }
    setWindowTitle(ChartCaption(fileName, FileInfo));
    // Each showing opens on the chart, whichever page was last shown.
    PageControl1->setCurrentIndex(0);
    ReportPage1->SetFile(fileName, Hours);  // computed when its page is first shown, of the hours read
    show();

    const QSize size = Image1->contentsRect().size();
    Chart.reset();
    BitmapCanvas.reset();
    Bitmap = std::make_unique<QImage>(size, QImage::Format_RGB32);
    BitmapCanvas = std::make_unique<PainterCanvas>(*Bitmap);
    Chart = std::make_unique<CartasPsicrometricas>(Bitmap->width(), Bitmap->height(), *BitmapCanvas, ChartPressurePa);
    // The whole fresh bitmap in the button face, the background of the
    // chart and of its text.
    BitmapCanvas->SetBrushColor(CanvasButtonFace);
    Bitmap->fill(CanvasQColor(CanvasButtonFace));
    RenderChart();
    BitmapCanvas->Flush();
    Image1->setPixmap(QPixmap::fromImage(*Bitmap));
}

int TForm5::ReadTryPoints(const QString& fileName)
{
    // The file is read once, for the chart and for the report.
    Hours = std::make_shared<const WeatherHours>(LoadChartHours(QFile::encodeName(fileName).toStdString()));
    return ChartPointsOf(*Hours, HourPoints, LastHourIndex, FileInfo);
}

QString TForm5::ChartCaption(const QString& fileName, const ChartFileInfo& info)
{
    const QString name = QFileInfo(fileName).fileName();
    if (!info.epw || info.station.empty())
        return name;
    return name + QStringLiteral(" \u2014 ") + QString::fromStdString(info.station);
}

void TForm5::RenderChart()
{
    Chart->Draw();
    PlotHours();
}

void TForm5::PlotHours()
{
    for (int i = 0; i <= LastHourIndex; ++i)
        Chart->PlotPoint(HourPoints[i].DryBulb, HourPoints[i].Humidity);
}

// Every way of closing the window ends here; the window is only hidden and
// Image1 keeps the last picture.
void TForm5::FormClose()
{
    if (LoadFailed == 0) {
        Chart.reset();
        BitmapCanvas.reset();
        Bitmap.reset();
    }
    if (CallerForm)
        CallerForm->setEnabled(true);
}

void TForm5::FormPaint() {}

void TForm5::FormResize()
{
    update();
}

void TForm5::Button1Click()
{
    SaveDialog1->selectFile(QStringLiteral("carta.bmp"));
    SaveDialog1->selectNameFilter(SaveDialog1->nameFilters().value(0));
    const QString fileName = runSaveDialog(*SaveDialog1);
    if (fileName.isEmpty() || !Bitmap)
        return;
    if (!SaveFileWhole(fileName, [&](QIODevice& device) { return Bitmap->save(&device, "BMP"); }))
        Messages().Show(this, QStringLiteral("Não foi possível criar o arquivo %1").arg(QDir::toNativeSeparators(fileName)),
                        ApplicationTitle());
}

void TForm5::Copiar1Click()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    bool copied = false;
    if (Bitmap && !Bitmap->isNull() && clipboard) {
        clipboard->setImage(*Bitmap);
        const QMimeData* data = clipboard->mimeData();
        copied = data && data->hasImage();
    }
    if (!copied)
        Messages().Show(this, QStringLiteral("Ops! Não deu..."), ApplicationTitle());
}

void TForm5::Button2Click()
{
    emit InteractiveChartRequested(ChartFileName);
}

void TForm5::Button3Click()
{
    emit AnalysisRequested(ChartFileName);
}

void TForm5::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TForm5::paintEvent(QPaintEvent*)
{
    FormPaint();
}

void TForm5::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

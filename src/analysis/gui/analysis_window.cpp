#include "analysis_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStandardItemModel>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "convert/conversion_messages.h"
#include "gui_common/dropped_files.h"
#include "gui_common/message_boxes.h"
#include "gui_common/range_spin_box.h"
#include "gui_common/settings_value.h"
#include "heatmap_page.h"
#include "hour_date_edit.h"
#include "report/report_number.h"
#include "plot/gui/plot_window.h"
#include "plot/plot_loader.h"
#include "plot/plot_model.h"
#include "summary/gui/climate_report_page.h"
#include "summary/gui/comfort_report_page.h"
#include "strategies/gui/strategies_page.h"
#include "solar/gui/sun_page.h"
#include "processes/gui/processes_page.h"
#include "engine/physical_ranges.h"

namespace {

constexpr int MaxRecentFiles = 8;
const QString RecentKey = QStringLiteral("analysis/recentFiles");
const QString FolderKey = QStringLiteral("analysis/folder");

// The period's dates on a leap year, so that 29/2 can be chosen.
constexpr int PeriodYear = 2000;

SaveDialogRunner& DefaultRunner()
{
    static SaveDialogRunner runner;
    return runner;
}

QDateTime DateTimeOf(const ConversionDate& d)
{
    return QDateTime(QDate(PeriodYear, d.month, d.day), QTime(d.hour, 0));
}

ConversionDate ConversionDateOf(const QDateTime& t)
{
    return {t.date().day(), t.date().month(), t.time().hour()};
}

HourDateEdit* NewDateEdit(QWidget* parent, const QString& tip)
{
    auto* edit = new HourDateEdit(parent);
    edit->setDateTimeRange(QDateTime(QDate(PeriodYear, 1, 1), QTime(0, 0)),
                           QDateTime(QDate(PeriodYear, 12, 31), QTime(23, 0)));
    edit->setToolTip(tip);
    return edit;
}

RangeSpinBox* NewSpin(QWidget* parent, double min, double max, int decimals, double step, const QString& suffix)
{
    auto* spin = new RangeSpinBox(parent);
    spin->setRange(min, max);
    spin->setDecimals(decimals);
    spin->setSingleStep(step);
    spin->setSuffix(suffix);
    spin->setKeyboardTracking(false);
    return spin;
}

QString PortugueseNumber(double value, int decimals) { return QString::fromStdString(FixedNumber(value, decimals, ',')); }

// The chart's strategy layer from the page's analysis of the same hours;
// none when the page has no analysis of them.
std::shared_ptr<const PlotStrategyLayer> StrategyLayerOf(const StrategiesPage& page, const PlotModel& chart)
{
    const std::optional<FileStrategies>& r = page.Result();
    if (!r || !r->analysis || r->analysis->hours.size() != chart.Data().hours.size())
        return nullptr;
    return PlotStrategyLayerOf(*r->analysis, r->settings, chart.Data().chartPressureKPa);
}


}  // namespace

QStringList RecentWeatherFiles()
{
    QStringList files = QSettings().value(RecentKey).toStringList();
    files.removeAll(QString());
    if (files.size() > MaxRecentFiles)
        files.erase(files.begin() + MaxRecentFiles, files.end());
    return files;
}

void AddRecentWeatherFile(const QString& fileName)
{
    const QString path = QFileInfo(fileName).absoluteFilePath();
    QStringList files = RecentWeatherFiles();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > MaxRecentFiles)
        files.removeLast();
    QSettings().setValue(RecentKey, files);
}

QString AnalysisWindow::Caption(const QString& fileName)
{
    const QString title = QStringLiteral("Análise climática");
    return fileName.isEmpty() ? title : title + QStringLiteral(" — ") + QFileInfo(fileName).fileName();
}

void AnalysisWindow::SetDefaultFileDialogRunner(SaveDialogRunner runner) { DefaultRunner() = std::move(runner); }

AnalysisWindow::AnalysisWindow(QWidget* parent)
    : QMainWindow(parent), runFileDialog_(SaveDialogRunnerOrDefault(DefaultRunner()))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Caption(QString()));
    setAcceptDrops(true);
    setMinimumSize(800, 560);

    Stack = new QStackedWidget(this);
    StartPage = NewStartPage();
    Stack->addWidget(StartPage);

    auto* analysis = new QWidget(Stack);
    auto* column = new QVBoxLayout(analysis);
    column->setContentsMargins(6, 6, 6, 0);
    SettingsBar = NewSettingsBar();
    column->addWidget(SettingsBar);
    MessageLabel = new QLabel(analysis);
    MessageLabel->setWordWrap(true);
    MessageLabel->setStyleSheet(QStringLiteral("QLabel { color: #a00000; font-weight: bold; }"));
    MessageLabel->hide();
    column->addWidget(MessageLabel);

    Pages = new QTabWidget(analysis);
    ChartPage = new PlotWindow(Pages);
    ChartPage->SetComfortSettingsVisible(false);  // the bar holds them for every page
    Pages->addTab(ChartPage, QStringLiteral("Carta"));
    ReportPage1 = new ClimateReportPage(Pages);
    Pages->addTab(ReportPage1, QStringLiteral("Relatórios"));
    MapPage = new HeatmapPage(Pages);
    Pages->addTab(MapPage, QStringLiteral("Mapa anual"));
    ComfortPage = new ComfortReportPage(Pages);
    Pages->addTab(ComfortPage, QStringLiteral("Conforto"));
    StrategyPage = new StrategiesPage(Pages);
    Pages->addTab(StrategyPage, QStringLiteral("Estratégias"));
    // The report's strategy tables and the chart's colouring by strategy
    // follow the page's analysis.
    connect(StrategyPage, &StrategiesPage::Told, this, &AnalysisWindow::Tell);
    connect(StrategyPage, &StrategiesPage::Analysed, this, [this] {
        ReportPage1->SetStrategySettings(StrategyPage->Settings());
        // One layer for both: its limit curves cost many SETs.
        const std::shared_ptr<const PlotStrategyLayer> layer = StrategyLayerOf(*StrategyPage, ChartPage->Model());
        ChartPage->SetStrategyLayer(layer);
        MapPage->SetStrategyLayer(layer);
        SolarPage->SetStrategyLayer(layer);
    });
    ChartPage->SetStrategyColouringOffered(true);
    ProcessPage = new ProcessesPage(Pages);
    ProcessPage->SetFileDialogRunner(DefaultRunner());
    Pages->addTab(ProcessPage, QStringLiteral("Processos"));
    // After the pages that were there before it, so that a remembered page
    // keeps its meaning.
    SolarPage = new SunPage(Pages);
    Pages->addTab(SolarPage, QStringLiteral("Sol"));
    connect(SolarPage, &SunPage::Told, this, &AnalysisWindow::Tell);
    // The chart shows the page's states and processes; without hours it
    // follows the project's pressure.
    connect(ProcessPage, &ProcessesPage::LayerChanged, ChartPage, &PlotWindow::SetProcessLayer);
    connect(ProcessPage, &ProcessesPage::PressureChanged, this, [this](double pressureKPa) {
        // Only while the processes are shown without a file: the chart's
        // restored axes wait for the first file's hours.
        if (!hours_ && Stack->currentIndex() == 1)
            ChartPage->SetData(ProcessChartData(pressureKPa));
    });
    // After the pages have their new hours (a reading in progress sets the
    // chart first).
    connect(ChartPage, &PlotWindow::StrategyLayerWanted, this, [this] {
        if (hours_)
            StrategyPage->Analyse();
    }, Qt::QueuedConnection);
    connect(MapPage, &HeatmapPage::StrategiesWanted, this, [this] {
        if (hours_)
            StrategyPage->Analyse();
    }, Qt::QueuedConnection);
    connect(SolarPage, &SunPage::StrategiesWanted, this, [this] {
        if (hours_)
            StrategyPage->Analyse();
    }, Qt::QueuedConnection);
    column->addWidget(Pages, 1);
    Stack->addWidget(analysis);
    setCentralWidget(Stack);

    FileLabel = new QLabel(this);
    statusBar()->addWidget(FileLabel, 1);

    applyTimer_ = new QTimer(this);
    applyTimer_->setSingleShot(true);
    applyTimer_->setInterval(250);
    connect(applyTimer_, &QTimer::timeout, this, [this] { ApplyNow(); });

    BuildMenu();
    RestoreSettings();
    ControlsFromRequest();
    EnableControls();
    FillRecent();
    OpenButton->setFocus();
}

AnalysisWindow::~AnalysisWindow() = default;

QWidget* AnalysisWindow::NewStartPage()
{
    auto* page = new QWidget(Stack);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(48, 36, 48, 36);
    auto* title = new QLabel(QStringLiteral("Análise climática"), page);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    title->setFont(big);
    column->addWidget(title);
    auto* text = new QLabel(QStringLiteral("Abra um arquivo climático (EPW, TRY ou dados brutos) para ver cada hora "
                                           "na carta psicrométrica, o relatório do clima e o conforto. "
                                           "Também é possível arrastar um arquivo para esta janela."),
                            page);
    text->setWordWrap(true);
    column->addWidget(text);
    OpenButton = new QPushButton(QStringLiteral("&Abrir arquivo..."), page);
    OpenButton->setDefault(true);
    connect(OpenButton, &QPushButton::clicked, this, &AnalysisWindow::OpenClick);
    ProcessesButton = new QPushButton(QStringLiteral("&Processos sem arquivo climático"), page);
    ProcessesButton->setToolTip(QStringLiteral("Estados do ar e processos de tratamento de ar numa carta sem horas"));
    connect(ProcessesButton, &QPushButton::clicked, this, &AnalysisWindow::ShowProcesses);
    auto* row = new QHBoxLayout;
    row->addWidget(OpenButton);
    row->addWidget(ProcessesButton);
    row->addStretch(1);
    column->addLayout(row);
    column->addSpacing(12);
    auto* recentTitle = new QLabel(QStringLiteral("Arquivos &recentes:"), page);
    column->addWidget(recentTitle);
    RecentList = new QListWidget(page);
    recentTitle->setBuddy(RecentList);
    RecentList->setToolTip(QStringLiteral("Clique duas vezes ou tecle Enter para abrir"));
    connect(RecentList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { OpenHereOrNew(item->data(Qt::UserRole).toString()); });
    column->addWidget(RecentList, 1);
    return page;
}

QWidget* AnalysisWindow::NewSettingsBar()
{
    auto* bar = new QWidget(this);
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);

    auto label = [bar](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, bar);
        l->setBuddy(buddy);
        return l;
    };

    // First row: how the file is read.
    PressureBox = new QComboBox(bar);
    PressureBox->addItems({QStringLiteral("Altitude do arquivo EPW"), QStringLiteral("Pressão digitada"),
                           QStringLiteral("Altitude digitada"), QStringLiteral("Pressão da estação, hora a hora")});
    PressureBox->setToolTip(QStringLiteral("De onde vem a pressão barométrica das horas; um arquivo sem altitude "
                                           "(TRY, dados brutos) fica a 0 m com \"Altitude do arquivo EPW\""));
    PressureSpin = NewSpin(bar, PressureRangeKPa.low, PressureRangeKPa.high, 3, 0.1, QStringLiteral(" kPa"));
    AltitudeSpin = NewSpin(bar, AltitudeRangeM.low, AltitudeRangeM.high, 0, 10, QStringLiteral(" m"));
    HumidityBox = new QComboBox(bar);
    HumidityBox->addItems({QStringLiteral("Ponto de orvalho"), QStringLiteral("Umidade relativa")});
    HumidityBox->setToolTip(QStringLiteral("A coluna do arquivo EPW de que vem a umidade de cada hora"));
    KindBox = new QComboBox(bar);
    KindBox->addItems({QStringLiteral("TRY"), QStringLiteral("Dados brutos: bulbo úmido"),
                       QStringLiteral("Dados brutos: umidade relativa")});
    KindBox->setToolTip(QStringLiteral("Como ler um arquivo que não é EPW"));
    DataStartEdit = NewDateEdit(bar, QStringLiteral("Data e hora da primeira linha dos dados brutos"));

    auto* first = new QHBoxLayout;
    first->addWidget(label(QStringLiteral("&Pressão:"), PressureBox));
    first->addWidget(PressureBox);
    first->addWidget(PressureSpin);
    first->addWidget(AltitudeSpin);
    first->addSpacing(12);
    first->addWidget(label(QStringLiteral("&Umidade:"), HumidityBox));
    first->addWidget(HumidityBox);
    first->addSpacing(12);
    first->addWidget(label(QStringLiteral("&Tipo:"), KindBox));
    first->addWidget(KindBox);
    first->addWidget(label(QStringLiteral("Início dos &dados:"), DataStartEdit));
    first->addWidget(DataStartEdit);
    first->addStretch(1);
    rows->addLayout(first);

    // Second row: the period and the comfort settings.
    StartEdit = NewDateEdit(bar, QStringLiteral("Primeira hora do período"));
    EndEdit = NewDateEdit(bar, QStringLiteral("Última hora do período"));
    ModelBox = new QComboBox(bar);
    for (PmvModel model : {PmvModel::Ashrae55, PmvModel::Iso7730})
        ModelBox->addItem(QString::fromUtf8(PmvModelName(model)), QString::fromUtf8(PmvModelKey(model)));
    ModelBox->setToolTip(QStringLiteral("Modelo do PMV: ASHRAE 55 (com o efeito de resfriamento do ar em "
                                        "movimento) ou ISO 7730"));
    MetSpin = NewSpin(bar, 0.8, 4.0, 1, 0.1, QStringLiteral(" met"));
    MetSpin->setToolTip(QStringLiteral("Atividade (taxa metabólica)"));
    CloSpin = NewSpin(bar, 0.0, 2.0, 2, 0.1, QStringLiteral(" clo"));
    CloSpin->setToolTip(QStringLiteral("Isolamento da vestimenta"));
    AirSpeedSpin = NewSpin(bar, 0.0, 1.0, 2, 0.05, QStringLiteral(" m/s"));
    AirSpeedSpin->setToolTip(QStringLiteral("Velocidade do ar"));
    HeatingBaseSpin = NewSpin(bar, -50, 50, 1, 0.5, QStringLiteral(" °C"));
    HeatingBaseSpin->setToolTip(QStringLiteral("Base dos graus-dia e graus-hora de aquecimento"));
    CoolingBaseSpin = NewSpin(bar, -50, 50, 1, 0.5, QStringLiteral(" °C"));
    CoolingBaseSpin->setToolTip(QStringLiteral("Base dos graus-dia e graus-hora de resfriamento"));
    auto* second = new QHBoxLayout;
    second->addWidget(label(QStringLiteral("Perío&do:"), StartEdit));
    second->addWidget(StartEdit);
    second->addWidget(new QLabel(QStringLiteral("a"), bar));
    second->addWidget(EndEdit);
    second->addSpacing(12);
    second->addWidget(label(QStringLiteral("C&onforto:"), ModelBox));
    second->addWidget(ModelBox);
    second->addWidget(MetSpin);
    second->addWidget(CloSpin);
    second->addWidget(AirSpeedSpin);
    second->addSpacing(12);
    second->addWidget(label(QStringLiteral("&Graus-dia:"), HeatingBaseSpin));
    second->addWidget(HeatingBaseSpin);
    second->addWidget(CoolingBaseSpin);
    second->addStretch(1);
    rows->addLayout(second);

    const auto changed = [this] { ControlsChanged(); };
    connect(PressureBox, &QComboBox::currentIndexChanged, this, changed);
    connect(HumidityBox, &QComboBox::currentIndexChanged, this, changed);
    connect(KindBox, &QComboBox::currentIndexChanged, this, changed);
    connect(ModelBox, &QComboBox::currentIndexChanged, this, [this] {
        // The spins take the model's ranges (a value beyond them is brought
        // within) before the settings are read.
        const bool wasSetting = settingControls_;
        settingControls_ = true;
        SetModelLimits(ModelOfBox(), true);
        settingControls_ = wasSetting;
        ControlsChanged();
    });
    for (QDoubleSpinBox* spin : {PressureSpin, AltitudeSpin, MetSpin, CloSpin, AirSpeedSpin, HeatingBaseSpin,
                                 CoolingBaseSpin}) {
        connect(spin, &QDoubleSpinBox::valueChanged, this, changed);
        // A number the box does not take is said in the status bar.
        connect(static_cast<RangeSpinBox*>(spin), &RangeSpinBox::Refused, this, &AnalysisWindow::Tell);
    }
    for (HourDateEdit* edit : {DataStartEdit, StartEdit, EndEdit})
        connect(edit, &HourDateEdit::dateTimeChanged, this, changed);
    return bar;
}

void AnalysisWindow::BuildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    OpenAction = file->addAction(QStringLiteral("&Abrir..."), this, &AnalysisWindow::OpenClick);
    OpenAction->setShortcut(QKeySequence::Open);
    RecentMenu = file->addMenu(QStringLiteral("Arquivos &recentes"));
    file->addSeparator();
    // The annual map or the sun's figure when its page is open, else the chart.
    ExportAction = file->addAction(QStringLiteral("&Exportar carta ou mapa..."), this, [this] {
        if (Pages->currentWidget() == MapPage && MapPage->Figure()) {
            MapPage->ExportClick();
            return;
        }
        if (Pages->currentWidget() == SolarPage && SolarPage->ExportButton->isEnabled()) {
            SolarPage->ExportClick();
            return;
        }
        Pages->setCurrentWidget(ChartPage);
        ChartPage->ExportClick();
    });
    ExportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // The comfort tables when their page is open, else the climate report.
    PdfAction = file->addAction(QStringLiteral("Salvar relatório em &PDF..."), this, [this] {
        if (Pages->currentWidget() == ComfortPage) {
            ComfortPage->SavePdfClick();
            return;
        }
        Pages->setCurrentWidget(ReportPage1);
        ReportPage1->SavePdfClick();
    });
    PdfAction->setShortcut(QKeySequence::Print);
    file->addSeparator();
    CloseAction = file->addAction(QStringLiteral("&Fechar"), this, &QWidget::close);
    QMenu* processes = menuBar()->addMenu(QStringLiteral("&Processos"));
    const auto onPage = [this](void (ProcessesPage::*slot)()) {
        return [this, slot] {
            ShowProcesses();
            (ProcessPage->*slot)();
        };
    };
    ProcessesAction = processes->addAction(QStringLiteral("&Página Processos"), this, &AnalysisWindow::ShowProcesses);
    ProcessesAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    processes->addSeparator();
    OpenProjectAction = processes->addAction(QStringLiteral("&Abrir projeto..."), this, onPage(&ProcessesPage::OpenClick));
    OpenProjectAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    SaveProjectAction = processes->addAction(QStringLiteral("&Salvar projeto"), this, onPage(&ProcessesPage::SaveClick));
    SaveProjectAction->setShortcut(QKeySequence::Save);
    SaveProjectAsAction =
        processes->addAction(QStringLiteral("Salvar projeto &como..."), this, onPage(&ProcessesPage::SaveAsClick));
    SaveProjectAsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    ProcessesCsvAction =
        processes->addAction(QStringLiteral("Salvar resultados em CS&V..."), this, onPage(&ProcessesPage::CsvClick));
    // The page's undo and redo: their keys act while the page has the focus.
    processes->addSeparator();
    processes->addAction(ProcessPage->UndoAction);
    processes->addAction(ProcessPage->RedoAction);
    CloseAction->setShortcut(QKeySequence::Close);
    QMenu* help = menuBar()->addMenu(QStringLiteral("Aj&uda"));
    HelpAction = help->addAction(QStringLiteral("&Ajuda"), this, [this] { emit HelpRequested(HelpContext); });
    HelpAction->setShortcut(QKeySequence::HelpContents);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void AnalysisWindow::SetFileDialogRunner(SaveDialogRunner runner)
{
    ProcessPage->SetFileDialogRunner(runner);
    runFileDialog_ = SaveDialogRunnerOrDefault(std::move(runner));
}

void AnalysisWindow::OpenClick()
{
    if (!OpenDialog) {
        OpenDialog = new QFileDialog(this, QStringLiteral("Abrir arquivo climático"));
        OpenDialog->setOption(QFileDialog::DontUseNativeDialog);
        OpenDialog->setFileMode(QFileDialog::ExistingFile);
        OpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
        OpenDialog->setNameFilters({QStringLiteral("Arquivos climáticos (*.epw *.EPW *.try *.TRY *.raw *.RAW *.txt)"),
                                    QStringLiteral("Arquivos EPW (*.epw *.EPW)"),
                                    QStringLiteral("Arquivos TRY (*.try *.TRY)"),
                                    QStringLiteral("Dados brutos (*.raw *.RAW *.txt)"),
                                    QStringLiteral("Todos os arquivos (*)")});
    }
    const QString folder = QSettings().value(FolderKey).toString();
    OpenDialog->setDirectory(!folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath());
    const QString chosen = runFileDialog_(*OpenDialog);
    if (chosen.isEmpty())
        return;
    QSettings().setValue(FolderKey, QFileInfo(chosen).absolutePath());
    OpenHereOrNew(chosen);
}

void AnalysisWindow::OpenHereOrNew(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    if (fileName_.isEmpty())
        OpenFile(fileName);
    else
        emit OpenRequested(QFileInfo(fileName).absoluteFilePath());
}

bool AnalysisWindow::OpenFile(const QString& fileName)
{
    const QString previousFile = fileName_;
    const AnalysisRequest previousRequest = request_;
    fileName_ = QFileInfo(fileName).absoluteFilePath();
    // A file that is not EPW is read after its name (raw data or TRY).
    request_.otherKind = OtherKindOfName(QFile::encodeName(fileName_).toStdString());
    ControlsFromRequest();
    if (!Read()) {
        Messages().Show(this, MessageLabel->text(), QStringLiteral("Erro!"));
        fileName_ = previousFile;
        request_ = previousRequest;
        ControlsFromRequest();
        if (!fileName_.isEmpty()) {
            Read();
        } else {
            // The processes without a file stay as they were.
            MessageLabel->hide();
            Pages->setEnabled(true);
        }
        return false;
    }
    AddRecentWeatherFile(fileName_);
    setWindowTitle(Caption(fileName_));
    Stack->setCurrentIndex(1);
    return true;
}

void AnalysisWindow::SetRequest(const AnalysisRequest& request)
{
    const AnalysisRequest old = request_;
    request_ = request;
    ControlsFromRequest();
    if (fileName_.isEmpty())
        return;
    if (!old.SameReading(request_))
        Read();
    else if (!(old == request_))
        ApplyComfort();
}

bool AnalysisWindow::ApplyNow()
{
    applyTimer_->stop();
    const AnalysisRequest wanted = RequestFromControls();
    if (fileName_.isEmpty()) {
        request_ = wanted;
        return true;
    }
    const bool reread = !wanted.SameReading(request_);
    const bool comfort = !(wanted == request_);
    request_ = wanted;
    if (reread)
        return Read();
    if (comfort)
        ApplyComfort();
    return hours_ != nullptr;
}

void AnalysisWindow::ControlsChanged()
{
    if (settingControls_)
        return;
    EnableControls();
    applyTimer_->start();
}

void AnalysisWindow::ControlsFromRequest()
{
    settingControls_ = true;
    const AnalysisRequest& r = request_;
    PressureBox->setCurrentIndex(static_cast<int>(r.pressure));
    PressureSpin->setValue(r.pressureKPa);
    AltitudeSpin->setValue(r.altitudeM);
    HumidityBox->setCurrentIndex(r.humidity == HumiditySource::RelativeHumidity ? 1 : 0);
    KindBox->setCurrentIndex(static_cast<int>(r.otherKind));
    DataStartEdit->setDateTime(DateTimeOf(r.dataStart));
    StartEdit->setDateTime(DateTimeOf(r.start));
    EndEdit->setDateTime(DateTimeOf(r.end));
    ModelBox->setCurrentIndex(ModelBox->findData(QString::fromUtf8(PmvModelKey(r.comfort.model))));
    SetModelLimits(r.comfort.model);
    MetSpin->setValue(r.comfort.met);
    CloSpin->setValue(r.comfort.clo);
    AirSpeedSpin->setValue(r.comfort.airSpeedMS);
    HeatingBaseSpin->setValue(r.heatingBaseC);
    CoolingBaseSpin->setValue(r.coolingBaseC);
    settingControls_ = false;
    EnableControls();
}

AnalysisRequest AnalysisWindow::RequestFromControls() const
{
    AnalysisRequest r;
    r.pressure = static_cast<AnalysisRequest::Pressure>(PressureBox->currentIndex());
    r.pressureKPa = PressureSpin->value();
    r.altitudeM = AltitudeSpin->value();
    r.humidity = HumidityBox->currentIndex() == 1 ? HumiditySource::RelativeHumidity : HumiditySource::DewPoint;
    r.otherKind = static_cast<AnalysisRequest::OtherKind>(KindBox->currentIndex());
    r.dataStart = ConversionDateOf(DataStartEdit->dateTime());
    r.start = ConversionDateOf(StartEdit->dateTime());
    r.end = ConversionDateOf(EndEdit->dateTime());
    r.comfort.model = ModelOfBox();
    r.comfort.met = MetSpin->value();
    r.comfort.clo = CloSpin->value();
    r.comfort.airSpeedMS = AirSpeedSpin->value();
    r.heatingBaseC = HeatingBaseSpin->value();
    r.coolingBaseC = CoolingBaseSpin->value();
    return r;
}

PmvModel AnalysisWindow::ModelOfBox() const
{
    return PmvModelOfKey(ModelBox->currentData().toString().toStdString()).value_or(AnalysisRequest().comfort.model);
}

void AnalysisWindow::SetModelLimits(PmvModel model, bool tell)
{
    const PmvModelLimits limits = LimitsOfModel(model);
    const QString moved = SetRangesTelling(QString::fromUtf8(PmvModelName(model)),
                                           {{MetSpin, limits.met.low, limits.met.high},
                                            {CloSpin, limits.clo.low, limits.clo.high},
                                            {AirSpeedSpin, limits.airSpeedMS.low, limits.airSpeedMS.high}});
    // A value the new model's range moved is said, with the range.
    if (tell && !moved.isEmpty())
        Tell(moved);
}

void AnalysisWindow::Tell(const QString& text) { statusBar()->showMessage(text, TellMilliseconds); }

void AnalysisWindow::EnableControls()
{
    const auto pressure = static_cast<AnalysisRequest::Pressure>(PressureBox->currentIndex());
    PressureSpin->setVisible(pressure == AnalysisRequest::Pressure::TypedPressure);
    AltitudeSpin->setVisible(pressure == AnalysisRequest::Pressure::TypedAltitude);
    // Before the first file every control may be set; afterwards those that
    // do not apply to its kind are disabled.
    const bool known = !fileName_.isEmpty();
    HumidityBox->setEnabled(!known || epw_);
    KindBox->setEnabled(!known || !epw_);
    DataStartEdit->setEnabled((!known || !epw_) && KindBox->currentIndex() != 0);
    // Hourly station pressure is only in EPW files.
    auto* model = qobject_cast<QStandardItemModel*>(PressureBox->model());
    if (model)
        if (QStandardItem* item = model->item(3))
            item->setEnabled(!known || epw_);
}

QString AnalysisWindow::ReadingRefusal(const ConversionResult& result) const
{
    // The period is this window's own setting: say what is wrong with it in
    // its words (the conversions' message names neither end).
    if (result.outcome == ConversionOutcome::BadInterval)
        return QStringLiteral("Período recusado: o fim (%1) vem antes do início (%2). Escolha um fim depois do início.")
            .arg(EndEdit->text(), StartEdit->text());
    if (result.outcome == ConversionOutcome::BadDataStart)
        return QStringLiteral("Início dos dados recusado: a primeira linha do arquivo (%1) vem depois do início do "
                              "período (%2). Escolha um início do período a partir dela.")
            .arg(DataStartEdit->text(), StartEdit->text());
    return QString::fromStdString(DescribeConversionNamingFile(result, ConversionKind::Properties));
}

bool AnalysisWindow::Read()
{
    const ConversionEntries entries = AnalysisEntries(request_, QFile::encodeName(fileName_).toStdString());
    // With an EPW file's radiation and wind (the strategies' sun, the UTCI's
    // wind); a file whose later fields are no numbers is read without them.
    WeatherHoursLimits limits;
    limits.solarAndWind = true;
    auto weather = std::make_shared<WeatherHours>(LoadWeatherHours(entries, limits));
    if (!weather->result.ok() && weather->result.epw)
        weather = std::make_shared<WeatherHours>(LoadWeatherHours(entries));
    if (!weather->result.ok()) {
        hours_.reset();
        MessageLabel->setText(ReadingRefusal(weather->result));
        MessageLabel->show();
        // Nothing of the hours read before applies to these settings.
        ChartPage->SetData(ProcessChartData(ProjectPressureKPa(ProcessPage->Project().pressure)));
        Pages->setEnabled(false);
        FileLabel->clear();
        return false;
    }
    epw_ = weather->result.epw;
    hours_ = weather;
    MessageLabel->hide();
    Pages->setEnabled(true);
    EnableHourPages(true);
    ShowPages();
    EnableControls();
    SaveSettings();
    return true;
}

void AnalysisWindow::ShowPages()
{
    const WeatherHours& w = *hours_;
    ChartPage->SetFileName(fileName_);
    ChartPage->SetData(PlotDataOf(w, QFile::encodeName(fileName_).toStdString()));
    ReportPage1->SetHours(fileName_, hours_, AnalysisEntries(request_, QFile::encodeName(fileName_).toStdString()));
    MapPage->SetFileName(fileName_);
    MapPage->SetData(PlotDataOf(w, QFile::encodeName(fileName_).toStdString()));
    StrategyPage->SetHours(fileName_, hours_, AnalysisEntries(request_, QFile::encodeName(fileName_).toStdString()));
    SolarPage->SetHours(fileName_, hours_, AnalysisEntries(request_, QFile::encodeName(fileName_).toStdString()));
    ProcessPage->SetChartData(PlotDataOf(w, QFile::encodeName(fileName_).toStdString()));
    ProcessPage->SetAnalysisPressure(w.result.pressureKPa);
    ApplyComfort();

    QString pressure;
    if (w.result.pressureKPa)
        pressure = PortugueseNumber(*w.result.pressureKPa, 3) + QStringLiteral(" kPa");
    else
        pressure = QStringLiteral("pressão da estação, hora a hora");
    const QString station = w.result.epw ? QString::fromStdString(w.result.station) : QFileInfo(fileName_).fileName();
    FileLabel->setText(QStringLiteral("%1 · %2 · %3 horas").arg(station, pressure).arg(w.hours.size()));
}

void AnalysisWindow::ApplyComfort()
{
    ChartPage->SetComfortSettings(request_.comfort.model, request_.comfort.met, request_.comfort.clo, request_.comfort.airSpeedMS);
    MapPage->SetComfortZone(ChartPage->Model().Options().comfort);
    SolarPage->SetComfortZone(ChartPage->Model().Options().comfort);
    ReportPage1->SetDegreeDayBases(DegreeDayBases{{request_.heatingBaseC}, {request_.coolingBaseC}});
    if (hours_) {
        // ASHRAE 55's cooling effect at the file's pressure where it has one.
        ComfortSettings settings = request_.comfort;
        if (hours_->result.pressureKPa)
            settings.pressureKPa = *hours_->result.pressureKPa;
        ComfortPage->SetHours(fileName_, hours_, AnalysisEntries(request_, QFile::encodeName(fileName_).toStdString()),
                              settings);
    }
}

void AnalysisWindow::EnableHourPages(bool enabled)
{
    for (QWidget* page : std::initializer_list<QWidget*>{ReportPage1, MapPage, ComfortPage, StrategyPage, SolarPage})
        Pages->setTabEnabled(Pages->indexOf(page), enabled);
    PdfAction->setEnabled(enabled);
}

void AnalysisWindow::ShowProcesses()
{
    if (Stack->currentIndex() != 1) {
        // No file yet: the chart without hours at the project's pressure.
        ChartPage->SetData(ProcessChartData(ProjectPressureKPa(ProcessPage->Project().pressure)));
        ProcessPage->SetChartData({});
        EnableHourPages(false);
        Pages->setEnabled(true);
        Stack->setCurrentIndex(1);
    }
    Pages->setCurrentWidget(ProcessPage);
}

void AnalysisWindow::FillRecent()
{
    RecentList->clear();
    RecentMenu->clear();
    const QStringList files = RecentWeatherFiles();
    for (const QString& file : files) {
        auto* item = new QListWidgetItem(QStringLiteral("%1   (%2)").arg(QFileInfo(file).fileName(),
                                                                       QDir::toNativeSeparators(QFileInfo(file).path())),
                                         RecentList);
        item->setData(Qt::UserRole, file);
        item->setToolTip(file);
        RecentMenu->addAction(QFileInfo(file).fileName(), this, [this, file] { OpenHereOrNew(file); })
            ->setToolTip(file);
    }
    RecentMenu->setEnabled(!files.isEmpty());
    if (RecentList->count() > 0)
        RecentList->setCurrentRow(0);
}

void AnalysisWindow::SaveSettings() const
{
    QSettings s;
    s.beginGroup(QStringLiteral("analysis"));
    const AnalysisRequest& r = request_;
    s.setValue(QStringLiteral("pressure"), static_cast<int>(r.pressure));
    s.setValue(QStringLiteral("pressureKPa"), r.pressureKPa);
    s.setValue(QStringLiteral("altitudeM"), r.altitudeM);
    s.setValue(QStringLiteral("humidity"), r.humidity == HumiditySource::RelativeHumidity ? 1 : 0);
    s.setValue(QStringLiteral("start"), DateTimeOf(r.start));
    s.setValue(QStringLiteral("end"), DateTimeOf(r.end));
    s.setValue(QStringLiteral("dataStart"), DateTimeOf(r.dataStart));
    s.setValue(QStringLiteral("comfortModel"), QString::fromUtf8(PmvModelKey(r.comfort.model)));
    s.setValue(QStringLiteral("met"), r.comfort.met);
    s.setValue(QStringLiteral("clo"), r.comfort.clo);
    s.setValue(QStringLiteral("airSpeed"), r.comfort.airSpeedMS);
    s.setValue(QStringLiteral("heatingBase"), r.heatingBaseC);
    s.setValue(QStringLiteral("coolingBase"), r.coolingBaseC);
    s.setValue(QStringLiteral("geometry"), saveGeometry());
    s.setValue(QStringLiteral("page"), Pages->currentIndex());
    s.beginGroup(QStringLiteral("chart"));
    ChartPage->SaveSettings(s);
    s.endGroup();
    StrategyPage->SaveSettings(s);
    ProcessPage->SaveSettings(s);
    s.endGroup();
}

void AnalysisWindow::RestoreSettings()
{
    QSettings s;
    s.beginGroup(QStringLiteral("analysis"));
    AnalysisRequest r;
    const auto date = [&s](const char* key, ConversionDate fallback) {
        const QDateTime t = s.value(QLatin1String(key)).toDateTime();
        return t.isValid() ? ConversionDateOf(t) : fallback;
    };
    const auto number = [&s](const char* key, double fallback, double min, double max) {
        return RememberedNumber(s, QLatin1String(key), fallback, min, max);
    };
    r.pressure = static_cast<AnalysisRequest::Pressure>(
        RememberedInteger(s, QStringLiteral("pressure"), static_cast<int>(r.pressure), 0, 3));
    r.pressureKPa = number("pressureKPa", r.pressureKPa, PressureRangeKPa.low, PressureRangeKPa.high);
    r.altitudeM = number("altitudeM", r.altitudeM, AltitudeRangeM.low, AltitudeRangeM.high);
    r.humidity = s.value(QStringLiteral("humidity"), 0).toInt() == 1 ? HumiditySource::RelativeHumidity
                                                                    : HumiditySource::DewPoint;
    r.start = date("start", r.start);
    r.end = date("end", r.end);
    r.dataStart = date("dataStart", r.dataStart);
    r.comfort.model = PmvModelOfKey(s.value(QStringLiteral("comfortModel")).toString().toStdString()).value_or(r.comfort.model);
    // Within the model's ranges, else its default.
    const PmvModelLimits limits = LimitsOfModel(r.comfort.model);
    r.comfort.met = number("met", r.comfort.met, limits.met.low, limits.met.high);
    r.comfort.clo = number("clo", r.comfort.clo, limits.clo.low, limits.clo.high);
    r.comfort.airSpeedMS = number("airSpeed", r.comfort.airSpeedMS, limits.airSpeedMS.low, limits.airSpeedMS.high);
    r.heatingBaseC = number("heatingBase", r.heatingBaseC, -50, 50);
    r.coolingBaseC = number("coolingBase", r.coolingBaseC, -50, 50);
    request_ = r;

    if (!restoreGeometry(s.value(QStringLiteral("geometry")).toByteArray())) {
        QSize size(1280, 800);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            size = size.boundedTo(screen->availableSize());
        resize(size);
    }
    Pages->setCurrentIndex(RememberedInteger(s, QStringLiteral("page"), Pages->currentIndex(), 0, Pages->count() - 1));
    s.beginGroup(QStringLiteral("chart"));
    ChartPage->RestoreSettings(s);
    s.endGroup();
    StrategyPage->RestoreSettings(s);
    ReportPage1->SetStrategySettings(StrategyPage->Settings());
    ProcessPage->RestoreSettings(s);
    s.endGroup();
}

void AnalysisWindow::closeEvent(QCloseEvent* event)
{
    // Unsaved changes of the processes' project: saved, discarded or the
    // window kept open.
    if (!ProcessPage->MayClose()) {
        event->ignore();
        return;
    }
    if (applyTimer_->isActive())
        ApplyNow();
    SaveSettings();
    event->accept();
}

void AnalysisWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedLocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void AnalysisWindow::dropEvent(QDropEvent* event)
{
    const QStringList files = DroppedLocalFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    for (const QString& file : files)
        OpenHereOrNew(file);
}

#include "processes_page.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>

#include "gui_common/message_boxes.h"
#include "plot/gui/plot_view.h"
#include "process_dialog.h"
#include "processes/process_report.h"
#include "report/gui/table_export.h"
#include "state_dialog.h"
#include "engine/qt/save_file.h"
#include "engine/physical_ranges.h"

namespace {

namespace text {
const char* const kPressure = "&Pressão:";
const char* const kFromAnalysis = "Da análise climática";
const char* const kTyped = "Pressão digitada";
const char* const kFromAltitude = "Altitude digitada";
const char* const kSeaLevel = "Pressão ao nível do mar: %1 kPa";
const char* const kAnalysisInUse = "Pressão da análise climática: %1 kPa";
const char* const kTypedInUse = "Pressão do projeto: %1 kPa";
const char* const kAltitudeInUse = "Pressão pela altitude digitada: %1 kPa";
const char* const kChartLines = " · linhas da carta a %1 kPa";
const char* const kNew = "&Novo";
const char* const kOpen = "A&brir...";
const char* const kSave = "&Salvar...";
const char* const kCsv = "C&SV...";
const char* const kCopy = "Copiar";
const char* const kStates = "Estados";
const char* const kProcesses = "Processos";
const char* const kAdd = "Adicionar...";
const char* const kEdit = "Editar...";
const char* const kRemove = "Remover";
const char* const kName = "Nome";
const char* const kGiven = "Dados";
// The units under the names, on a second line of the header: the columns
// as narrow as their numbers.
const char* const kVolume = "v\nm³/kg";
const char* const kVapour = "pv\nkPa";
const char* const kMassFlow = "Vazão\nkg/s";
const char* const kType = "Processo";
const char* const kInputs = "Entradas";
const char* const kParameters = "Parâmetros";
const char* const kTotal = "Total\nkW";
const char* const kSensible = "Sensível\nkW";
const char* const kLatent = "Latente\nkW";
const char* const kShr = "FCS";
const char* const kWater = "Água\nkg/h";
const char* const kNote = "Nota";
const char* const kLeaving = "saída: %1";
const char* const kFlows = "%1 m³/h";
const char* const kToDryBulb = "até %1 °C";
const char* const kPower = "%1 kW";
const char* const kAdpBf = "ADP %1 °C, FB %2";
const char* const kLeavingState = "saída %1 °C, %2 %3";
const char* const kEffectiveness = "efetividade %1";
const char* const kSteamToW = "até %1 g/kg";
const char* const kSteamToRh = "até %1 %";
const char* const kSteamAt = ", vapor a %1 °C";
const char* const kOwnFlow = ", %1 m³/h";
const char* const kChartTitle = "Processos psicrométricos";
const char* const kChartTip = "Clique: escolhe o estado mais próximo\n"
                              "Ctrl+clique, ou clique com “Adicionar estados na carta” ligado: novo estado neste ponto\n"
                              "Roda do mouse: aproxima ou afasta em torno do ponteiro\n"
                              "Arrastar: desloca a carta · Duplo clique: volta aos eixos ajustados";
const char* const kAddOnChart = "Adicionar estados na carta";
const char* const kAddOnChartTip = "Ligado, cada clique na carta cria um estado no ponto clicado.\n"
                                   "Desligado, o clique escolhe um estado e Ctrl+clique cria um.";
const char* const kChartHint = "Clique escolhe um estado · Ctrl+clique cria um";
const char* const kChartHintAdding = "Cada clique cria um estado";
const char* const kNoStateThere = "Nenhum estado no ponto clicado: %1";
const char* const kStateAdded = "Estado %1 criado no ponto clicado";
const char* const kNoStateNear = "Nenhum estado perto do clique. Ctrl+clique cria um estado ali.";
const char* const kUndo = "&Desfazer";
const char* const kRedo = "&Refazer";
const char* const kUndoTip = "Desfazer a última alteração do projeto (Ctrl+Z)";
const char* const kRedoTip = "Refazer a alteração desfeita (Ctrl+Shift+Z)";
const char* const kDoneUndo = "%1 · Ctrl+Z desfaz";
const char* const kAddStateStep = "adicionar o estado %1";
const char* const kEditStateStep = "alterar o estado %1";
const char* const kRemoveStateStep = "remover o estado %1";
const char* const kAddProcessStep = "adicionar o processo %1";
const char* const kEditProcessStep = "alterar o processo %1";
const char* const kRemoveProcessStep = "remover o processo %1";
const char* const kPressureStep = "mudar a pressão";
const char* const kStateRemoved = "Estado %1 removido";
const char* const kProcessRemoved = "Processo %1 removido";
const char* const kOneMoreRefusal = "Mais um estado ou processo recusado: veja as linhas marcadas.";
const char* const kMoreRefusals = "Mais %1 estados ou processos recusados: veja as linhas marcadas.";
const char* const kAskSave = "O projeto de processos tem alterações que não foram salvas. Salvar as alterações?";
const char* const kOpened = "Projeto aberto: %1";
const char* const kNotRead = "Não foi possível ler o projeto %1: %2";
const char* const kNoFile = "o arquivo não pôde ser aberto";
const char* const kTooLong = "maior que 16 MiB: não é um projeto";
const char* const kSaved = "Gravado em %1";
const char* const kNotSaved = "Não foi possível gravar %1";
const char* const kAskNew = "Começar um projeto novo? Os estados e processos atuais serão descartados.";
const char* const kProjectTitle = "Projeto de processos";
const char* const kProjectFilter = "Projetos de processos (*.json)";
const char* const kCsvTitle = "Salvar resultados em CSV";
const char* const kAllFiles = "Todos os arquivos (*)";
}  // namespace text

QString T(const char* s) { return QString::fromUtf8(s); }
QString N(double v, int decimals) { return QString::fromStdString(PlotNumber(v, decimals)); }
QString N(const std::optional<double>& v, int decimals) { return v ? N(*v, decimals) : QStringLiteral("—"); }
// A typed value as typed: "32", "0,1", "12,25".
QString Typed(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'g', 8); }

// Sea level's pressure (kPa), where a project without a weather file starts.
constexpr double SeaLevelKPa = 101.325;
// A pressure as project files keep it, to 0.001 kPa.
double FileRounded(double kPa) { return std::round(kPa * 1000.0) / 1000.0; }
bool SamePressure(double a, double b) { return std::fabs(a - b) < 5e-4; }
// Steps of the undo stack that merge when in a row.
constexpr int PressureMergeId = 1;
// How near (px) a click picks a state on the chart.
constexpr double PickRadiusPx = 12;

const QString GroupKey = QStringLiteral("processes");
const QString FolderKey = QStringLiteral("processes/folder");
const QString CsvStyleKey = QStringLiteral("processes/csvStyle");
// The style offered first, as on every page: ";" with decimal comma.
constexpr int kFirstCsvStyle = 0;

enum StateColumn { SName, SGiven, SDryBulb, SWetBulb, SDewPoint, SRh, SHumidity, SEnthalpy, SVolume, SVapour, SFlow, SCount };
enum ProcessColumn { PName, PType, PInputs, PParameters, PTotal, PSensible, PLatent, PShr, PWater, PNote, PCount };

// The columns are fitted by ProcessesPage::FitColumns, the rows as tall as
// their wrapped text.
QTableWidget* NewTable(const QStringList& headers, QWidget* parent)
{
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setStretchLastSection(false);
    table->horizontalHeader()->setMinimumSectionSize(8);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // A selected row would set every header in bold, wider than its column
    // was fitted for.
    table->horizontalHeader()->setHighlightSections(false);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setWordWrap(true);
    table->setTextElideMode(Qt::ElideNone);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    return table;
}

// A state property's label with its unit on a second line: "TBS (°C)"
// heads its column as "TBS" over "°C".
QString TwoLineLabel(StateKey key)
{
    QString label = QString::fromUtf8(StateKeyLabel(key));
    const qsizetype open = label.indexOf(QStringLiteral(" ("));
    if (open < 0 || !label.endsWith(QLatin1Char(')')))
        return label;
    return label.left(open) + QLatin1Char('\n') + label.mid(open + 2, label.size() - open - 3);
}

// A property given with its value, the label's unit after the value:
// "TBS (°C)" and 32 read "TBS 32 °C", held together by no-break spaces so
// that a narrow column breaks between two properties, not inside one.
QString KeyValue(StateKey key, double value)
{
    const QChar nbsp(0x00A0);
    const QString label = QString::fromUtf8(StateKeyLabel(key));
    const qsizetype open = label.indexOf(QStringLiteral(" ("));
    if (open < 0 || !label.endsWith(QLatin1Char(')')))
        return label + nbsp + Typed(value);
    return label.left(open) + nbsp + Typed(value) + nbsp + label.mid(open + 2, label.size() - open - 3);
}

QString ProcessParameters(const ProcessDefinition& p)
{
    QString s;
    switch (p.type) {
    case ProcessType::Mix: {
        QStringList flows;
        for (double f : p.flowsM3h)
            flows << Typed(f);
        s = T(text::kFlows).arg(flows.join(QStringLiteral(" + ")));
        break;
    }
    case ProcessType::Heat:
    case ProcessType::SensibleCool:
        if (p.dryBulbC)
            s = T(text::kToDryBulb).arg(Typed(*p.dryBulbC));
        else if (p.powerKW)
            s = T(text::kPower).arg(Typed(*p.powerKW));
        break;
    case ProcessType::Coil:
        if (p.adpC && p.bypassFactor)
            s = T(text::kAdpBf).arg(Typed(*p.adpC), Typed(*p.bypassFactor));
        else if (p.leaving)
            s = T(text::kLeavingState)
                    .arg(Typed(p.leaving->dryBulbC), QString::fromUtf8(StateKeyLabel(p.leaving->key)),
                         Typed(p.leaving->value));
        break;
    case ProcessType::Evaporative: s = T(text::kEffectiveness).arg(Typed(p.effectiveness)); break;
    case ProcessType::Steam:
        if (p.humidityGPerKg)
            s = T(text::kSteamToW).arg(Typed(*p.humidityGPerKg));
        else if (p.relativeHumidityPercent)
            s = T(text::kSteamToRh).arg(Typed(*p.relativeHumidityPercent));
        s += T(text::kSteamAt).arg(Typed(p.steamC));
        break;
    }
    if (p.type != ProcessType::Mix && p.flowM3h)
        s += T(text::kOwnFlow).arg(Typed(*p.flowM3h));
    return s;
}

void SetRow(QTableWidget* table, int row, const QStringList& cells, int firstNumber)
{
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        if (c >= firstNumber)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, c, item);
    }
}

// A refused row: tinted, the reason on every cell's tip.
void MarkRow(QTableWidget* table, int row, const QString& why)
{
    if (row < 0 || row >= table->rowCount())
        return;
    for (int c = 0; c < table->columnCount(); ++c)
        if (QTableWidgetItem* item = table->item(row, c)) {
            item->setBackground(QColor(0xF8, 0xD7, 0xDA));
            item->setToolTip(why);
        }
}

// The row selected, -1 for none.
int SelectedRow(const QTableWidget* table)
{
    const QList<QTableWidgetItem*> items = table->selectedItems();
    return items.isEmpty() ? -1 : items.front()->row();
}

PlotOptions ChartOptions()
{
    PlotOptions o;
    o.slanted = PlotSlantedLines::Enthalpy;  // the processes' loads read along them
    o.legend = false;  // the chart page keys the hours' colours
    return o;
}

}  // namespace

// One change of the project on the page's undo stack: the project before
// and after it, whole (a project is a few states and processes).
class ProjectCommand final : public QUndoCommand {
public:
    ProjectCommand(ProcessesPage* page, ProcessProject before, ProcessProject after, const QString& what, int mergeId)
        : QUndoCommand(what), page_(page), before_(std::move(before)), after_(std::move(after)), mergeId_(mergeId)
    {
    }
    void undo() override { page_->ApplyProject(before_); }
    void redo() override { page_->ApplyProject(after_); }
    int id() const override { return mergeId_; }
    bool mergeWith(const QUndoCommand* other) override
    {
        if (other->id() != mergeId_)
            return false;
        after_ = static_cast<const ProjectCommand*>(other)->after_;
        return true;
    }

private:
    ProcessesPage* page_;
    ProcessProject before_, after_;
    int mergeId_;
};

PlotData ProcessChartData(double pressureKPa)
{
    PlotData data;
    data.station = text::kChartTitle;
    data.pressureKPa = pressureKPa;
    data.chartPressureKPa = pressureKPa;
    return data;
}

ProcessesPage::ProcessesPage(QWidget* parent)
    : QWidget(parent),
      chart_(std::make_unique<PlotModel>(ProcessChartData(SeaLevelKPa), ChartOptions())),
      runFileDialog_(SaveDialogRunnerOrDefault({})),
      runDialog_([](QDialog& d) { return d.exec(); })
{
    UndoStack = new QUndoStack(this);
    QHBoxLayout* bar = BuildPressureBar();
    StatusLabel = new QLabel(this);
    MessageLabel = new QLabel(this);
    MessageLabel->setWordWrap(true);
    MessageLabel->setStyleSheet(QStringLiteral("color: #b00020; font-weight: bold"));
    MessageLabel->hide();
    BuildTables();
    BuildChart();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(MessageLabel);
    layout->addWidget(Splitter, 1);
    layout->addWidget(StatusLabel);

    BuildFileDialogs();
    ConnectControls();
    AddShortcuts();

    // A new project without a weather file: at sea level.
    project_.pressure.pressureKPa = SeaLevelKPa;
    savedProject_ = project_;
    SetAnalysisPressure(std::nullopt);
    ShowPressureControls();
    Compute();
    ShowPressure();
}

QHBoxLayout* ProcessesPage::BuildPressureBar()
{
    PressureBox = new QComboBox(this);
    PressureBox->addItems({T(text::kFromAnalysis), T(text::kTyped), T(text::kFromAltitude)});
    PressureSpin = new QDoubleSpinBox(this);
    PressureSpin->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    PressureSpin->setRange(StatePressureMinKPa, StatePressureMaxKPa);
    PressureSpin->setDecimals(3);
    PressureSpin->setSuffix(QStringLiteral(" kPa"));
    PressureSpin->setKeyboardTracking(false);
    PressureSpin->setValue(SeaLevelKPa);
    AltitudeSpin = new QDoubleSpinBox(this);
    AltitudeSpin->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    AltitudeSpin->setRange(AltitudeRangeM.low, AltitudeRangeM.high);
    AltitudeSpin->setDecimals(0);
    AltitudeSpin->setSingleStep(50);
    AltitudeSpin->setSuffix(QStringLiteral(" m"));
    AltitudeSpin->setKeyboardTracking(false);
    PressureLabel = new QLabel(this);
    // Two lines rather than pushing the buttons out at 1024 px.
    PressureLabel->setWordWrap(true);
    PressureLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* pressureTitle = new QLabel(T(text::kPressure), this);
    pressureTitle->setBuddy(PressureBox);
    NewButton = new QPushButton(T(text::kNew), this);
    OpenButton = new QPushButton(T(text::kOpen), this);
    SaveButton = new QPushButton(T(text::kSave), this);
    CsvButton = new QPushButton(T(text::kCsv), this);
    CopyButton = new QPushButton(T(text::kCopy), this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(pressureTitle);
    bar->addWidget(PressureBox);
    bar->addWidget(PressureSpin);
    bar->addWidget(AltitudeSpin);
    bar->addWidget(PressureLabel, 1);
    for (QPushButton* b : {NewButton, OpenButton, SaveButton, CsvButton, CopyButton})
        bar->addWidget(b);
    return bar;
}

void ProcessesPage::BuildTables()
{
    QStringList stateHeaders{T(text::kName), T(text::kGiven)};
    for (int k = 0; k < StateKeyCount; ++k)
        stateHeaders << TwoLineLabel(static_cast<StateKey>(k));
    // The table's order: TBS, TBU, TPO, UR, W, h as the keys, then v, pv.
    stateHeaders << T(text::kVolume) << T(text::kVapour) << T(text::kMassFlow);
    StatesTable = NewTable(stateHeaders, this);
    StatesTable->setAccessibleName(T(text::kStates));
    ProcessesTable = NewTable({T(text::kName), T(text::kType), T(text::kInputs), T(text::kParameters), T(text::kTotal),
                               T(text::kSensible), T(text::kLatent), T(text::kShr), T(text::kWater), T(text::kNote)},
                              this);
    ProcessesTable->setAccessibleName(T(text::kProcesses));
    // Fitted again whenever a table changes width.
    StatesTable->installEventFilter(this);
    ProcessesTable->installEventFilter(this);

    const auto group = [this](const char* title, QTableWidget* table, QPushButton*& add, QPushButton*& edit,
                              QPushButton*& remove) {
        auto* box = new QGroupBox(T(title), this);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(table, 1);
        auto* buttons = new QHBoxLayout;
        add = new QPushButton(T(text::kAdd), box);
        edit = new QPushButton(T(text::kEdit), box);
        remove = new QPushButton(T(text::kRemove), box);
        buttons->addWidget(add);
        buttons->addWidget(edit);
        buttons->addWidget(remove);
        buttons->addStretch(1);
        layout->addLayout(buttons);
        return box;
    };
    TableSplitter = new QSplitter(Qt::Vertical, this);
    TableSplitter->addWidget(group(text::kStates, StatesTable, AddStateButton, EditStateButton, RemoveStateButton));
    TableSplitter->addWidget(
        group(text::kProcesses, ProcessesTable, AddProcessButton, EditProcessButton, RemoveProcessButton));
    TableSplitter->setChildrenCollapsible(false);
    // Shared by the tables' contents (BalanceTables) until the user moves it.
    connect(TableSplitter, &QSplitter::splitterMoved, this, [this] { tableSplitterMoved_ = true; });
}

void ProcessesPage::BalanceTables()
{
    if (tableSplitterMoved_ || !TableSplitter->isVisible())
        return;
    // Each table as tall as its rows ask, the rest of its box (title,
    // buttons) kept; the height there is shared in that proportion.
    int wanted[2] = {0, 0};
    const QTableWidget* tables[2] = {StatesTable, ProcessesTable};
    for (int i = 0; i < 2; ++i) {
        const QTableWidget* t = tables[i];
        int rows = 0;
        for (int r = 0; r < t->rowCount(); ++r)
            rows += t->rowHeight(r);
        const int box = TableSplitter->widget(i)->height() - t->height();
        wanted[i] = box + t->horizontalHeader()->height() + rows + 2 * t->frameWidth() + t->fontMetrics().height();
    }
    const QList<int> sizes = TableSplitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (total <= 0 || wanted[0] + wanted[1] <= 0)
        return;
    const int first = total * wanted[0] / (wanted[0] + wanted[1]);
    TableSplitter->setSizes({first, total - first});
}

void ProcessesPage::BuildChart()
{
    auto* chartPane = new QWidget(this);
    View = new PlotView(chartPane);
    View->SetModel(chart_.get());
    View->setToolTip(T(text::kChartTip));
    View->setMinimumSize(300, 240);
    View->installEventFilter(this);  // the modifiers of a click
    // Adding is a mode, or a Ctrl+click: a plain click only picks, so that a
    // click meant to look at a state never adds one.
    AddOnChartButton = new QToolButton(chartPane);
    AddOnChartButton->setText(T(text::kAddOnChart));
    AddOnChartButton->setToolTip(T(text::kAddOnChartTip));
    AddOnChartButton->setCheckable(true);
    AddOnChartButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* hint = new QLabel(T(text::kChartHint), chartPane);
    hint->setEnabled(false);
    // Wrapped rather than widening the chart's side.
    hint->setWordWrap(true);
    connect(AddOnChartButton, &QToolButton::toggled, hint, [hint](bool adding) {
        hint->setText(T(adding ? text::kChartHintAdding : text::kChartHint));
    });
    auto* chartBar = new QHBoxLayout;
    chartBar->addWidget(AddOnChartButton);
    chartBar->addWidget(hint, 1);
    auto* chartLayout = new QVBoxLayout(chartPane);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addLayout(chartBar);
    chartLayout->addWidget(View, 1);
    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->addWidget(TableSplitter);
    Splitter->addWidget(chartPane);
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 1);
    // The tables wider: every column in sight at 1024 px.
    Splitter->setSizes({3200, 1800});
    Splitter->setChildrenCollapsible(false);
    TableSplitter->setMinimumWidth(320);
}

void ProcessesPage::BuildFileDialogs()
{
    ProjectDialog = new QFileDialog(this, T(text::kProjectTitle));
    ProjectDialog->setNameFilters({T(text::kProjectFilter), T(text::kAllFiles)});
    ProjectDialog->setDefaultSuffix(QStringLiteral("json"));
    ProjectDialog->setOption(QFileDialog::DontUseNativeDialog, true);
    // The results' CSV as every report's, a comma and decimal point until
    // another style is chosen (as the command line writes it).
    csvExport_ = std::make_unique<TableExport>(this, CsvStyleKey, kFirstCsvStyle, T(text::kCsvTitle));
    CsvDialog = csvExport_->Dialog();
}

void ProcessesPage::ConnectControls()
{
    connect(PressureBox, &QComboBox::currentIndexChanged, this, &ProcessesPage::PressureControlsChanged);
    connect(PressureSpin, &QDoubleSpinBox::valueChanged, this, &ProcessesPage::PressureControlsChanged);
    connect(AltitudeSpin, &QDoubleSpinBox::valueChanged, this, &ProcessesPage::PressureControlsChanged);
    connect(NewButton, &QPushButton::clicked, this, &ProcessesPage::NewClick);
    connect(OpenButton, &QPushButton::clicked, this, &ProcessesPage::OpenClick);
    connect(SaveButton, &QPushButton::clicked, this, &ProcessesPage::SaveClick);
    connect(CsvButton, &QPushButton::clicked, this, &ProcessesPage::CsvClick);
    connect(CopyButton, &QPushButton::clicked, this, &ProcessesPage::CopyClick);
    connect(AddStateButton, &QPushButton::clicked, this, &ProcessesPage::AddStateClick);
    connect(EditStateButton, &QPushButton::clicked, this, &ProcessesPage::EditStateClick);
    connect(RemoveStateButton, &QPushButton::clicked, this, &ProcessesPage::RemoveStateClick);
    connect(AddProcessButton, &QPushButton::clicked, this, &ProcessesPage::AddProcessClick);
    connect(EditProcessButton, &QPushButton::clicked, this, &ProcessesPage::EditProcessClick);
    connect(RemoveProcessButton, &QPushButton::clicked, this, &ProcessesPage::RemoveProcessClick);
    connect(StatesTable, &QTableWidget::itemDoubleClicked, this, &ProcessesPage::EditStateClick);
    connect(ProcessesTable, &QTableWidget::itemDoubleClicked, this, &ProcessesPage::EditProcessClick);
    connect(StatesTable, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!StatesTable->selectedItems().isEmpty())
            ProcessesTable->clearSelection();
        MarkSelection();
        EnableButtons();
    });
    connect(ProcessesTable, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!ProcessesTable->selectedItems().isEmpty())
            StatesTable->clearSelection();
        MarkSelection();
        EnableButtons();
    });
    connect(View, &PlotView::Clicked, this, &ProcessesPage::ClickedOnChart);
}

void ProcessesPage::AddShortcuts()
{
    // Insert adds, Delete removes, F2 edits the row of the table in focus.
    const auto shortcut = [this](QKeySequence keys, auto onStates, auto onProcesses) {
        auto* s = new QShortcut(keys, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [this, onStates, onProcesses] {
            if (ProcessesTable->hasFocus())
                (this->*onProcesses)();
            else
                (this->*onStates)();
        });
    };
    shortcut(QKeySequence(Qt::Key_Insert), &ProcessesPage::AddStateClick, &ProcessesPage::AddProcessClick);
    shortcut(QKeySequence::Delete, &ProcessesPage::RemoveStateClick, &ProcessesPage::RemoveProcessClick);
    shortcut(QKeySequence(Qt::Key_F2), &ProcessesPage::EditStateClick, &ProcessesPage::EditProcessClick);

    // Undo and redo of the project's changes while the page has the focus
    // (the window's menu "Processos" lists the same actions).
    UndoAction = UndoStack->createUndoAction(this, T(text::kUndo));
    RedoAction = UndoStack->createRedoAction(this, T(text::kRedo));
    UndoAction->setShortcut(QKeySequence::Undo);
    RedoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo});
    UndoAction->setToolTip(T(text::kUndoTip));
    RedoAction->setToolTip(T(text::kRedoTip));
    for (QAction* a : {UndoAction, RedoAction}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
}

bool ProcessesPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == View && event->type() == QEvent::MouseButtonPress)
        clickModifiers_ = static_cast<QMouseEvent*>(event)->modifiers();
    if ((watched == StatesTable || watched == ProcessesTable) && event->type() == QEvent::Resize) {
        FitColumns(static_cast<QTableWidget*>(watched));
        // Once the resizing is over, not inside it.
        if (!balancePending_) {
            balancePending_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    balancePending_ = false;
                    BalanceTables();
                },
                Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

ProcessesPage::~ProcessesPage() = default;

void ProcessesPage::SetFileDialogRunner(SaveDialogRunner runner)
{
    runFileDialog_ = SaveDialogRunnerOrDefault(runner);
    csvExport_->SetSaveDialogRunner(std::move(runner));
}

void ProcessesPage::SetDialogRunner(DialogRunner runner)
{
    runDialog_ = runner ? std::move(runner) : [](QDialog& d) { return d.exec(); };
}

double ProcessesPage::ProjectPressureNow() const { return ProjectPressureKPa(project_.pressure); }

ProjectPressure ProcessesPage::PressureOfControls() const
{
    ProjectPressure p;
    switch (PressureBox->currentIndex()) {
    case 0: p.pressureKPa = analysisPressureKPa_ ? FileRounded(*analysisPressureKPa_) : ProjectPressureNow(); break;
    case 2:
        p.fromAltitude = true;
        p.altitudeM = AltitudeSpin->value();
        break;
    default: p.pressureKPa = PressureSpin->value(); break;
    }
    return p;
}

bool ProcessesPage::Untouched() const
{
    return project_.states.empty() && project_.processes.empty() && !pressureChosen_;
}

void ProcessesPage::SetAnalysisPressure(std::optional<double> pressureKPa)
{
    analysisPressureKPa_ = pressureKPa;
    if (auto* model = qobject_cast<QStandardItemModel*>(PressureBox->model()))
        if (QStandardItem* item = model->item(0))
            item->setEnabled(pressureKPa.has_value());
    // The pressure belongs to the project: another weather file changes
    // only that of a project with nothing in it yet.
    if (Untouched()) {
        ProjectPressure wanted;
        wanted.pressureKPa = pressureKPa ? FileRounded(*pressureKPa) : SeaLevelKPa;
        if (!(wanted == project_.pressure)) {
            project_.pressure = wanted;
            savedProject_.pressure = wanted;
            Compute();
            if (!chartHasHours_) {
                SetChartData({});
                emit PressureChanged(ProjectPressureNow());
            }
        }
    }
    ShowPressureControls();
    ShowPressure();
}

void ProcessesPage::ShowPressureControls()
{
    settingControls_ = true;
    const ProjectPressure& p = project_.pressure;
    if (p.fromAltitude) {
        PressureBox->setCurrentIndex(2);
        AltitudeSpin->setValue(p.altitudeM);
    } else {
        PressureSpin->setValue(p.pressureKPa);
        PressureBox->setCurrentIndex(
            analysisPressureKPa_ && SamePressure(FileRounded(*analysisPressureKPa_), p.pressureKPa) ? 0 : 1);
    }
    settingControls_ = false;
}

void ProcessesPage::PressureControlsChanged()
{
    if (settingControls_)
        return;
    pressureChosen_ = true;
    ProcessProject changed = project_;
    changed.pressure = PressureOfControls();
    if (changed.pressure == project_.pressure) {
        ShowPressure();
        return;
    }
    Change(changed, T(text::kPressureStep), PressureMergeId);
}

void ProcessesPage::ShowPressure()
{
    const int source = PressureBox->currentIndex();
    PressureSpin->setVisible(source == 1);
    AltitudeSpin->setVisible(source == 2);
    const double p = ProjectPressureNow();
    const double chart = chart_->Data().chartPressureKPa;
    const char* said = text::kTypedInUse;
    if (project_.pressure.fromAltitude)
        said = text::kAltitudeInUse;
    else if (source == 0)
        said = text::kAnalysisInUse;
    else if (SamePressure(p, SeaLevelKPa))
        said = text::kSeaLevel;
    QString shown = T(said).arg(N(p, 3));
    if (!SamePressure(chart, p))
        shown += T(text::kChartLines).arg(N(chart, 3));
    PressureLabel->setText(shown);
}

void ProcessesPage::SetChartData(PlotData data)
{
    chartHasHours_ = !data.hours.empty();
    if (!chartHasHours_)
        data = ProcessChartData(ProjectPressureNow());
    PlotOptions options = chart_->Options();
    options.dryBulbMinC.reset();
    options.dryBulbMaxC.reset();
    options.humidityMinGPerKg.reset();
    options.humidityMaxGPerKg.reset();
    *chart_ = PlotModel(std::move(data), options);
    chart_->SetProcessLayer(layer_);
    View->ModelChanged();
    ShowPressure();
}

void ProcessesPage::SetProject(const ProcessProject& project)
{
    ApplyProject(project);
    // A project given whole has its own pressure.
    pressureChosen_ = true;
    MarkSaved();
}

void ProcessesPage::ApplyProject(const ProcessProject& project)
{
    const bool samePressure = project.pressure == project_.pressure;
    project_ = project;
    ShowPressureControls();
    Compute();
    if (!samePressure && !chartHasHours_) {
        SetChartData({});
        emit PressureChanged(ProjectPressureNow());
    }
    ShowPressure();
}

void ProcessesPage::Change(const ProcessProject& project, const QString& what, int mergeId)
{
    UndoStack->push(new ProjectCommand(this, project_, project, what, mergeId));
}

void ProcessesPage::MarkSaved()
{
    UndoStack->clear();
    savedProject_ = project_;
}

bool ProcessesPage::IsModified() const { return !UndoStack->isClean() && !(project_ == savedProject_); }

bool ProcessesPage::MayClose()
{
    if (!IsModified())
        return true;
    switch (Messages().AskSave(this, T(text::kAskSave), T(text::kProjectTitle))) {
    case MessageBoxes::SaveAnswer::Save:
        SaveClick();
        return !IsModified();
    case MessageBoxes::SaveAnswer::Discard:
        ApplyProject(savedProject_);
        UndoStack->clear();
        return true;
    case MessageBoxes::SaveAnswer::Cancel:
        break;
    }
    return false;
}

void ProcessesPage::Compute()
{
    result_ = ComputeProjectEach(project_);
    // The states and processes computed are drawn; the refused are left out.
    auto layer = std::make_shared<PlotProcessLayer>();
    for (const ResultState& s : result_.states)
        layer->points.push_back({s.name, s.air.dryBulbC, s.air.humidityGPerKg});
    for (const ProcessResult& p : result_.processes)
        for (int input : p.inputStates)
            layer->arrows.push_back({input, p.leavingState});
    layer_ = layer;
    if (result_.ok()) {
        MessageLabel->hide();
    } else {
        QString said = QString::fromStdString(ProjectRefusalText(result_.refusal));
        if (const size_t more = result_.refusals.size() - 1; more == 1)
            said += QLatin1Char('\n') + T(text::kOneMoreRefusal);
        else if (more > 1)
            said += QLatin1Char('\n') + T(text::kMoreRefusals).arg(more);
        MessageLabel->setText(said);
        MessageLabel->show();
    }
    ShowTables();
    MarkSelection();
    EnableButtons();
}

void ProcessesPage::ShowTables()
{
    const int stateRow = SelectedRow(StatesTable);
    const int processRow = SelectedRow(ProcessesTable);
    const QSignalBlocker blockStates(StatesTable);
    const QSignalBlocker blockProcesses(ProcessesTable);
    const auto at = [](const std::vector<int>& indexes, size_t k) { return k < indexes.size() ? indexes[k] : -1; };

    const int defined = static_cast<int>(project_.states.size());
    StatesTable->setRowCount(defined + static_cast<int>(project_.processes.size()));
    // The figures of a result state; blank cells for a refused one.
    const auto values = [&](int index, QStringList& cells) {
        if (index < 0) {
            while (cells.size() < SCount)
                cells << QString();
            return;
        }
        const ResultState& s = result_.states[static_cast<size_t>(index)];
        const AirState& a = s.air;
        cells << N(a.dryBulbC, 1) << N(a.wetBulbC, 1) << N(a.dewPointC, 1) << N(a.relativeHumidityPercent, 1)
              << N(a.humidityGPerKg, 2) << N(a.enthalpyKJPerKg, 1) << N(a.specificVolumeM3PerKg, 3)
              << N(a.vapourKPa, 3) << N(s.massFlowKgS, 3);
    };
    for (int i = 0; i < defined; ++i) {
        const StateDefinition& s = project_.states[static_cast<size_t>(i)];
        QStringList cells{QString::fromStdString(s.name),
                          KeyValue(s.keyA, s.valueA) + QStringLiteral(" · ") + KeyValue(s.keyB, s.valueB)};
        values(at(result_.stateOfDefinition, static_cast<size_t>(i)), cells);
        SetRow(StatesTable, i, cells, SDryBulb);
        StatesTable->item(i, SGiven)->setToolTip(cells[SGiven]);
    }
    for (size_t k = 0; k < project_.processes.size(); ++k) {
        const ProcessDefinition& p = project_.processes[k];
        QStringList cells{QString::fromStdString(p.name),
                          T(text::kLeaving).arg(QString::fromUtf8(ProcessTypeName(p.type)))};
        const int done = at(result_.processOfDefinition, k);
        values(done >= 0 ? result_.processes[static_cast<size_t>(done)].leavingState : -1, cells);
        SetRow(StatesTable, defined + static_cast<int>(k), cells, SDryBulb);
    }

    ProcessesTable->setRowCount(static_cast<int>(project_.processes.size()));
    for (size_t k = 0; k < project_.processes.size(); ++k) {
        const ProcessDefinition& p = project_.processes[k];
        QStringList inputs;
        for (const std::string& in : p.inputs)
            inputs << QString::fromStdString(in);
        QStringList cells{QString::fromStdString(p.name), QString::fromUtf8(ProcessTypeName(p.type)),
                          inputs.join(QStringLiteral(", ")), ProcessParameters(p)};
        const int done = at(result_.processOfDefinition, k);
        if (done >= 0) {
            const ProcessResult& r = result_.processes[static_cast<size_t>(done)];
            cells << N(r.totalKW, 2) << N(r.sensibleKW, 2) << N(r.latentKW, 2) << N(r.shr, 2) << N(r.waterKgH, 2)
                  << QString::fromStdString(ProcessNote(r));
        }
        while (cells.size() < PCount)
            cells << QString();
        SetRow(ProcessesTable, static_cast<int>(k), cells, PTotal);
        for (int c : {PType, PParameters, PNote}) {
            QTableWidgetItem* item = ProcessesTable->item(static_cast<int>(k), c);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            item->setToolTip(item->text());
        }
    }

    // Each refused state or process, by its name or "#N" for one without;
    // a refused process marks its leaving state too. The first of a
    // repeated name is computed: a refused repetition is a later row.
    for (const ProjectRefusal& refusal : result_.refusals) {
        const QString why = QString::fromStdString(ProjectRefusalText(refusal));
        const QString where = QString::fromStdString(refusal.where);
        const int numbered = where.startsWith(QLatin1Char('#')) ? where.mid(1).toInt() - 1 : -1;
        const auto refused = [&](const std::string& name, int k, const std::vector<int>& indexes) {
            return at(indexes, static_cast<size_t>(k)) < 0 &&
                   (name.empty() ? k == numbered : name == refusal.where);
        };
        if (!refusal.inProcess) {
            for (int i = 0; i < defined; ++i)
                if (refused(project_.states[static_cast<size_t>(i)].name, i, result_.stateOfDefinition))
                    MarkRow(StatesTable, i, why);
            continue;
        }
        for (size_t k = 0; k < project_.processes.size(); ++k)
            if (refused(project_.processes[k].name, static_cast<int>(k), result_.processOfDefinition)) {
                MarkRow(ProcessesTable, static_cast<int>(k), why);
                MarkRow(StatesTable, defined + static_cast<int>(k), why);
            }
    }
    if (stateRow >= 0 && stateRow < StatesTable->rowCount())
        StatesTable->selectRow(stateRow);
    if (processRow >= 0 && processRow < ProcessesTable->rowCount())
        ProcessesTable->selectRow(processRow);
    FitColumns(StatesTable);
    FitColumns(ProcessesTable);
    BalanceTables();
}

void ProcessesPage::FitColumns(QTableWidget* table)
{
    // The width the columns may take: the viewport's, less a vertical
    // scroll bar's that may come when the rows grow taller.
    const int bar = table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    const int available = table->maximumViewportSize().width() - bar - 2;
    QHeaderView* header = table->horizontalHeader();
    const int columns = table->columnCount();
    const QFontMetrics text(table->font());
    const QFontMetrics heads(header->font());
    // The margins of a cell's text and the grid line, of a header's text.
    const int cellPadding = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) + 2;
    const int headPadding = 2 * table->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
    // Each column's width on one line, and the least it may have: its
    // longest unbreakable run of text (no-break spaces hold a property and
    // its value together); the numbers' columns keep their own width.
    std::vector<int> natural(static_cast<size_t>(columns)), least(static_cast<size_t>(columns));
    const auto wraps = [this, table](int c) {
        return table == ProcessesTable ? (c == PType || c == PInputs || c == PParameters || c == PNote)
                                       : c == SGiven;
    };
    for (int c = 0; c < columns; ++c) {
        int one = 0, word = 0;
        const auto take = [&](const QString& cell, const QFontMetrics& fm, int padding) {
            for (const QString& line : cell.split(QLatin1Char('\n'))) {
                one = std::max(one, fm.horizontalAdvance(line) + padding);
                for (const QString& w : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    word = std::max(word, fm.horizontalAdvance(w) + padding);
            }
        };
        if (const QTableWidgetItem* h = table->horizontalHeaderItem(c))
            take(h->text(), heads, headPadding);
        for (int r = 0; r < table->rowCount(); ++r)
            if (const QTableWidgetItem* item = table->item(r, c))
                take(item->text(), text, cellPadding);
        natural[static_cast<size_t>(c)] = one;
        least[static_cast<size_t>(c)] = wraps(c) ? word : one;
    }
    const auto sum = [](const std::vector<int>& widths) {
        int total = 0;
        for (int w : widths)
            total += w;
        return total;
    };
    // The text columns wider than a cap come down to it (not below their
    // least), the narrow ones stay whole: the widest cap that fits, found
    // by bisection over whole pixels.
    const auto capped = [&](int cap) {
        std::vector<int> w = natural;
        for (int c = 0; c < columns; ++c)
            if (wraps(c))
                w[static_cast<size_t>(c)] = std::max(least[static_cast<size_t>(c)],
                                                     std::min(natural[static_cast<size_t>(c)], cap));
        return w;
    };
    std::vector<int> width = natural;
    if (sum(natural) > available) {
        int low = 0, high = *std::max_element(natural.begin(), natural.end());
        while (high - low > 1) {
            const int mid = (low + high) / 2;
            (sum(capped(mid)) <= available ? low : high) = mid;
        }
        width = capped(low);
    }
    // What is left goes to the last column of text.
    int last = columns - 1;
    while (last > 0 && !wraps(last))
        --last;
    if (const int used = sum(width); used < available && last >= 0)
        width[static_cast<size_t>(last)] += available - used;
    const QSignalBlocker block(header);
    for (int c = 0; c < columns; ++c)
        header->resizeSection(c, width[static_cast<size_t>(c)]);
    table->resizeRowsToContents();
}

void ProcessesPage::MarkSelection()
{
    if (!layer_) {
        chart_->SetProcessLayer(nullptr);
        View->ModelChanged();
        emit LayerChanged(nullptr);
        return;
    }
    std::string name;
    if (const QList<QTableWidgetItem*> s = StatesTable->selectedItems(); !s.isEmpty())
        name = StatesTable->item(s.front()->row(), SName)->text().toStdString();
    else if (const QList<QTableWidgetItem*> p = ProcessesTable->selectedItems(); !p.isEmpty())
        name = ProcessesTable->item(p.front()->row(), PName)->text().toStdString();
    int highlighted = -1;
    for (size_t i = 0; i < layer_->points.size() && !name.empty(); ++i)
        if (layer_->points[i].name == name)
            highlighted = static_cast<int>(i);
    if (layer_->highlighted != highlighted) {
        auto marked = std::make_shared<PlotProcessLayer>(*layer_);
        marked->highlighted = highlighted;
        layer_ = marked;
    }
    chart_->SetProcessLayer(layer_);
    View->ModelChanged();
    emit LayerChanged(layer_);
}

void ProcessesPage::EnableButtons()
{
    const bool stateRow = !StatesTable->selectedItems().isEmpty();
    const bool processRow = !ProcessesTable->selectedItems().isEmpty();
    EditStateButton->setEnabled(stateRow);
    RemoveStateButton->setEnabled(stateRow);
    EditProcessButton->setEnabled(processRow);
    RemoveProcessButton->setEnabled(processRow);
    // The tables hold every row, a refused one with empty figures.
    const bool tables = !Tables().empty();
    CsvButton->setEnabled(tables);
    CopyButton->setEnabled(tables);
}

void ProcessesPage::AddState(const StateDefinition& state)
{
    ProcessProject changed = project_;
    changed.states.push_back(state);
    Change(changed, T(text::kAddStateStep).arg(QString::fromStdString(state.name)));
    StatesTable->selectRow(static_cast<int>(project_.states.size()) - 1);
}

void ProcessesPage::ReplaceState(int index, const StateDefinition& state)
{
    if (index < 0 || index >= static_cast<int>(project_.states.size()))
        return;
    ProcessProject changed = project_;
    changed.states[static_cast<size_t>(index)] = state;
    if (!(changed == project_))
        Change(changed, T(text::kEditStateStep).arg(QString::fromStdString(state.name)));
}

void ProcessesPage::RemoveState(int index)
{
    if (index < 0 || index >= static_cast<int>(project_.states.size()))
        return;
    ProcessProject changed = project_;
    const QString name = QString::fromStdString(changed.states[static_cast<size_t>(index)].name);
    changed.states.erase(changed.states.begin() + index);
    StatesTable->clearSelection();
    StatesTable->setCurrentItem(nullptr);
    Change(changed, T(text::kRemoveStateStep).arg(name));
    StatusLabel->setText(T(text::kDoneUndo).arg(T(text::kStateRemoved).arg(name)));
}

void ProcessesPage::AddProcess(const ProcessDefinition& process)
{
    ProcessProject changed = project_;
    changed.processes.push_back(process);
    Change(changed, T(text::kAddProcessStep).arg(QString::fromStdString(process.name)));
    ProcessesTable->selectRow(static_cast<int>(project_.processes.size()) - 1);
}

void ProcessesPage::ReplaceProcess(int index, const ProcessDefinition& process)
{
    if (index < 0 || index >= static_cast<int>(project_.processes.size()))
        return;
    ProcessProject changed = project_;
    changed.processes[static_cast<size_t>(index)] = process;
    if (!(changed == project_))
        Change(changed, T(text::kEditProcessStep).arg(QString::fromStdString(process.name)));
}

void ProcessesPage::RemoveProcess(int index)
{
    if (index < 0 || index >= static_cast<int>(project_.processes.size()))
        return;
    ProcessProject changed = project_;
    const QString name = QString::fromStdString(changed.processes[static_cast<size_t>(index)].name);
    changed.processes.erase(changed.processes.begin() + index);
    ProcessesTable->clearSelection();
    ProcessesTable->setCurrentItem(nullptr);
    StatesTable->clearSelection();
    Change(changed, T(text::kRemoveProcessStep).arg(name));
    StatusLabel->setText(T(text::kDoneUndo).arg(T(text::kProcessRemoved).arg(name)));
}

void ProcessesPage::ClickedOnChart(PlotValue value, bool inside)
{
    if (!inside)
        return;
    if (AddOnChartButton->isChecked() || clickModifiers_.testFlag(Qt::ControlModifier))
        AddStateAt(value);
    else if (!SelectStateAt(value))
        StatusLabel->setText(T(text::kNoStateNear));
}

bool ProcessesPage::SelectStateAt(PlotValue value)
{
    if (!layer_)
        return false;
    const PlotPoint at = chart_->ToPicture(value);
    int nearest = -1;
    double best = PickRadiusPx * PickRadiusPx;
    for (size_t i = 0; i < layer_->points.size(); ++i) {
        const PlotProcessLayer::Point& p = layer_->points[i];
        const PlotPoint q = chart_->ToPicture({p.dryBulbC, p.humidityGPerKg});
        const double d = (q.x - at.x) * (q.x - at.x) + (q.y - at.y) * (q.y - at.y);
        if (d <= best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    if (nearest < 0)
        return false;
    // The first row of that name: a refused repetition has no point.
    const QString name = QString::fromStdString(layer_->points[static_cast<size_t>(nearest)].name);
    for (int r = 0; r < StatesTable->rowCount(); ++r)
        if (StatesTable->item(r, SName) && StatesTable->item(r, SName)->text() == name) {
            StatesTable->selectRow(r);
            StatesTable->scrollToItem(StatesTable->item(r, SName));
            StatusLabel->clear();
            return true;
        }
    return false;
}

QString ProcessesPage::FreePointName() const
{
    for (int n = 1;; ++n) {
        const std::string name = "P" + std::to_string(n);
        bool taken = false;
        for (const StateDefinition& s : project_.states)
            taken = taken || s.name == name;
        for (const ProcessDefinition& p : project_.processes)
            taken = taken || p.name == name;
        if (!taken)
            return QString::fromStdString(name);
    }
}

bool ProcessesPage::AddStateAt(PlotValue value)
{
    // To a tenth of a degree and a hundredth of a gram, as a person types them.
    const double t = std::round(value.dryBulbC * 10.0) / 10.0;
    const double w = std::round(value.humidityGPerKg * 100.0) / 100.0;
    const StateOutcome o = AirStateFromDryBulbAndHumidity(t, w, ProjectPressureNow());
    if (!o.ok()) {
        StatusLabel->setText(T(text::kNoStateThere).arg(QString::fromStdString(StateProblemText(o.problem))));
        return false;
    }
    const QString name = FreePointName();
    AddState({name.toStdString(), StateKey::DryBulb, t, StateKey::HumidityRatio, w});
    StatusLabel->setText(T(text::kStateAdded).arg(name));
    return true;
}

QStringList ProcessesPage::NamesBefore(int process) const
{
    QStringList names;
    for (const StateDefinition& s : project_.states)
        names << QString::fromStdString(s.name);
    for (int k = 0; k < process && k < static_cast<int>(project_.processes.size()); ++k)
        names << QString::fromStdString(project_.processes[static_cast<size_t>(k)].name);
    return names;
}

void ProcessesPage::AddStateClick()
{
    StateDialog dialog(ProjectPressureNow(), this);
    dialog.SetDefinition({FreePointName().toStdString(), StateKey::DryBulb, 24, StateKey::RelativeHumidity, 50});
    if (runDialog_(dialog) == QDialog::Accepted)
        AddState(dialog.Definition());
}

void ProcessesPage::EditStateClick()
{
    const int row = SelectedRow(StatesTable);
    const int defined = static_cast<int>(project_.states.size());
    if (row < 0)
        return;
    if (row >= defined) {
        // A leaving state is its process's.
        ProcessesTable->selectRow(row - defined);
        EditProcessClick();
        return;
    }
    StateDialog dialog(ProjectPressureNow(), this);
    dialog.SetDefinition(project_.states[static_cast<size_t>(row)]);
    if (runDialog_(dialog) == QDialog::Accepted)
        ReplaceState(row, dialog.Definition());
}

void ProcessesPage::RemoveStateClick()
{
    const int row = SelectedRow(StatesTable);
    const int defined = static_cast<int>(project_.states.size());
    if (row < 0)
        return;
    if (row < defined)
        RemoveState(row);
    else
        RemoveProcess(row - defined);
}

void ProcessesPage::AddProcessClick()
{
    const int count = static_cast<int>(project_.processes.size());
    const QStringList names = NamesBefore(count);
    ProcessDialog dialog(names, this);
    ProcessDefinition p;
    p.type = names.size() >= 2 && count == 0 ? ProcessType::Mix : ProcessType::Heat;
    // After the last state or process.
    if (p.type == ProcessType::Mix) {
        p.inputs = {names[0].toStdString(), names[1].toStdString()};
        p.flowsM3h = {1000, 1000};
    } else if (!names.isEmpty()) {
        p.inputs = {names.back().toStdString()};
    }
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("S%1").arg(n);
        if (!names.contains(name)) {
            p.name = name.toStdString();
            break;
        }
    }
    dialog.SetDefinition(p);
    if (runDialog_(dialog) == QDialog::Accepted)
        AddProcess(dialog.Definition());
}

void ProcessesPage::EditProcessClick()
{
    const int row = SelectedRow(ProcessesTable);
    if (row < 0 || row >= static_cast<int>(project_.processes.size()))
        return;
    ProcessDialog dialog(NamesBefore(row), this);
    dialog.SetDefinition(project_.processes[static_cast<size_t>(row)]);
    if (runDialog_(dialog) == QDialog::Accepted)
        ReplaceProcess(row, dialog.Definition());
}

void ProcessesPage::RemoveProcessClick() { RemoveProcess(SelectedRow(ProcessesTable)); }

QString ProcessesPage::RunFileDialog(bool save, const QString& suggested)
{
    ProjectDialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    ProjectDialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QString folder = QSettings().value(FolderKey).toString();
    ProjectDialog->setDirectory(!folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath());
    if (!suggested.isEmpty())
        ProjectDialog->selectFile(suggested);
    const QString chosen = runFileDialog_(*ProjectDialog);
    if (!chosen.isEmpty())
        QSettings().setValue(FolderKey, QFileInfo(chosen).absolutePath());
    return chosen;
}

void ProcessesPage::NewClick()
{
    if ((!project_.states.empty() || !project_.processes.empty()) &&
        !Messages().AskYesNo(this, T(text::kAskNew), T(text::kProjectTitle)))
        return;
    // A new project starts where a project without states does: at the
    // analysis' pressure, or at sea level without one.
    ProcessProject empty;
    empty.pressure.pressureKPa = analysisPressureKPa_ ? FileRounded(*analysisPressureKPa_) : SeaLevelKPa;
    projectFile_.clear();
    SetProject(empty);
    pressureChosen_ = false;
    StatusLabel->clear();
}

void ProcessesPage::OpenClick()
{
    // The changes of the project in hand are saved or discarded first.
    if (!MayClose())
        return;
    const QString file = RunFileDialog(false, QString());
    if (!file.isEmpty())
        OpenProject(file);
}

bool ProcessesPage::OpenProject(const QString& fileName)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(fileName).fileName());
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageLabel->setText(T(text::kNotRead).arg(shown, T(text::kNoFile)));
        MessageLabel->show();
        return false;
    }
    // A project is a few kilobytes; a device or a huge file is not read whole.
    constexpr qint64 MaxProjectBytes = qint64{16} << 20;
    const QByteArray bytes = file.read(MaxProjectBytes + 1);
    if (bytes.size() > MaxProjectBytes) {
        MessageLabel->setText(T(text::kNotRead).arg(shown, T(text::kTooLong)));
        MessageLabel->show();
        return false;
    }
    const ProjectReading reading = ReadProjectJson(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (!reading.ok) {
        MessageLabel->setText(T(text::kNotRead).arg(shown, QString::fromStdString(reading.reason)));
        MessageLabel->show();
        return false;
    }
    projectFile_ = QFileInfo(fileName).absoluteFilePath();
    StatesTable->setCurrentItem(nullptr);
    ProcessesTable->setCurrentItem(nullptr);
    SetProject(reading.project);
    StatusLabel->setText(T(text::kOpened).arg(shown));
    return true;
}

bool ProcessesPage::SaveProject(const QString& fileName)
{
    const bool saved = SaveBytesWhole(fileName, QByteArray::fromStdString(ProjectJson(project_)));
    const QString shown = QDir::toNativeSeparators(QFileInfo(fileName).fileName());
    StatusLabel->setText((saved ? T(text::kSaved) : T(text::kNotSaved)).arg(shown));
    if (saved) {
        projectFile_ = QFileInfo(fileName).absoluteFilePath();
        // What was saved is the project to go back to; the steps before it
        // can still be undone.
        UndoStack->setClean();
        savedProject_ = project_;
    }
    return saved;
}

void ProcessesPage::SaveClick()
{
    if (projectFile_.isEmpty())
        SaveAsClick();
    else
        SaveProject(projectFile_);
}

void ProcessesPage::SaveAsClick()
{
    const QString file =
        RunFileDialog(true, projectFile_.isEmpty() ? QStringLiteral("processos.json") : QFileInfo(projectFile_).fileName());
    if (!file.isEmpty())
        SaveProject(file);
}

std::vector<ReportTable> ProcessesPage::Tables() const
{
    if (project_.states.empty() || result_.refusal.problem == ProjectProblem::PressureOutOfRange)
        return {};
    return ProjectResultTables(project_, result_);
}

bool ProcessesPage::SaveCsv(const QString& fileName, const CsvStyle& style) const
{
    const std::vector<ReportTable> tables = Tables();
    return !tables.empty() && TableExport::WriteCsv(fileName, tables, style);
}

void ProcessesPage::CsvClick()
{
    const QString base = projectFile_.isEmpty() ? QStringLiteral("processos") : QFileInfo(projectFile_).completeBaseName();
    // Beside the project's file, else in the projects' folder.
    const QString folder = QSettings().value(FolderKey).toString();
    const QString beside = !projectFile_.isEmpty()               ? projectFile_
                           : !folder.isEmpty() && QDir(folder).exists() ? QDir(folder).filePath(base)
                                                                      : QString();
    const QString said = csvExport_->SaveCsv(Tables(), BesideFile(beside, base + QStringLiteral(".csv")));
    if (!said.isEmpty())
        StatusLabel->setText(said);
}

QString ProcessesPage::TablesText() const
{
    return QString::fromStdString(ReportTablesTabText(Tables()));
}

void ProcessesPage::CopyClick()
{
    if (const std::vector<ReportTable> tables = Tables(); !tables.empty())
        StatusLabel->setText(TableExport::Copy(tables));
}

void ProcessesPage::SaveSettings(QSettings& settings) const
{
    settings.beginGroup(GroupKey);
    settings.setValue(QStringLiteral("project"), QString::fromStdString(ProjectJson(project_)));
    settings.setValue(QStringLiteral("file"), projectFile_);
    settings.setValue(QStringLiteral("pressureChosen"), pressureChosen_);
    settings.setValue(QStringLiteral("splitter"), Splitter->saveState());
    settings.setValue(QStringLiteral("tableSplitter"), TableSplitter->saveState());
    settings.setValue(QStringLiteral("tableSplitterMoved"), tableSplitterMoved_);
    settings.endGroup();
}

void ProcessesPage::RestoreSettings(QSettings& settings)
{
    settings.beginGroup(GroupKey);
    const QByteArray json = settings.value(QStringLiteral("project")).toString().toUtf8();
    const bool chosen = settings.value(QStringLiteral("pressureChosen"), false).toBool();
    if (!json.isEmpty()) {
        const ProjectReading reading = ReadProjectJson(std::string_view(json.constData(), static_cast<size_t>(json.size())));
        if (reading.ok) {
            SetProject(reading.project);
            pressureChosen_ = chosen;
            projectFile_ = settings.value(QStringLiteral("file")).toString();
        }
    }
    Splitter->restoreState(settings.value(QStringLiteral("splitter")).toByteArray());
    tableSplitterMoved_ = settings.value(QStringLiteral("tableSplitterMoved"), false).toBool();
    if (tableSplitterMoved_)
        TableSplitter->restoreState(settings.value(QStringLiteral("tableSplitter")).toByteArray());
    settings.endGroup();
}

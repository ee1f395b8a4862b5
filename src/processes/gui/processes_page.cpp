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
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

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
const char* const kPressureInUse = "%1 kPa";
const char* const kChartPressure = "%1 kPa · linhas da carta a %2 kPa";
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
const char* const kVolume = "v (m³/kg)";
const char* const kVapour = "pv (kPa)";
const char* const kMassFlow = "Vazão (kg/s)";
const char* const kType = "Processo";
const char* const kInputs = "Entradas";
const char* const kParameters = "Parâmetros";
const char* const kTotal = "Total (kW)";
const char* const kSensible = "Sensível (kW)";
const char* const kLatent = "Latente (kW)";
const char* const kShr = "FCS";
const char* const kWater = "Água (kg/h)";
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
const char* const kChartTip = "Clique: novo estado neste ponto\n"
                              "Roda do mouse: aproxima ou afasta em torno do ponteiro\n"
                              "Arrastar: desloca a carta · Duplo clique: volta aos eixos ajustados";
const char* const kNoStateThere = "Nenhum estado no ponto clicado: %1";
const char* const kStateAdded = "Estado %1 criado no ponto clicado";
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

const QString GroupKey = QStringLiteral("processes");
const QString FolderKey = QStringLiteral("processes/folder");
const QString CsvStyleKey = QStringLiteral("processes/csvStyle");
// The style offered first, as on every page: ";" with decimal comma.
constexpr int kFirstCsvStyle = 0;

enum StateColumn { SName, SGiven, SDryBulb, SWetBulb, SDewPoint, SRh, SHumidity, SEnthalpy, SVolume, SVapour, SFlow, SCount };
enum ProcessColumn { PName, PType, PInputs, PParameters, PTotal, PSensible, PLatent, PShr, PWater, PNote, PCount };

QTableWidget* NewTable(const QStringList& headers, QWidget* parent)
{
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->setWordWrap(false);
    return table;
}

// A property given with its value, the label's unit after the value:
// "TBS (°C)" and 32 read "TBS 32 °C".
QString KeyValue(StateKey key, double value)
{
    const QString label = QString::fromUtf8(StateKeyLabel(key));
    const qsizetype open = label.indexOf(QStringLiteral(" ("));
    if (open < 0 || !label.endsWith(QLatin1Char(')')))
        return label + QLatin1Char(' ') + Typed(value);
    return label.left(open) + QLatin1Char(' ') + Typed(value) + QLatin1Char(' ') +
           label.mid(open + 2, label.size() - open - 3);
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

void MarkRow(QTableWidget* table, int row)
{
    if (row < 0 || row >= table->rowCount())
        return;
    for (int c = 0; c < table->columnCount(); ++c)
        if (QTableWidgetItem* item = table->item(row, c))
            item->setBackground(QColor(0xF8, 0xD7, 0xDA));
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
      chart_(std::make_unique<PlotModel>(ProcessChartData(101.325), ChartOptions())),
      runFileDialog_(SaveDialogRunnerOrDefault({})),
      runDialog_([](QDialog& d) { return d.exec(); })
{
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

    settingControls_ = true;
    PressureBox->setCurrentIndex(1);
    settingControls_ = false;
    SetAnalysisPressure(std::nullopt);
    project_.pressure = PressureOfControls();
    Compute();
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
    PressureSpin->setValue(101.325);
    AltitudeSpin = new QDoubleSpinBox(this);
    AltitudeSpin->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    AltitudeSpin->setRange(AltitudeRangeM.low, AltitudeRangeM.high);
    AltitudeSpin->setDecimals(0);
    AltitudeSpin->setSingleStep(50);
    AltitudeSpin->setSuffix(QStringLiteral(" m"));
    AltitudeSpin->setKeyboardTracking(false);
    PressureLabel = new QLabel(this);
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
    bar->addWidget(PressureLabel);
    bar->addStretch(1);
    for (QPushButton* b : {NewButton, OpenButton, SaveButton, CsvButton, CopyButton})
        bar->addWidget(b);
    return bar;
}

void ProcessesPage::BuildTables()
{
    QStringList stateHeaders{T(text::kName), T(text::kGiven)};
    for (int k = 0; k < StateKeyCount; ++k)
        stateHeaders << QString::fromUtf8(StateKeyLabel(static_cast<StateKey>(k)));
    // The table's order: TBS, TBU, TPO, UR, W, h as the keys, then v, pv.
    stateHeaders << T(text::kVolume) << T(text::kVapour) << T(text::kMassFlow);
    StatesTable = NewTable(stateHeaders, this);
    StatesTable->setAccessibleName(T(text::kStates));
    ProcessesTable = NewTable({T(text::kName), T(text::kType), T(text::kInputs), T(text::kParameters), T(text::kTotal),
                               T(text::kSensible), T(text::kLatent), T(text::kShr), T(text::kWater), T(text::kNote)},
                              this);
    ProcessesTable->setAccessibleName(T(text::kProcesses));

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
}

void ProcessesPage::BuildChart()
{
    View = new PlotView(this);
    View->SetModel(chart_.get());
    View->setToolTip(T(text::kChartTip));
    View->setMinimumSize(300, 240);
    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->addWidget(TableSplitter);
    Splitter->addWidget(View);
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 1);
    // The tables a little wider: their loads in sight at 1024 px.
    Splitter->setSizes({3000, 2000});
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
    connect(View, &PlotView::Clicked, this, [this](PlotValue value, bool inside) {
        if (inside)
            AddStateAt(value);
    });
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
    case 0: p.pressureKPa = analysisPressureKPa_.value_or(PressureSpin->value()); break;
    case 2:
        p.fromAltitude = true;
        p.altitudeM = AltitudeSpin->value();
        break;
    default: p.pressureKPa = PressureSpin->value(); break;
    }
    return p;
}

void ProcessesPage::SetAnalysisPressure(std::optional<double> pressureKPa)
{
    analysisPressureKPa_ = pressureKPa;
    if (auto* model = qobject_cast<QStandardItemModel*>(PressureBox->model()))
        if (QStandardItem* item = model->item(0))
            item->setEnabled(pressureKPa.has_value());
    settingControls_ = true;
    if (pressureKPa && !pressureChosen_)
        PressureBox->setCurrentIndex(0);
    else if (!pressureKPa && PressureBox->currentIndex() == 0)
        PressureBox->setCurrentIndex(1);
    settingControls_ = false;
    const ProjectPressure wanted = PressureOfControls();
    if (!(wanted == project_.pressure)) {
        project_.pressure = wanted;
        Compute();
        if (!chartHasHours_)
            SetChartData({});
        emit PressureChanged(ProjectPressureNow());
    }
    ShowPressure();
}

void ProcessesPage::PressureControlsChanged()
{
    if (settingControls_)
        return;
    pressureChosen_ = true;
    project_.pressure = PressureOfControls();
    Compute();
    if (!chartHasHours_) {
        SetChartData({});
        emit PressureChanged(ProjectPressureNow());
    }
    ShowPressure();
}

void ProcessesPage::ShowPressure()
{
    const int source = PressureBox->currentIndex();
    PressureSpin->setVisible(source == 1);
    AltitudeSpin->setVisible(source == 2);
    const double p = ProjectPressureNow();
    const double chart = chart_->Data().chartPressureKPa;
    PressureLabel->setText(std::fabs(chart - p) > 5e-4 ? T(text::kChartPressure).arg(N(p, 3), N(chart, 3))
                                                        : T(text::kPressureInUse).arg(N(p, 3)));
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
    project_ = project;
    settingControls_ = true;
    if (project.pressure.fromAltitude) {
        PressureBox->setCurrentIndex(2);
        AltitudeSpin->setValue(project.pressure.altitudeM);
    } else if (analysisPressureKPa_ && std::fabs(*analysisPressureKPa_ - project.pressure.pressureKPa) < 5e-4) {
        PressureBox->setCurrentIndex(0);
    } else {
        PressureBox->setCurrentIndex(1);
        PressureSpin->setValue(project.pressure.pressureKPa);
    }
    settingControls_ = false;
    pressureChosen_ = PressureBox->currentIndex() != 0;
    Compute();
    if (!chartHasHours_) {
        SetChartData({});
        emit PressureChanged(ProjectPressureNow());
    }
    ShowPressure();
}

void ProcessesPage::Compute()
{
    result_ = ComputeProject(project_);
    if (result_.ok()) {
        MessageLabel->hide();
        auto layer = std::make_shared<PlotProcessLayer>();
        for (const ResultState& s : result_.states)
            layer->points.push_back({s.name, s.air.dryBulbC, s.air.humidityGPerKg});
        for (const ProcessResult& p : result_.processes)
            for (int input : p.inputStates)
                layer->arrows.push_back({input, p.leavingState});
        layer_ = layer;
    } else {
        MessageLabel->setText(QString::fromStdString(ProjectRefusalText(result_.refusal)));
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
    std::map<std::string, const ResultState*> states;
    for (const ResultState& s : result_.states)
        states.emplace(s.name, &s);
    std::map<std::string, const ProcessResult*> processes;
    for (const ProcessResult& p : result_.processes)
        processes.emplace(p.name, &p);

    const int defined = static_cast<int>(project_.states.size());
    StatesTable->setRowCount(defined + static_cast<int>(project_.processes.size()));
    const auto values = [&](const std::string& name, QStringList& cells) {
        const auto found = states.find(name);
        if (found == states.end()) {
            while (cells.size() < SCount)
                cells << QString();
            return;
        }
        const AirState& a = found->second->air;
        cells << N(a.dryBulbC, 1) << N(a.wetBulbC, 1) << N(a.dewPointC, 1) << N(a.relativeHumidityPercent, 1)
              << N(a.humidityGPerKg, 2) << N(a.enthalpyKJPerKg, 1) << N(a.specificVolumeM3PerKg, 3)
              << N(a.vapourKPa, 3) << N(found->second->massFlowKgS, 3);
    };
    for (int i = 0; i < defined; ++i) {
        const StateDefinition& s = project_.states[static_cast<size_t>(i)];
        QStringList cells{QString::fromStdString(s.name),
                          KeyValue(s.keyA, s.valueA) + QStringLiteral(" · ") + KeyValue(s.keyB, s.valueB)};
        values(s.name, cells);
        SetRow(StatesTable, i, cells, SDryBulb);
    }
    for (size_t k = 0; k < project_.processes.size(); ++k) {
        const ProcessDefinition& p = project_.processes[k];
        QStringList cells{QString::fromStdString(p.name),
                          T(text::kLeaving).arg(QString::fromUtf8(ProcessTypeName(p.type)))};
        values(p.name, cells);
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
        const auto found = processes.find(p.name);
        if (found != processes.end()) {
            const ProcessResult& r = *found->second;
            cells << N(r.totalKW, 2) << N(r.sensibleKW, 2) << N(r.latentKW, 2) << N(r.shr, 2) << N(r.waterKgH, 2)
                  << QString::fromStdString(ProcessNote(r));
        }
        while (cells.size() < PCount)
            cells << QString();
        SetRow(ProcessesTable, static_cast<int>(k), cells, PTotal);
        QTableWidgetItem* note = ProcessesTable->item(static_cast<int>(k), PNote);
        note->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        note->setToolTip(note->text());
    }

    // The refused state or process: by its name, or "#N" for one without.
    if (!result_.ok()) {
        const QString where = QString::fromStdString(result_.refusal.where);
        for (int i = 0; i < defined; ++i)
            if (project_.states[static_cast<size_t>(i)].name == result_.refusal.where)
                MarkRow(StatesTable, i);
        for (size_t k = 0; k < project_.processes.size(); ++k)
            if (project_.processes[k].name == result_.refusal.where)
                MarkRow(ProcessesTable, static_cast<int>(k));
        if (where.startsWith(QLatin1Char('#'))) {
            const int n = where.mid(1).toInt() - 1;
            if (n >= 0 && n < defined && project_.states[static_cast<size_t>(n)].name.empty())
                MarkRow(StatesTable, n);
            else if (n >= 0 && n < static_cast<int>(project_.processes.size()) &&
                     project_.processes[static_cast<size_t>(n)].name.empty())
                MarkRow(ProcessesTable, n);
        }
    }
    if (stateRow >= 0 && stateRow < StatesTable->rowCount())
        StatesTable->selectRow(stateRow);
    if (processRow >= 0 && processRow < ProcessesTable->rowCount())
        ProcessesTable->selectRow(processRow);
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
    CsvButton->setEnabled(result_.ok() && !result_.states.empty());
    CopyButton->setEnabled(result_.ok() && !result_.states.empty());
}

void ProcessesPage::AddState(const StateDefinition& state)
{
    project_.states.push_back(state);
    Compute();
    StatesTable->selectRow(static_cast<int>(project_.states.size()) - 1);
}

void ProcessesPage::ReplaceState(int index, const StateDefinition& state)
{
    if (index < 0 || index >= static_cast<int>(project_.states.size()))
        return;
    project_.states[static_cast<size_t>(index)] = state;
    Compute();
}

void ProcessesPage::RemoveState(int index)
{
    if (index < 0 || index >= static_cast<int>(project_.states.size()))
        return;
    project_.states.erase(project_.states.begin() + index);
    StatesTable->clearSelection();
    StatesTable->setCurrentItem(nullptr);
    Compute();
}

void ProcessesPage::AddProcess(const ProcessDefinition& process)
{
    project_.processes.push_back(process);
    Compute();
    ProcessesTable->selectRow(static_cast<int>(project_.processes.size()) - 1);
}

void ProcessesPage::ReplaceProcess(int index, const ProcessDefinition& process)
{
    if (index < 0 || index >= static_cast<int>(project_.processes.size()))
        return;
    project_.processes[static_cast<size_t>(index)] = process;
    Compute();
}

void ProcessesPage::RemoveProcess(int index)
{
    if (index < 0 || index >= static_cast<int>(project_.processes.size()))
        return;
    project_.processes.erase(project_.processes.begin() + index);
    ProcessesTable->clearSelection();
    ProcessesTable->setCurrentItem(nullptr);
    Compute();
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
    ProcessProject empty;
    empty.pressure = project_.pressure;
    const bool chosen = pressureChosen_;
    projectFile_.clear();
    SetProject(empty);
    pressureChosen_ = chosen;
    StatusLabel->clear();
}

void ProcessesPage::OpenClick()
{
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
    if (saved)
        projectFile_ = QFileInfo(fileName).absoluteFilePath();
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
    return result_.ok() ? ProjectResultTables(result_) : std::vector<ReportTable>{};
}

bool ProcessesPage::SaveCsv(const QString& fileName, const CsvStyle& style) const
{
    return result_.ok() && TableExport::WriteCsv(fileName, Tables(), style);
}

void ProcessesPage::CsvClick()
{
    const QString base = projectFile_.isEmpty() ? QStringLiteral("processos") : QFileInfo(projectFile_).completeBaseName();
    const QString said = csvExport_->SaveCsv(Tables(), base + QStringLiteral(".csv"));
    if (!said.isEmpty())
        StatusLabel->setText(said);
}

QString ProcessesPage::TablesText() const
{
    return QString::fromStdString(ReportTablesTabText(Tables()));
}

void ProcessesPage::CopyClick()
{
    if (result_.ok())
        StatusLabel->setText(TableExport::Copy(Tables()));
}

void ProcessesPage::SaveSettings(QSettings& settings) const
{
    settings.beginGroup(GroupKey);
    settings.setValue(QStringLiteral("project"), QString::fromStdString(ProjectJson(project_)));
    settings.setValue(QStringLiteral("file"), projectFile_);
    settings.setValue(QStringLiteral("pressureChosen"), pressureChosen_);
    settings.setValue(QStringLiteral("splitter"), Splitter->saveState());
    settings.setValue(QStringLiteral("tableSplitter"), TableSplitter->saveState());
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
    TableSplitter->restoreState(settings.value(QStringLiteral("tableSplitter")).toByteArray());
    settings.endGroup();
}

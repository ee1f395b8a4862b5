#include "strategies_page.h"

#include <cmath>

#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "gui_common/range_spin_box.h"
#include "gui_common/settings_value.h"
#include "convert/conversion_messages.h"
#include "report/gui/table_export.h"
#include "report/report_number.h"
#include "strategies/strategies_report.h"
#include "strategy_month_bars.h"

namespace {

namespace text {
const char* const kParameters = "Parâmetros";
const char* const kDefaults = "Padrões";
const char* const kSaveCsv = "Salvar CSV...";
const char* const kCopy = "Copiar";
const char* const kSaveCsvTitle = "Salvar estratégias em CSV";
const char* const kMonths = "Horas por mês e classe térmica";
const char* const kHeader = "<b>%1</b> · %2 kPa · %3 horas";
}  // namespace text

const char* const kGroup = "strategies";
const char* const kCsvStyleKey = "strategies/csvStyle";

QDoubleSpinBox* DoubleSpin(StrategyLimits limits, int decimals, double step, const QString& suffix)
{
    auto* spin = new RangeSpinBox;
    spin->setRange(limits.low, limits.high);
    spin->setDecimals(decimals);
    spin->setSingleStep(step);
    spin->setSuffix(suffix);
    spin->setKeyboardTracking(false);
    return spin;
}

QSpinBox* HoursSpin(StrategyLimits limits)
{
    auto* spin = new QSpinBox;
    spin->setRange(static_cast<int>(limits.low), static_cast<int>(limits.high));
    spin->setSuffix(QStringLiteral(" h"));
    spin->setKeyboardTracking(false);
    return spin;
}

QColor Rgb(unsigned rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

}  // namespace

StrategiesPage::StrategiesPage(QWidget* parent)
    : QWidget(parent),
      csvExport_(std::make_unique<TableExport>(this, QString::fromUtf8(kCsvStyleKey), 0,
                                               QString::fromUtf8(text::kSaveCsvTitle)))
{
    MetSpin = DoubleSpin(StrategyMetLimits, 2, 0.1, QStringLiteral(" met"));
    CloSummerSpin = DoubleSpin(StrategyCloLimits, 2, 0.1, QStringLiteral(" clo"));
    CloWinterSpin = DoubleSpin(StrategyCloLimits, 2, 0.1, QStringLiteral(" clo"));
    WMaxSpin = DoubleSpin(StrategyWMaxLimitsGPerKg, 1, 0.5, QStringLiteral(" g/kg"));
    VentSpeedSpin = DoubleSpin(StrategyVentSpeedLimitsMS, 2, 0.1, QStringLiteral(" m/s"));
    EvapSpin = DoubleSpin(StrategyEvapEffectivenessLimits, 2, 0.05, {});
    MassDeltaSpin = DoubleSpin(StrategyMassDeltaLimitsK, 1, 0.5, QStringLiteral(" °C"));
    MassLagSpin = HoursSpin(StrategyMassLagLimitsHours);
    MassDropSpin = DoubleSpin(StrategyMassDropLimitsK, 1, 0.5, QStringLiteral(" °C"));
    BalancePointSpin = DoubleSpin(StrategyBalancePointLimitsC, 1, 0.5, QStringLiteral(" °C"));
    SolarCapacitySpin = DoubleSpin(StrategySolarCapacityLimits, 0, 5, QStringLiteral(" W/m² por °C"));
    SolarHoursSpin = HoursSpin(StrategySolarHoursLimits);

    auto* parameters = new QGroupBox(QString::fromUtf8(text::kParameters));
    auto* grid = new QGridLayout(parameters);
    struct Row {
        const char* label;
        QWidget* spin;
        const char* tip;
    };
    const Row rows[] = {
        {"&Atividade", MetSpin, "Taxa metabólica das pessoas"},
        {"Roupa de &verão", CloSummerSpin, "Vestimenta de T_alta, da ventilação e do evaporativo"},
        {"Roupa de &inverno", CloWinterSpin, "Vestimenta de T_baixa"},
        {"&W máxima", WMaxSpin, "Umidade absoluta máxima de conforto"},
        {"Velocidade da ve&ntilação", VentSpeedSpin, "Velocidade do ar na ventilação"},
        {"Efetividade e&vaporativa", EvapSpin, "Efetividade de saturação do resfriamento evaporativo"},
        {"Massa: e&xcesso máximo", MassDeltaSpin, "Quanto acima de T_alta a massa térmica ainda resolve"},
        {"Massa: horas até a &noite", MassLagSpin, "Horas até a noite que resfria a massa"},
        {"Massa: noite abaixo de T_alta em", MassDropSpin, "Quanto a noite fica abaixo da sua T_alta"},
        {"Ganhos: &ponto de equilíbrio", BalancePointSpin, "Bulbo seco a partir do qual os ganhos internos bastam"},
        {"Solar: &capacidade", SolarCapacitySpin, "Radiação que eleva a temperatura interna em 1 °C"},
        {"Solar: &horas de radiação", SolarHoursSpin, "Horas de radiação na média, esta incluída"},
    };
    int index = 0;
    for (const Row& r : rows) {
        auto* label = new QLabel(QString::fromUtf8(r.label));
        label->setBuddy(r.spin);
        r.spin->setToolTip(QString::fromUtf8(r.tip));
        const int row = index % 6;
        const int column = index / 6 * 2;
        grid->addWidget(label, row, column);
        grid->addWidget(r.spin, row, column + 1);
        ++index;
    }
    DefaultsButton = new QPushButton(QString::fromUtf8(text::kDefaults));
    grid->addWidget(DefaultsButton, 6, 3, Qt::AlignRight);
    grid->setVerticalSpacing(2);

    HeaderLabel = new QLabel;
    HeaderLabel->setTextFormat(Qt::RichText);
    StatusLabel = new QLabel;
    SaveCsvButton = new QPushButton(QString::fromUtf8(text::kSaveCsv));
    CopyButton = new QPushButton(QString::fromUtf8(text::kCopy));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(HeaderLabel, 1);
    buttons->addWidget(StatusLabel);
    buttons->addWidget(SaveCsvButton);
    buttons->addWidget(CopyButton);

    MessageLabel = new QLabel;
    MessageLabel->setWordWrap(true);
    MessageLabel->setStyleSheet(QStringLiteral("color: #b00020"));
    MessageLabel->hide();

    Table = new QTableWidget(0, 3);
    Table->setHorizontalHeaderLabels({QStringLiteral("Classe ou estratégia"), QStringLiteral("Horas"),
                                      QStringLiteral("%")});
    Table->verticalHeader()->hide();
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    Table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    Table->setMinimumWidth(300);
    Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table->setTextElideMode(Qt::ElideRight);
    Table->setWordWrap(false);
    // Rows as tall as the text: the thirteen rows fit beside the parameters.
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 6);
    Table->setAccessibleName(QStringLiteral("Horas por estratégia"));

    NoteLabel = new QLabel;
    NoteLabel->setWordWrap(true);
    MonthBars = new StrategyMonthBars;
    auto* monthsTitle = new QLabel(QStringLiteral("<b>%1</b>").arg(QString::fromUtf8(text::kMonths)));

    auto* left = new QVBoxLayout;
    left->addWidget(parameters);
    left->addWidget(monthsTitle);
    left->addWidget(MonthBars, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 4);
    auto* right = new QVBoxLayout;
    right->addWidget(Table, 1);
    body->addLayout(right, 3);

    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->addWidget(MessageLabel);
    contentLayout->addLayout(body, 1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    content->setMinimumHeight(430);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(scroll, 1);
    layout->addWidget(NoteLabel);

    CsvDialog = csvExport_->Dialog();

    Pause = new QTimer(this);
    Pause->setSingleShot(true);
    Pause->setInterval(250);
    connect(Pause, &QTimer::timeout, this, [this] {
        if (!fileName_.isEmpty())
            Analyse();
    });

    SetSettings({});
    for (QDoubleSpinBox* spin : {MetSpin, CloSummerSpin, CloWinterSpin, WMaxSpin, VentSpeedSpin, EvapSpin,
                                 MassDeltaSpin, MassDropSpin, BalancePointSpin, SolarCapacitySpin}) {
        connect(spin, &QDoubleSpinBox::valueChanged, this, &StrategiesPage::ParameterChanged);
        connect(static_cast<RangeSpinBox*>(spin), &RangeSpinBox::Refused, this, &StrategiesPage::Told);
    }
    for (QSpinBox* spin : {MassLagSpin, SolarHoursSpin})
        connect(spin, &QSpinBox::valueChanged, this, &StrategiesPage::ParameterChanged);
    connect(DefaultsButton, &QPushButton::clicked, this, &StrategiesPage::DefaultsClick);
    connect(SaveCsvButton, &QPushButton::clicked, this, &StrategiesPage::SaveCsvClick);
    connect(CopyButton, &QPushButton::clicked, this, &StrategiesPage::CopyClick);
    SaveCsvButton->setEnabled(false);
    CopyButton->setEnabled(false);
}

StrategiesPage::~StrategiesPage() = default;

StrategySettings StrategiesPage::Settings() const
{
    StrategySettings s;
    s.met = MetSpin->value();
    s.cloSummer = CloSummerSpin->value();
    s.cloWinter = CloWinterSpin->value();
    s.wMaxGPerKg = WMaxSpin->value();
    s.ventSpeedMS = VentSpeedSpin->value();
    s.evapEffectiveness = EvapSpin->value();
    s.massDeltaK = MassDeltaSpin->value();
    s.massLagHours = MassLagSpin->value();
    s.massDropK = MassDropSpin->value();
    s.balancePointC = BalancePointSpin->value();
    s.solarCapacityWM2PerK = SolarCapacitySpin->value();
    s.solarHours = SolarHoursSpin->value();
    return s;
}

void StrategiesPage::SetSettings(const StrategySettings& s)
{
    settingUp_ = true;
    MetSpin->setValue(s.met);
    CloSummerSpin->setValue(s.cloSummer);
    CloWinterSpin->setValue(s.cloWinter);
    WMaxSpin->setValue(s.wMaxGPerKg);
    VentSpeedSpin->setValue(s.ventSpeedMS);
    EvapSpin->setValue(s.evapEffectiveness);
    MassDeltaSpin->setValue(s.massDeltaK);
    MassLagSpin->setValue(s.massLagHours);
    MassDropSpin->setValue(s.massDropK);
    BalancePointSpin->setValue(s.balancePointC);
    SolarCapacitySpin->setValue(s.solarCapacityWM2PerK);
    SolarHoursSpin->setValue(s.solarHours);
    settingUp_ = false;
    ParameterChanged();
}

void StrategiesPage::ParameterChanged()
{
    if (settingUp_)
        return;
    analysed_ = false;
    if (isVisible())
        Pause->start();
}

void StrategiesPage::DefaultsClick() { SetSettings({}); }

void StrategiesPage::SetHours(const QString& fileName, std::shared_ptr<const WeatherHours> hours,
                              const ConversionEntries& entries)
{
    fileName_ = fileName;
    hours_ = std::move(hours);
    entries_ = entries;
    entries_.kind = ConversionKind::Properties;
    entries_.inputPath = QFile::encodeName(fileName_).toStdString();
    analysed_ = false;
    result_.reset();
    if (isVisible())
        Analyse();
}

void StrategiesPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!analysed_ && !fileName_.isEmpty())
        Analyse();
}

void StrategiesPage::Analyse()
{
    Pause->stop();
    const StrategySettings settings = Settings();
    if (hours_)
        result_ = StrategiesOfHours(*hours_, entries_, settings);
    else
        result_ = StrategiesOfFile(entries_, settings);
    if (!result_->analysis) {
        MessageLabel->setText(QString::fromStdString(
            DescribeConversionNamingFile(result_->result, ConversionKind::Properties)));
        MessageLabel->show();
        result_.reset();
    } else {
        MessageLabel->hide();
    }
    analysed_ = true;
    ShowResult();
    emit Analysed();
}

void StrategiesPage::ShowResult()
{
    StatusLabel->clear();
    Table->setRowCount(0);
    SaveCsvButton->setEnabled(result_.has_value());
    CopyButton->setEnabled(result_.has_value());
    if (!result_) {
        HeaderLabel->clear();
        NoteLabel->clear();
        MonthBars->SetMonths({});
        return;
    }
    const StrategyAnalysis& a = *result_->analysis;
    HeaderLabel->setText(QString::fromUtf8(text::kHeader)
                             .arg(QFileInfo(fileName_).fileName().toHtmlEscaped(),
                                  QString::fromStdString(DecimalComma(result_->pressureKPa, "%.3f")))
                             .arg(a.year.hours));
    const ReportTable table = StrategyYearTable(a);
    Table->setRowCount(static_cast<int>(table.rows.size()));
    for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(table.rows[r][c]));
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Table->setItem(r, c, item);
        }
        // Swatches: the classes' colours, then the strategies' in list order.
        QColor swatch;
        if (r < 3)
            swatch = Rgb(ThermalClassColourRgb(static_cast<ThermalClass>(r)));
        else if (r < 3 + StrategyCount)
            swatch = Rgb(StrategyColourRgb(static_cast<Strategy>(r - 3)));
        if (swatch.isValid()) {
            QPixmap pixmap(12, 12);
            pixmap.fill(swatch);
            Table->item(r, 0)->setIcon(QIcon(pixmap));
        } else {
            QFont bold = Table->item(r, 0)->font();
            bold.setBold(true);
            for (int c = 0; c < 3; ++c)
                Table->item(r, c)->setFont(bold);
        }
    }
    NoteLabel->setText(QString::fromStdString(table.note));
    MonthBars->SetMonths(a.months);
}

std::vector<ReportTable> StrategiesPage::Tables() const
{
    return result_ ? StrategyTables(*result_) : std::vector<ReportTable>{};
}

QString StrategiesPage::ReportCsv(const CsvStyle& style) const
{
    return QString::fromStdString(ReportTablesCsv(Tables(), style));
}

QString StrategiesPage::ReportTabText() const
{
    return QString::fromStdString(ReportTablesTabText(Tables()));
}

bool StrategiesPage::SaveCsv(const QString& fileName, const CsvStyle& style) const
{
    return result_ && TableExport::WriteCsv(fileName, Tables(), style);
}

void StrategiesPage::SetSaveDialogRunner(SaveDialogRunner runner)
{
    csvExport_->SetSaveDialogRunner(std::move(runner));
}

void StrategiesPage::SaveCsvClick()
{
    const QString said =
        csvExport_->SaveCsv(Tables(), BesideFile(fileName_, QFileInfo(fileName_).completeBaseName() +
                                                                   QStringLiteral("-estrategias.csv")));
    if (!said.isEmpty())
        StatusLabel->setText(said);
}

void StrategiesPage::CopyClick()
{
    if (result_)
        StatusLabel->setText(TableExport::Copy(Tables()));
}

namespace {

// The remembered parameters: each one's key, its member and its range, one
// table for saving and for reading back.
struct RememberedDecimal {
    const char* key;
    double StrategySettings::*value;
    StrategyLimits limits;
};
constexpr RememberedDecimal kDecimals[] = {
    {"met", &StrategySettings::met, StrategyMetLimits},
    {"cloSummer", &StrategySettings::cloSummer, StrategyCloLimits},
    {"cloWinter", &StrategySettings::cloWinter, StrategyCloLimits},
    {"wMax", &StrategySettings::wMaxGPerKg, StrategyWMaxLimitsGPerKg},
    {"ventSpeed", &StrategySettings::ventSpeedMS, StrategyVentSpeedLimitsMS},
    {"evapEffectiveness", &StrategySettings::evapEffectiveness, StrategyEvapEffectivenessLimits},
    {"massDelta", &StrategySettings::massDeltaK, StrategyMassDeltaLimitsK},
    {"massDrop", &StrategySettings::massDropK, StrategyMassDropLimitsK},
    {"balancePoint", &StrategySettings::balancePointC, StrategyBalancePointLimitsC},
    {"solarCapacity", &StrategySettings::solarCapacityWM2PerK, StrategySolarCapacityLimits},
};
struct RememberedHours {
    const char* key;
    int StrategySettings::*value;
    StrategyLimits limits;
};
constexpr RememberedHours kHours[] = {
    {"massLag", &StrategySettings::massLagHours, StrategyMassLagLimitsHours},
    {"solarHours", &StrategySettings::solarHours, StrategySolarHoursLimits},
};

}  // namespace

void StrategiesPage::SaveSettings(QSettings& settings) const
{
    const StrategySettings s = Settings();
    settings.beginGroup(QString::fromUtf8(kGroup));
    for (const RememberedDecimal& d : kDecimals)
        settings.setValue(QString::fromUtf8(d.key), s.*d.value);
    for (const RememberedHours& h : kHours)
        settings.setValue(QString::fromUtf8(h.key), s.*h.value);
    settings.endGroup();
}

void StrategiesPage::RestoreSettings(QSettings& settings)
{
    // Each value read is used only within its range; another keeps the default.
    StrategySettings s;
    settings.beginGroup(QString::fromUtf8(kGroup));
    for (const RememberedDecimal& d : kDecimals)
        s.*d.value = RememberedNumber(settings, QString::fromUtf8(d.key), s.*d.value, d.limits.low, d.limits.high);
    for (const RememberedHours& h : kHours)
        s.*h.value = RememberedInteger(settings, QString::fromUtf8(h.key), s.*h.value,
                                       static_cast<int>(std::ceil(h.limits.low)), static_cast<int>(std::floor(h.limits.high)));
    settings.endGroup();
    SetSettings(s);
}

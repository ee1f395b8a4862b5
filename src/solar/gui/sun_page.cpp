#include "sun_page.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "draw/gui/export_dialog.h"
#include "draw/gui/figure_view.h"
#include "draw/qt/figure_export.h"
#include "gui_common/message_boxes.h"
#include "gui_common/range_spin_box.h"
#include "gui_common/settings_value.h"
#include "plot/plot_loader.h"
#include "plot/plot_model.h"
#include "report/gui/report_table_section.h"
#include "report/gui/table_export.h"
#include "report/report_number.h"
#include "solar/solar_inputs.h"
#include "solar/solar_report.h"

namespace {

// The page's own words, each in one place.
namespace text {
const char* const kSunPathTab = "Trajetória solar";
const char* const kTableTab = "Tabela de radiação";
const char* const kRoseTab = "Rosa de radiação";
const char* const kColour = "&Colorir por:";
const char* const kMonths = "&Meses:";
const char* const kAllMonths = "Todos os meses";
const char* const kNoMonth = "Nenhum mês";
const char* const kSomeMonths = "%1 meses";
const char* const kAll = "Todos";
const char* const kHours = "&Horas:";
const char* const kHoursTo = "a";
const char* const kExport = "E&xportar...";
const char* const kExportTip = "Grava a figura mostrada (trajetória solar ou rosa) em PNG, SVG ou PDF";
const char* const kExportTitle = "Exportar a figura do sol";
const char* const kSunPathFile = "trajetoria-solar.png";
const char* const kRoseFile = "rosa-de-radiacao.png";
const char* const kChooseExtension = "Escolha um nome terminado em .png, .svg ou .pdf";
const char* const kNotWritten = "Não foi possível criar o arquivo %1";
const char* const kCaption = "Sol";
const char* const kHint = "Passe o ponteiro sobre os pontos para ler a hora.";
const char* const kNoHour = "Nenhuma hora neste ponto.";
const char* const kNoHours = "Abra um arquivo climático para ver o sol do seu local.";
const char* const kNoSite = "Arquivo sem local: informe latitude, longitude e fuso";
const char* const kNoRadiation = "Sem dados de radiação (só arquivos EPW)";
const char* const kSaveCsv = "Salvar CS&V...";
const char* const kCopy = "Co&piar";
const char* const kSaveCsvTitle = "Salvar o sol em CSV";
const char* const kCsvSuffix = "-sol.csv";

const char* const kSite = "Local";
const char* const kLatitude = "&Latitude (°):";
const char* const kLatitudeTip = "Graus, norte positivo (sul negativo)";
const char* const kLongitude = "L&ongitude (°):";
const char* const kLongitudeTip = "Graus, leste positivo (oeste negativo)";
const char* const kTimeZone = "&Fuso horário (h):";
const char* const kTimeZoneTip = "Horas em relação a UTC, leste positivo (Brasília: -3)";
const char* const kRequired = "obrigatório";
const char* const kFromFile = "do arquivo EPW";
const char* const kTypedOverFile = "digitado (o arquivo EPW diz %1)";
const char* const kTyped = "digitado";
const char* const kFileSite = "&Usar os do arquivo";
const char* const kFileSiteTip = "Volta à latitude, longitude e fuso da linha LOCATION do arquivo EPW";

const char* const kRadiation = "Radiação nas fachadas";
const char* const kSky = "Modelo do &céu:";
const char* const kSkyTip = "Como a radiação difusa do céu se distribui: Perez 1990 (anisotrópico) ou isotrópico";
const char* const kAlbedo = "Al&bedo:";
const char* const kAlbedoTip = "Refletância do solo em frente às fachadas (0,2: grama, concreto)";
const char* const kExtraSurface = "Outra superfície na tabela";
const char* const kExtraSurfaceTip = "Soma também a radiação numa superfície de azimute e inclinação quaisquer";
const char* const kExtraAzimuth = "A&zimute (°):";
const char* const kExtraAzimuthTip = "Para onde a superfície olha, do norte no sentido horário (180: sul)";
const char* const kExtraTilt = "&Inclinação (°):";
const char* const kExtraTiltTip = "0: horizontal; 90: vertical";

const char* const kMask = "Máscara de sombra";
const char* const kShowMask = "Mostrar másca&ra na trajetória";
const char* const kFacade = "Fach&ada (azimute, °):";
const char* const kFacadeTip = "Para onde a fachada olha, em graus a partir do norte no sentido horário (norte 0, "
                               "leste 90, sul 180, oeste 270)";
const char* const kOverhang = "Beiral &α (°):";
const char* const kOverhangTip = "Ângulo de corte do beiral: sombreia a janela quando o ângulo vertical de sombra "
                                 "chega a ele; 90 = sem beiral";
const char* const kFinCw = "Aleta à direita β (°):";
const char* const kFinCwTip = "Ângulo de corte da aleta vertical do lado horário (à direita de quem olha de "
                              "dentro); 90 = sem aleta";
const char* const kFinCcw = "Aleta à esquerda β (°):";
const char* const kFinCcwTip = "Ângulo de corte da aleta vertical do lado anti-horário; 90 = sem aleta";
const char* const kHot = "T_&quente (°C):";
const char* const kHotTip = "Uma hora com bulbo seco a partir desta é superaquecida: o sol deveria ser barrado";
const char* const kCold = "T_&fria (°C):";
const char* const kColdTip = "Uma hora com bulbo seco até esta é subaquecida: o sol é bem-vindo";
const char* const kPropose = "&Propor beiral";
const char* const kProposeTip = "O menor beiral (maior α) que sombreia 90 % das horas superaquecidas com sol na "
                                "fachada, as aletas mantidas";
const char* const kProposed = "Beiral proposto: α = %1°; sombreia %2 % das horas superaquecidas";
const char* const kNothingToShade = "Nenhuma hora superaquecida com sol nesta fachada";
const char* const kJudgeNeedsSite = "Informe o local para julgar a máscara.";
const char* const kSunHours = "Horas de sol na fachada: %1";
const char* const kOverheated = "Superaquecidas e sombreadas: %1 de %2 (%3 %)";
const char* const kUnderheated = "Subaquecidas e sombreadas: %1 de %2 (%3 %)";
const char* const kBeam = "Radiação direta na fachada: %1 kWh/m², bloqueada %2 kWh/m²";
}  // namespace text

// The remembered settings.
namespace key {
const char* const kQuantity = "sun/quantity";
const char* const kMonths = "sun/months";
const char* const kHourFrom = "sun/hourFrom";
const char* const kHourTo = "sun/hourTo";
const char* const kView = "sun/view";
const char* const kSky = "sun/sky";
const char* const kAlbedo = "sun/albedo";
const char* const kExtraSurface = "sun/extraSurface";
const char* const kExtraAzimuth = "sun/extraAzimuth";
const char* const kExtraTilt = "sun/extraTilt";
const char* const kShowMask = "sun/showMask";
const char* const kFacade = "sun/facade";
const char* const kOverhang = "sun/overhang";
const char* const kFinCw = "sun/finClockwise";
const char* const kFinCcw = "sun/finCounterclockwise";
const char* const kHot = "sun/hot";
const char* const kCold = "sun/cold";
const char* const kSplitter = "sun/splitter";
const char* const kCsvStyle = "sun/csvStyle";
}  // namespace key

// The quantities in the box's order with the names kept in the settings
// (those of the command line).
struct QuantityItem {
    SunPathQuantity quantity;
    const char* name;
};
constexpr QuantityItem kQuantities[] = {{SunPathQuantity::DryBulb, "db"},
                                        {SunPathQuantity::RelativeHumidity, "rh"},
                                        {SunPathQuantity::GlobalHorizontal, "ghr"},
                                        {SunPathQuantity::PmvClass, "pmv"},
                                        {SunPathQuantity::StrategyClass, "strategy"}};

struct SkyItem {
    SkyModel sky;
    const char* text;
    const char* name;
};
constexpr SkyItem kSkies[] = {{SkyModel::Perez1990, "Perez 1990", "perez"},
                              {SkyModel::Isotropic, "Isotrópico", "isotropic"}};

// The thresholds of the mask's judgement, as the window's degree-day bases.
constexpr double kThresholdLowC = -50;
constexpr double kThresholdHighC = 50;

// The three parts of the site, in the order of the page's arrays.
constexpr SolarInput kSiteInputs[] = {SolarInput::Latitude, SolarInput::Longitude, SolarInput::TimeZone};

QString Number(double value, int decimals) { return QString::fromStdString(FixedNumber(value, decimals, ',')); }

// A number of a site to two decimals without the trailing zeros ("-23,55", "-3").
QString SiteNumber(double value)
{
    QString t = Number(value, 2);
    if (t.contains(QLatin1Char(','))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char(',')))
            t.chop(1);
    }
    return t;
}

// A share as a whole percentage, rounded down so that "90 %" is never more
// than was reached; "0" of none.
QString PercentFloor(std::size_t part, std::size_t whole)
{
    if (whole == 0)
        return QStringLiteral("0");
    return QString::number(static_cast<long long>(std::floor(100.0 * static_cast<double>(part) /
                                                             static_cast<double>(whole))));
}

RangeSpinBox* NewSpin(SolarInputRange range, int decimals, double step, const QString& unit, const char* tip)
{
    auto* spin = new RangeSpinBox;
    spin->setRange(range.low, range.high);
    spin->setDecimals(decimals);
    spin->setSingleStep(step);
    spin->SetUnit(unit);
    spin->setKeyboardTracking(false);
    spin->setToolTip(QString::fromUtf8(tip));
    return spin;
}

// The number a text holds, as a spin box of the locale reads it or with a
// decimal point.
bool TypedNumber(const QDoubleSpinBox& spin, const QString& typed, double& value)
{
    const QString number = typed.trimmed();
    bool ok = false;
    value = spin.locale().toDouble(number, &ok);
    if (!ok)
        value = QLocale::c().toDouble(QString(number).replace(u',', u'.'), &ok);
    return ok;
}

}  // namespace

SunPage::SunPage(QWidget* parent)
    : QWidget(parent),
      runSaveDialog_(RunSaveDialog),
      csvExport_(std::make_unique<TableExport>(this, QString::fromUtf8(key::kCsvStyle), 0,
                                               QString::fromUtf8(text::kSaveCsvTitle)))
{
    Views = new QTabWidget;
    Views->addTab(NewSunPathTab(), QString::fromUtf8(text::kSunPathTab));
    Views->addTab(NewTableTab(), QString::fromUtf8(text::kTableTab));
    Views->addTab(NewRoseTab(), QString::fromUtf8(text::kRoseTab));
    ExportButton = new QPushButton(QString::fromUtf8(text::kExport));
    ExportButton->setToolTip(QString::fromUtf8(text::kExportTip));
    ExportButton->setAutoDefault(false);
    ExportButton->setEnabled(false);
    Views->setCornerWidget(ExportButton, Qt::TopRightCorner);

    Side = new QScrollArea;
    Side->setWidget(NewSidePanel());
    Side->setWidgetResizable(true);
    Side->setFrameShape(QFrame::NoFrame);
    Side->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As wide as the settings, with room for the scroll bar of a short window.
    Side->setMinimumWidth(Side->widget()->sizeHint().width() + Side->verticalScrollBar()->sizeHint().width() + 4);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("sunSplitter"));
    splitter->addWidget(Views);
    splitter->addWidget(Side);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(splitter);

    ExportDialog = NewExportDialog(this, QString::fromUtf8(text::kExportTitle));

    Pause = new QTimer(this);
    Pause->setSingleShot(true);
    // Long enough to let arrows and typing run on, short enough to feel immediate.
    Pause->setInterval(120);
    connect(Pause, &QTimer::timeout, this, [this] {
        if (isVisible())
            Recompute();
    });

    RestoreSettings();

    connect(Views, &QTabWidget::currentChanged, this, [this](int index) {
        EnableExport();
        QSettings().setValue(QString::fromUtf8(key::kView), index);
    });
    connect(splitter, &QSplitter::splitterMoved, this,
            [splitter] { QSettings().setValue(QString::fromUtf8(key::kSplitter), splitter->saveState()); });
    connect(ExportButton, &QPushButton::clicked, this, &SunPage::ExportClick);
    connect(QuantityBox, &QComboBox::currentIndexChanged, this, [this] {
        SaveSettings();
        Redraw();
    });
    for (QSpinBox* spin : {HourFrom, HourTo})
        connect(spin, &QSpinBox::valueChanged, this, [this] {
            SaveSettings();
            Redraw();
        });
    connect(ShowMaskBox, &QCheckBox::toggled, this, [this] {
        SaveSettings();
        Redraw();
    });
    connect(View, &FigureView::Hovered, this, &SunPage::ShowHour);
    connect(View, &FigureView::Left, this, &SunPage::ClearReadout);
    // Before SettingChanged, which remembers a façade only once it is chosen.
    connect(FacadeSpin, &QDoubleSpinBox::valueChanged, this, [this] {
        if (!settingControls_)
            facadeChosen_ = true;
    });
    connect(SkyBox, &QComboBox::currentIndexChanged, this, &SunPage::SettingChanged);
    connect(ExtraSurfaceBox, &QCheckBox::toggled, this, &SunPage::SettingChanged);
    for (RangeSpinBox* spin : {AlbedoSpin, ExtraAzimuthSpin, ExtraTiltSpin, FacadeSpin, OverhangSpin, FinCwSpin, FinCcwSpin, HotSpin, ColdSpin}) {
        connect(spin, &QDoubleSpinBox::valueChanged, this, &SunPage::SettingChanged);
        connect(spin, &RangeSpinBox::Refused, this, &SunPage::Told);
    }
    const std::array<RangeSpinBox*, 3> siteSpins{LatitudeSpin, LongitudeSpin, TimeZoneSpin};
    for (int i = 0; i < 3; ++i) {
        RangeSpinBox* spin = siteSpins[static_cast<std::size_t>(i)];
        connect(spin, &RangeSpinBox::Refused, this, &SunPage::Told);
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this, i](double value) {
            if (settingControls_)
                return;
            typedSite_[static_cast<std::size_t>(i)] = value;
            siteTyping_[static_cast<std::size_t>(i)].clear();
            ShowSite();
            SettingChanged();
        });
        if (auto* edit = spin->findChild<QLineEdit*>()) {
            edit->setPlaceholderText(QString::fromUtf8(text::kRequired));
            connect(edit, &QLineEdit::textEdited, this,
                    [this, i](const QString& typed) { siteTyping_[static_cast<std::size_t>(i)] = typed; });
        }
        // After the box's own check (Refused), which its constructor connected first.
        connect(spin, &QAbstractSpinBox::editingFinished, this, [this, i] { SiteFieldEdited(i); });
    }
    connect(FileSiteButton, &QPushButton::clicked, this, &SunPage::UseFileSiteClick);
    connect(ProposeButton, &QPushButton::clicked, this, &SunPage::ProposeOverhangClick);
    connect(SaveCsvButton, &QPushButton::clicked, this, &SunPage::SaveCsvClick);
    connect(CopyButton, &QPushButton::clicked, this, &SunPage::CopyClick);

    ShowSite();
    ShowResult();
}

SunPage::~SunPage() = default;

QWidget* SunPage::NewSunPathTab()
{
    auto* tab = new QWidget;
    QuantityBox = new QComboBox;
    for (const QuantityItem& item : kQuantities)
        QuantityBox->addItem(QString::fromStdString(SunPathQuantityText(item.quantity)), QString::fromUtf8(item.name));
    QuantityBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    QuantityBox->setToolTip(QStringLiteral("A grandeza que dá a cor de cada hora com sol"));
    auto* quantityLabel = new QLabel(QString::fromUtf8(text::kColour));
    quantityLabel->setBuddy(QuantityBox);

    MonthsButton = new QToolButton;
    MonthsButton->setPopupMode(QToolButton::InstantPopup);
    MonthsButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    MonthsMenu = new QMenu(MonthsButton);
    QAction* all = MonthsMenu->addAction(QString::fromUtf8(text::kAll));
    MonthsMenu->addSeparator();
    for (int m = 0; m < 12; ++m) {
        QAction* month = MonthsMenu->addAction(QString::fromUtf8(PlotMonthName(m + 1)));
        month->setCheckable(true);
        month->setChecked(true);
        MonthActions[static_cast<std::size_t>(m)] = month;
        connect(month, &QAction::toggled, this, &SunPage::MonthsChanged);
    }
    connect(all, &QAction::triggered, this, [this] {
        settingControls_ = true;
        for (QAction* month : MonthActions)
            month->setChecked(true);
        settingControls_ = false;
        MonthsChanged();
    });
    MonthsButton->setMenu(MonthsMenu);
    auto* monthsLabel = new QLabel(QString::fromUtf8(text::kMonths));
    monthsLabel->setBuddy(MonthsButton);

    HourFrom = new QSpinBox;
    HourTo = new QSpinBox;
    for (QSpinBox* spin : {HourFrom, HourTo}) {
        spin->setRange(0, 23);
        spin->setSuffix(QStringLiteral(" h"));
        spin->setWrapping(true);
    }
    HourFrom->setToolTip(QStringLiteral("Primeira hora do dia mostrada"));
    HourTo->setToolTip(QStringLiteral("Última hora do dia mostrada (antes da primeira: passa da meia-noite)"));
    HourTo->setValue(23);
    auto* hoursLabel = new QLabel(QString::fromUtf8(text::kHours));
    hoursLabel->setBuddy(HourFrom);

    auto* hours = new QHBoxLayout;
    hours->setContentsMargins(0, 0, 0, 0);
    hours->addWidget(HourFrom);
    hours->addWidget(new QLabel(QString::fromUtf8(text::kHoursTo)));
    hours->addWidget(HourTo);
    hours->addStretch(1);
    // In the side panel, above the site: the diagram keeps the room.
    PathGroup = new QGroupBox(QString::fromUtf8(text::kSunPathTab));
    auto* form = new QFormLayout(PathGroup);
    form->setVerticalSpacing(3);
    form->addRow(quantityLabel, QuantityBox);
    form->addRow(monthsLabel, MonthsButton);
    form->addRow(hoursLabel, hours);

    View = new FigureView;
    Readout = new QLabel(QString::fromUtf8(text::kHint));
    Readout->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // One line, its height kept, so that the diagram does not move as it reads.
    Readout->setMinimumHeight(Readout->sizeHint().height());

    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(View, 1);
    layout->addWidget(Readout);
    return tab;
}

QWidget* SunPage::NewTableTab()
{
    auto* tab = new QWidget;
    RadiationNote = new QLabel;
    RadiationNote->setWordWrap(true);
    TableStatus = new QLabel;
    SaveCsvButton = new QPushButton(QString::fromUtf8(text::kSaveCsv));
    CopyButton = new QPushButton(QString::fromUtf8(text::kCopy));
    for (QPushButton* button : {SaveCsvButton, CopyButton})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(TableStatus, 1);
    buttons->addWidget(SaveCsvButton);
    buttons->addWidget(CopyButton);
    TableArea = new QScrollArea;
    TableArea->setWidgetResizable(true);
    TableArea->setFrameShape(QFrame::NoFrame);
    TableArea->setWidget(new QWidget);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(RadiationNote);
    layout->addLayout(buttons);
    layout->addWidget(TableArea, 1);
    return tab;
}

QWidget* SunPage::NewRoseTab()
{
    auto* tab = new QWidget;
    RoseNote = new QLabel;
    RoseNote->setWordWrap(true);
    RoseView = new FigureView;
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(RoseNote);
    layout->addWidget(RoseView, 1);
    return tab;
}

QWidget* SunPage::NewSidePanel()
{
    auto* panel = new QWidget;
    const auto row = [](QFormLayout* form, const char* label, QWidget* field) {
        auto* l = new QLabel(QString::fromUtf8(label));
        l->setBuddy(field);
        form->addRow(l, field);
    };

    auto* site = new QGroupBox(QString::fromUtf8(text::kSite));
    auto* siteForm = new QFormLayout(site);
    siteForm->setVerticalSpacing(3);
    LatitudeSpin = NewSpin(RangeOf(SolarInput::Latitude), 2, 1, QStringLiteral("°"), text::kLatitudeTip);
    LongitudeSpin = NewSpin(RangeOf(SolarInput::Longitude), 2, 1, QStringLiteral("°"), text::kLongitudeTip);
    TimeZoneSpin = NewSpin(RangeOf(SolarInput::TimeZone), 2, 0.5, QStringLiteral(" h"), text::kTimeZoneTip);
    row(siteForm, text::kLatitude, LatitudeSpin);
    row(siteForm, text::kLongitude, LongitudeSpin);
    row(siteForm, text::kTimeZone, TimeZoneSpin);
    SiteLabel = new QLabel;
    SiteLabel->setWordWrap(true);
    siteForm->addRow(SiteLabel);
    FileSiteButton = new QPushButton(QString::fromUtf8(text::kFileSite));
    FileSiteButton->setToolTip(QString::fromUtf8(text::kFileSiteTip));
    FileSiteButton->setAutoDefault(false);
    siteForm->addRow(FileSiteButton);

    auto* radiation = new QGroupBox(QString::fromUtf8(text::kRadiation));
    auto* radiationForm = new QFormLayout(radiation);
    radiationForm->setVerticalSpacing(3);
    SkyBox = new QComboBox;
    for (const SkyItem& item : kSkies)
        SkyBox->addItem(QString::fromUtf8(item.text), QString::fromUtf8(item.name));
    SkyBox->setToolTip(QString::fromUtf8(text::kSkyTip));
    AlbedoSpin = NewSpin(RangeOf(SolarInput::Albedo), 2, 0.05, QString(), text::kAlbedoTip);
    AlbedoSpin->setValue(DefaultAlbedo);
    row(radiationForm, text::kSky, SkyBox);
    row(radiationForm, text::kAlbedo, AlbedoSpin);
    ExtraSurfaceBox = new QCheckBox(QString::fromUtf8(text::kExtraSurface));
    ExtraSurfaceBox->setToolTip(QString::fromUtf8(text::kExtraSurfaceTip));
    radiationForm->addRow(ExtraSurfaceBox);
    ExtraAzimuthSpin = NewSpin(RangeOf(SolarInput::FacadeAzimuth), 0, 5, QStringLiteral("°"), text::kExtraAzimuthTip);
    ExtraAzimuthSpin->setValue(180);
    ExtraTiltSpin = NewSpin(RangeOf(SolarInput::Tilt), 0, 5, QStringLiteral("°"), text::kExtraTiltTip);
    ExtraTiltSpin->setValue(30);
    row(radiationForm, text::kExtraAzimuth, ExtraAzimuthSpin);
    row(radiationForm, text::kExtraTilt, ExtraTiltSpin);
    const auto extraShown = [this] {
        ExtraAzimuthSpin->setEnabled(ExtraSurfaceBox->isChecked());
        ExtraTiltSpin->setEnabled(ExtraSurfaceBox->isChecked());
    };
    connect(ExtraSurfaceBox, &QCheckBox::toggled, this, extraShown);
    extraShown();

    auto* mask = new QGroupBox(QString::fromUtf8(text::kMask));
    auto* maskForm = new QFormLayout(mask);
    maskForm->setVerticalSpacing(3);
    ShowMaskBox = new QCheckBox(QString::fromUtf8(text::kShowMask));
    maskForm->addRow(ShowMaskBox);
    const ShadingMask noMask;
    const MaskThresholds thresholds;
    FacadeSpin = NewSpin(RangeOf(SolarInput::FacadeAzimuth), 0, 5, QStringLiteral("°"), text::kFacadeTip);
    FacadeSpin->setValue(noMask.facadeAzimuthDeg);
    OverhangSpin = NewSpin(RangeOf(SolarInput::CutoffAngle), 0, 1, QStringLiteral("°"), text::kOverhangTip);
    FinCwSpin = NewSpin(RangeOf(SolarInput::CutoffAngle), 0, 1, QStringLiteral("°"), text::kFinCwTip);
    FinCcwSpin = NewSpin(RangeOf(SolarInput::CutoffAngle), 0, 1, QStringLiteral("°"), text::kFinCcwTip);
    for (RangeSpinBox* spin : {OverhangSpin, FinCwSpin, FinCcwSpin})
        spin->setValue(NoShadingDeviceDeg);
    HotSpin = NewSpin({kThresholdLowC, kThresholdHighC}, 1, 0.5, QStringLiteral(" °C"), text::kHotTip);
    HotSpin->setValue(thresholds.hotC);
    ColdSpin = NewSpin({kThresholdLowC, kThresholdHighC}, 1, 0.5, QStringLiteral(" °C"), text::kColdTip);
    ColdSpin->setValue(thresholds.coldC);
    row(maskForm, text::kFacade, FacadeSpin);
    row(maskForm, text::kOverhang, OverhangSpin);
    row(maskForm, text::kFinCw, FinCwSpin);
    row(maskForm, text::kFinCcw, FinCcwSpin);
    row(maskForm, text::kHot, HotSpin);
    row(maskForm, text::kCold, ColdSpin);
    ProposeButton = new QPushButton(QString::fromUtf8(text::kPropose));
    ProposeButton->setToolTip(QString::fromUtf8(text::kProposeTip));
    ProposeButton->setAutoDefault(false);
    maskForm->addRow(ProposeButton);
    ProposalLabel = new QLabel;
    ProposalLabel->setWordWrap(true);
    ProposalLabel->hide();
    maskForm->addRow(ProposalLabel);
    JudgementLabel = new QLabel;
    JudgementLabel->setWordWrap(true);
    JudgementLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    maskForm->addRow(JudgementLabel);

    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 4, 0);
    column->addWidget(PathGroup);
    column->addWidget(site);
    column->addWidget(radiation);
    column->addWidget(mask);
    column->addStretch(1);
    // Wrapped texts at a width that keeps the fields and their labels whole.
    for (QLabel* label : {SiteLabel, ProposalLabel, JudgementLabel})
        label->setMinimumWidth(260);
    return panel;
}

SunPathQuantity SunPage::Quantity() const
{
    const int index = std::clamp(QuantityBox->currentIndex(), 0, static_cast<int>(std::size(kQuantities)) - 1);
    return kQuantities[index].quantity;
}

SunPathFilter SunPage::Filter() const
{
    SunPathFilter filter;
    for (int m = 0; m < 12; ++m)
        filter.months.set(static_cast<std::size_t>(m), MonthActions[static_cast<std::size_t>(m)]->isChecked());
    // From the first hour to the last, past midnight when the last comes before it.
    filter.hours.reset();
    for (int h = HourFrom->value();; h = (h + 1) % 24) {
        filter.hours.set(static_cast<std::size_t>(h));
        if (h == HourTo->value())
            break;
    }
    return filter;
}

SolarSiteGiven SunPage::SiteGiven() const
{
    SolarSiteGiven given;
    given.latitudeDeg = typedSite_[0];
    given.longitudeDeg = typedSite_[1];
    given.timeZoneHours = typedSite_[2];
    return given;
}

ShadingMask SunPage::Mask() const
{
    ShadingMask mask;
    mask.facadeAzimuthDeg = FacadeSpin->value();
    mask.overhangCutoffDeg = OverhangSpin->value();
    mask.finClockwiseCutoffDeg = FinCwSpin->value();
    mask.finCounterclockwiseCutoffDeg = FinCcwSpin->value();
    return mask;
}

MaskThresholds SunPage::Thresholds() const
{
    MaskThresholds t;
    t.hotC = HotSpin->value();
    t.coldC = ColdSpin->value();
    return t;
}

SkyModel SunPage::Sky() const
{
    const int index = std::clamp(SkyBox->currentIndex(), 0, static_cast<int>(std::size(kSkies)) - 1);
    return kSkies[index].sky;
}

void SunPage::SetHours(const QString& fileName, std::shared_ptr<const WeatherHours> hours,
                       const ConversionEntries& entries)
{
    fileName_ = fileName;
    hours_ = std::move(hours);
    entries_ = entries;
    entries_.inputPath = QFile::encodeName(fileName_).toStdString();
    data_.reset();
    if (hours_ && hours_->result.ok())
        data_ = PlotDataOf(*hours_, entries_.inputPath);
    // The strategies of other hours no longer apply; a site typed for
    // another file neither.
    classes_.strategies.reset();
    fileSite_ = {};
    if (hours_) {
        fileSite_ = {hours_->result.latitudeDeg, hours_->result.longitudeDeg, hours_->result.timeZoneHours};
        // Only an EPW file's LOCATION is the file's site.
        if (!hours_->result.epw)
            fileSite_ = {};
    }
    typedSite_ = {};
    siteTyping_ = {};
    solar_.reset();
    figure_.reset();
    rose_.reset();
    ProposalLabel->clear();
    ProposalLabel->hide();
    ShowSite();
    stale_ = true;
    if (isVisible())
        Recompute();
    else
        ShowResult();
}

void SunPage::SetComfortZone(const PlotComfortZone& comfort)
{
    if (comfort == classes_.comfort)
        return;
    classes_.comfort = comfort;
    if (Quantity() == SunPathQuantity::PmvClass)
        Redraw();
}

void SunPage::SetStrategyLayer(std::shared_ptr<const PlotStrategyLayer> strategies)
{
    classes_.strategies = std::move(strategies);
    if (Quantity() == SunPathQuantity::StrategyClass)
        Redraw();
}

void SunPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (stale_ && hours_)
        Recompute();
}

void SunPage::SettingChanged()
{
    if (settingControls_)
        return;
    SaveSettings();
    ProposalLabel->clear();
    ProposalLabel->hide();
    stale_ = true;
    Pause->start();
}

void SunPage::Recompute()
{
    Pause->stop();
    stale_ = false;
    if (!hours_ || !hours_->result.ok()) {
        solar_.reset();
        figure_.reset();
        rose_.reset();
        ShowResult();
        return;
    }
    // The façade faces the equator until one is chosen: north in the
    // southern hemisphere, south in the northern.
    const SolarSite site = SolarSiteOf(hours_->result, SiteGiven());
    if (!facadeChosen_ && !site.missing.latitude) {
        settingControls_ = true;
        FacadeSpin->setValue(site.location.latitudeDeg < 0 ? 0 : 180);
        settingControls_ = false;
    }
    SolarRequest request;
    request.site = SiteGiven();
    request.radiation.sky = Sky();
    request.radiation.albedo = AlbedoSpin->value();
    if (ExtraSurfaceBox->isChecked())
        request.radiation.surfaces.push_back({"", {ExtraTiltSpin->value(), ExtraAzimuthSpin->value()}});
    request.mask = Mask();
    request.thresholds = Thresholds();
    solar_ = SolarOfHours(*hours_, entries_, request);
    rose_.reset();
    if (solar_->radiation)
        rose_ = std::make_shared<const RadiationRoseFigure>(*solar_->radiation, solar_->station);
    ShowResult();
}

void SunPage::Redraw()
{
    figure_.reset();
    if (solar_ && solar_->ok() && data_) {
        SunPathSettings settings;
        settings.quantity = Quantity();
        settings.filter = Filter();
        settings.classes = classes_;
        if (ShowMaskBox->isChecked())
            settings.mask = Mask();
        figure_ = std::make_shared<const SunPathFigure>(*data_, solar_->site.location, std::move(settings));
        if (Quantity() == SunPathQuantity::StrategyClass && !classes_.strategies)
            emit StrategiesWanted();
    }
    View->SetFigure(figure_);
    EnableExport();
    ClearReadout();
}

void SunPage::EnableExport()
{
    // The figure of the tab shown; the table has its CSV.
    const int tab = Views->currentIndex();
    ExportButton->setEnabled(tab == 2 ? rose_ != nullptr : tab == 0 && figure_ != nullptr);
}

void SunPage::ShowResult()
{
    RoseView->SetFigure(rose_);
    Redraw();
    TableStatus->clear();

    // Why the radiation cannot be shown: no hours, no radiation or no site.
    QString noRadiation;
    if (!hours_ || !hours_->result.ok())
        noRadiation = QString::fromUtf8(text::kNoHours);
    else if (!hours_->result.epw)
        noRadiation = QString::fromUtf8(text::kNoRadiation);
    else if (solar_ && solar_->problem == SolarProblem::NoSite)
        noRadiation = QString::fromUtf8(text::kNoSite);
    RadiationNote->setText(noRadiation);
    RadiationNote->setVisible(!noRadiation.isEmpty());
    RoseNote->setText(noRadiation);
    RoseNote->setVisible(!noRadiation.isEmpty());

    delete tableSection_;
    tableSection_ = nullptr;
    const bool tables = solar_ && solar_->ok();
    const ReportTable radiationTable = solar_ && solar_->radiation ? SolarRadiationTable(*solar_) : ReportTable{};
    if (!radiationTable.columns.empty()) {
        QLabel* title = nullptr;
        QTableWidget* table = nullptr;
        QWidget* content = TableArea->widget();
        if (!content->layout()) {
            auto* column = new QVBoxLayout(content);
            column->addStretch(1);
        }
        tableSection_ = NewReportTableSection(content, radiationTable, true, title, table,
                                              kReportWideHeaderLine);
        static_cast<QVBoxLayout*>(content->layout())->insertWidget(0, tableSection_, 0, Qt::AlignLeft);
    }
    SaveCsvButton->setEnabled(tables);
    CopyButton->setEnabled(tables);

    // The mask's judgement.
    ProposeButton->setEnabled(solar_ && solar_->shading);
    if (solar_ && solar_->shading) {
        const MaskJudgement& j = *solar_->shading;
        QStringList lines;
        lines << QString::fromUtf8(text::kSunHours).arg(j.sunHours);
        lines << QString::fromUtf8(text::kOverheated)
                     .arg(j.overheatedShaded)
                     .arg(j.overheatedSunHours)
                     .arg(PercentFloor(j.overheatedShaded, j.overheatedSunHours));
        lines << QString::fromUtf8(text::kUnderheated)
                     .arg(j.underheatedShaded)
                     .arg(j.underheatedSunHours)
                     .arg(PercentFloor(j.underheatedShaded, j.underheatedSunHours));
        if (hours_->result.epw)
            lines << QString::fromUtf8(text::kBeam).arg(Number(j.beamOnFacadeKWhM2, 1), Number(j.beamBlockedKWhM2, 1));
        JudgementLabel->setText(lines.join(QLatin1Char('\n')));
    } else if (hours_ && hours_->result.ok()) {
        JudgementLabel->setText(QString::fromUtf8(text::kJudgeNeedsSite));
    } else {
        JudgementLabel->clear();
    }
}

void SunPage::ShowSite()
{
    const std::array<RangeSpinBox*, 3> spins{LatitudeSpin, LongitudeSpin, TimeZoneSpin};
    settingControls_ = true;
    bool missing = false;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<double> value = typedSite_[i] ? typedSite_[i] : fileSite_[i];
        if (value) {
            // Only when it differs: the box's own text is kept while it is typed in.
            if (spins[i]->value() != *value || spins[i]->text().isEmpty())
                spins[i]->setValue(*value);
        } else {
            spins[i]->clear();
            missing = true;
        }
    }
    settingControls_ = false;
    const bool anyTyped = typedSite_[0] || typedSite_[1] || typedSite_[2];
    const bool fileHasSite = fileSite_[0] && fileSite_[1] && fileSite_[2];
    QString where;
    if (!hours_)
        where.clear();
    else if (missing)
        where = QString::fromUtf8(text::kNoSite);
    else if (!anyTyped && fileHasSite)
        where = QString::fromUtf8(text::kFromFile);
    else if (fileHasSite)
        where = QString::fromUtf8(text::kTypedOverFile)
                    .arg(QStringLiteral("%1°, %2°, UTC%3")
                             .arg(SiteNumber(*fileSite_[0]), SiteNumber(*fileSite_[1]),
                                  (*fileSite_[2] >= 0 ? QStringLiteral("+") : QString()) + SiteNumber(*fileSite_[2])));
    else
        where = QString::fromUtf8(text::kTyped);
    SiteLabel->setText(where);
    SiteLabel->setStyleSheet(missing && hours_ ? QStringLiteral("QLabel { color: #a00000; }") : QString());
    FileSiteButton->setEnabled(anyTyped && (fileSite_[0] || fileSite_[1] || fileSite_[2]));
}

void SunPage::SiteFieldEdited(int field)
{
    const auto i = static_cast<std::size_t>(field);
    const std::array<RangeSpinBox*, 3> spins{LatitudeSpin, LongitudeSpin, TimeZoneSpin};
    const QString typed = siteTyping_[i];
    siteTyping_[i].clear();
    double number = 0;
    const SolarInputCheck check = TypedNumber(*spins[i], typed, number) ? CheckSolarInput(kSiteInputs[i], number)
                                                                         : SolarInputCheck{false};
    // A number the box took without a change of its value (the empty field
    // of a TRY file holds one unseen) is given all the same.
    if (!typed.isEmpty() && check.ok && spins[i]->value() == number && typedSite_[i] != number &&
        !(fileSite_[i] == number && !typedSite_[i])) {
        typedSite_[i] = number;
        ShowSite();
        SettingChanged();
        return;
    }
    // A field without a value stays empty, whatever the box put back.
    if (!typedSite_[i] && !fileSite_[i])
        spins[i]->clear();
}

void SunPage::MonthsChanged()
{
    if (settingControls_)
        return;
    const SunPathFilter filter = Filter();
    if (filter.months.all()) {
        MonthsButton->setText(QString::fromUtf8(text::kAllMonths));
    } else if (filter.months.none()) {
        MonthsButton->setText(QString::fromUtf8(text::kNoMonth));
    } else if (filter.months.count() <= 3) {
        QStringList names;
        for (int m = 0; m < 12; ++m)
            if (filter.months.test(static_cast<std::size_t>(m)))
                names << QString::fromUtf8(PlotMonthName(m + 1));
        MonthsButton->setText(names.join(QStringLiteral(", ")));
    } else {
        MonthsButton->setText(QString::fromUtf8(text::kSomeMonths).arg(filter.months.count()));
    }
    SaveSettings();
    Redraw();
}

void SunPage::ShowHour(QPointF point)
{
    if (!figure_)
        return;
    const std::optional<int> hour = figure_->HourAt({point.x(), point.y()}, View->width(), View->height());
    Readout->setText(hour ? QString::fromStdString(figure_->HourText(*hour)) : QString::fromUtf8(text::kNoHour));
}

void SunPage::ClearReadout()
{
    if (!hours_)
        Readout->setText(QString::fromUtf8(text::kNoHours));
    else if (solar_ && solar_->problem == SolarProblem::NoSite)
        Readout->setText(QString::fromUtf8(text::kNoSite));
    else
        Readout->setText(QString::fromUtf8(text::kHint));
}

void SunPage::ProposeOverhangClick()
{
    if (stale_ || Pause->isActive())
        Recompute();
    if (!solar_ || !solar_->shading)
        return;
    QString said;
    if (solar_->proposedOverhangDeg) {
        settingControls_ = true;
        OverhangSpin->setValue(*solar_->proposedOverhangDeg);
        settingControls_ = false;
        SaveSettings();
        Recompute();
        const MaskJudgement& j = *solar_->shading;
        said = QString::fromUtf8(text::kProposed)
                   .arg(OverhangSpin->value())
                   .arg(PercentFloor(j.overheatedShaded, j.overheatedSunHours));
    } else {
        said = QString::fromUtf8(text::kNothingToShade);
    }
    ProposalLabel->setText(said);
    ProposalLabel->show();
    emit Told(said);
}

void SunPage::UseFileSiteClick()
{
    typedSite_ = {};
    siteTyping_ = {};
    ShowSite();
    SettingChanged();
}

bool SunPage::Export(const QString& fileName) const
{
    const auto format = PlotFormatOfPath(fileName);
    const bool rose = Views->currentIndex() == 2;
    const PlotFigure* figure = rose ? static_cast<const PlotFigure*>(rose_.get()) : figure_.get();
    const FigureView* view = rose ? RoseView : View;
    if (!format || !figure)
        return false;
    // At twice the view's size, as the chart's export.
    const int width = std::max(1200, 2 * view->width());
    const int height = std::max(900, 2 * view->height());
    return ExportFigure(*figure, fileName, *format, width, height);
}

void SunPage::SetSaveDialogRunner(SaveDialogRunner runner)
{
    runSaveDialog_ = SaveDialogRunnerOrDefault(runner);
    csvExport_->SetSaveDialogRunner(std::move(runner));
}

void SunPage::ExportClick()
{
    const bool rose = Views->currentIndex() == 2;
    if (rose ? !rose_ : !figure_)
        return;
    ExportDialog->selectFile(BesideFile(fileName_, QString::fromUtf8(rose ? text::kRoseFile : text::kSunPathFile)));
    const QString fileName = runSaveDialog_(*ExportDialog);
    if (fileName.isEmpty())
        return;
    if (!PlotFormatOfPath(fileName)) {
        Messages().Show(this, QString::fromUtf8(text::kChooseExtension), QString::fromUtf8(text::kCaption));
        return;
    }
    if (!Export(fileName))
        Messages().Show(this, QString::fromUtf8(text::kNotWritten).arg(QDir::toNativeSeparators(fileName)),
                        QString::fromUtf8(text::kCaption));
}

void SunPage::SaveCsvClick()
{
    if (!solar_ || !solar_->ok())
        return;
    const QString said = csvExport_->SaveCsv(
        SolarTables(*solar_),
        BesideFile(fileName_, QFileInfo(fileName_).completeBaseName() + QString::fromUtf8(text::kCsvSuffix)));
    if (!said.isEmpty())
        TableStatus->setText(said);
}

void SunPage::CopyClick()
{
    if (solar_ && solar_->ok())
        TableStatus->setText(TableExport::Copy(SolarTables(*solar_)));
}

void SunPage::SaveSettings() const
{
    QSettings s;
    s.setValue(QString::fromUtf8(key::kQuantity), QuantityBox->currentData().toString());
    QString months;
    for (QAction* month : MonthActions)
        months += month->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    s.setValue(QString::fromUtf8(key::kMonths), months);
    s.setValue(QString::fromUtf8(key::kHourFrom), HourFrom->value());
    s.setValue(QString::fromUtf8(key::kHourTo), HourTo->value());
    s.setValue(QString::fromUtf8(key::kSky), SkyBox->currentData().toString());
    s.setValue(QString::fromUtf8(key::kAlbedo), AlbedoSpin->value());
    s.setValue(QString::fromUtf8(key::kExtraSurface), ExtraSurfaceBox->isChecked());
    s.setValue(QString::fromUtf8(key::kExtraAzimuth), ExtraAzimuthSpin->value());
    s.setValue(QString::fromUtf8(key::kExtraTilt), ExtraTiltSpin->value());
    s.setValue(QString::fromUtf8(key::kShowMask), ShowMaskBox->isChecked());
    if (facadeChosen_)
        s.setValue(QString::fromUtf8(key::kFacade), FacadeSpin->value());
    s.setValue(QString::fromUtf8(key::kOverhang), OverhangSpin->value());
    s.setValue(QString::fromUtf8(key::kFinCw), FinCwSpin->value());
    s.setValue(QString::fromUtf8(key::kFinCcw), FinCcwSpin->value());
    s.setValue(QString::fromUtf8(key::kHot), HotSpin->value());
    s.setValue(QString::fromUtf8(key::kCold), ColdSpin->value());
}

void SunPage::RestoreSettings()
{
    const QSettings s;
    settingControls_ = true;
    const auto choose = [&s](QComboBox* box, const char* name) {
        const int index = box->findData(s.value(QString::fromUtf8(name)).toString());
        if (index >= 0)
            box->setCurrentIndex(index);
    };
    choose(QuantityBox, key::kQuantity);
    choose(SkyBox, key::kSky);
    const QString months = s.value(QString::fromUtf8(key::kMonths)).toString();
    // Twelve marks or nothing: anything else keeps every month.
    if (months.size() == 12 && months.count(QLatin1Char('0')) + months.count(QLatin1Char('1')) == 12)
        for (int m = 0; m < 12; ++m)
            MonthActions[static_cast<std::size_t>(m)]->setChecked(months[m] == QLatin1Char('1'));
    HourFrom->setValue(RememberedInteger(s, QString::fromUtf8(key::kHourFrom), HourFrom->value(), 0, 23));
    HourTo->setValue(RememberedInteger(s, QString::fromUtf8(key::kHourTo), HourTo->value(), 0, 23));
    Views->setCurrentIndex(RememberedInteger(s, QString::fromUtf8(key::kView), 0, 0, Views->count() - 1));
    ShowMaskBox->setChecked(s.value(QString::fromUtf8(key::kShowMask), false).toBool());
    const auto number = [&s](RangeSpinBox* spin, const char* name) {
        spin->setValue(RememberedNumber(s, QString::fromUtf8(name), spin->value(), spin->minimum(), spin->maximum()));
    };
    number(AlbedoSpin, key::kAlbedo);
    number(ExtraAzimuthSpin, key::kExtraAzimuth);
    number(ExtraTiltSpin, key::kExtraTilt);
    ExtraSurfaceBox->setChecked(s.value(QString::fromUtf8(key::kExtraSurface), false).toBool());
    number(OverhangSpin, key::kOverhang);
    number(FinCwSpin, key::kFinCw);
    number(FinCcwSpin, key::kFinCcw);
    number(HotSpin, key::kHot);
    number(ColdSpin, key::kCold);
    // A façade chosen before is kept; else it faces the equator of each site.
    const double none = -1;
    const double facade = RememberedNumber(s, QString::fromUtf8(key::kFacade), none, FacadeSpin->minimum(),
                                           FacadeSpin->maximum());
    facadeChosen_ = facade != none;
    if (facadeChosen_)
        FacadeSpin->setValue(facade);
    if (auto* splitter = findChild<QSplitter*>(QStringLiteral("sunSplitter")))
        splitter->restoreState(s.value(QString::fromUtf8(key::kSplitter)).toByteArray());
    settingControls_ = false;
    MonthsChanged();
}

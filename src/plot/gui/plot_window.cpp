#include "plot_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

#include "draw/gui/export_dialog.h"
#include "gui_common/range_spin_box.h"
#include "gui_common/message_boxes.h"
#include "gui_common/settings_value.h"
#include "plot/qt/plot_export.h"
#include "plot/plot_loader.h"
#include "plot_view.h"

namespace {

QString Number(double value, int decimals) { return QString::fromStdString(PlotNumber(value, decimals)); }

// Rows of name and value as a two-column table.
QString Table(const QString& heading, const std::vector<std::pair<QString, QString>>& rows)
{
    QString html = QStringLiteral("<b>%1</b><table cellspacing='0' cellpadding='1'>").arg(heading.toHtmlEscaped());
    for (const auto& [name, value] : rows)
        html += QStringLiteral("<tr><td>%1&nbsp;&nbsp;</td><td align='right'>%2</td></tr>")
                    .arg(name.toHtmlEscaped(), value.toHtmlEscaped());
    return html + QStringLiteral("</table>");
}


}  // namespace

QString PlotHourReadout(const PlotHour& h, const std::optional<PlotHourComfort>& comfort)
{
    std::vector<std::pair<QString, QString>> rows = {
        {QStringLiteral("Bulbo seco"), Number(h.dryBulbC, 1) + QStringLiteral(" °C")},
        {QStringLiteral("Bulbo úmido"), Number(h.wetBulbC, 1) + QStringLiteral(" °C")},
        {QStringLiteral("Umidade relativa"), Number(h.relativeHumidityPercent, 0) + QStringLiteral(" %")},
        {QStringLiteral("Ponto de orvalho"), Number(h.dewPointC, 1) + QStringLiteral(" °C")},
        {QStringLiteral("Razão de umidade"), Number(h.humidityRatioGPerKg, 2) + QStringLiteral(" g/kg")},
        {QStringLiteral("Entalpia"), Number(h.enthalpyKJPerKg, 1) + QStringLiteral(" kJ/kg")},
        {QStringLiteral("Volume específico"), Number(h.specificVolumeM3PerKg, 3) + QStringLiteral(" m³/kg")}};
    if (comfort && comfort->ok) {
        rows.push_back({QStringLiteral("PMV"), Number(comfort->pmv, 2)});
        rows.push_back({QStringLiteral("PPD"), Number(comfort->ppd, 1) + QStringLiteral(" %")});
    }
    QString html = Table(QStringLiteral("Hora mais próxima: %1").arg(QString::fromStdString(PlotHourDate(h))), rows);
    if (comfort && !comfort->ok)
        html += QStringLiteral("PMV e PPD: sem resposta, %1").arg(QString::fromStdString(comfort->refusal).toHtmlEscaped());
    return html;
}

QString PlotCellReadout(const PlotDensity& d, PlotValue value, int count)
{
    const double t = d.dryBulbOriginC + std::floor((value.dryBulbC - d.dryBulbOriginC) / d.cellC) * d.cellC;
    const double w =
        d.humidityOriginGPerKg + std::floor((value.humidityGPerKg - d.humidityOriginGPerKg) / d.cellGPerKg) * d.cellGPerKg;
    const int decimals = std::fabs(d.cellC - std::round(d.cellC)) < 1e-9 ? 0 : 1;
    const int wDecimals = std::fabs(d.cellGPerKg - std::round(d.cellGPerKg)) < 1e-9 ? 0 : 1;
    return QStringLiteral("<b>Célula %1 a %2 °C × %3 a %4 g/kg: %5</b><br>")
        .arg(Number(t, decimals), Number(t + d.cellC, decimals), Number(w, wDecimals), Number(w + d.cellGPerKg, wDecimals),
             count == 1 ? QStringLiteral("1 hora") : QStringLiteral("%1 horas").arg(count));
}

QString PlotStateReadout(const PlotState& s)
{
    if (s.humidityGPerKg < 0)
        return Table(QStringLiteral("Sob o ponteiro"), {{QStringLiteral("Bulbo seco"), Number(s.dryBulbC, 1) + QStringLiteral(" °C")},
                                                        {QStringLiteral("Razão de umidade"), QStringLiteral("abaixo de 0")}});
    if (s.saturatedOrBeyond)
        return Table(QStringLiteral("Sob o ponteiro: além da saturação"),
                     {{QStringLiteral("Bulbo seco"), Number(s.dryBulbC, 1) + QStringLiteral(" °C")},
                      {QStringLiteral("Razão de umidade"), Number(s.humidityGPerKg, 2) + QStringLiteral(" g/kg")}});
    return Table(QStringLiteral("Sob o ponteiro"),
                 {{QStringLiteral("Bulbo seco"), Number(s.dryBulbC, 1) + QStringLiteral(" °C")},
                  {QStringLiteral("Bulbo úmido"), Number(s.wetBulbC, 1) + QStringLiteral(" °C")},
                  {QStringLiteral("Umidade relativa"), Number(s.relativeHumidityPercent, 0) + QStringLiteral(" %")},
                  {QStringLiteral("Ponto de orvalho"), Number(s.dewPointC, 1) + QStringLiteral(" °C")},
                  {QStringLiteral("Razão de umidade"), Number(s.humidityGPerKg, 2) + QStringLiteral(" g/kg")},
                  {QStringLiteral("Entalpia"), Number(s.enthalpyKJPerKg, 1) + QStringLiteral(" kJ/kg")},
                  {QStringLiteral("Volume específico"), Number(s.specificVolumeM3PerKg, 3) + QStringLiteral(" m³/kg")}});
}

PlotWindow::PlotWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), model_(std::make_unique<PlotModel>()), runSaveDialog_(RunSaveDialog)
{
    setWindowTitle(QStringLiteral("Carta interativa"));
    resize(1180, 720);

    View = new PlotView(this);
    View->SetModel(model_.get());

    // The controls take the column's height (they scroll only when the
    // window is shorter than they are); the count and the export stay in
    // sight under them, the readouts float over the chart.
    auto* column = new QWidget(this);
    column->setFixedWidth(270);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(column);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* side = new QWidget(scroll);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 4, 0);
    scroll->setWidget(side);
    columnLayout->addWidget(scroll, 1);

    sideLayout->addWidget(NewDisplayBox(side));
    sideLayout->addWidget(NewAxesBox(side));
    sideLayout->addWidget(NewMonthsBox(side));
    sideLayout->addWidget(NewHoursBox(side));
    sideLayout->addWidget(NewComfortBox(side));
    sideLayout->addStretch(1);
    AddReadouts(column, columnLayout);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(View, 1);
    layout->addWidget(column);

    ExportDialog = NewExportDialog(this, QStringLiteral("Exportar a carta"));

    closeShortcut_ = new QShortcut(QKeySequence::Close, this);
    escapeShortcut_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    for (QShortcut* shortcut : {closeShortcut_, escapeShortcut_})
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (isWindow())
                close();
        });
    UpdateShortcuts();

    ConnectControls();
    ShowAxes();
}

QGroupBox* PlotWindow::NewDisplayBox(QWidget* side)
{
    auto* show = new QGroupBox(QStringLiteral("Exibição"), side);
    auto* showLayout = new QFormLayout(show);
    ColouringBox = new QComboBox(show);
    ColouringBox->addItems({QStringLiteral("Mês"), QStringLiteral("Hora do dia"), QStringLiteral("Densidade")});
    SlantedBox = new QComboBox(show);
    SlantedBox->addItems({QStringLiteral("Bulbo úmido"), QStringLiteral("Entalpia")});
    LegendBox = new QComboBox(show);
    LegendBox->addItems({QStringLiteral("Automática"), QStringLiteral("Dentro"), QStringLiteral("Ao lado"),
                         QStringLiteral("Abaixo"), QStringLiteral("Oculta")});
    LegendBox->setToolTip(QStringLiteral("Automática: dentro da carta onde não cobre nenhuma hora, senão ao "
                                         "lado ou abaixo dela"));
    showLayout->addRow(QStringLiteral("Cores:"), ColouringBox);
    showLayout->addRow(QStringLiteral("Linhas:"), SlantedBox);
    showLayout->addRow(QStringLiteral("Legenda:"), LegendBox);
    return show;
}

QGroupBox* PlotWindow::NewAxesBox(QWidget* side)
{
    auto* axes = new QGroupBox(QStringLiteral("Eixos"), side);
    auto* axesLayout = new QGridLayout(axes);
    axesLayout->setVerticalSpacing(3);
    const auto axisSpin = [axes](double low, double high, const QString& suffix) {
        auto* box = new QDoubleSpinBox(axes);
        box->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        box->setRange(low, high);
        box->setDecimals(1);
        box->setSingleStep(1);
        box->setSuffix(suffix);
        // Taken when the typing ends (Enter or leaving the field).
        box->setKeyboardTracking(false);
        return box;
    };
    DryBulbMinSpin = axisSpin(-100, 100, QStringLiteral(" °C"));
    DryBulbMaxSpin = axisSpin(-100, 100, QStringLiteral(" °C"));
    HumidityMinSpin = axisSpin(0, 200, QStringLiteral(" g/kg"));
    HumidityMaxSpin = axisSpin(0, 200, QStringLiteral(" g/kg"));
    axesLayout->addWidget(new QLabel(QStringLiteral("Bulbo seco:"), axes), 0, 0, 1, 2);
    axesLayout->addWidget(DryBulbMinSpin, 1, 0);
    axesLayout->addWidget(DryBulbMaxSpin, 1, 1);
    axesLayout->addWidget(new QLabel(QStringLiteral("Razão de umidade:"), axes), 2, 0, 1, 2);
    axesLayout->addWidget(HumidityMinSpin, 3, 0);
    axesLayout->addWidget(HumidityMaxSpin, 3, 1);
    AutoAxesButton = new QPushButton(QStringLiteral("Automático"), axes);
    AutoAxesButton->setToolTip(QStringLiteral("Eixos ajustados a todas as horas do arquivo"));
    axesLayout->addWidget(AutoAxesButton, 4, 0, 1, 2);
    return axes;
}

QGroupBox* PlotWindow::NewMonthsBox(QWidget* side)
{
    auto* months = new QGroupBox(QStringLiteral("Meses"), side);
    auto* monthGrid = new QGridLayout(months);
    monthGrid->setVerticalSpacing(2);
    for (int m = 0; m < 12; ++m) {
        MonthBoxes[static_cast<size_t>(m)] = new QCheckBox(QString::fromUtf8(PlotMonthName(m + 1)), months);
        MonthBoxes[static_cast<size_t>(m)]->setChecked(true);
        // Four to a row, so that the group takes three rows of the column.
        monthGrid->addWidget(MonthBoxes[static_cast<size_t>(m)], m / 4, m % 4);
    }
    AllMonthsButton = new QPushButton(QStringLiteral("Todos"), months);
    monthGrid->addWidget(AllMonthsButton, 3, 0, 1, 4);
    return months;
}

QGroupBox* PlotWindow::NewHoursBox(QWidget* side)
{
    auto* hours = new QGroupBox(QStringLiteral("Horas do dia"), side);
    auto* hourLayout = new QHBoxLayout(hours);
    HourFrom = new QSpinBox(hours);
    HourFrom->setRange(0, 23);
    HourFrom->setSuffix(QStringLiteral(" h"));
    HourTo = new QSpinBox(hours);
    HourTo->setRange(0, 23);
    HourTo->setValue(23);
    HourTo->setSuffix(QStringLiteral(" h"));
    hourLayout->addWidget(new QLabel(QStringLiteral("de"), hours));
    hourLayout->addWidget(HourFrom);
    hourLayout->addWidget(new QLabel(QStringLiteral("a"), hours));
    hourLayout->addWidget(HourTo);
    return hours;
}

QGroupBox* PlotWindow::NewComfortBox(QWidget* side)
{
    auto* comfort = new QGroupBox(QStringLiteral("Conforto térmico"), side);
    auto* comfortLayout = new QVBoxLayout(comfort);
    comfortLayout->setSpacing(3);
    ComfortBox = new QCheckBox(QStringLiteral("Zona de conforto (PMV)"), comfort);
    comfortLayout->addWidget(ComfortBox);
    comfortSettings_ = new QWidget(comfort);
    auto* settingsLayout = new QFormLayout(comfortSettings_);
    settingsLayout->setContentsMargins(0, 0, 0, 0);
    settingsLayout->setVerticalSpacing(3);
    const PlotComfortZone defaults;
    const auto spin = [this](double low, double high, double step, int decimals, double value) {
        auto* box = new RangeSpinBox(comfortSettings_);
        box->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        box->setRange(low, high);
        box->setSingleStep(step);
        box->setDecimals(decimals);
        box->setValue(value);
        box->setEnabled(false);
        return box;
    };
    ModelBox = new QComboBox(comfortSettings_);
    for (PmvModel model : {PmvModel::Ashrae55, PmvModel::Iso7730})
        ModelBox->addItem(QString::fromUtf8(PmvModelName(model)), QString::fromUtf8(PmvModelKey(model)));
    ModelBox->setToolTip(QStringLiteral("Modelo do PMV: ASHRAE 55 (com o efeito de resfriamento do ar em "
                                        "movimento) ou ISO 7730"));
    ModelBox->setEnabled(false);
    MetSpin = spin(0.8, 4.0, 0.1, 1, defaults.met);
    CloSpin = spin(0.0, 2.0, 0.1, 1, defaults.clo);
    AirSpeedSpin = spin(0.0, 1.0, 0.05, 2, defaults.airSpeedMS);
    for (auto [box, unit] : {std::pair{MetSpin, " met"}, std::pair{CloSpin, " clo"}, std::pair{AirSpeedSpin, " m/s"}})
        static_cast<RangeSpinBox*>(box)->SetUnit(QString::fromUtf8(unit));
    SetModelLimits(defaults.model);
    settingsLayout->addRow(QStringLiteral("Modelo:"), ModelBox);
    settingsLayout->addRow(QStringLiteral("Atividade (met):"), MetSpin);
    settingsLayout->addRow(QStringLiteral("Vestimenta (clo):"), CloSpin);
    settingsLayout->addRow(QStringLiteral("Velocidade do ar (m/s):"), AirSpeedSpin);
    comfortLayout->addWidget(comfortSettings_);
    // A value refused or moved into the model's range, said under the settings.
    ComfortNotice = new QLabel(comfort);
    ComfortNotice->setWordWrap(true);
    ComfortNotice->setStyleSheet(QStringLiteral("QLabel { color: #a00000; }"));
    ComfortNotice->hide();
    comfortLayout->addWidget(ComfortNotice);
    ComfortLabel = new QLabel(comfort);
    ComfortLabel->setWordWrap(true);
    comfortLayout->addWidget(ComfortLabel);
    return comfort;
}

void PlotWindow::AddReadouts(QWidget* column, QVBoxLayout* columnLayout)
{
    CountLabel = new QLabel(column);
    CountLabel->setWordWrap(true);
    columnLayout->addWidget(CountLabel);
    ExportButton = new QPushButton(QStringLiteral("Exportar..."), column);
    columnLayout->addWidget(ExportButton);
    // The readouts in a box over the chart, in the upper corner away from
    // the pointer, while the pointer is over it: the column's height stays
    // the controls'.
    ReadoutBox = new QFrame(View);
    ReadoutBox->setObjectName(QStringLiteral("readout"));
    ReadoutBox->setStyleSheet(QStringLiteral("QFrame#readout { background: rgba(255, 255, 255, 238); "
                                             "border: 1px solid #c9cfd8; border-radius: 4px; }"));
    ReadoutBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* readoutLayout = new QVBoxLayout(ReadoutBox);
    readoutLayout->setContentsMargins(8, 6, 8, 6);
    HourReadout = new QLabel(ReadoutBox);
    HourReadout->setTextFormat(Qt::RichText);
    HourReadout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    readoutLayout->addWidget(HourReadout);
    PointReadout = new QLabel(ReadoutBox);
    PointReadout->setTextFormat(Qt::RichText);
    PointReadout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    readoutLayout->addWidget(PointReadout);
    ReadoutBox->hide();
}

void PlotWindow::PlaceReadouts(PlotPoint pointer)
{
    HourReadout->setVisible(!HourReadout->text().isEmpty());
    PointReadout->setVisible(!PointReadout->text().isEmpty());
    if (HourReadout->isHidden() && PointReadout->isHidden()) {
        ReadoutBox->hide();
        return;
    }
    ReadoutBox->adjustSize();
    const PlotRect& area = model_->Area();
    const int margin = 6;
    const bool pointerRight = pointer.x > area.left + area.width / 2;
    const int x = pointerRight ? static_cast<int>(area.left) + margin
                               : static_cast<int>(area.Right()) - margin - ReadoutBox->width();
    ReadoutBox->move(std::max(0, x), static_cast<int>(area.top) + margin);
    ReadoutBox->show();
    ReadoutBox->raise();
}

void PlotWindow::ConnectControls()
{
    connect(ColouringBox, &QComboBox::currentIndexChanged, this, &PlotWindow::ApplyControls);
    connect(SlantedBox, &QComboBox::currentIndexChanged, this, &PlotWindow::ApplyControls);
    connect(LegendBox, &QComboBox::currentIndexChanged, this, &PlotWindow::ApplyControls);
    for (QCheckBox* box : MonthBoxes)
        connect(box, &QCheckBox::toggled, this, &PlotWindow::ApplyControls);
    connect(AllMonthsButton, &QPushButton::clicked, this, [this] {
        applying_ = true;
        for (QCheckBox* box : MonthBoxes)
            box->setChecked(true);
        applying_ = false;
        ApplyControls();
    });
    connect(HourFrom, &QSpinBox::valueChanged, this, &PlotWindow::ApplyControls);
    connect(HourTo, &QSpinBox::valueChanged, this, &PlotWindow::ApplyControls);
    connect(ComfortBox, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget* box : std::initializer_list<QWidget*>{ModelBox, MetSpin, CloSpin, AirSpeedSpin})
            box->setEnabled(on);
        ApplyControls();
    });
    connect(ModelBox, &QComboBox::currentIndexChanged, this, [this] {
        // The spins take the model's ranges first, so that the chart is
        // redrawn once, with the values as they end up.
        const bool wasApplying = applying_;
        applying_ = true;
        SetModelLimits(CurrentModel(), true);
        applying_ = wasApplying;
        ApplyControls();
    });
    for (QDoubleSpinBox* box : {MetSpin, CloSpin, AirSpeedSpin}) {
        connect(box, &QDoubleSpinBox::valueChanged, this, &PlotWindow::ApplyControls);
        connect(box, &QDoubleSpinBox::valueChanged, ComfortNotice, &QLabel::hide);
        connect(static_cast<RangeSpinBox*>(box), &RangeSpinBox::Refused, this, [this](const QString& text) {
            ComfortNotice->setText(text);
            ComfortNotice->show();
        });
    }
    for (QDoubleSpinBox* box : {DryBulbMinSpin, DryBulbMaxSpin, HumidityMinSpin, HumidityMaxSpin})
        connect(box, &QDoubleSpinBox::valueChanged, this, &PlotWindow::ApplyAxes);
    connect(AutoAxesButton, &QPushButton::clicked, this, [this] {
        model_->ResetZoom();
        View->ModelChanged();
        ShowAxes();
    });
    connect(View, &PlotView::AxesChanged, this, &PlotWindow::ShowAxes);
    connect(View, &PlotView::Hovered, this, &PlotWindow::ShowReadout);
    connect(View, &PlotView::Left, this, [this] {
        HourReadout->clear();
        PointReadout->clear();
        ReadoutBox->hide();
    });
    connect(ExportButton, &QPushButton::clicked, this, &PlotWindow::ExportClick);
}

PlotWindow::~PlotWindow() = default;

void PlotWindow::SetData(PlotData data)
{
    const QString station = QString::fromStdString(data.station);
    setWindowTitle(station.isEmpty() ? QStringLiteral("Carta interativa")
                                     : QStringLiteral("Carta interativa — %1").arg(station));
    // The controls stay as they are; the axes fit the new hours unless
    // limits were just restored.
    PlotOptions options = model_->Options();
    if (!keepAxes_) {
        options.dryBulbMinC.reset();
        options.dryBulbMaxC.reset();
        options.humidityMinGPerKg.reset();
        options.humidityMaxGPerKg.reset();
    }
    keepAxes_ = false;
    *model_ = PlotModel(std::move(data), options);  // without the old hours' strategies
    model_->SetProcessLayer(processLayer_);
    View->ModelChanged();
    ApplyControls();
}

bool PlotWindow::LoadFile(QWidget* parent, const QString& fileName)
{
    ConversionEntries entries;
    entries.inputPath = QFile::encodeName(fileName).toStdString();
    entries.pressureSource = PressureSource::FileElevation;  // an EPW file's own; altitude 0 m for TRY
    PlotData data;
    std::string error;
    if (!LoadPlotData(entries, data, error)) {
        Messages().Show(parent ? parent : this, QString::fromStdString(error), QStringLiteral("Erro!"));
        return false;
    }
    SetData(std::move(data));
    fileName_ = fileName;
    return true;
}

void PlotWindow::ApplyControls()
{
    if (applying_)
        return;
    PlotOptions o = model_->Options();
    o.colouring = static_cast<PlotColouring>(ColouringBox->currentIndex());
    o.slanted = SlantedBox->currentIndex() == 1 ? PlotSlantedLines::Enthalpy : PlotSlantedLines::WetBulb;
    o.legendPlacement = static_cast<PlotLegendPlacement>(LegendBox->currentIndex());
    for (size_t m = 0; m < 12; ++m)
        o.months[m] = MonthBoxes[m]->isChecked();
    // From-to over midnight when from is after to (20 h to 5 h).
    o.hours.reset();
    for (int h = HourFrom->value();; h = (h + 1) % 24) {
        o.hours.set(static_cast<size_t>(h));
        if (h == HourTo->value())
            break;
    }
    o.comfort.show = ComfortBox->isChecked();
    o.comfort.met = MetSpin->value();
    o.comfort.clo = CloSpin->value();
    o.comfort.airSpeedMS = AirSpeedSpin->value();
    o.comfort.model = CurrentModel();
    model_->SetOptions(o);
    View->ModelChanged();
    ShowCounts();
    ShowAxes();
    if (o.colouring == PlotColouring::Strategy && !model_->StrategyLayer())
        emit StrategyLayerWanted();
}

void PlotWindow::ShowCounts()
{
    const PlotOptions& o = model_->Options();
    CountLabel->setText(QStringLiteral("%1 de %2 horas mostradas")
                            .arg(model_->Visible().size())
                            .arg(model_->Data().hours.size()));
    if (!o.comfort.show)
        ComfortLabel->clear();
    else if (model_->Visible().empty())
        ComfortLabel->setText(QStringLiteral("Nenhuma hora mostrada"));
    else
        ComfortLabel->setText(QStringLiteral("%1 horas na zona: %2 %")
                                  .arg(model_->ComfortHours())
                                  .arg(Number(model_->ComfortSharePercent(), 1)));
}

void PlotWindow::ApplyAxes()
{
    if (applying_)
        return;
    PlotOptions o = model_->Options();
    o.dryBulbMinC = DryBulbMinSpin->value();
    o.dryBulbMaxC = DryBulbMaxSpin->value();
    o.humidityMinGPerKg = HumidityMinSpin->value();
    o.humidityMaxGPerKg = HumidityMaxSpin->value();
    model_->SetOptions(o);
    View->ModelChanged();
    ShowAxes();
}

void PlotWindow::ShowAxes()
{
    const PlotAxes& a = model_->Axes();
    applying_ = true;
    DryBulbMinSpin->setValue(a.dryBulbMinC);
    DryBulbMaxSpin->setValue(a.dryBulbMaxC);
    HumidityMinSpin->setValue(a.humidityMinGPerKg);
    HumidityMaxSpin->setValue(a.humidityMaxGPerKg);
    applying_ = false;
    AutoAxesButton->setEnabled(model_->Zoomed());
}

void PlotWindow::ShowReadout(int hourIndex, PlotValue value, bool inside)
{
    if (hourIndex >= 0)
        HourReadout->setText(
            PlotHourReadout(model_->Data().hours[static_cast<size_t>(hourIndex)], model_->HourComfort(hourIndex)));
    else
        HourReadout->clear();
    if (!inside) {
        PointReadout->clear();
        PlaceReadouts(model_->ToPicture(value));
        return;
    }
    QString text = PlotStateReadout(model_->StateAt(value));
    if (model_->Options().colouring == PlotColouring::Density) {
        const int count = model_->DensityCountAt(value);
        if (count >= 0)
            text = PlotCellReadout(model_->Density(), value, count) + text;
    }
    PointReadout->setText(text);
    PlaceReadouts(model_->ToPicture(value));
}

PmvModel PlotWindow::CurrentModel() const
{
    return PmvModelOfKey(ModelBox->currentData().toString().toStdString()).value_or(PlotComfortZone().model);
}

void PlotWindow::SelectModel(PmvModel model)
{
    ModelBox->setCurrentIndex(ModelBox->findData(QString::fromUtf8(PmvModelKey(model))));
    SetModelLimits(model);
}

void PlotWindow::SetModelLimits(PmvModel model, bool tell)
{
    const PmvModelLimits limits = LimitsOfModel(model);
    const QString moved = SetRangesTelling(QString::fromUtf8(PmvModelName(model)),
                                           {{MetSpin, limits.met.low, limits.met.high},
                                            {CloSpin, limits.clo.low, limits.clo.high},
                                            {AirSpeedSpin, limits.airSpeedMS.low, limits.airSpeedMS.high}});
    if (tell && !moved.isEmpty()) {
        ComfortNotice->setText(moved);
        ComfortNotice->show();
    }
}

void PlotWindow::SetComfortSettings(PmvModel model, double met, double clo, double airSpeedMS)
{
    applying_ = true;
    SelectModel(model);
    applying_ = false;
    SetComfortSettings(met, clo, airSpeedMS);
}

void PlotWindow::SetComfortSettings(double met, double clo, double airSpeedMS)
{
    applying_ = true;
    MetSpin->setValue(met);
    CloSpin->setValue(clo);
    AirSpeedSpin->setValue(airSpeedMS);
    applying_ = false;
    ApplyControls();
}

void PlotWindow::SetComfortSettingsVisible(bool visible) { comfortSettings_->setVisible(visible); }

void PlotWindow::SetStrategyColouringOffered(bool offered)
{
    const int strategy = static_cast<int>(PlotColouring::Strategy);
    if (offered && ColouringBox->count() == strategy)
        ColouringBox->addItem(QStringLiteral("Estratégia"));
    else if (!offered && ColouringBox->count() > strategy)
        ColouringBox->removeItem(strategy);
}

void PlotWindow::SetStrategyLayer(std::shared_ptr<const PlotStrategyLayer> layer)
{
    model_->SetStrategyLayer(std::move(layer));
    View->ModelChanged();
}

void PlotWindow::SetProcessLayer(std::shared_ptr<const PlotProcessLayer> layer)
{
    processLayer_ = std::move(layer);
    model_->SetProcessLayer(processLayer_);
    View->ModelChanged();
    ShowAxes();
}

void PlotWindow::SaveSettings(QSettings& settings) const
{
    const PlotOptions& o = model_->Options();
    settings.setValue(QStringLiteral("colouring"), ColouringBox->currentIndex());
    settings.setValue(QStringLiteral("slantedLines"), SlantedBox->currentIndex());
    settings.setValue(QStringLiteral("legendPlacement"), LegendBox->currentIndex());
    QString months;
    for (size_t m = 0; m < 12; ++m)
        months += o.months[m] ? QLatin1Char('1') : QLatin1Char('0');
    settings.setValue(QStringLiteral("months"), months);
    settings.setValue(QStringLiteral("hourFrom"), HourFrom->value());
    settings.setValue(QStringLiteral("hourTo"), HourTo->value());
    settings.setValue(QStringLiteral("comfortZone"), ComfortBox->isChecked());
    settings.setValue(QStringLiteral("comfortModel"), QString::fromUtf8(PmvModelKey(o.comfort.model)));
    settings.setValue(QStringLiteral("met"), o.comfort.met);
    settings.setValue(QStringLiteral("clo"), o.comfort.clo);
    settings.setValue(QStringLiteral("airSpeed"), o.comfort.airSpeedMS);
    const auto limit = [&settings](const QString& key, const std::optional<double>& value) {
        if (value)
            settings.setValue(key, *value);
        else
            settings.remove(key);
    };
    limit(QStringLiteral("dryBulbMin"), o.dryBulbMinC);
    limit(QStringLiteral("dryBulbMax"), o.dryBulbMaxC);
    limit(QStringLiteral("humidityMin"), o.humidityMinGPerKg);
    limit(QStringLiteral("humidityMax"), o.humidityMaxGPerKg);
}

void PlotWindow::RestoreSettings(const QSettings& settings)
{
    const auto integer = [&settings](const QString& key, int low, int high, int fallback) {
        return RememberedInteger(settings, key, fallback, low, high);
    };
    applying_ = true;
    ColouringBox->setCurrentIndex(integer(QStringLiteral("colouring"), 0, ColouringBox->count() - 1, 0));
    SlantedBox->setCurrentIndex(integer(QStringLiteral("slantedLines"), 0, SlantedBox->count() - 1, 0));
    LegendBox->setCurrentIndex(integer(QStringLiteral("legendPlacement"), 0, LegendBox->count() - 1, 0));
    const QString months = settings.value(QStringLiteral("months")).toString();
    if (months.size() == 12 && !months.contains(QRegularExpression(QStringLiteral("[^01]"))))
        for (int m = 0; m < 12; ++m)
            MonthBoxes[static_cast<size_t>(m)]->setChecked(months[m] == QLatin1Char('1'));
    HourFrom->setValue(integer(QStringLiteral("hourFrom"), 0, 23, 0));
    HourTo->setValue(integer(QStringLiteral("hourTo"), 0, 23, 23));
    ComfortBox->setChecked(settings.value(QStringLiteral("comfortZone"), false).toBool());
    for (QWidget* box : std::initializer_list<QWidget*>{ModelBox, MetSpin, CloSpin, AirSpeedSpin})
        box->setEnabled(ComfortBox->isChecked());
    // The model first: its ranges hold the spins' values (an unknown key
    // keeps the model shown, a value out of range is brought within it).
    const std::optional<PmvModel> model =
        PmvModelOfKey(settings.value(QStringLiteral("comfortModel")).toString().toStdString());
    SelectModel(model.value_or(CurrentModel()));
    // A value out of the spin's range is brought within it, as the model's ranges say.
    const auto number = [&settings](const QString& key, QDoubleSpinBox* box) {
        const double inf = std::numeric_limits<double>::infinity();
        box->setValue(RememberedNumber(settings, key, box->value(), -inf, inf));
    };
    number(QStringLiteral("met"), MetSpin);
    number(QStringLiteral("clo"), CloSpin);
    number(QStringLiteral("airSpeed"), AirSpeedSpin);
    applying_ = false;
    PlotOptions o = model_->Options();
    const auto limit = [&settings](const QString& key) -> std::optional<double> {
        bool ok = false;
        const double value = settings.value(key).toDouble(&ok);
        return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    };
    o.dryBulbMinC = limit(QStringLiteral("dryBulbMin"));
    o.dryBulbMaxC = limit(QStringLiteral("dryBulbMax"));
    o.humidityMinGPerKg = limit(QStringLiteral("humidityMin"));
    o.humidityMaxGPerKg = limit(QStringLiteral("humidityMax"));
    model_->SetOptions(o);
    keepAxes_ = true;
    ApplyControls();
}

bool PlotWindow::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        UpdateShortcuts();
    return QWidget::event(event);
}

void PlotWindow::UpdateShortcuts()
{
    // Embedded in another window, Esc and Ctrl+W are that window's.
    closeShortcut_->setEnabled(isWindow());
    escapeShortcut_->setEnabled(isWindow());
}

void PlotWindow::SetSaveDialogRunner(SaveDialogRunner runner)
{
    runSaveDialog_ = SaveDialogRunnerOrDefault(std::move(runner));
}

bool PlotWindow::Export(const QString& fileName)
{
    const auto format = PlotFormatOfPath(fileName);
    if (!format)
        return false;
    // The picture at twice the view's size reads like the window when zoomed.
    const int width = std::max(800, 2 * View->width());
    const int height = std::max(500, 2 * View->height());
    return ExportPlot(*model_, fileName, *format, width, height);
}

void PlotWindow::ExportClick()
{
    ExportDialog->selectFile(BesideFile(fileName_, QStringLiteral("carta.png")));
    const QString fileName = runSaveDialog_(*ExportDialog);
    if (fileName.isEmpty())
        return;
    if (!PlotFormatOfPath(fileName)) {
        Messages().Show(this, QStringLiteral("Escolha um nome terminado em .png, .svg ou .pdf"), windowTitle());
        return;
    }
    if (!Export(fileName))
        Messages().Show(this,
                        QStringLiteral("Não foi possível criar o arquivo %1").arg(QDir::toNativeSeparators(fileName)),
                        windowTitle());
}

#include "plot_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gui_common/message_boxes.h"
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

const QString FilterPng = QStringLiteral("Imagem PNG (*.png)");
const QString FilterSvg = QStringLiteral("Desenho vetorial SVG (*.svg)");
const QString FilterPdf = QStringLiteral("Documento PDF (*.pdf)");

}  // namespace

QString PlotHourReadout(const PlotHour& h)
{
    return Table(QStringLiteral("Hora mais próxima: %1").arg(QString::fromStdString(PlotHourDate(h))),
                 {{QStringLiteral("Bulbo seco"), Number(h.dryBulbC, 1) + QStringLiteral(" °C")},
                  {QStringLiteral("Bulbo úmido"), Number(h.wetBulbC, 1) + QStringLiteral(" °C")},
                  {QStringLiteral("Umidade relativa"), Number(h.relativeHumidityPercent, 0) + QStringLiteral(" %")},
                  {QStringLiteral("Ponto de orvalho"), Number(h.dewPointC, 1) + QStringLiteral(" °C")},
                  {QStringLiteral("Razão de umidade"), Number(h.humidityRatioGPerKg, 2) + QStringLiteral(" g/kg")},
                  {QStringLiteral("Entalpia"), Number(h.enthalpyKJPerKg, 1) + QStringLiteral(" kJ/kg")},
                  {QStringLiteral("Volume específico"), Number(h.specificVolumeM3PerKg, 3) + QStringLiteral(" m³/kg")}});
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

    auto* side = new QWidget(this);
    side->setFixedWidth(250);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);

    auto* show = new QGroupBox(QStringLiteral("Exibição"), side);
    auto* showLayout = new QFormLayout(show);
    ColouringBox = new QComboBox(show);
    ColouringBox->addItems({QStringLiteral("Mês"), QStringLiteral("Hora do dia"), QStringLiteral("Densidade")});
    SlantedBox = new QComboBox(show);
    SlantedBox->addItems({QStringLiteral("Bulbo úmido"), QStringLiteral("Entalpia")});
    showLayout->addRow(QStringLiteral("Cores:"), ColouringBox);
    showLayout->addRow(QStringLiteral("Linhas:"), SlantedBox);
    sideLayout->addWidget(show);

    auto* months = new QGroupBox(QStringLiteral("Meses"), side);
    auto* monthGrid = new QGridLayout(months);
    monthGrid->setVerticalSpacing(2);
    for (int m = 0; m < 12; ++m) {
        MonthBoxes[static_cast<size_t>(m)] = new QCheckBox(QString::fromUtf8(PlotMonthName(m + 1)), months);
        MonthBoxes[static_cast<size_t>(m)]->setChecked(true);
        monthGrid->addWidget(MonthBoxes[static_cast<size_t>(m)], m % 4, m / 4);
    }
    AllMonthsButton = new QPushButton(QStringLiteral("Todos"), months);
    monthGrid->addWidget(AllMonthsButton, 4, 0, 1, 3);
    sideLayout->addWidget(months);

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
    sideLayout->addWidget(hours);

    auto* comfort = new QGroupBox(QStringLiteral("Conforto térmico"), side);
    auto* comfortLayout = new QFormLayout(comfort);
    comfortLayout->setVerticalSpacing(3);
    ComfortBox = new QCheckBox(QStringLiteral("Zona de conforto (PMV)"), comfort);
    comfortLayout->addRow(ComfortBox);
    const PlotComfortZone defaults;
    const auto spin = [comfort](double low, double high, double step, int decimals, double value) {
        auto* box = new QDoubleSpinBox(comfort);
        box->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        box->setRange(low, high);
        box->setSingleStep(step);
        box->setDecimals(decimals);
        box->setValue(value);
        box->setEnabled(false);
        return box;
    };
    MetSpin = spin(0.8, 4.0, 0.1, 1, defaults.met);
    CloSpin = spin(0.0, 2.0, 0.1, 1, defaults.clo);
    AirSpeedSpin = spin(0.0, 1.0, 0.05, 2, defaults.airSpeedMS);
    comfortLayout->addRow(QStringLiteral("Atividade (met):"), MetSpin);
    comfortLayout->addRow(QStringLiteral("Vestimenta (clo):"), CloSpin);
    comfortLayout->addRow(QStringLiteral("Velocidade do ar (m/s):"), AirSpeedSpin);
    ComfortLabel = new QLabel(comfort);
    ComfortLabel->setWordWrap(true);
    comfortLayout->addRow(ComfortLabel);
    sideLayout->addWidget(comfort);

    CountLabel = new QLabel(side);
    sideLayout->addWidget(CountLabel);
    HourReadout = new QLabel(side);
    HourReadout->setTextFormat(Qt::RichText);
    HourReadout->setMinimumHeight(150);
    HourReadout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sideLayout->addWidget(HourReadout);
    PointReadout = new QLabel(side);
    PointReadout->setTextFormat(Qt::RichText);
    PointReadout->setMinimumHeight(150);
    PointReadout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sideLayout->addWidget(PointReadout);
    sideLayout->addStretch(1);
    ExportButton = new QPushButton(QStringLiteral("Exportar..."), side);
    sideLayout->addWidget(ExportButton);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(View, 1);
    layout->addWidget(side);

    ExportDialog = new QFileDialog(this, QStringLiteral("Exportar a carta"));
    ExportDialog->setAcceptMode(QFileDialog::AcceptSave);
    ExportDialog->setFileMode(QFileDialog::AnyFile);
    ExportDialog->setNameFilters({FilterPng, FilterSvg, FilterPdf});
    ExportDialog->setOption(QFileDialog::DontUseNativeDialog, true);
    ExportDialog->setDefaultSuffix(QStringLiteral("png"));
    connect(ExportDialog, &QFileDialog::filterSelected, this, [this](const QString& filter) {
        ExportDialog->setDefaultSuffix(filter == FilterSvg ? QStringLiteral("svg")
                                       : filter == FilterPdf ? QStringLiteral("pdf")
                                                             : QStringLiteral("png"));
    });

    connect(ColouringBox, &QComboBox::currentIndexChanged, this, &PlotWindow::ApplyControls);
    connect(SlantedBox, &QComboBox::currentIndexChanged, this, &PlotWindow::ApplyControls);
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
        for (QDoubleSpinBox* box : {MetSpin, CloSpin, AirSpeedSpin})
            box->setEnabled(on);
        ApplyControls();
    });
    for (QDoubleSpinBox* box : {MetSpin, CloSpin, AirSpeedSpin})
        connect(box, &QDoubleSpinBox::valueChanged, this, &PlotWindow::ApplyControls);
    connect(View, &PlotView::Hovered, this, &PlotWindow::ShowReadout);
    connect(View, &PlotView::Left, this, [this] {
        HourReadout->clear();
        PointReadout->clear();
    });
    connect(ExportButton, &QPushButton::clicked, this, &PlotWindow::ExportClick);
}

PlotWindow::~PlotWindow() = default;

void PlotWindow::SetData(PlotData data)
{
    const QString station = QString::fromStdString(data.station);
    setWindowTitle(station.isEmpty() ? QStringLiteral("Carta interativa")
                                     : QStringLiteral("Carta interativa — %1").arg(station));
    applying_ = true;
    ColouringBox->setCurrentIndex(0);
    SlantedBox->setCurrentIndex(0);
    for (QCheckBox* box : MonthBoxes)
        box->setChecked(true);
    HourFrom->setValue(0);
    HourTo->setValue(23);
    applying_ = false;
    *model_ = PlotModel(std::move(data), PlotOptions());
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
    return true;
}

void PlotWindow::ApplyControls()
{
    if (applying_)
        return;
    PlotOptions o = model_->Options();
    o.colouring = static_cast<PlotColouring>(ColouringBox->currentIndex());
    o.slanted = SlantedBox->currentIndex() == 1 ? PlotSlantedLines::Enthalpy : PlotSlantedLines::WetBulb;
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
    model_->SetOptions(o);
    View->ModelChanged();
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

void PlotWindow::ShowReadout(int hourIndex, PlotValue value, bool inside)
{
    if (hourIndex >= 0)
        HourReadout->setText(PlotHourReadout(model_->Data().hours[static_cast<size_t>(hourIndex)]));
    else
        HourReadout->clear();
    if (inside)
        PointReadout->setText(PlotStateReadout(model_->StateAt(value)));
    else
        PointReadout->clear();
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
    ExportDialog->selectFile(QStringLiteral("carta.png"));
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

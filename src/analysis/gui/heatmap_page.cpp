#include "heatmap_page.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "draw/gui/export_dialog.h"
#include "draw/gui/figure_view.h"
#include "gui_common/message_boxes.h"
#include "draw/qt/figure_export.h"

namespace {

// The page's own words, each in one place.
const char* const kQuantity = "&Grandeza:";
const char* const kExport = "E&xportar...";
const char* const kExportTitle = "Exportar o mapa anual";
const char* const kHint = "Passe o ponteiro sobre o mapa para ler a hora.";
const char* const kNoHour = "Sem dados nesta hora.";
const char* const kChooseExtension = "Escolha um nome terminado em .png, .svg ou .pdf";
const char* const kNotWritten = "Não foi possível criar o arquivo %1";
const char* const kCaption = "Mapa anual";
const char* const kSuggested = "mapa-anual.png";
const char* const kQuantityKey = "annualMap/quantity";
const char* const kFixedScale = "Escala &fixa";
const char* const kFixedScaleTip =
    "A mesma escala de cores para todos os arquivos, para comparar climas: TBS e TBU de -40 a 50 °C, UR de 0 a "
    "100 %, umidade absoluta de 0 a 30 g/kg, entalpia de -40 a 120 kJ/kg";
const char* const kFixedScaleKey = "annualMap/fixedScale";

// The quantities in the box's order with the names kept in the settings.
struct QuantityItem {
    HeatmapQuantity quantity;
    const char* name;
};
constexpr QuantityItem kQuantities[] = {{HeatmapQuantity::DryBulb, "db"},
                                        {HeatmapQuantity::RelativeHumidity, "rh"},
                                        {HeatmapQuantity::HumidityRatio, "w"},
                                        {HeatmapQuantity::Enthalpy, "h"},
                                        {HeatmapQuantity::WetBulb, "wb"},
                                        {HeatmapQuantity::PmvClass, "pmv"},
                                        {HeatmapQuantity::StrategyClass, "strategy"}};

}  // namespace

HeatmapPage::HeatmapPage(QWidget* parent) : QWidget(parent), runSaveDialog_(RunSaveDialog)
{
    QuantityBox = new QComboBox(this);
    for (const QuantityItem& item : kQuantities)
        QuantityBox->addItem(QString::fromStdString(HeatmapQuantityText(item.quantity)), QString::fromUtf8(item.name));
    const QString remembered = QSettings().value(QString::fromUtf8(kQuantityKey)).toString();
    const int index = QuantityBox->findData(remembered);
    QuantityBox->setCurrentIndex(index >= 0 ? index : 0);
    auto* label = new QLabel(QString::fromUtf8(kQuantity), this);
    label->setBuddy(QuantityBox);
    FixedScaleBox = new QCheckBox(QString::fromUtf8(kFixedScale), this);
    FixedScaleBox->setToolTip(QString::fromUtf8(kFixedScaleTip));
    FixedScaleBox->setChecked(QSettings().value(QString::fromUtf8(kFixedScaleKey), false).toBool());
    ExportButton = new QPushButton(QString::fromUtf8(kExport), this);
    ExportButton->setAutoDefault(false);
    ExportButton->setEnabled(false);

    View = new FigureView(this);
    Readout = new QLabel(QString::fromUtf8(kHint), this);
    Readout->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // One line, its height kept, so that the map does not move as it reads.
    Readout->setMinimumHeight(Readout->sizeHint().height());

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(QuantityBox);
    top->addSpacing(12);
    top->addWidget(FixedScaleBox);
    top->addStretch(1);
    top->addWidget(ExportButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    layout->addWidget(View, 1);
    layout->addWidget(Readout);

    ExportDialog = NewExportDialog(this, QString::fromUtf8(kExportTitle));

    connect(QuantityBox, &QComboBox::currentIndexChanged, this, [this] {
        QSettings().setValue(QString::fromUtf8(kQuantityKey), QuantityBox->currentData().toString());
        Redraw();
    });
    connect(FixedScaleBox, &QCheckBox::toggled, this, [this](bool fixed) {
        QSettings().setValue(QString::fromUtf8(kFixedScaleKey), fixed);
        Redraw();
    });
    connect(View, &FigureView::Hovered, this, &HeatmapPage::ShowHour);
    connect(View, &FigureView::Left, this, &HeatmapPage::ClearReadout);
    connect(ExportButton, &QPushButton::clicked, this, &HeatmapPage::ExportClick);
}

HeatmapQuantity HeatmapPage::Quantity() const
{
    const int index = std::clamp(QuantityBox->currentIndex(), 0, static_cast<int>(std::size(kQuantities)) - 1);
    return kQuantities[index].quantity;
}

void HeatmapPage::SetData(PlotData data)
{
    data_ = std::move(data);
    // The strategies of other hours no longer apply.
    classes_.strategies.reset();
    Redraw();
}

void HeatmapPage::SetComfortZone(const PlotComfortZone& comfort)
{
    if (comfort == classes_.comfort)
        return;
    classes_.comfort = comfort;
    if (Quantity() == HeatmapQuantity::PmvClass)
        Redraw();
}

void HeatmapPage::SetStrategyLayer(std::shared_ptr<const PlotStrategyLayer> strategies)
{
    classes_.strategies = std::move(strategies);
    if (Quantity() == HeatmapQuantity::StrategyClass)
        Redraw();
}

void HeatmapPage::Redraw()
{
    if (!data_) {
        figure_.reset();
        View->SetFigure(nullptr);
        return;
    }
    figure_ = std::make_shared<const HeatmapFigure>(*data_, Quantity(), classes_, FixedScaleBox->isChecked());
    // A scale of its own only for a quantity by value.
    FixedScaleBox->setEnabled(!HeatmapQuantityIsClass(Quantity()));
    if (Quantity() == HeatmapQuantity::StrategyClass && !classes_.strategies)
        emit StrategiesWanted();
    View->SetFigure(figure_);
    ExportButton->setEnabled(true);
    ClearReadout();
}

void HeatmapPage::ShowHour(QPointF point)
{
    if (!figure_)
        return;
    const std::optional<int> hour = figure_->HourAt({point.x(), point.y()}, View->width(), View->height());
    Readout->setText(hour ? QString::fromStdString(figure_->HourText(*hour)) : QString::fromUtf8(kNoHour));
}

void HeatmapPage::ClearReadout()
{
    Readout->setText(QString::fromUtf8(kHint));
}

bool HeatmapPage::Export(const QString& fileName) const
{
    const auto format = PlotFormatOfPath(fileName);
    if (!format || !figure_)
        return false;
    // At twice the view's size, as the chart's export.
    const int width = std::max(1200, 2 * View->width());
    const int height = std::max(600, 2 * View->height());
    return ExportFigure(*figure_, fileName, *format, width, height);
}

void HeatmapPage::SetSaveDialogRunner(SaveDialogRunner runner)
{
    runSaveDialog_ = SaveDialogRunnerOrDefault(std::move(runner));
}

void HeatmapPage::ExportClick()
{
    if (!figure_)
        return;
    ExportDialog->selectFile(BesideFile(fileName_, QString::fromUtf8(kSuggested)));
    const QString fileName = runSaveDialog_(*ExportDialog);
    if (fileName.isEmpty())
        return;
    if (!PlotFormatOfPath(fileName)) {
        Messages().Show(this, QString::fromUtf8(kChooseExtension), QString::fromUtf8(kCaption));
        return;
    }
    if (!Export(fileName))
        Messages().Show(this, QString::fromUtf8(kNotWritten).arg(QDir::toNativeSeparators(fileName)),
                        QString::fromUtf8(kCaption));
}

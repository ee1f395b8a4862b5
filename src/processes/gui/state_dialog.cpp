#include "state_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "plot/plot_model.h"
#include "processes/process_report.h"

namespace text {
const char* const kTitle = "Estado do ar";
const char* const kName = "&Nome:";
const char* const kFirst = "&Primeira propriedade:";
const char* const kSecond = "&Segunda propriedade:";
const char* const kPreview = "TBS %1 °C · TBU %2 °C · UR %3 % · W %4 g/kg · h %5 kJ/kg";
const char* const kRefused = "Sem estado: %1";
}  // namespace text

QDoubleSpinBox* NewStateValueSpin(QWidget* parent)
{
    auto* spin = new QDoubleSpinBox(parent);
    spin->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Wide enough for every property; the library says what lies outside a
    // state.
    spin->setRange(-100, 1000);
    spin->setDecimals(2);
    spin->setSingleStep(0.5);
    return spin;
}

void FillStateKeys(QComboBox* box)
{
    for (int k = 0; k < StateKeyCount; ++k)
        box->addItem(QString::fromUtf8(StateKeyLabel(static_cast<StateKey>(k))), k);
}

StateDialog::StateDialog(double pressureKPa, QWidget* parent) : QDialog(parent), pressureKPa_(pressureKPa)
{
    setWindowTitle(QString::fromUtf8(text::kTitle));
    NameEdit = new QLineEdit(this);
    KeyABox = new QComboBox(this);
    KeyBBox = new QComboBox(this);
    FillStateKeys(KeyABox);
    FillStateKeys(KeyBBox);
    ValueASpin = NewStateValueSpin(this);
    ValueBSpin = NewStateValueSpin(this);
    PreviewLabel = new QLabel(this);
    PreviewLabel->setWordWrap(true);
    PreviewLabel->setMinimumWidth(460);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8(text::kName), NameEdit);
    auto* first = new QHBoxLayout;
    first->addWidget(KeyABox, 1);
    first->addWidget(ValueASpin);
    auto* second = new QHBoxLayout;
    second->addWidget(KeyBBox, 1);
    second->addWidget(ValueBSpin);
    form->addRow(QString::fromUtf8(text::kFirst), first);
    form->addRow(QString::fromUtf8(text::kSecond), second);
    static_cast<QLabel*>(form->labelForField(first))->setBuddy(KeyABox);
    static_cast<QLabel*>(form->labelForField(second))->setBuddy(KeyBBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(PreviewLabel);
    layout->addWidget(Buttons);

    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QComboBox* box : {KeyABox, KeyBBox})
        connect(box, &QComboBox::currentIndexChanged, this, &StateDialog::ShowPreview);
    for (QDoubleSpinBox* spin : {ValueASpin, ValueBSpin})
        connect(spin, &QDoubleSpinBox::valueChanged, this, &StateDialog::ShowPreview);
    SetDefinition({});
}

StateDefinition StateDialog::Definition() const
{
    StateDefinition s;
    s.name = NameEdit->text().trimmed().toStdString();
    s.keyA = static_cast<StateKey>(KeyABox->currentData().toInt());
    s.valueA = ValueASpin->value();
    s.keyB = static_cast<StateKey>(KeyBBox->currentData().toInt());
    s.valueB = ValueBSpin->value();
    return s;
}

void StateDialog::SetDefinition(const StateDefinition& s)
{
    NameEdit->setText(QString::fromStdString(s.name));
    KeyABox->setCurrentIndex(static_cast<int>(s.keyA));
    ValueASpin->setValue(s.valueA);
    KeyBBox->setCurrentIndex(static_cast<int>(s.keyB));
    ValueBSpin->setValue(s.valueB);
    ShowPreview();
}

void StateDialog::ShowPreview()
{
    const StateDefinition s = Definition();
    const StateOutcome o = ComputeAirState(s.keyA, s.valueA, s.keyB, s.valueB, pressureKPa_);
    // No state, nothing to accept: OK waits for a pair that gives one.
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(o.ok());
    if (!o.ok()) {
        PreviewLabel->setText(QString::fromUtf8(text::kRefused).arg(QString::fromStdString(StateProblemText(o.problem))));
        return;
    }
    const auto n = [](double v, int d) { return QString::fromStdString(PlotNumber(v, d)); };
    const AirState& a = o.state;
    PreviewLabel->setText(QString::fromUtf8(text::kPreview)
                              .arg(n(a.dryBulbC, 1), n(a.wetBulbC, 1), n(a.relativeHumidityPercent, 0),
                                   n(a.humidityGPerKg, 2), n(a.enthalpyKJPerKg, 1)));
}

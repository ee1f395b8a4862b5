#include "range_spin_box.h"

#include <QLineEdit>
#include <QStringList>

RangeSpinBox::RangeSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { typed_ = text; });
    connect(this, &QAbstractSpinBox::editingFinished, this, &RangeSpinBox::TypingEnded);
}

QString RangeSpinBox::Shown(double value) const { return textFromValue(value) + Unit(); }

bool RangeSpinBox::TypedNumber(const QString& text, double& value) const
{
    QString number = text.trimmed();
    if (!suffix().isEmpty() && number.endsWith(suffix().trimmed()))
        number.chop(suffix().trimmed().size());
    number = number.trimmed();
    bool ok = false;
    value = locale().toDouble(number, &ok);
    if (!ok)
        value = QLocale::c().toDouble(QString(number).replace(u',', u'.'), &ok);
    return ok;
}

QString RangeSpinBox::RefusedText(double typed) const
{
    return QStringLiteral("%1%2 fora da faixa de %3 a %4: mantido %5")
        .arg(locale().toString(typed), Unit(), textFromValue(minimum()), Shown(maximum()), Shown(value()));
}

QString RangeSpinBox::MovedText(double before) const
{
    return QStringLiteral("%1 em vez de %2 (faixa de %3 a %4)")
        .arg(Shown(value()), Shown(before), textFromValue(minimum()), Shown(maximum()));
}

QValidator::State RangeSpinBox::validate(QString& input, int& pos) const
{
    const QValidator::State state = QDoubleSpinBox::validate(input, pos);
    if (state != QValidator::Invalid)
        return state;
    // A number beyond the range may be typed; it is refused, with a word,
    // when the typing ends.
    double number = 0;
    return TypedNumber(input, number) ? QValidator::Intermediate : QValidator::Invalid;
}

void RangeSpinBox::TypingEnded()
{
    const QString typed = typed_;
    typed_.clear();
    double number = 0;
    if (typed.isEmpty() || !TypedNumber(typed, number))
        return;
    if (number < minimum() || number > maximum())
        emit Refused(RefusedText(number));
}

QString SetRangesTelling(const QString& cause, std::initializer_list<SpinRange> ranges)
{
    QStringList moved;
    for (const SpinRange& r : ranges) {
        auto* box = static_cast<RangeSpinBox*>(r.box);
        const double before = box->value();
        box->setRange(r.low, r.high);
        if (box->value() != before)
            moved << box->MovedText(before);
    }
    return moved.isEmpty() ? QString() : cause + QStringLiteral(": ") + moved.join(QStringLiteral("; "));
}

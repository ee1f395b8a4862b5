#pragma once

#include <QDoubleSpinBox>
#include <QString>

#include <initializer_list>

// A number box that tells when it does not take what it was given.
//
// A plain spin box drops a number typed beyond its range without a word
// (met 9 went back to 1,1) and moves its value into a new range silently.
// This one lets a number beyond the range be typed, keeps its value when the
// typing ends and says so through Refused; MovedText words a value a new
// range moved. Both texts give the numbers and unit as the box shows them.
class RangeSpinBox : public QDoubleSpinBox {
    Q_OBJECT

public:
    explicit RangeSpinBox(QWidget* parent = nullptr);
    // The unit the texts give for a box without a suffix (" met").
    void SetUnit(const QString& unit) { unit_ = unit; }

    // "9 met fora da faixa de 1,0 a 4,0 met: mantido 1,1 met".
    QString RefusedText(double typed) const;
    // "1,0 met em vez de 0,8 met (faixa de 1,0 a 4,0 met)".
    QString MovedText(double before) const;

    QValidator::State validate(QString& input, int& pos) const override;

signals:
    void Refused(const QString& text);

private:
    void TypingEnded();
    QString Shown(double value) const;  // as the box writes it, with its unit
    // The number in a typed text, when it holds one.
    bool TypedNumber(const QString& text, double& value) const;

    QString Unit() const { return suffix().isEmpty() ? unit_ : suffix(); }

    QString typed_;  // the text typed since the box last took a value
    QString unit_;
};

// New ranges for several boxes at once (a comfort model's met, clo and air
// speed): the words of the values they moved, after what moved them and a
// colon ("ASHRAE 55: 1,0 met em vez de 0,8 met (faixa de 1,0 a 4,0 met); ...");
// empty when none moved.
struct SpinRange {
    QDoubleSpinBox* box;  // a RangeSpinBox
    double low, high;
};
QString SetRangesTelling(const QString& cause, std::initializer_list<SpinRange> ranges);

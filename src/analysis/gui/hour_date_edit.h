#pragma once

#include <QAbstractSpinBox>
#include <QDateTime>

// A day, month and hour of the period, shown as "dd/MM HH h" (as "31/12 23 h").
//
// A whole date typed over the text is read at once when the edit is left or
// Enter is pressed, so "31/12 23 h" typed over "30/06 23 h" is the last day
// of December: a day is never checked against the month it replaces, as a
// section-by-section date edit does (it made that 30/12). "31/12 23", "31/12
// 23h" and "31/12" (keeping the hour) are read too; a text that is no date of
// the range goes back to the value shown before. The arrows and the keys Up,
// Down, Page Up and Page Down step the day, the month or the hour, whichever
// the cursor is in. As in a date edit, a click selects the number under it
// and a number typed over one moves on to the next when it has two digits.
class HourDateEdit : public QAbstractSpinBox {
    Q_OBJECT

public:
    explicit HourDateEdit(QWidget* parent = nullptr);

    QDateTime dateTime() const { return value_; }
    // Brought within the range; the text shows it at once.
    void setDateTime(const QDateTime& value);
    void setDateTimeRange(const QDateTime& minimum, const QDateTime& maximum);

    // The text of a value, and the value of a text within the range (an
    // invalid QDateTime when the text is none). The year is the range's.
    static QString TextOf(const QDateTime& value);
    QDateTime ValueOf(const QString& text) const;

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void dateTimeChanged(const QDateTime& value);

protected:
    StepEnabled stepEnabled() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Commit();  // reads the typed text, or shows the value again
    void SelectNumberAround(int position);
    void TypedOver();  // after an edit: on to the next number when two digits are typed

    QDateTime value_;
    QDateTime minimum_;
    QDateTime maximum_;
};

#include "hour_date_edit.h"

#include <algorithm>

#include <QEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace {

// Day, month and an optional hour with its optional "h".
const QRegularExpression& DatePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,2})\\s*/\\s*(\\d{1,2})(?:\\s+(\\d{1,2})\\s*(?:h|H)?)?\\s*$"));
    return pattern;
}

// What may still become a date while it is typed.
const QRegularExpression& PartialPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[\\d\\s/hH]*$"));
    return pattern;
}

}  // namespace

HourDateEdit::HourDateEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    minimum_ = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    maximum_ = QDateTime(QDate(2000, 12, 31), QTime(23, 0));
    value_ = minimum_;
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(false);
    lineEdit()->setText(TextOf(value_));
    connect(this, &QAbstractSpinBox::editingFinished, this, &HourDateEdit::Commit);
    connect(lineEdit(), &QLineEdit::textEdited, this, &HourDateEdit::TypedOver);
    lineEdit()->installEventFilter(this);
}

bool HourDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    // A click (not a drag, which selects what it covers) selects the number
    // under it, to be typed over.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && !lineEdit()->hasSelectedText())
        SelectNumberAround(lineEdit()->cursorPosition());
    return QAbstractSpinBox::eventFilter(watched, event);
}

void HourDateEdit::SelectNumberAround(int position)
{
    const QString text = lineEdit()->text();
    int first = position;
    while (first > 0 && text[first - 1].isDigit())
        --first;
    int last = position;
    while (last < text.size() && text[last].isDigit())
        ++last;
    if (last > first)
        lineEdit()->setSelection(first, last - first);
}

void HourDateEdit::TypedOver()
{
    const QString text = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    if (cursor < 2 || !text[cursor - 1].isDigit() || !text[cursor - 2].isDigit())
        return;
    if (cursor < text.size() && text[cursor].isDigit())
        return;  // inside a longer number: left as typed
    int next = cursor;
    while (next < text.size() && !text[next].isDigit())
        ++next;
    if (next < text.size())
        SelectNumberAround(next);
}

QString HourDateEdit::TextOf(const QDateTime& value)
{
    return value.toString(QStringLiteral("dd/MM HH 'h'"));
}

QDateTime HourDateEdit::ValueOf(const QString& text) const
{
    const QRegularExpressionMatch m = DatePattern().match(text);
    if (!m.hasMatch())
        return {};
    const int day = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    const int hour = m.captured(3).isEmpty() ? value_.time().hour() : m.captured(3).toInt();
    const QDate date(minimum_.date().year(), month, day);
    if (!date.isValid() || hour < 0 || hour > 23)
        return {};
    const QDateTime value(date, QTime(hour, 0));
    if (value < minimum_ || value > maximum_)
        return {};
    return value;
}

void HourDateEdit::setDateTime(const QDateTime& value)
{
    const QDateTime within = std::clamp(value, minimum_, maximum_);
    const bool changed = within != value_;
    value_ = within;
    lineEdit()->setText(TextOf(value_));
    if (changed)
        emit dateTimeChanged(value_);
}

void HourDateEdit::setDateTimeRange(const QDateTime& minimum, const QDateTime& maximum)
{
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    setDateTime(value_);
    lineEdit()->setText(TextOf(value_));
}

void HourDateEdit::Commit()
{
    const QDateTime typed = ValueOf(lineEdit()->text());
    if (typed.isValid())
        setDateTime(typed);
    lineEdit()->setText(TextOf(value_));
}

QValidator::State HourDateEdit::validate(QString& input, int&) const
{
    if (ValueOf(input).isValid())
        return QValidator::Acceptable;
    return PartialPattern().match(input).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

void HourDateEdit::fixup(QString& input) const
{
    const QDateTime typed = ValueOf(input);
    input = TextOf(typed.isValid() ? typed : value_);
}

void HourDateEdit::stepBy(int steps)
{
    // A typed date counts before the step.
    const QDateTime typed = ValueOf(lineEdit()->text());
    QDateTime from = typed.isValid() ? typed : value_;
    // "dd/MM HH h": the day up to its slash, the month up to the blank.
    const int cursor = lineEdit()->cursorPosition();
    QDateTime to;
    if (cursor <= 2)
        to = from.addDays(steps);
    else if (cursor <= 5)
        to = from.addMonths(steps);
    else
        to = from.addSecs(3600LL * steps);
    setDateTime(to);
    lineEdit()->setCursorPosition(cursor);
}

QAbstractSpinBox::StepEnabled HourDateEdit::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (value_ > minimum_)
        enabled |= StepDownEnabled;
    if (value_ < maximum_)
        enabled |= StepUpEnabled;
    return enabled;
}

QSize HourDateEdit::sizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(QStringLiteral("00/00 00 h ")) + 4;
    const int height = lineEdit()->sizeHint().height();
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, QSize(width, height), this);
}

QSize HourDateEdit::minimumSizeHint() const { return sizeHint(); }

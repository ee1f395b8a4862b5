#include "radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace {
constexpr int CaptionHeight = 14;  // the frame's caption line, above the items
constexpr int Margin = 8;
// Items start a little further left than the classic 8 pixels so that the
// free fonts, wider than the designed one, keep their captions whole.
constexpr int ItemLeft = 4;
}  // namespace

TRadioGroup::TRadioGroup(const QString& caption, QWidget* parent) : QGroupBox(caption, parent)
{
    group = new QButtonGroup(this);
}

void TRadioGroup::SetItems(const QStringList& items)
{
    qDeleteAll(buttons);
    buttons.clear();
    for (const QString& text : items) {
        auto* button = new QRadioButton(text, this);
        group->addButton(button, static_cast<int>(buttons.size()));
        buttons << button;
        button->show();
    }
    PlaceButtons();
}

int TRadioGroup::ItemIndex() const { return group->checkedId(); }

void TRadioGroup::SetItemIndex(int index)
{
    if (QRadioButton* button = buttons.value(index))
        button->setChecked(true);
}

void TRadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    PlaceButtons();
}

void TRadioGroup::PlaceButtons()
{
    if (buttons.isEmpty())
        return;
    const int rows = static_cast<int>(buttons.size());
    const int rowHeight = (height() - CaptionHeight - Margin / 2) / rows;
    for (int i = 0; i < rows; ++i) {
        QRadioButton* button = buttons[i];
        const int h = button->sizeHint().height();
        button->setGeometry(ItemLeft, CaptionHeight + i * rowHeight + (rowHeight - h) / 2, width() - ItemLeft - 2, h);
    }
}

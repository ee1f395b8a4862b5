#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A radio group: a captioned frame with one radio button per item, spread
// evenly down the frame; exactly one item is chosen once one has been.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(const QString& caption, QWidget* parent = nullptr);

    void SetItems(const QStringList& items);
    // Index of the chosen item, -1 when none.
    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton* Button(int index) const { return buttons.value(index); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceButtons();

    QButtonGroup* group;
    QList<QRadioButton*> buttons;
};

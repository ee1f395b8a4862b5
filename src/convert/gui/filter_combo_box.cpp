#include "filter_combo_box.h"

#include "file_list_box.h"

TFilterComboBox::TFilterComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, &TFilterComboBox::Chosen);
}

void TFilterComboBox::SetFilter(const QString& filter)
{
    clear();
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        addItem(parts[i], parts[i + 1]);
    setCurrentIndex(count() > 0 ? 0 : -1);
}

QString TFilterComboBox::Mask() const
{
    const QString mask = currentData().toString();
    return mask.isEmpty() ? QStringLiteral("*.*") : mask;
}

void TFilterComboBox::Chosen()
{
    if (fileList)
        fileList->SetMask(Mask());
}

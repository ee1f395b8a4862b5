#include "file_list_box.h"

#include <QDir>
#include <QLineEdit>
#include <QStyle>

TFileListBox::TFileListBox(QWidget* parent) : QListWidget(parent)
{
    setIconSize(QSize(16, 16));
    setUniformItemSizes(true);
    directory = QDir::currentPath();
    connect(this, &QListWidget::currentRowChanged, this, &TFileListBox::FileChosen);
    // A click on the chosen file puts its name back after the edit changed.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { FileChosen(row(item)); });
    Update();
}

void TFileListBox::SetMask(const QString& newMask)
{
    mask = newMask;
    Update();
    if (fileEdit)
        fileEdit->setText(mask);
}

void TFileListBox::SetDirectory(const QString& dir)
{
    if (dir == directory)
        return;
    directory = dir;
    Update();
}

QString TFileListBox::FileName() const
{
    const QListWidgetItem* item = currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

QStringList TFileListBox::Patterns(const QString& mask)
{
    QStringList patterns;
    for (const QString& part : mask.split(u';', Qt::SkipEmptyParts)) {
        const QString pattern = part.trimmed();
        if (pattern.isEmpty())
            continue;
        // On the systems these masks come from "*.*" also matches names
        // without a dot.
        patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    if (patterns.isEmpty())
        patterns << QStringLiteral("*");
    return patterns;
}

void TFileListBox::Update()
{
    const QSignalBlocker quiet(this);
    clear();
    const QDir dir(directory);
    const QStringList names = dir.entryList(Patterns(mask), QDir::Files,
                                            QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    const QIcon glyph = style()->standardIcon(QStyle::SP_FileIcon);
    for (const QString& name : names)
        new QListWidgetItem(glyph, name, this);
    setCurrentRow(-1);
}

void TFileListBox::focusInEvent(QFocusEvent* event)
{
    // The view makes its first row current when the focus comes in by the
    // keyboard; that row is no file the user chose, and the name typed
    // stays.
    focusEntering = true;
    QListWidget::focusInEvent(event);
    focusEntering = false;
}

void TFileListBox::FileChosen(int row)
{
    if (row >= 0 && fileEdit && !focusEntering)
        fileEdit->setText(item(row)->text());
}

#include "drive_combo_box.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStyle>

#include <algorithm>

#include "directory_list_box.h"

TDriveComboBox::TDriveComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, &TDriveComboBox::Chosen);
    Update();
    ShowDriveOf(QDir::currentPath());
}

void TDriveComboBox::Update()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString root = volume.rootPath();
        // Single files mounted into place are no place to browse.
        if (QFileInfo(root).isDir() && !roots.contains(root))
            roots << root;
    }
    if (roots.isEmpty())
        roots << QDir::rootPath();
    std::sort(roots.begin(), roots.end());

    const QSignalBlocker quiet(this);
    clear();
    const QIcon glyph = style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const QString& root : roots)
        addItem(glyph, QDir::toNativeSeparators(root), root);
}

void TDriveComboBox::SetDirList(TDirectoryListBox* list)
{
    if (dirList)
        disconnect(dirList, nullptr, this, nullptr);
    dirList = list;
    if (dirList) {
        connect(dirList, &TDirectoryListBox::Changed, this, [this] { ShowDriveOf(dirList->Directory()); });
        ShowDriveOf(dirList->Directory());
    }
}

void TDriveComboBox::ShowDriveOf(const QString& dir)
{
    // The longest mount folder that holds dir.
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        const bool holds = root == QLatin1String("/") || dir == root || dir.startsWith(root + u'/');
        if (holds && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    const QSignalBlocker quiet(this);
    setCurrentIndex(best);
}

void TDriveComboBox::Chosen()
{
    if (!dirList)
        return;
    // A file system that cannot be entered leaves the directory as it was.
    if (!dirList->SetDirectory(Drive()))
        ShowDriveOf(dirList->Directory());
}

#include "directory_list_box.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

#include "file_list_box.h"

namespace {

constexpr int PathRole = Qt::UserRole;
constexpr int DepthRole = Qt::UserRole + 1;
constexpr int IndentPerLevel = 8;

// Draws each row moved right by its depth in the folder chain.
class IndentDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented = option;
        indented.rect.adjust(index.data(DepthRole).toInt() * IndentPerLevel, 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.rwidth() += index.data(DepthRole).toInt() * IndentPerLevel;
        return size;
    }
};

QString CleanDirectory(const QString& dir)
{
    return QDir::cleanPath(QDir(dir).absolutePath());
}

}  // namespace

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new IndentDelegate(this));
    setIconSize(QSize(16, 16));
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemDoubleClicked, this, &TDirectoryListBox::OpenRow);
    directory = CleanDirectory(QDir::currentPath());
    Update();
}

bool TDirectoryListBox::SetDirectory(const QString& dir)
{
    const QString target = CleanDirectory(dir);
    const QFileInfo info(target);
    if (!info.isDir() || !info.isExecutable() || !QDir::setCurrent(target))
        return false;
    const bool changed = target != directory;
    directory = target;
    Update();
    if (fileList)
        fileList->SetDirectory(directory);
    if (changed)
        emit Changed();
    return true;
}

void TDirectoryListBox::Update()
{
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // The chain from the root down to the directory itself.
    QStringList chain;
    for (QDir d(directory);; ) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& path : chain) {
        const QString name = depth == 0 ? QDir::toNativeSeparators(path) : QFileInfo(path).fileName();
        auto* item = new QListWidgetItem(open, name, this);
        item->setData(PathRole, path);
        item->setData(DepthRole, depth++);
    }
    const int current = count() - 1;

    const QDir here(directory);
    const QStringList children =
        here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QString& name : children) {
        auto* item = new QListWidgetItem(closed, name, this);
        item->setData(PathRole, here.filePath(name));
        item->setData(DepthRole, depth);
    }
    setCurrentRow(current);
    scrollToItem(item(current));
}

void TDirectoryListBox::SetFileList(TFileListBox* list)
{
    fileList = list;
    if (fileList)
        fileList->SetDirectory(directory);
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        OpenRow(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TDirectoryListBox::OpenRow(QListWidgetItem* row)
{
    if (row)
        SetDirectory(row->data(PathRole).toString());
}

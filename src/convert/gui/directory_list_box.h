#pragma once

#include <QListWidget>
#include <QString>

class TFileListBox;

// A directory list: the chain of folders from the root down to the current
// directory, then the folders inside it, each indented by its depth. Opening
// a row (double click or Enter) goes there and makes it the process's
// current directory; the linked file list follows.
class TDirectoryListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TDirectoryListBox(QWidget* parent = nullptr);

    // The directory shown, an absolute path without a trailing "/" (except
    // the root itself).
    QString Directory() const { return directory; }
    // Goes to dir and makes it the current directory of the process; false,
    // and nothing changes, when it cannot be entered.
    bool SetDirectory(const QString& dir);
    // Reads the folders of the directory shown again.
    void Update();

    // The file list that shows the files of this directory (not owned).
    void SetFileList(TFileListBox* list);

signals:
    // A new directory was chosen (OnChange).
    void Changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OpenRow(QListWidgetItem* item);

    QString directory;
    TFileListBox* fileList = nullptr;
};

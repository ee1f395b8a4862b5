#pragma once

#include <QComboBox>
#include <QString>

class TDirectoryListBox;

// A drive list: the mounted file systems, each by the folder it is mounted
// on. Choosing one takes the linked directory list to that folder; the list
// follows the directory list to the file system that holds its directory.
class TDriveComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDriveComboBox(QWidget* parent = nullptr);

    // The mount folder of the chosen file system.
    QString Drive() const { return currentData().toString(); }
    // The directory list that this list moves (not owned).
    void SetDirList(TDirectoryListBox* list);
    // Reads the mounted file systems again.
    void Update();
    // Chooses the file system that holds dir.
    void ShowDriveOf(const QString& dir);

private:
    void Chosen();

    TDirectoryListBox* dirList = nullptr;
};

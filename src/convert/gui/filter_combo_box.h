#pragma once

#include <QComboBox>
#include <QString>

class TFileListBox;

// A filter list: pairs of description and mask written as
// "Arquivos TRY (*.TRY)|*.TRY|Todos os arquivos (*.*)|*.*". The list shows
// the descriptions; choosing one sets the mask of the linked file list.
class TFilterComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TFilterComboBox(QWidget* parent = nullptr);

    void SetFilter(const QString& filter);
    // The mask of the chosen entry; "*.*" when the filter is empty.
    QString Mask() const;
    // The file list whose mask follows this list (not owned).
    void SetFileList(TFileListBox* list) { fileList = list; }

private:
    void Chosen();

    TFileListBox* fileList = nullptr;
};

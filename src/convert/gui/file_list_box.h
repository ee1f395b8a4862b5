#pragma once

#include <QListWidget>
#include <QString>
#include <QStringList>

class QLineEdit;

// A file list: the files of one directory whose names match a mask, each
// with a file glyph. A mask holds one or more patterns separated by ";"
// ("*.TRY", "res?.txt"); patterns ignore case and "*.*" means every file.
// Choosing a file (a click, a key that moves to another row) puts its name
// into the linked edit; a new mask is shown there too. Focus entering the
// list chooses nothing, though the view makes its first row current.
class TFileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TFileListBox(QWidget* parent = nullptr);

    QString Mask() const { return mask; }
    void SetMask(const QString& newMask);
    QString Directory() const { return directory; }
    void SetDirectory(const QString& dir);
    // The edit that receives the chosen name (not owned).
    void SetFileEdit(QLineEdit* edit) { fileEdit = edit; }
    // The name of the chosen file, empty when none is chosen.
    QString FileName() const;
    // Reads the directory again.
    void Update();

    // The name patterns of a mask, as the directory reader takes them.
    static QStringList Patterns(const QString& mask);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void FileChosen(int row);

    QString mask = QStringLiteral("*.*");
    QString directory;
    QLineEdit* fileEdit = nullptr;
    bool focusEntering = false;
};

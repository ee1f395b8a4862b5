#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

// The main window: the program's name and picture and three buttons that
// ask for the properties dialog, ask for the TRY generation dialog and show
// help. Start-up opens the dialogs it asks for. Closing it ends the program.
class THygrovia : public QWidget {
    Q_OBJECT
public:
    explicit THygrovia(QWidget* parent = nullptr);

    QLabel* Label1;  // "Hygrovia"
    QLabel* Image1;  // the picture
    QFrame* Bevel1;  // frames the buttons
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

    // Asks for the properties dialog (PropertiesDialogRequested); this
    // window takes no input until the dialog closes.
    void Button1Click();
    // The same for the TRY generation dialog (TryDialogRequested).
    void Button2Click();
    // Help for the main window.
    void Button3Click();
    void FormCreate() {}

    static constexpr int HelpContext = 1000;

signals:
    // The program opens the properties dialog on a fresh engine object.
    void PropertiesDialogRequested();
    // The program opens the TRY generation dialog on a fresh engine object.
    void TryDialogRequested();

protected:
    // While a dialog is open this window takes no input, its close box
    // included.
    void closeEvent(QCloseEvent* event) override;
};

#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

// The main window: the program's name and picture and three buttons that
// open the properties dialog, open the TRY generation dialog and show help.
// Closing it ends the program.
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

    // Opens the properties dialog on a fresh engine object; this window
    // takes no input until the dialog closes.
    void Button1Click();
    // The same for the TRY generation dialog.
    void Button2Click();
    // Help for the main window.
    void Button3Click();
    void FormCreate() {}

    static constexpr int HelpContext = 1000;

protected:
    // While a dialog is open this window takes no input, its close box
    // included.
    void closeEvent(QCloseEvent* event) override;
};

extern THygrovia* Hygrovia;

#pragma once

#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;

// The main window: the program's name and picture and four buttons that
// ask for the properties dialog, ask for the TRY generation dialog, ask for
// the window "Análise climática" and show help. A weather file dropped on it
// is asked for in "Análise climática". Start-up opens the windows it asks
// for. Closing it ends the program.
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
    QPushButton* Button4;  // "Análise climática..."
    QPushButton* Button5;  // "Processos..."

    // Asks for the properties dialog (PropertiesDialogRequested); this
    // window takes no input until the dialog closes.
    void Button1Click();
    // The same for the TRY generation dialog (TryDialogRequested).
    void Button2Click();
    // Help for the main window.
    void Button3Click();
    // Asks for the window "Análise climática" without a file (AnalysisRequested).
    void Button4Click();
    // Asks for the page "Processos" in a window without a weather file (ProcessesRequested).
    void Button5Click();
    void FormCreate() {}

    static constexpr int HelpContext = 1000;

    // Asked before the window closes (and the program with it): false keeps
    // it open. Start-up closes the other windows here, each asking first
    // about what it would lose; none: it closes.
    std::function<bool()> MayClose;

signals:
    // The program opens the properties dialog on a fresh engine object.
    void PropertiesDialogRequested();
    // The program opens the TRY generation dialog on a fresh engine object.
    void TryDialogRequested();
    // The program opens a window "Análise climática" on this file, or with
    // its file dialog when the name is empty.
    void AnalysisRequested(const QString& fileName);
    // The program opens a window "Análise climática" without a file on its
    // page "Processos".
    void ProcessesRequested();

protected:
    // While a dialog is open this window takes no input, its close box
    // included; otherwise it closes when MayClose agrees.
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

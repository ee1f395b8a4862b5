#pragma once

#include <QApplication>

// The application object. An exception that escapes an event handler is
// shown in an error box with its message and the program goes on.
class HygroviaApplication : public QApplication {
    Q_OBJECT
public:
    HygroviaApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The standard error box: the exception's message, the program's title
    // as caption.
    static void ShowException(const std::exception_ptr& error);
};

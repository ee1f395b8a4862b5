#include "hygrovia_application.h"

#include <exception>

#include "gui_common/message_boxes.h"

HygroviaApplication::HygroviaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool HygroviaApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
        return false;
    }
}

void HygroviaApplication::ShowException(const std::exception_ptr& error)
{
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
        text = QStringLiteral("Erro desconhecido");
    }
    Messages().Show(QApplication::activeWindow(), text, QCoreApplication::applicationName());
}

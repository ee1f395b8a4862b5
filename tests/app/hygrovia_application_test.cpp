#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <stdexcept>

#include "fake_messages.h"

namespace {

// An object whose event handler fails.
class Failing : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Falha no tratador");
        return QObject::event(e);
    }
};

TEST(HygroviaApplication, ExceptionFromAnEventHandlerIsShownAndTheProgramGoesOn)
{
    FakeMessages messages;
    QCoreApplication::setApplicationName(QStringLiteral("Hygrovia"));
    Failing failing;
    QEvent event(QEvent::User);
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&failing, &event));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, QStringLiteral("Falha no tratador"));
    EXPECT_EQ(messages.boxes[0].caption, QStringLiteral("Hygrovia"));

    // The next event is handled as usual.
    QEvent next(QEvent::User);
    QCoreApplication::sendEvent(&failing, &next);
    EXPECT_EQ(messages.boxes.size(), 2u);
}

}  // namespace

#pragma once

#include <gtest/gtest.h>

#include <QDir>

#include "app/help_window.h"
#include "app/startup.h"
#include "fake_messages.h"

// The program started as at its launch (without the message loop), message
// boxes answered by the test, the help file taken from the sources.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = QDir::currentPath();
        StartUp();
        HelpFile = QStringLiteral(HYGROVIA_HELP_SOURCE);
    }

    void TearDown() override
    {
        ShutDown();
        QDir::setCurrent(saved);
    }

    QString saved;
    FakeMessages messages;
};

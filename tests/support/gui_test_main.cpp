// Test main for the window tests: the program's application object on the
// offscreen platform, then every test.

#include <gtest/gtest.h>

#include "app/hygrovia_application.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    HygroviaApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

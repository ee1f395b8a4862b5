// Test main for the Qt tests, on the offscreen platform unless another one
// is asked for: the program's application object for the window tests, a
// GUI application without widgets for the painting tests
// (HYGROVIA_TEST_PAINT); then every test, with the settings (QSettings) of
// the windows in a folder of this run, never the user's, and empty at the
// start of each test.

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#ifdef HYGROVIA_TEST_PAINT
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include "app/hygrovia_application.h"
using TestApplication = HygroviaApplication;
#endif

namespace {

// Every test starts with nothing remembered.
class ForgetSettings final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { QSettings().clear(); }
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The windows' remembered settings (QSettings) go to a folder of this
    // test process, never to the user's own and never shared by two tests
    // running at once.
    QTemporaryDir settings;
    if (settings.isValid())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Hygrovia"));
    QCoreApplication::setApplicationName(QStringLiteral("Hygrovia"));
    QStandardPaths::setTestModeEnabled(true);
    const QTemporaryDir settingsDir;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settingsDir.path());
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetSettings);
    return RUN_ALL_TESTS();
}

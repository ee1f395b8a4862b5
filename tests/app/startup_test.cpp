#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "app/help_window.h"
#include "app/startup.h"
#include "app/thygrovia.h"
#include "chart/tform5.h"
#include "convert/gui/tform2.h"
#include "convert/gui/tform4.h"
#include "convert/gui/funcoes_instance.h"

namespace {

TEST(StartUp, CreatesFourWindowsAndShowsOnlyTheMainWindow)
{
    StartUp();
    ASSERT_NE(Hygrovia, nullptr);
    ASSERT_NE(Form2, nullptr);
    ASSERT_NE(Form4, nullptr);
    ASSERT_NE(Form5, nullptr);
    EXPECT_TRUE(Hygrovia->isVisible());
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_FALSE(Form4->isVisible());
    EXPECT_FALSE(Form5->isVisible());
    int shown = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        shown += window->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Funcoes, nullptr);

    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Hygrovia"));
    EXPECT_EQ(HelpFile, DefaultHelpFile());
    // Only the main window ends the program when it closes.
    EXPECT_TRUE(Hygrovia->testAttribute(Qt::WA_QuitOnClose));
    for (QWidget* other : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form4), static_cast<QWidget*>(Form5)})
        EXPECT_FALSE(other->testAttribute(Qt::WA_QuitOnClose));
    ShutDown();
    EXPECT_EQ(Hygrovia, nullptr);
    EXPECT_EQ(Form5, nullptr);
}

TEST(StartUp, HelpFileIsTheCopyBesideTheProgramOrTheInstalledOne)
{
    const QString help = DefaultHelpFile();
    EXPECT_TRUE(help.endsWith(QStringLiteral("/hygrovia-help.html")));
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("hygrovia-help.html"));
    if (!QFileInfo::exists(beside)) {
        EXPECT_TRUE(help.endsWith(QStringLiteral("share/hygrovia/hygrovia-help.html"))) << help.toStdString();
    }
    // The built program finds its own copy.
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(HYGROVIA_PROGRAM_DIR "/hygrovia-help.html")));
}

}  // namespace

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

#include "app/help_window.h"
#include "app/startup.h"
#include "app/thygrovia.h"
#include "chart/gui/tform5.h"
#include "gui_common/message_boxes.h"
#include "convert/gui/funcoes_instance.h"
#include "convert/gui/tform2.h"
#include "convert/gui/tform4.h"

namespace {

TEST(StartUp, CreatesFourWindowsAndShowsOnlyTheMainWindow)
{
    StartUp();
    ASSERT_NE(Windows().Main, nullptr);
    ASSERT_NE(Windows().Properties, nullptr);
    ASSERT_NE(Windows().TryGeneration, nullptr);
    ASSERT_NE(Windows().Chart, nullptr);
    EXPECT_TRUE(Windows().Main->isVisible());
    EXPECT_FALSE(Windows().Properties->isVisible());
    EXPECT_FALSE(Windows().TryGeneration->isVisible());
    EXPECT_FALSE(Windows().Chart->isVisible());
    int shown = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        shown += window->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Funcoes, nullptr);

    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Hygrovia"));
    EXPECT_EQ(HelpFile, DefaultHelpFile());
    // Only the main window ends the program when it closes.
    EXPECT_TRUE(Windows().Main->testAttribute(Qt::WA_QuitOnClose));
    for (QWidget* other : {static_cast<QWidget*>(Windows().Properties),
                           static_cast<QWidget*>(Windows().TryGeneration), static_cast<QWidget*>(Windows().Chart)})
        EXPECT_FALSE(other->testAttribute(Qt::WA_QuitOnClose));
    ShutDown();
    EXPECT_EQ(Windows().Main, nullptr);
    EXPECT_EQ(Windows().Properties, nullptr);
    EXPECT_EQ(Windows().TryGeneration, nullptr);
    EXPECT_EQ(Windows().Chart, nullptr);
    EXPECT_EQ(Windows().InteractiveChart, nullptr);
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

// Qt's standard dialogs and buttons speak Portuguese whatever the machine's
// language. The expected words are those of Qt's Brazilian Portuguese
// catalogue (qtbase_pt_BR), by context and English text.
TEST(StartUp, QtsOwnTextsArePortuguese)
{
    StartUp();
    struct Case {
        const char* context;
        const char* english;
        const char* portuguese;
    };
    const Case cases[] = {
        {"QFileDialog", "Save As", "Salvar como"},
        {"QFileDialog", "Look in:", "Procurar em:"},
        {"QFileDialog", "File &name:", "&Nome do arquivo:"},
        {"QFileDialog", "Files of type:", "Arquivos do tipo:"},
        {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 já existe.\nDeseja substituí-la?"},
        {"QPlatformTheme", "Save", "Salvar"},
        {"QPlatformTheme", "Cancel", "Cancelar"},
        {"QPlatformTheme", "&Yes", "&Sim"},
        {"QPlatformTheme", "&No", "&Não"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(QCoreApplication::translate(c.context, c.english).toStdString(), c.portuguese);
    }

    // The language of the names that Qt takes from elsewhere (file types).
    EXPECT_EQ(QLocale().name(), QStringLiteral("pt_BR"));

    // The chart window's save dialog, as the user sees it.
    QFileDialog* save = Windows().Chart->SaveDialog1;
    EXPECT_EQ(save->windowTitle(), QStringLiteral("Salvar como"));
    EXPECT_EQ(save->labelText(QFileDialog::LookIn), QStringLiteral("Procurar em:"));
    EXPECT_EQ(save->labelText(QFileDialog::FileName), QStringLiteral("&Nome do arquivo:"));
    EXPECT_EQ(save->labelText(QFileDialog::FileType), QStringLiteral("Arquivos do tipo:"));
    EXPECT_EQ(save->labelText(QFileDialog::Accept), QStringLiteral("&Salvar"));
    EXPECT_EQ(save->labelText(QFileDialog::Reject), QStringLiteral("Cancelar"));
    ShutDown();
}

// A question of the program, answered in the real box: its buttons say Sim
// and Não.
TEST(StartUp, QuestionBoxesAnswerSimOrNao)
{
    StartUp();
    SetMessages(nullptr);
    QStringList buttons;
    QTimer::singleShot(0, Windows().Main, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            box->button(QMessageBox::No)->click();
        }
    });
    const bool yes = Messages().AskYesNo(Windows().Main,
                                         QStringLiteral("Arquivo psicrométrico já existente.\nSubstituir?"),
                                         QStringLiteral("Atenção!!!"));
    EXPECT_FALSE(yes);
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({QStringLiteral("&Não"), QStringLiteral("&Sim")}));
    ShutDown();
}

}  // namespace

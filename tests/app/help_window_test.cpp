#include <gtest/gtest.h>

#include <QFile>
#include <QTextBrowser>
#include <QTextDocument>

#include "app/help_window.h"

namespace {

class HelpWindowTest : public ::testing::Test {
protected:
    void TearDown() override { CloseHelp(); }
};

TEST_F(HelpWindowTest, EveryHelpContextHasItsSection)
{
    QFile file(QStringLiteral(HYGROVIA_HELP_SOURCE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    for (int context : {1000, 1, 2})
        EXPECT_TRUE(html.contains(QStringLiteral("name=\"%1\"").arg(HelpWindow::Anchor(context)))) << context;
    // What the document must explain.
    for (const char* topic : {"Arquivo TRY", "Arquivo de dados horários", "Arquivo de propriedades psicrométricas",
                              "Propriedades psicrométricas do ar", "Geração de arquivo TRY", "Carta psicrométrica"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(topic))) << topic;
}

TEST_F(HelpWindowTest, ShowsTheDocumentAtTheSectionOfTheContext)
{
    HelpFile = QStringLiteral(HYGROVIA_HELP_SOURCE);
    for (int context : {1, 2, 1000}) {
        ShowHelp(context);
        HelpWindow* window = TheHelpWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->Browser()->source().fragment(), HelpWindow::Anchor(context));
        EXPECT_TRUE(window->Browser()->toPlainText().contains(QStringLiteral("Geração de arquivo TRY")));
    }
}

TEST_F(HelpWindowTest, MissingHelpFileIsReportedInTheHelpWindow)
{
    HelpFile = QStringLiteral("/nonexistent/hygrovia-help.html");
    ShowHelp(1000);
    ASSERT_NE(TheHelpWindow(), nullptr);
    const QString text = TheHelpWindow()->Browser()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("não pôde ser aberto")));
    EXPECT_TRUE(text.contains(HelpFile));
}

}  // namespace

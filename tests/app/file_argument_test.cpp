// The program started with a file, as a file manager starts it: the file's
// hours in "Análise climática" once the main window is open; and the desktop
// entry and file types that make file managers offer it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "app/thygrovia.h"
#include "app_fixture.h"
#include "chart/gui/tform5.h"

namespace {

TEST(FileArgument, TheFirstNameAfterTheProgramMadeAbsolute)
{
    const QString here = QDir::currentPath();
    struct Case {
        const char* what;
        QStringList arguments;
        QString expected;
    };
    const Case cases[] = {
        {"no argument", {QStringLiteral("hygrovia")}, QString()},
        {"nothing at all", {}, QString()},
        {"a name in the current folder", {QStringLiteral("hygrovia"), QStringLiteral("site.epw")},
         here + QStringLiteral("/site.epw")},
        {"a relative path", {QStringLiteral("hygrovia"), QStringLiteral("dados/../site.TRY")},
         here + QStringLiteral("/site.TRY")},
        {"an absolute path", {QStringLiteral("hygrovia"), QStringLiteral("/tmp/a b/site.epw")},
         QStringLiteral("/tmp/a b/site.epw")},
        {"a file URL, escaped", {QStringLiteral("hygrovia"), QStringLiteral("file:///tmp/a%20b/site.epw")},
         QStringLiteral("/tmp/a b/site.epw")},
        {"options are passed over", {QStringLiteral("hygrovia"), QStringLiteral("-x"), QStringLiteral("site.epw")},
         here + QStringLiteral("/site.epw")},
        {"after -- a dash begins a name", {QStringLiteral("hygrovia"), QStringLiteral("--"), QStringLiteral("-a.epw")},
         here + QStringLiteral("/-a.epw")},
        {"only options", {QStringLiteral("hygrovia"), QStringLiteral("--verbose")}, QString()},
        {"the first of two names", {QStringLiteral("hygrovia"), QStringLiteral("/a.epw"), QStringLiteral("/b.epw")},
         QStringLiteral("/a.epw")},
        {"an empty argument is no name", {QStringLiteral("hygrovia"), QString(), QStringLiteral("/b.epw")},
         QStringLiteral("/b.epw")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FileArgument(c.arguments), c.expected);
    }
}

using FileArgumentStartTest = AppFixture;

TEST_F(FileArgumentStartTest, AnEpwFileOpensInClimateAnalysisOnceTheMainWindowIsOpen)
{
    const QString file = QStringLiteral(HYGROVIA_TEST_DATA "/tiny.epw");
    ASSERT_TRUE(ShowFileArgumentOnceOpen({QStringLiteral("hygrovia"), file}));
    // Not before the message loop runs: the main window opens first.
    EXPECT_TRUE(Windows().Analyses.isEmpty());
    EXPECT_TRUE(Windows().Main->isVisible());
    QCoreApplication::processEvents();

    ASSERT_EQ(Windows().Analyses.size(), 1);
    AnalysisWindow* analysis = Windows().Analyses[0];
    ASSERT_TRUE(analysis->isVisible());
    EXPECT_EQ(analysis->windowTitle(), QStringLiteral("Análise climática — tiny.epw"));
    EXPECT_EQ(analysis->Hours()->hours.size(), 6u);  // the six records of the fixture
    EXPECT_TRUE(messages.boxes.empty());
    // The seed chart window stays closed; the main window stays usable.
    EXPECT_FALSE(Windows().Chart->isVisible());
    EXPECT_TRUE(Windows().Main->isEnabled());
}

TEST_F(FileArgumentStartTest, AFileThatCannotBeOpenedIsNamedInItsMessage)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString names[] = {scratch.filePath(QStringLiteral("missing.epw")), scratch.path()};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        messages.boxes.clear();
        ASSERT_TRUE(ShowFileArgumentOnceOpen({QStringLiteral("hygrovia"), name}));
        QCoreApplication::processEvents();
        EXPECT_TRUE(Windows().Analyses.isEmpty());
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_TRUE(messages.boxes[0].text.contains(QFileInfo(name).fileName())) << messages.boxes[0].text.toStdString();
        EXPECT_EQ(messages.boxes[0].caption, QStringLiteral("Erro!"));
        EXPECT_TRUE(Windows().Main->isEnabled());
    }
}

TEST_F(FileArgumentStartTest, WithoutAFileOnlyTheMainWindowOpens)
{
    EXPECT_FALSE(ShowFileArgumentOnceOpen({QStringLiteral("hygrovia")}));
    QCoreApplication::processEvents();
    EXPECT_FALSE(Windows().Chart->isVisible());
    EXPECT_TRUE(Windows().Analyses.isEmpty());
    EXPECT_TRUE(Windows().Main->isEnabled());
    EXPECT_TRUE(messages.boxes.empty());
}

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The value of a key of the desktop entry's main group.
QString DesktopValue(const QString& entry, const QString& key)
{
    for (const QString& line : entry.split(u'\n')) {
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    }
    return QString();
}

TEST(DesktopEntry, StartsTheProgramWithOneFileOfItsTypes)
{
    const QString entry = ReadText(QStringLiteral(HYGROVIA_APP_SOURCE "/hygrovia.desktop"));
    ASSERT_FALSE(entry.isEmpty());
    // %f: one local file name, which FileArgument takes.
    EXPECT_EQ(DesktopValue(entry, QStringLiteral("Exec")), QStringLiteral("hygrovia %f"));
    const QStringList types = DesktopValue(entry, QStringLiteral("MimeType")).split(u';', Qt::SkipEmptyParts);
    EXPECT_EQ(types, QStringList({QStringLiteral("application/x-epw"), QStringLiteral("application/x-try")}));

    // Every type of the entry is declared by the program's own file types.
    QXmlStreamReader xml(ReadText(QStringLiteral(HYGROVIA_APP_SOURCE "/hygrovia-mime.xml")));
    QStringList declared;
    QStringList globs;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("mime-type"))
            declared << xml.attributes().value(QLatin1String("type")).toString();
        if (xml.name() == QLatin1String("glob"))
            globs << xml.attributes().value(QLatin1String("pattern")).toString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(declared, types);
    EXPECT_EQ(globs, QStringList({QStringLiteral("*.epw"), QStringLiteral("*.try")}));
}

// The file types as the desktop's own tool compiles them: an .epw name, a
// file that begins "LOCATION," and a .TRY name (globs ignore case) are
// the program's types.
TEST(DesktopEntry, FileTypesCompileWithTheDesktopsTool)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (tool.isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed";
    QTemporaryDir mime;
    ASSERT_TRUE(mime.isValid());
    ASSERT_TRUE(QDir(mime.path()).mkpath(QStringLiteral("packages")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(HYGROVIA_APP_SOURCE "/hygrovia-mime.xml"),
                            mime.filePath(QStringLiteral("packages/hygrovia.xml"))));
    QProcess run;
    run.start(tool, {mime.path()});
    ASSERT_TRUE(run.waitForFinished(60000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const QString globs = ReadText(mime.filePath(QStringLiteral("globs2")));
    EXPECT_TRUE(globs.contains(QStringLiteral(":application/x-epw:*.epw"))) << globs.toStdString();
    EXPECT_TRUE(globs.contains(QStringLiteral(":application/x-try:*.try"))) << globs.toStdString();
    const QString subclasses = ReadText(mime.filePath(QStringLiteral("subclasses")));
    EXPECT_TRUE(subclasses.contains(QStringLiteral("application/x-epw text/plain")));
    EXPECT_TRUE(QFile::exists(mime.filePath(QStringLiteral("magic"))));
}

}  // namespace

// Remembered settings read back with care: a hand-edited or damaged
// configuration file must not put a value outside its range into a window.

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>

#include "gui_common/settings_value.h"

TEST(SettingsValue, OnlyANumberWithinTheRangeIsTaken)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings s(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    struct Case {
        const char* stored;  // nullptr: the key is absent
        double number;       // RememberedNumber(.., fallback 1.1, 0.8 .. 4)
        int integer;         // RememberedInteger(.., fallback 2, 0 .. 3)
    };
    const Case cases[] = {
        {nullptr, 1.1, 2}, {"1.5", 1.5, 2},   {"3", 3, 3},       {"0.8", 0.8, 2}, {"4", 4, 2},
        {"4.01", 1.1, 2},  {"-1", 1.1, 2},    {"abc", 1.1, 2},   {"", 1.1, 2},    {"nan", 1.1, 2},
        {"inf", 1.1, 2},   {"1e400", 1.1, 2}, {"0", 1.1, 0},     {"1,5", 1.1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        s.remove(QStringLiteral("k"));
        if (c.stored)
            s.setValue(QStringLiteral("k"), QString::fromLatin1(c.stored));
        EXPECT_DOUBLE_EQ(RememberedNumber(s, QStringLiteral("k"), 1.1, 0.8, 4), c.number);
        EXPECT_EQ(RememberedInteger(s, QStringLiteral("k"), 2, 0, 3), c.integer);
    }
}

// A user's settings written under the earlier Portuguese names are read
// under the new ones once: groups, keys inside renamed groups, and keys
// under names that did not change; a key already under its new name wins.
TEST(SettingsValue, EarlierNamesMoveToTheNewOnesOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings s(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    s.setValue(QStringLiteral("analise/modelo"), QStringLiteral("iso"));
    s.setValue(QStringLiteral("analise/met"), 1.4);
    s.setValue(QStringLiteral("analise/carta/months"), 7);
    s.setValue(QStringLiteral("analise/estrategias/cloVerao"), 0.6);
    s.setValue(QStringLiteral("analise/processos/divisorTabelas"), QByteArray("state"));
    s.setValue(QStringLiteral("relatorio/estiloCsv"), 1);
    s.setValue(QStringLiteral("analise/pagina"), 3);
    s.setValue(QStringLiteral("analysis/page"), 2);  // already written by this version
    s.setValue(QStringLiteral("TForm2/pressureGiven"), true);  // never renamed

    EXPECT_EQ(MoveRenamedSettings(s), 7);
    const struct {
        const char* key;
        QVariant value;
    } expected[] = {
        {"analysis/comfortModel", QStringLiteral("iso")},
        {"analysis/met", 1.4},
        {"analysis/chart/months", 7},
        {"analysis/strategies/cloSummer", 0.6},
        {"analysis/processes/tableSplitter", QByteArray("state")},
        {"report/csvStyle", 1},
        {"analysis/page", 2},
        {"TForm2/pressureGiven", true},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(s.value(QString::fromLatin1(e.key)).toString(), e.value.toString());
    }
    for (const QString& key : s.allKeys())
        EXPECT_FALSE(key.startsWith(QStringLiteral("analise")) || key.startsWith(QStringLiteral("relatorio"))) << qPrintable(key);
    EXPECT_EQ(MoveRenamedSettings(s), 0);
}

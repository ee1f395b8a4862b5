// Remembered settings read back with care: a hand-edited or damaged
// configuration file must not put a value outside its range into a window.

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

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

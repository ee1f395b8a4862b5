#include <gtest/gtest.h>

#include "engine/funcoes.h"

TEST(Funcoes, DefaultsDescribeTheWholeYear)
{
    TFuncoes f;
    EXPECT_EQ(f.RawFile, nullptr);
    EXPECT_EQ(f.TryInFile, nullptr);
    EXPECT_EQ(f.PropsFile, nullptr);
    EXPECT_EQ(f.TryOutFile, nullptr);
    EXPECT_EQ((std::array{f.StartDay, f.StartMonth, f.StartHour}), (std::array{1, 1, 0}));
    EXPECT_EQ((std::array{f.EndDay, f.EndMonth, f.EndHour}), (std::array{31, 12, 23}));
    EXPECT_EQ((std::array{f.DataDay, f.DataMonth, f.DataHour}), (std::array{1, 1, 0}));
    EXPECT_TRUE(f.RhInput);
}

TEST(Funcoes, CompareDatesOrdersByMonthThenDayThenHour)
{
    struct Case {
        int d1, m1, h1, d2, m2, h2, expected;
    };
    const Case cases[] = {
        {5, 3, 10, 5, 3, 10, 0},   {1, 4, 0, 30, 3, 23, 1},  // the month decides before the day
        {2, 1, 0, 1, 1, 23, 1},                               // the day decides before the hour
        {1, 1, 5, 1, 1, 6, -1},    {1, 13, 0, 31, 12, 23, 1},  // month 13 is past every date
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.d1 << "/" << c.m1 << "/" << c.h1 << " vs " << c.d2 << "/" << c.m2
                                          << "/" << c.h2);
        EXPECT_EQ(TFuncoes::CompareDates(c.d1, c.m1, c.h1, c.d2, c.m2, c.h2), c.expected);
        EXPECT_EQ(TFuncoes::CompareDates(c.d2, c.m2, c.h2, c.d1, c.m1, c.h1), -c.expected);
    }
}

TEST(Funcoes, SetIntervalRefusesStartAfterEndAndKeepsThePreviousOne)
{
    TFuncoes f;
    EXPECT_TRUE(f.SetInterval(1, 1, 0, 1, 1, 0));
    EXPECT_TRUE(f.SetInterval(10, 2, 6, 31, 12, 23));
    EXPECT_FALSE(f.SetInterval(1, 12, 0, 31, 1, 23));
    EXPECT_EQ((std::array{f.StartDay, f.StartMonth, f.StartHour, f.EndDay, f.EndMonth, f.EndHour}),
              (std::array{10, 2, 6, 31, 12, 23}));
}

TEST(Funcoes, SetDataStartMustNotBeAfterTheIntervalStart)
{
    TFuncoes f;
    ASSERT_TRUE(f.SetInterval(10, 2, 6, 31, 12, 23));
    EXPECT_TRUE(f.SetDataStart(10, 2, 6));
    EXPECT_FALSE(f.SetDataStart(10, 2, 7));
    EXPECT_EQ((std::array{f.DataDay, f.DataMonth, f.DataHour}), (std::array{10, 2, 6}));
    EXPECT_TRUE(f.SetDataStart(1, 1, 0));
}

TEST(Funcoes, DaysInMonthClampsTheMonth)
{
    EXPECT_EQ(TFuncoes::DaysInMonth(2), 28);
    EXPECT_EQ(TFuncoes::DaysInMonth(4), 30);
    EXPECT_EQ(TFuncoes::DaysInMonth(0), 31);
    EXPECT_EQ(TFuncoes::DaysInMonth(-3), 31);
    EXPECT_EQ(TFuncoes::DaysInMonth(13), 31);
}

TEST(Funcoes, NextHourStepsTheCalendar)
{
    struct Case {
        std::array<int, 3> from, to;
    };
    const Case cases[] = {
        {{15, 6, 5}, {15, 6, 6}},
        {{30, 4, 23}, {1, 5, 0}},
        {{28, 2, 23}, {1, 3, 0}},
        {{31, 12, 23}, {1, 13, 0}},
        {{30, 2, 23}, {1, 3, 0}},  // a day beyond its month is carried at the next change of day
    };
    for (const Case& c : cases) {
        auto [d, m, h] = c.from;
        TFuncoes::NextHour(d, m, h);
        EXPECT_EQ((std::array{d, m, h}), c.to) << c.from[0] << "/" << c.from[1] << "/" << c.from[2];
    }
}

TEST(Funcoes, AYearIs8760Hours)
{
    int d = 1, m = 1, h = 0;
    for (int i = 0; i < 8759; ++i)
        TFuncoes::NextHour(d, m, h);
    EXPECT_EQ((std::array{d, m, h}), (std::array{31, 12, 23}));
    TFuncoes::NextHour(d, m, h);
    EXPECT_EQ((std::array{d, m, h}), (std::array{1, 13, 0}));
}

TEST(Funcoes, SkipTryLineStopsAtTheEndAndThenReadsNothing)
{
    TFuncoes f;
    f.TryInFile = std::tmpfile();
    ASSERT_NE(f.TryInFile, nullptr);
    std::fputs("first line\nlast line without newline", f.TryInFile);
    std::rewind(f.TryInFile);
    f.SkipTryLine();
    EXPECT_EQ(std::fgetc(f.TryInFile), 'l');
    f.SkipTryLine();
    EXPECT_TRUE(std::feof(f.TryInFile));
    f.SkipTryLine();
    EXPECT_TRUE(std::feof(f.TryInFile));
    EXPECT_TRUE(f.CloseTryInput());
    EXPECT_EQ(f.TryInFile, nullptr);
}

TEST(Funcoes, OpeningAMissingFileFailsAndLeavesNoStream)
{
    TFuncoes f;
    EXPECT_FALSE(f.OpenTryInput("no/such/dir/file.TRY"));
    EXPECT_EQ(f.TryInFile, nullptr);
    EXPECT_FALSE(f.OpenRawInput("no/such/dir/file.raw"));
    EXPECT_FALSE(f.OpenPropsOutput("no/such/dir/out.txt"));
    EXPECT_EQ(f.PropsFile, nullptr);
    EXPECT_FALSE(f.OpenTryOutput("no/such/dir/out.TRY"));
}

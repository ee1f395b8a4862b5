#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "formats/try_record.h"
#include "temp_file.h"

namespace {

std::string Record(float db, float wb, int month, int day, int hour)
{
    std::FILE* f = std::tmpfile();
    EXPECT_TRUE(WriteTryRecord(f, db, wb, month, day, hour));
    std::string text = ContentOf(f);
    std::fclose(f);
    return text;
}

struct Temps {
    float db, wb;
};

std::vector<Temps> ReadAll(const std::string& bytes)
{
    std::FILE* f = StreamOf(bytes);
    std::vector<Temps> records;
    Temps t{};
    while (records.size() < 20000 && ReadTryRecord(f, t.db, t.wb))
        records.push_back(t);
    std::fclose(f);
    return records;
}

}  // namespace

TEST(TryRecord, WritesTheFixedColumnLayout)
{
    const std::string r = Record(25.3f, 19.8f, 1, 1, 0);
    EXPECT_EQ(r, "82599253198 22 90 2110112  0     .     .      .       .                59 1 1 0\n");
    EXPECT_EQ(r.size(), 80u);
    EXPECT_EQ(Record(4.0f, 4.0f, 12, 31, 23).substr(5, 6), " 40 40");
    EXPECT_EQ(Record(4.0f, 4.0f, 12, 31, 23).substr(71), "59123123\n");
}

TEST(TryRecord, SmallAndNegativeTemperaturesRoundTrip)
{
    struct Case {
        float t;
        const char* field;
    };
    const Case cases[] = {{4.0f, " 40"}, {-0.4f, " -4"}, {-0.04f, " -0"}, {-9.9f, "-99"}, {99.9f, "999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const std::string r = Record(c.t, c.t, 1, 1, 0);
        EXPECT_EQ(r.substr(5, 3), c.field);
        const auto back = ReadAll(r);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_NEAR(back[0].db, c.t, 0.05);
        EXPECT_FALSE(std::signbit(back[0].db) && back[0].db == 0) << "negative zero read back";
    }
}

TEST(TryRecord, FieldFitsOnlyFromMinus995To9995)
{
    EXPECT_TRUE(TryFieldFits(-9.9f));
    EXPECT_TRUE(TryFieldFits(99.9f));
    EXPECT_TRUE(TryFieldFits(-0.04f));
    EXPECT_FALSE(TryFieldFits(-10.0f));
    EXPECT_FALSE(TryFieldFits(-22.8f));
    EXPECT_FALSE(TryFieldFits(100.0f));
    EXPECT_FALSE(TryFieldFits(NAN));
}

TEST(TryRecord, FieldValues)
{
    struct Case {
        const char* field;
        double value;
    };
    // Only a plain decimal number is taken; anything after it is ignored.
    const Case cases[] = {
        {"  7", 7},   {" -5", -5},  {"   ", 0},   {"253", 253}, {"-0", 0},  {"1e3", 1},
        {"inf", 0},   {"nan", 0},   {"0x1", 0},   {"1.5", 1.5}, {"-.5", -0.5}, {"+12", 12},
        {"-", 0},     {".", 0},     {"12a", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        char buffer[4] = {};
        std::snprintf(buffer, sizeof buffer, "%s", c.field);
        TrimLeadingBlanks(buffer);
        const double v = TryFieldValue(buffer);
        EXPECT_EQ(v, c.value);
        EXPECT_FALSE(std::signbit(v) && v == 0);
    }
}

TEST(TryRecord, TrimLeadingBlanksMovesTheTerminatorToo)
{
    char a[4] = {' ', ' ', '7', '\0'};
    TrimLeadingBlanks(a);
    EXPECT_STREQ(a, "7");
    char b[4] = {'1', ' ', '2', '\0'};
    TrimLeadingBlanks(b);
    EXPECT_STREQ(b, "1 2");
    char c[4] = {' ', ' ', ' ', '\0'};
    TrimLeadingBlanks(c);
    EXPECT_STREQ(c, "");
}

TEST(TryRecord, ReadsConsecutiveRecordsWhateverTheLineEnds)
{
    const std::string lf = "82599253198 rest\n82599 -5  7 x\n82599      \n";
    const auto records = ReadAll(lf);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_FLOAT_EQ(records[0].db, 25.3f);
    EXPECT_FLOAT_EQ(records[0].wb, 19.8f);
    EXPECT_FLOAT_EQ(records[1].db, -0.5f);
    EXPECT_FLOAT_EQ(records[1].wb, 0.7f);
    EXPECT_EQ(records[2].db, 0.0f);

    std::string crlf;
    for (char c : lf) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    EXPECT_EQ(ReadAll(crlf).size(), 3u);
    EXPECT_EQ(ReadAll(lf.substr(0, lf.size() - 1)).size(), 3u);  // last line without its line end
}

TEST(TryRecord, ShortTailsAndEmptyFilesYieldNoRecord)
{
    EXPECT_TRUE(ReadAll("").empty());
    EXPECT_EQ(ReadAll("82599253198\n\n").size(), 1u);        // trailing empty line
    EXPECT_EQ(ReadAll("82599253198\n8259925319").size(), 1u);  // tail of 10 characters
}

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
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
    TryRecordProblem problem;
    while (records.size() < 20000 && ReadTryRecord(f, t.db, t.wb, problem) == TryRead::Record)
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

// How the reading of a file ends: at its end, or refused at a line that is
// no record of the layout (text, a cut line), naming line and field.
TEST(TryRecord, ReadingEndsAtTheEndOrAtTheFirstLineThatIsNoRecord)
{
    struct Case {
        const char* text;
        size_t records;
        TryRead last;
        int field;
        const char* fieldText;
    };
    const Case cases[] = {
        {"", 0, TryRead::End, 0, ""},
        {"82599253198\n", 1, TryRead::End, 0, ""},
        {"82599253198\n\n", 1, TryRead::End, 0, ""},             // blank lines close the file
        {"82599253198\r\n  \r\n\r\n", 1, TryRead::End, 0, ""},
        {"82599253198\n8259925319", 1, TryRead::Cut, TryWetBulbField, ""},  // cut in the wet bulb
        {"82599253198\n82599\n82599253198\n", 1, TryRead::Cut, TryDryBulbField, ""},
        {"82599253198\n\n82599253198\n", 1, TryRead::Cut, TryDryBulbField, ""},  // a blank line between records
        {"82599253\r\n82599253198\r\n", 0, TryRead::Cut, TryWetBulbField, ""},  // CR before column 11
        {"Hygrovia turns hourly weather data\n", 0, TryRead::NotANumber, TryDryBulbField, "via"},
        {"# Hygrovia\n\nHygrovia turns hourly weather data\n", 0, TryRead::Cut, TryWetBulbField, ""},
        {"82599253x98\n", 0, TryRead::NotANumber, TryWetBulbField, "x98"},
        {"825991e3198\n", 0, TryRead::NotANumber, TryDryBulbField, "1e3"},
        {"8259912a198\n", 0, TryRead::NotANumber, TryDryBulbField, "12a"},
        {"82599  -198\n", 0, TryRead::NotANumber, TryDryBulbField, "  -"},
        {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 0, TryRead::Cut, TryDryBulbField, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::FILE* f = StreamOf(c.text);
        size_t records = 0;
        float db = 0, wb = 0;
        TryRecordProblem problem;
        TryRead got;
        while ((got = ReadTryRecord(f, db, wb, problem)) == TryRead::Record)
            ++records;
        std::fclose(f);
        EXPECT_EQ(records, c.records);
        EXPECT_EQ(got, c.last);
        EXPECT_EQ(problem.field, c.field);
        EXPECT_EQ(problem.text, c.fieldText);
    }
}

// The rest of a record's line after column 11 is skipped whole, whatever it
// holds (NUL bytes, carriage returns, a line feed right after a NUL) and
// however long it is; the next line is the next record. The temperatures
// are those written into each line; the last line has no line feed.
TEST(TryRecord, LongLinesWithNulBytesAreSkippedToTheirLineFeed)
{
    struct Line {
        int dryTenths, wetTenths;
        std::string tail;
    };
    std::vector<Line> lines;
    for (size_t length = 0; length < 300; ++length) {
        for (int kind = 0; kind < 4; ++kind) {
            std::string tail(length, 'x');
            if (kind == 1 && length > 0)
                tail[length - 1] = '\0';  // a NUL just before the line feed
            if (kind == 2)
                for (size_t i = 0; i < length; i += 7)
                    tail[i] = '\0';
            if (kind == 3 && length > 0)
                tail[length / 2] = '\r';
            const int n = static_cast<int>(lines.size());
            lines.push_back({n % 400 - 99, n % 300 - 50, tail});
        }
    }
    std::string text;
    for (const Line& l : lines) {
        char record[16];
        std::snprintf(record, sizeof record, "82599%3d%3d", l.dryTenths, l.wetTenths);
        text += record + l.tail + "\n";
    }
    text.pop_back();
    std::FILE* f = StreamOf(text);
    float db = 0, wb = 0;
    TryRecordProblem problem;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(ReadTryRecord(f, db, wb, problem), TryRead::Record);
        EXPECT_EQ(db, static_cast<float>(lines[i].dryTenths * 0.1));
        EXPECT_EQ(wb, static_cast<float>(lines[i].wetTenths * 0.1));
    }
    EXPECT_EQ(ReadTryRecord(f, db, wb, problem), TryRead::End);
    std::fclose(f);
}

// The fields real TRY files hold: blank-padded numbers, "-0", blanks alone.
TEST(TryRecord, FieldsThatHoldNumbers)
{
    const char* numbers[] = {"  7", " -5", "   ", "253", " -0", "1.5", "-.5", "+12", "7  ", " 7 "};
    const char* others[] = {"1e3", "inf", "nan", "0x1", "  -", "  .", "12a", "1 2", "abc", "--1"};
    for (const char* field : numbers) {
        SCOPED_TRACE(field);
        char buffer[4] = {field[0], field[1], field[2], '\0'};
        TrimLeadingBlanks(buffer);
        EXPECT_TRUE(IsTryFieldNumber(buffer));
    }
    for (const char* field : others) {
        SCOPED_TRACE(field);
        char buffer[4] = {field[0], field[1], field[2], '\0'};
        TrimLeadingBlanks(buffer);
        EXPECT_FALSE(IsTryFieldNumber(buffer));
    }
}

// The record is written without the C library's formatted output; its text
// must be what the record's printf format gives, ties and all.
TEST(TryRecord, WrittenTextIsThePrintfFormatsText)
{
    const auto viaPrintf = [](float db, float wb, int month, int day, int hour) {
        char text[256];
        std::snprintf(text, sizeof text,
                      "82599%3.0f%3.0f 22 90 2110112  0     .     .      .       .                59%2d%2d%2d\n",
                      static_cast<double>(db) * 10, static_cast<double>(wb) * 10, month, day, hour);
        return std::string(text);
    };
    const auto written = [](float db, float wb, int month, int day, int hour) {
        std::FILE* f = std::tmpfile();
        EXPECT_TRUE(WriteTryRecord(f, db, wb, month, day, hour));
        std::rewind(f);
        char text[256] = {};
        const size_t n = std::fread(text, 1, sizeof text - 1, f);
        std::fclose(f);
        return std::string(text, n);
    };
    // Ties of the binary value (0.25 * 10 = 2.5 goes to 2, 0.35 * 10 lies above 3.5 in float).
    const float cases[] = {0.25f, 0.35f, -0.25f, -0.05f, 0.05f, 2.25f, 99.95f, -9.95f, 0.0f, -0.0f, 12.345f, 9.9f};
    for (float db : cases)
        for (float wb : cases)
            EXPECT_EQ(written(db, wb, 12, 31, 23), viaPrintf(db, wb, 12, 31, 23)) << db << " " << wb;
    for (int k = 0; k < 20000; ++k) {
        const float db = static_cast<float>((k % 2000) - 1000) * 0.0137f;
        const float wb = db - static_cast<float>(k % 37) * 0.11f;
        ASSERT_EQ(written(db, wb, 1 + k % 12, 1 + k % 28, k % 24), viaPrintf(db, wb, 1 + k % 12, 1 + k % 28, k % 24));
        char text[64];
        const int n = std::snprintf(text, sizeof text, "%3.0f", static_cast<double>(db) * 10);
        ASSERT_EQ(TryFieldFits(db), n == 3) << db;
    }
}

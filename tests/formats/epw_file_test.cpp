#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "formats/epw_file.h"
#include "temp_file.h"
#include "epw_text.h"

namespace {

// File names are appended with their own leading slash. A missing fixture under TestData fails the
// test through ReadPath, while missing files under SharedData only cause a skip.
const std::string TestData = HYGROVIA_TEST_DATA;
const std::string SharedData = HYGROVIA_SHARED_DATA;

// Eight header lines of a station at 12.5 m without design values.
std::string Header() { return EpwHeaderText("LOCATION,Teste,SP,BRA,Teste,000001,-23.5,-46.6,-3.0,12.5"); }

// A record as EPW writes it (hour 1-24), a few trailing fields after the pressure.
std::string Record(int month, int day, int hour, const std::string& db = "10.0", const std::string& dp = "5.0",
                   const std::string& rh = "70", const std::string& p = "101325")
{
    // Thirteen fields: year, month, day, hour, minute and flags are 1 to 6, dry bulb 7, dew point
    // 8, humidity 9, pressure 10, then 0, 0 and 300. The year is fixed at 2001, also for dates
    // such as 29 February. Values are strings so that a test can write malformed text.
    return "2001," + std::to_string(month) + "," + std::to_string(day) + "," + std::to_string(hour) + ",0,A7A7," + db +
           "," + dp + "," + rh + "," + p + ",0,0,300\n";
}

// What one pass over a stream produced. When the header is refused, records stays empty and last
// keeps its initial Error, so a test that checks only last still sees the refusal; problem then
// holds the header's fault.
struct ReadResult {
    bool headerOk = false;
    EpwHeader header;
    std::vector<EpwRecord> records;
    EpwReader::Next last = EpwReader::Next::Error;
    EpwProblem problem;
};

ReadResult ReadStream(std::FILE* in, EpwNeeds needs)
{
    // The caller keeps ownership of the stream: nothing here closes or rewinds it, and reading
    // begins wherever it stands.
    ReadResult r;
    EpwReader reader(in, needs);
    r.headerOk = reader.ReadHeader(r.header, r.problem);
    if (!r.headerOk)
        return r;
    // One record object is reused for the whole stream, so a column the reader left untouched
    // would show the previous record's value. The tests that expect NaN after a record with real
    // values depend on the reader setting it anew.
    EpwRecord record;
    // The size limit ends the loop if the reader never reports an end; the longest input here has
    // 8784 records. Stopping by the limit leaves last at Record, which then fails a test that
    // expects End or Error.
    while ((r.last = reader.ReadRecord(record, r.problem)) == EpwReader::Next::Record && r.records.size() < 20000)
        r.records.push_back(record);
    return r;
}

// Default needs ask for neither humidity nor pressure, which makes the dew point the humidity
// column in use.
ReadResult ReadBytes(const std::string& bytes, EpwNeeds needs = {})
{
    std::FILE* f = StreamOf(bytes);
    ReadResult r = ReadStream(f, needs);
    std::fclose(f);
    return r;
}

ReadResult ReadPath(const std::string& path, EpwNeeds needs = {})
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // An ASSERT would not compile in a function that returns a value, because it returns void on
    // failure. Hence EXPECT for the message, then an explicit return of an empty result.
    EXPECT_NE(f, nullptr) << path;
    if (!f)
        return {};
    ReadResult r = ReadStream(f, needs);
    std::fclose(f);
    return r;
}

bool Exists(const std::string& path)
{
    std::ifstream f(path);
    return f.good();
}

// Gives the enumerator as text so that a failed comparison prints a word. It has no default case,
// which lets the compiler warn when an enumerator is added without a name; the final "?" covers
// values outside the enumeration.
const char* Name(EpwError e)
{
    switch (e) {
    case EpwError::None: return "None";
    case EpwError::BadLocation: return "BadLocation";
    case EpwError::TooFewFields: return "TooFewFields";
    case EpwError::NotANumber: return "NotANumber";
    case EpwError::MissingValue: return "MissingValue";
    case EpwError::BadDate: return "BadDate";
    case EpwError::NotConsecutive: return "NotConsecutive";
    case EpwError::HumidityNotPositive: return "HumidityNotPositive";
    case EpwError::PressureNotPositive: return "PressureNotPositive";
    case EpwError::ReadFailed: return "ReadFailed";
    }
    return "?";
}

// Every hour of a year from 1 January hour 1 to 31 December hour 24.
std::string WholeYear(bool leap)
{
    // Only February depends on leap: 365 * 24 = 8760 records or 366 * 24 = 8784. The year field
    // stays 2001 in both cases, so the reader has to accept 29 February from the date alone.
    const int days[12] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::string text = Header();
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= days[m - 1]; ++d)
            for (int h = 1; h <= 24; ++h)
                text += Record(m, d, h);
    return text;
}

// A stream of the given bytes whose reads fail once failAt bytes were delivered.
struct FailingSource {
    std::string bytes;
    size_t pos = 0;
    size_t failAt = 0;
};

// Read callback for fopencookie. A return of -1 makes stdio set the stream's error flag, whereas 0
// would mean end of file; that difference is what the read-error test is about.
ssize_t FailingRead(void* cookie, char* buffer, size_t size)
{
    auto* s = static_cast<FailingSource*>(cookie);
    if (s->pos >= s->failAt)
        return -1;
    // Cannot wrap around, since pos is below failAt here. Clipping to failAt delivers the bytes
    // before the failure first: with failAt 20, one call hands over 20 bytes and the next one
    // returns -1.
    size_t n = std::min(size, s->failAt - s->pos);
    // With failAt beyond the data this clip reaches 0 at the end of bytes, and the stream then
    // ends normally instead of failing.
    n = std::min(n, s->bytes.size() - s->pos);
    std::copy_n(s->bytes.data() + s->pos, n, buffer);
    s->pos += n;
    return static_cast<ssize_t>(n);
}

std::FILE* FailingStream(FailingSource& source)
{
    // The callbacks left null mean that the stream cannot seek and that fclose releases nothing of
    // the source. The cookie is the address of source, which must therefore outlive the returned
    // stream.
    cookie_io_functions_t io{};
    io.read = FailingRead;
    return fopencookie(&source, "r", io);
}

}  // namespace

// tiny.epw and tiny_crlf.epw were written by hand for these tests; the
// values below are read off the files.
TEST(EpwFile, ReadsTheSmallFixtureWithEitherLineEnd)
{
    // Both files must give the same text and numbers: a carriage return left on a line would end
    // up in its last field.
    for (const char* name : {"/tiny.epw", "/tiny_crlf.epw"}) {
        SCOPED_TRACE(name);
        const ReadResult r = ReadPath(TestData + name);
        ASSERT_TRUE(r.headerOk) << Name(r.problem.error) << " line " << r.problem.line;
        EXPECT_EQ(r.header.station, "Estação Teste Hygrovia");
        EXPECT_EQ(r.header.elevationM, 760.5);
        ASSERT_TRUE(r.header.design.has_value());
        EXPECT_EQ(r.header.design->heatingDb996, 4.5);
        EXPECT_EQ(r.header.design->heatingDb99, 6.0);
        EXPECT_EQ(r.header.design->coolingDb[0], 33.4);
        EXPECT_EQ(r.header.design->coolingMcwb[0], 24.2);
        EXPECT_EQ(r.header.design->coolingDb[1], 32.5);
        EXPECT_EQ(r.header.design->coolingMcwb[1], 24.0);
        EXPECT_EQ(r.header.design->coolingDb[2], 31.7);
        EXPECT_EQ(r.header.design->coolingMcwb[2], 23.8);

        EXPECT_EQ(r.last, EpwReader::Next::End) << Name(r.problem.error) << " line " << r.problem.line;
        struct Expected {
            long line;
            int month, day, hour;
            double db, dp;
        };
        // EPW hour 24 of 31 January stays on 31 January as hour 23; "-3" and
        // "24" have no decimal point; " 23.1 " has blanks, "+22.8" a sign.
        const Expected expected[] = {
            {9, 1, 31, 21, 24.5, 20.1},  {10, 1, 31, 22, 24.0, 20.0}, {11, 1, 31, 23, -3.0, -5.5},
            {12, 2, 1, 0, 23.1, 19.9},   {13, 2, 1, 1, 22.8, 0.0},    {14, 2, 1, 2, 22.0, 19.0},
        };
        // ASSERT, because the loop below indexes records by the expected count and must not run on
        // a shorter result.
        ASSERT_EQ(r.records.size(), std::size(expected));
        for (size_t i = 0; i < std::size(expected); ++i) {
            SCOPED_TRACE(i);
            const EpwRecord& got = r.records[i];
            // Blank or extra lines would shift this number, so it ties each value to the line of
            // the fixture it was read from.
            EXPECT_EQ(got.line, expected[i].line);
            EXPECT_EQ(got.month, expected[i].month);
            EXPECT_EQ(got.day, expected[i].day);
            EXPECT_EQ(got.hour, expected[i].hour);
            EXPECT_EQ(got.dryBulbC, expected[i].db);
            EXPECT_EQ(got.dewPointC, expected[i].dp);
            // EXPECT_EQ above treats -0.0 and 0.0 as equal, so the sign has to be tested apart.
            EXPECT_FALSE(got.dewPointC == 0 && std::signbit(got.dewPointC)) << "-0.0 read as negative zero";
            // NaN stands for a column that was not requested. It keeps an unread value from
            // passing for a real one, as 0 would.
            EXPECT_TRUE(std::isnan(got.relativeHumidityPercent)) << "column not asked for";
            EXPECT_TRUE(std::isnan(got.stationPressurePa)) << "column not asked for";
        }
    }
}

TEST(EpwFile, FixtureWithHumidityAndPressureStopsAtTheirMissingMarkers)
{
    // Line 13 of the fixture holds 999 and 999999.
    const ReadResult r = ReadPath(TestData + "/tiny.epw", {true, true});
    ASSERT_TRUE(r.headerOk);
    ASSERT_EQ(r.records.size(), 4u);
    EXPECT_EQ(r.records[0].relativeHumidityPercent, 79);
    EXPECT_EQ(r.records[0].stationPressurePa, 101200);
    EXPECT_EQ(r.records[3].relativeHumidityPercent, 82);
    EXPECT_EQ(r.records[3].stationPressurePa, 101325);
    EXPECT_EQ(r.last, EpwReader::Next::Error);
    EXPECT_EQ(r.problem.error, EpwError::MissingValue);
    EXPECT_EQ(r.problem.line, 13);
    EXPECT_EQ(r.problem.field, 9);
    EXPECT_EQ(r.problem.text, "999");

    // Without the need for humidity its 999 is passed over, and the same line is now refused for
    // field 10.
    const ReadResult p = ReadPath(TestData + "/tiny.epw", {false, true});
    EXPECT_EQ(p.problem.error, EpwError::MissingValue);
    EXPECT_EQ(p.problem.line, 13);
    EXPECT_EQ(p.problem.field, 10);
    EXPECT_EQ(p.problem.text, "999999");
}

TEST(EpwFile, PlainDecimalNumbersOnly)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Has to live as long as cases, which keeps only the pointer from c_str.
    const std::string nines(400, '9');  // too large for a double
    // The accepted form is at most one sign, digits, and optionally a point with digits on both
    // sides, so ".5" and "5." are refused. Blanks and tabs around the number are allowed, but a
    // carriage return, an exponent, hexadecimal, "nan" and "inf" are not, although strtod would
    // take all of these.
    const Case cases[] = {
        {"15", true, 15},        {"-3", true, -3},       {"+2.5", true, 2.5},     {" 7.25\t", true, 7.25},
        {"-0.0", true, 0},       {"0099.90", true, 99.9}, {"101325", true, 101325}, {"-17.4", true, -17.4},
        {"", false, 0},          {"  ", false, 0},       {"abc", false, 0},       {"12x", false, 0},
        {"1e3", false, 0},       {"nan", false, 0},      {"inf", false, 0},       {"-inf", false, 0},
        {"0x10", false, 0},      {".5", false, 0},       {"5.", false, 0},        {"-", false, 0},
        {"+-1", false, 0},       {"1 2", false, 0},      {"1,5", false, 0},       {"1.2.3", false, 0},
        {"\r5", false, 0},       {nines.c_str(), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A value that no case expects, so a parser that returns true without storing a result is
        // caught.
        double value = -12345;
        EXPECT_EQ(ParseEpwNumber(c.text, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
            // "-0.0" must come back as positive zero, which the equality above cannot tell from
            // negative zero.
            EXPECT_FALSE(std::signbit(value) && value == 0);
        }
    }
}

TEST(EpwFile, NumbersDoNotDependOnTheDecimalCommaOfTheCLocale)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because later setlocale calls may overwrite the string that the query returned.
    const std::string saved = old ? old : "C";
    // The second name is tried only when the first is not installed. A failed setlocale leaves the
    // locale unchanged, so nothing needs restoring before the skip.
    if (!std::setlocale(LC_NUMERIC, "pt_BR.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    double value = 0;
    // Under a decimal comma strtod would stop at the point and give -17, so this fails if parsing
    // ever comes to depend on the locale.
    const bool ok = ParseEpwNumber("-17.4", value);
    // The locale belongs to the whole process, so it is put back at once; otherwise later tests,
    // which use strtod and snprintf with decimal points, would run under the comma.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_TRUE(ok);
    EXPECT_EQ(value, -17.4);
}

TEST(EpwFile, RecognisedByTheLocationLine)
{
    EXPECT_TRUE(LooksLikeEpw(TestData + "/tiny.epw"));
    EXPECT_TRUE(LooksLikeEpw(TestData + "/tiny_crlf.epw"));
    EXPECT_FALSE(LooksLikeEpw(TestData + "/hours.TRY"));
    EXPECT_FALSE(LooksLikeEpw(TestData + "/no-such-file.epw"));
    EXPECT_FALSE(LooksLikeEpw(TestData));  // a folder cannot be read

    struct Case {
        const char* bytes;
        bool epw;
    };
    // The match is exact: capitals, no leading blank, and the comma is part of it, so "LOCATION,"
    // alone passes while "LOCATION" with a line end does not. A UTF-8 byte-order mark in front is
    // ignored.
    const Case cases[] = {
        {"LOCATION,x\n", true}, {"LOCATION,", true},   {"LOCATION\n", false}, {"location,x\n", false},
        {" LOCATION,x\n", false}, {"LOCATIO", false},  {"", false},           {"\xEF\xBB\xBFLOCATION,x\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::FILE* f = StreamOf(c.bytes);
        EXPECT_EQ(LooksLikeEpw(f), c.epw);
        // The stream overload only peeks. Inputs shorter than the keyword reach the end of the
        // data while being examined, so both the position and the end-of-file flag have to be
        // restored for the caller.
        EXPECT_EQ(std::ftell(f), 0) << "the check moved the stream";
        EXPECT_FALSE(std::feof(f));
        std::fclose(f);
    }
}

TEST(EpwFile, StreamCheckLeavesTheFileReadable)
{
    std::FILE* f = StreamOf(Header() + Record(1, 1, 1));
    ASSERT_TRUE(LooksLikeEpw(f));
    // Reads on from the stream just checked, without a rewind. Had the check consumed bytes,
    // LOCATION would be damaged and the header refused.
    const ReadResult r = ReadStream(f, {});
    std::fclose(f);
    ASSERT_TRUE(r.headerOk);
    EXPECT_EQ(r.header.station, "Teste");
    EXPECT_EQ(r.records.size(), 1u);
    EXPECT_EQ(r.last, EpwReader::Next::End);
}

TEST(EpwFile, HeaderRefusals)
{
    const std::string h = Header();
    // The header without its first line, so that each case can put a different LOCATION line
    // before otherwise sound text.
    const std::string rest = h.substr(h.find('\n') + 1);
    struct Case {
        std::string bytes;
        EpwError error;
        long line;
        int field;
        std::string text;
    };
    const Case cases[] = {
        {"", EpwError::BadLocation, 1, 1, ""},
        {"Date,Time,Dry bulb\n" + rest, EpwError::BadLocation, 1, 1, "Date"},
        {"LOCATION,Teste,SP,BRA,Teste,000001,-23.5,-46.6,-3.0\n" + rest, EpwError::BadLocation, 1, 10, ""},
        {"LOCATION,Teste,SP,BRA,Teste,000001,-23.5,-46.6,-3.0,\n" + rest, EpwError::BadLocation, 1, 10, ""},
        {"LOCATION,Teste,SP,BRA,Teste,000001,-23.5,-46.6,-3.0,alto\n" + rest, EpwError::BadLocation, 1, 10, "alto"},
        {"LOCATION,Teste,SP,BRA,Teste,000001,-23.5,-46.6,-3.0,1e3\n" + rest, EpwError::BadLocation, 1, 10, "1e3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 60));
        const ReadResult r = ReadBytes(c.bytes);
        EXPECT_FALSE(r.headerOk);
        EXPECT_STREQ(Name(r.problem.error), Name(c.error));
        EXPECT_EQ(r.problem.line, c.line);
        EXPECT_EQ(r.problem.field, c.field);
        EXPECT_EQ(r.problem.text, c.text);
    }
}

// The header ends at the first line that begins with a year, however many
// lines it has; a byte-order mark before LOCATION changes nothing.
TEST(EpwFile, HeaderEndsAtTheFirstRecordWhateverItsLength)
{
    const std::string h = Header();
    const std::string records = Record(1, 1, 1, "10.0") + Record(1, 1, 2, "11.0") + Record(1, 1, 3, "12.0");
    struct Case {
        const char* name;
        std::string bytes;
        long firstLine;
    };
    const Case cases[] = {
        {"eight lines", h + records, 9},
        {"no DATA PERIODS", h.substr(0, h.rfind("DATA PERIODS")) + records, 8},
        {"LOCATION alone", h.substr(0, h.find('\n') + 1) + records, 2},
        {"an extra line", h + "COMMENTS 3,mais uma\n" + records, 10},
        {"byte-order mark", "\xEF\xBB\xBF" + h + records, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = ReadBytes(c.bytes);
        ASSERT_TRUE(r.headerOk);
        EXPECT_EQ(r.header.station, "Teste");
        EXPECT_EQ(r.header.elevationM, 12.5);
        ASSERT_EQ(r.records.size(), 3u);
        // The first record also ends the header, so the reader must keep that line and hand it out
        // as record one instead of losing it.
        EXPECT_EQ(r.records[0].line, c.firstLine);
        EXPECT_EQ(r.records[0].dryBulbC, 10.0);
        EXPECT_EQ(r.records[2].dryBulbC, 12.0);
        EXPECT_EQ(r.last, EpwReader::Next::End);
    }
    std::FILE* f = StreamOf("\xEF\xBB\xBF" + h + records);
    EXPECT_TRUE(LooksLikeEpw(f));
    std::fclose(f);
}

// The site (LOCATION fields 7 to 9) is read where it is sound and left out
// where it is not, without refusing the hours; so is each record's year.
TEST(EpwFile, SiteAndYearReadWhereSound)
{
    struct Case {
        const char* name;
        const char* location;
        std::optional<double> latitudeDeg, longitudeDeg, timeZoneHours;
    };
    // The ends themselves count as inside: 90 for latitude, -180 for longitude and 14 for the time
    // zone are kept, while 90.5, 180.1 and -12.5 are dropped. A dropped value becomes an empty
    // optional, never a number that could be mistaken for a place.
    const Case cases[] = {
        {"sound", "LOCATION,Teste,SP,BRA,Teste,000001,-23.5,-46.6,-3.0,12.5", -23.5, -46.6, -3.0},
        {"the ends of the ranges", "LOCATION,Teste,SP,BRA,Teste,000001,90,-180,14,12.5", 90.0, -180.0, 14.0},
        {"beyond them", "LOCATION,Teste,SP,BRA,Teste,000001,90.5,180.1,-12.5,12.5", std::nullopt, std::nullopt,
         std::nullopt},
        {"no numbers", "LOCATION,Teste,SP,BRA,Teste,000001,S23,,x,12.5", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = ReadBytes(EpwHeaderText(c.location) + Record(1, 1, 1));
        ASSERT_TRUE(r.headerOk);
        EXPECT_EQ(r.header.latitudeDeg, c.latitudeDeg);
        EXPECT_EQ(r.header.longitudeDeg, c.longitudeDeg);
        EXPECT_EQ(r.header.timeZoneHours, c.timeZoneHours);
        // The elevation is still read when the three fields before it are unusable, which shows
        // that they are judged separately from it.
        EXPECT_EQ(r.header.elevationM, 12.5);
        ASSERT_EQ(r.records.size(), 1u);
    }

    std::string bytes = Header() + Record(1, 1, 1);
    const std::string second = Record(1, 1, 2);
    // Everything from the first comma on is kept, so only field 1 changes. The header has already
    // ended at the record before, so a line without a valid year is still taken as a record.
    bytes += "x" + second.substr(second.find(','));       // a year that is no number
    const std::string third = Record(1, 1, 3);
    bytes += "1990.5" + third.substr(third.find(','));    // nor a whole one
    const ReadResult r = ReadBytes(bytes);
    ASSERT_EQ(r.records.size(), 3u);
    EXPECT_EQ(r.records[0].year, 2001);
    // Year 0 means that no usable year was given. The hours still follow one another because the
    // order check looks at month, day and hour.
    EXPECT_EQ(r.records[1].year, 0);
    EXPECT_EQ(r.records[2].year, 0);
}

// A record with fewer fields than the first one is a record cut short: the
// file ended in the middle of a line, or a line lost its end.
TEST(EpwFile, RecordCutShortIsRefusedNamingItsFirstMissingField)
{
    const std::string whole = Record(1, 1, 2);
    // Cutting before ",300" leaves twelve complete fields with valid values, so only the
    // comparison with the first record's thirteen can reveal the loss.
    const std::string cut = whole.substr(0, whole.find(",300"));  // ends after field 12
    for (const std::string& end : {std::string("\n"), std::string()}) {
        SCOPED_TRACE(end.empty() ? "without line end" : "with line end");
        const ReadResult r = ReadBytes(Header() + Record(1, 1, 1) + cut + end);
        ASSERT_EQ(r.records.size(), 1u);
        EXPECT_EQ(r.last, EpwReader::Next::Error);
        EXPECT_STREQ(Name(r.problem.error), "TooFewFields");
        EXPECT_EQ(r.problem.line, 10);
        // Field 13 is the first one missing, since twelve are present.
        EXPECT_EQ(r.problem.field, 13);
    }
    // More fields than the first record is no problem.
    const ReadResult r = ReadBytes(Header() + Record(1, 1, 1) + whole.substr(0, whole.size() - 1) + ",9,9\n");
    // The second record has its line end removed and two fields added, fifteen against thirteen.
    // The first record sets a minimum, not an exact count.
    EXPECT_EQ(r.records.size(), 2u);
    EXPECT_EQ(r.last, EpwReader::Next::End);
}

TEST(EpwFile, HeaderOfEightLinesAndNoRecordsEndsAtOnce)
{
    const ReadResult r = ReadBytes(Header());
    ASSERT_TRUE(r.headerOk);
    EXPECT_EQ(r.header.elevationM, 12.5);
    // The standard header says "DESIGN CONDITIONS,0", which declares no design set.
    EXPECT_FALSE(r.header.design.has_value());
    EXPECT_EQ(r.last, EpwReader::Next::End);
    EXPECT_TRUE(r.records.empty());
}

TEST(EpwFile, DesignConditionsOnlyWhenWellFormed)
{
    // The first two lines are Denver's and Chicago's as the EnergyPlus files
    // write them (cut after the cooling values); the others are damaged copies.
    struct Case {
        // The numbers match design entries 0 and 2 for cooling; entry 1 is not compared in this
        // test. Rows with present false carry zeros that are never looked at.
        std::string line;
        bool present;
        double heating996, heating99, coolDb04, coolWb04, coolDb2, coolWb2;
    };
    const std::string denver = "DESIGN CONDITIONS,1,Climate Design Data 2009 ASHRAE Handbook,,Heating,12,-17.4,-14,"
                               "-21.5,0.7,-11.7,-18.9,0.9,-6.9,14.1,1.8,12,2.4,3.3,160,Cooling,7,15.2,34.6,15.7,33.2,"
                               "15.6,31.8,15.4,18.3,27.3";
    // Heating is followed by a month and two temperatures; Cooling by a month, one value that is
    // not kept, and three pairs of dry and wet bulb. For the first row that gives -17.4 and -14,
    // then 34.6 with 15.7. One bad part, such as month 13, month 7.5, an empty value or a missing
    // last wet bulb, leaves out the whole set but does not refuse the header.
    const Case cases[] = {
        {denver, true, -17.4, -14, 34.6, 15.7, 31.8, 15.4},
        {"DESIGN CONDITIONS,1,Climate Design Data 2009 ASHRAE Handbook,,Heating,1,-20,-16.6,-25.7,0.4,Cooling,7,10.5,"
         "33.3,23.7,31.6,23,30.1,22.1",
         true, -20, -16.6, 33.3, 23.7, 30.1, 22.1},
        {" DESIGN CONDITIONS,1,,,Heating,1,-20,-16.6,Cooling,7,10.5,33.3,23.7,31.6,23,30.1,22.1", false, 0, 0, 0, 0, 0, 0},
        {"DESIGN CONDITIONS,0", false, 0, 0, 0, 0, 0, 0},
        {"DESIGN CONDITIONS,0,,,Heating,1,-20,-16.6,Cooling,7,10.5,33.3,23.7,31.6,23,30.1,22.1", false, 0, 0, 0, 0, 0, 0},
        {"DESIGN CONDITIONS", false, 0, 0, 0, 0, 0, 0},
        {"DESIGN CONDITIONS,1,,,Heating,1,-20,-16.6", false, 0, 0, 0, 0, 0, 0},
        {"DESIGN CONDITIONS,1,,,Cooling,7,10.5,33.3,23.7,31.6,23,30.1,22.1", false, 0, 0, 0, 0, 0, 0},
        {"DESIGN CONDITIONS,1,,,Heating,1,-20,-16.6,Cooling,7,10.5,33.3,23.7,31.6,23,30.1", false, 0, 0, 0, 0, 0, 0},
        {"DESIGN CONDITIONS,1,,,Heating,1,-20,x,Cooling,7,10.5,33.3,23.7,31.6,23,30.1,22.1", false, 0, 0, 0, 0, 0, 0},
        {"DESIGN CONDITIONS,1,,,Heating,13,-20,-16.6,Cooling,7,10.5,33.3,23.7,31.6,23,30.1,22.1", false, 0, 0, 0, 0, 0, 0},
        {"DESIGN CONDITIONS,1,,,Heating,1,-20,-16.6,Cooling,7.5,10.5,33.3,23.7,31.6,23,30.1,22.1", false, 0, 0, 0, 0, 0, 0},
        {"DESIGN CONDITIONS,1,,,Heating,1,-20,-16.6,Cooling,7,10.5,33.3,,31.6,23,30.1,22.1", false, 0, 0, 0, 0, 0, 0},
        {"DESIGN CONDITIONS,x,,,Heating,1,-20,-16.6,Cooling,7,10.5,33.3,23.7,31.6,23,30.1,22.1", false, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string bytes = Header();
        // 19 is the length of the text searched for, so the rest of the header, line ends
        // included, stays as it was.
        bytes.replace(bytes.find("DESIGN CONDITIONS,0"), 19, c.line);
        const ReadResult r = ReadBytes(bytes + Record(1, 1, 1));
        ASSERT_TRUE(r.headerOk) << Name(r.problem.error);
        EXPECT_EQ(r.records.size(), 1u);
        // ASSERT, because the comparisons below dereference the optional and would be undefined on
        // an empty one.
        ASSERT_EQ(r.header.design.has_value(), c.present);
        if (!c.present)
            continue;
        EXPECT_EQ(r.header.design->heatingDb996, c.heating996);
        EXPECT_EQ(r.header.design->heatingDb99, c.heating99);
        EXPECT_EQ(r.header.design->coolingDb[0], c.coolDb04);
        EXPECT_EQ(r.header.design->coolingMcwb[0], c.coolWb04);
        EXPECT_EQ(r.header.design->coolingDb[2], c.coolDb2);
        EXPECT_EQ(r.header.design->coolingMcwb[2], c.coolWb2);
    }
}

TEST(EpwFile, RecordRefusalsGiveLineFieldAndText)
{
    // The three needs are named after the column that decides: dp uses the dew point, rh the
    // humidity, and all both humidity and pressure.
    const EpwNeeds dp{false, false};
    const EpwNeeds rh{true, false};
    const EpwNeeds all{true, true};
    const std::string first = Record(1, 1, 1);
    struct Case {
        std::string records;
        EpwNeeds needs;
        EpwError error;
        long line;
        int field;
        std::string text;
    };
    // The pressure field is absent. Ten fields are required even when the pressure is not asked
    // for, and the whole line becomes the problem's text.
    const std::string nineFields = "2001,1,1,1,0,A7A7,10.0,5.0,70";
    // The first faulty field is the one reported, and a date is checked for validity before its
    // order. For a wrong order the field is the first of month, day and hour that differs from the
    // expected hour: after 31 January hour 24 comes 2,1,1, so 3,1,1 blames field 2 and 2,1,2 field
    // 4. Nothing may follow 31 December hour 24. Markers are compared as numbers, so "99.90" is
    // caught, but the text is quoted as written, up to 100 characters.
    const Case cases[] = {
        {nineFields + "\n", dp, EpwError::TooFewFields, 9, 10, nineFields},
        {first + "x\n", dp, EpwError::TooFewFields, 10, 2, "x"},
        {first + "\n" + Record(1, 1, 2), dp, EpwError::TooFewFields, 10, 2, ""},
        {"2001,abc,1,1,0,A7A7,abc,5.0,70,101325\n", dp, EpwError::NotANumber, 9, 2, "abc"},
        {"2001,1,,1,0,A7A7,10.0,5.0,70,101325\n", dp, EpwError::NotANumber, 9, 3, ""},
        {"2001,1,1,1e0,0,A7A7,10.0,5.0,70,101325\n", dp, EpwError::NotANumber, 9, 4, "1e0"},
        {first + Record(1, 1, 2, "12x"), dp, EpwError::NotANumber, 10, 7, "12x"},
        {Record(1, 1, 1, "10", "nan"), dp, EpwError::NotANumber, 9, 8, "nan"},
        {Record(1, 1, 1, "10", "inf"), rh, EpwError::NotANumber, 9, 8, "inf"},
        {Record(1, 1, 1, "10", "5", "1e3"), rh, EpwError::NotANumber, 9, 9, "1e3"},
        {Record(1, 1, 1, "10", "5", "70", "abc"), all, EpwError::NotANumber, 9, 10, "abc"},
        {Record(1, 1, 1, "10", "5", "70", ""), all, EpwError::NotANumber, 9, 10, ""},
        {Record(13, 1, 1), dp, EpwError::BadDate, 9, 2, "13"},
        {Record(0, 1, 1), dp, EpwError::BadDate, 9, 2, "0"},
        {"2001,2.5,1,1,0,A7A7,10,5,70,101325\n", dp, EpwError::BadDate, 9, 2, "2.5"},
        {Record(1, 32, 1), dp, EpwError::BadDate, 9, 3, "32"},
        {Record(4, 31, 1), dp, EpwError::BadDate, 9, 3, "31"},
        {Record(2, 30, 1), dp, EpwError::BadDate, 9, 3, "30"},
        {Record(1, 0, 1), dp, EpwError::BadDate, 9, 3, "0"},
        {Record(1, 1, 0), dp, EpwError::BadDate, 9, 4, "0"},
        {Record(1, 1, 25), dp, EpwError::BadDate, 9, 4, "25"},
        {"2001,1,1,1.5,0,A7A7,10,5,70,101325\n", dp, EpwError::BadDate, 9, 4, "1.5"},
        {"2001,1,1,-1,0,A7A7,10,5,70,101325\n", dp, EpwError::BadDate, 9, 4, "-1"},
        {first + Record(1, 1, 3), dp, EpwError::NotConsecutive, 10, 4, "1,1,3"},
        {first + Record(1, 1, 1), dp, EpwError::NotConsecutive, 10, 4, "1,1,1"},
        {first + Record(1, 2, 2), dp, EpwError::NotConsecutive, 10, 3, "1,2,2"},
        {Record(1, 1, 24) + Record(1, 1, 1), dp, EpwError::NotConsecutive, 10, 3, "1,1,1"},
        {Record(1, 1, 24) + Record(1, 2, 2), dp, EpwError::NotConsecutive, 10, 4, "1,2,2"},
        {Record(1, 31, 24) + Record(3, 1, 1), dp, EpwError::NotConsecutive, 10, 2, "3,1,1"},
        {Record(1, 31, 24) + Record(2, 1, 2), dp, EpwError::NotConsecutive, 10, 4, "2,1,2"},
        {Record(2, 29, 24) + Record(2, 30, 1), dp, EpwError::BadDate, 10, 3, "30"},
        {Record(2, 28, 24) + Record(3, 2, 1), dp, EpwError::NotConsecutive, 10, 3, "3,2,1"},
        {Record(12, 31, 24) + Record(1, 1, 1), dp, EpwError::NotConsecutive, 10, 2, "1,1,1"},
        {Record(12, 31, 23) + Record(12, 31, 24) + Record(12, 31, 24), dp, EpwError::NotConsecutive, 11, 2,
         "12,31,24"},
        {Record(1, 1, 1, "99.9"), dp, EpwError::MissingValue, 9, 7, "99.9"},
        {Record(1, 1, 1, "99.90"), rh, EpwError::MissingValue, 9, 7, "99.90"},
        {first + Record(1, 1, 2, "10", "99.9"), dp, EpwError::MissingValue, 10, 8, "99.9"},
        {Record(1, 1, 1, "10", "5", "999"), rh, EpwError::MissingValue, 9, 9, "999"},
        {Record(1, 1, 1, "10", "5", "999.0"), all, EpwError::MissingValue, 9, 9, "999.0"},
        {Record(1, 1, 1, "10", "5", "70", "999999"), all, EpwError::MissingValue, 9, 10, "999999"},
        {Record(1, 1, 1, "10", "5", "0"), rh, EpwError::HumidityNotPositive, 9, 9, "0"},
        {Record(1, 1, 1, "10", "5", "-4"), all, EpwError::HumidityNotPositive, 9, 9, "-4"},
        {Record(1, 1, 1, "10", "5", "70", "0"), all, EpwError::PressureNotPositive, 9, 10, "0"},
        {Record(1, 1, 1, "10", "5", "999", "-1"), EpwNeeds{false, true}, EpwError::PressureNotPositive, 9, 10, "-1"},
        {Record(1, 1, 1, std::string(300, '7') + "x"), dp, EpwError::NotANumber, 9, 7, std::string(100, '7')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records.substr(0, 120));
        const ReadResult r = ReadBytes(Header() + c.records, c.needs);
        ASSERT_TRUE(r.headerOk);
        EXPECT_EQ(r.last, EpwReader::Next::Error);
        EXPECT_STREQ(Name(r.problem.error), Name(c.error));
        EXPECT_EQ(r.problem.line, c.line);
        EXPECT_EQ(r.problem.field, c.field);
        EXPECT_EQ(r.problem.text, c.text);
        EXPECT_EQ(static_cast<long>(r.records.size()), c.line - 9) << "records before the refused one";
    }
}

TEST(EpwFile, AcceptedRecords)
{
    // Each row: records after the header and the needs; all must be read.
    struct Case {
        std::string records;
        EpwNeeds needs;
        size_t count;
    };
    // Humidity and pressure only have to be positive: 200 % and 50 Pa pass. After 28 February hour
    // 24 both 29 February and 1 March are accepted, whatever the year. Dates may be written "3.0",
    // "01" or "+5" as long as the value is whole. Empty lines are accepted at the end of the data,
    // though the refusals above show that one between records is not, and the last line may lack
    // its line end.
    const Case cases[] = {
        {Record(1, 1, 1, "10", "5", "999", "999999"), {false, false}, 1},
        {Record(1, 1, 1, "10", "5", "abc", "abc"), {false, false}, 1},
        {Record(1, 1, 1, "10", "5", "-1", "0"), {false, false}, 1},
        {Record(1, 1, 1, "10", "5", "200", "50"), {true, true}, 1},
        {Record(2, 28, 24) + Record(3, 1, 1), {}, 2},
        {Record(2, 28, 24) + Record(2, 29, 1), {}, 2},
        {Record(2, 29, 24) + Record(3, 1, 1), {}, 2},
        {Record(2, 29, 1), {}, 1},
        {Record(4, 30, 24) + Record(5, 1, 1), {}, 2},
        {Record(12, 31, 23) + Record(12, 31, 24), {}, 2},
        {"2001,3.0,01,+5,0,A7A7,10,5,70,101325\n", {}, 1},
        {Record(1, 1, 1) + "\n\n\n", {}, 1},
        {Record(1, 1, 1) + "\r\n", {}, 1},
        {Record(1, 1, 1) + Record(1, 1, 2).substr(0, Record(1, 1, 2).size() - 1), {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records.substr(0, 120));
        const ReadResult r = ReadBytes(Header() + c.records, c.needs);
        ASSERT_TRUE(r.headerOk);
        EXPECT_EQ(r.last, EpwReader::Next::End) << Name(r.problem.error) << " line " << r.problem.line << " field "
                                               << r.problem.field;
        EXPECT_EQ(r.records.size(), c.count);
    }
}

TEST(EpwFile, UnusedColumnsMayHoldMissingMarkers)
{
    // Relative humidity 999 is refused only when it is used; the dew point
    // 99.9 only when it is used, that is when the humidity is not.
    struct Case {
        std::string rh, dp;
        EpwNeeds needs;
        bool ok;
    };
    // The dew point is the humidity source exactly when relativeHumidity is false, so asking for
    // pressure alone still leaves a humidity of 999 unread.
    const Case cases[] = {
        {"999", "5", {false, false}, true},  {"999", "5", {true, false}, false},
        {"70", "99.9", {true, false}, true}, {"70", "99.9", {false, false}, false},
        {"70", "99.9", {true, true}, true},  {"999", "5", {false, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rh + " " + c.dp + (c.needs.relativeHumidity ? " rh" : " dp"));
        const ReadResult r = ReadBytes(Header() + Record(6, 1, 12, "25", c.dp, c.rh), c.needs);
        EXPECT_EQ(r.last == EpwReader::Next::End, c.ok) << Name(r.problem.error);
        EXPECT_EQ(r.records.size(), c.ok ? 1u : 0u);
        if (!c.ok) {
            EXPECT_EQ(r.problem.error, EpwError::MissingValue);
            // The two refused rows each hold one marker, which decides the field: 999 sits in the
            // humidity column, 9, and 99.9 in the dew-point column, 8.
            EXPECT_EQ(r.problem.field, c.rh == "999" ? 9 : 8);
            // A refused row delivered no record, so records[0] below must not be touched.
            continue;
        }
        // EPW hours run from 1 to 24 and name the end of the hour; the reader gives 0 to 23, so 12
        // becomes 11.
        EXPECT_EQ(r.records[0].hour, 11);
        if (c.needs.relativeHumidity) {
            EXPECT_EQ(r.records[0].relativeHumidityPercent, 70);
        }
        if (c.dp == "99.9") {
            EXPECT_TRUE(std::isnan(r.records[0].dewPointC)) << "the missing marker is no dew point";
        } else {
            EXPECT_EQ(r.records[0].dewPointC, 5);
        }
    }
}

TEST(EpwFile, HourTwentyFourIsTheLastHourOfTheSameDay)
{
    // 24 becomes hour 23 of 15 March and the next line hour 0 of 16 March. Treating 24 as midnight
    // of the following day would move the date on one record too early.
    const ReadResult r = ReadBytes(Header() + Record(3, 15, 23) + Record(3, 15, 24) + Record(3, 16, 1));
    ASSERT_EQ(r.records.size(), 3u);
    EXPECT_EQ(r.last, EpwReader::Next::End);
    EXPECT_EQ(r.records[1].month, 3);
    EXPECT_EQ(r.records[1].day, 15);
    EXPECT_EQ(r.records[1].hour, 23);
    EXPECT_EQ(r.records[2].day, 16);
    EXPECT_EQ(r.records[2].hour, 0);
}

TEST(EpwFile, WholeYearsOf365And366Days)
{
    for (bool leap : {false, true}) {
        SCOPED_TRACE(leap);
        const ReadResult r = ReadBytes(WholeYear(leap), {true, true});
        ASSERT_TRUE(r.headerOk);
        EXPECT_EQ(r.last, EpwReader::Next::End) << Name(r.problem.error) << " line " << r.problem.line;
        ASSERT_EQ(r.records.size(), leap ? 8784u : 8760u);
        // 1 March hour 0 is record 59 * 24 (60 * 24 in a leap year).
        const EpwRecord& march = r.records[(leap ? 60 : 59) * 24];
        EXPECT_EQ(march.month, 3);
        EXPECT_EQ(march.day, 1);
        EXPECT_EQ(march.hour, 0);
        EXPECT_EQ(r.records.back().month, 12);
        EXPECT_EQ(r.records.back().day, 31);
        EXPECT_EQ(r.records.back().hour, 23);
        // Eight header lines and then one line per record: 8 + 8760 = 8768 for the common year.
        EXPECT_EQ(r.records.back().line, static_cast<long>(8 + r.records.size()));
    }
}

TEST(EpwFile, LongLinesAreNotCut)
{
    const std::string longComment = "COMMENTS 1," + std::string(5000, 'c');
    std::string bytes = Header();
    // 11 is the length of "COMMENTS 1,", so whatever followed it in the header now follows the
    // 5000 letters.
    bytes.replace(bytes.find("COMMENTS 1,"), 11, longComment);
    // The numbers come after 3000 characters in the flags field, so a line buffer of fixed size
    // would cut them off or split the line in two.
    const std::string longRecord = "2001,1,1,1,0," + std::string(3000, 'A') + ",21.5,11.5,53,93000," +
                                   std::string(3000, '0') + "\n";
    const ReadResult r = ReadBytes(bytes + longRecord + Record(1, 1, 2), {true, true});
    ASSERT_TRUE(r.headerOk);
    EXPECT_EQ(r.last, EpwReader::Next::End) << Name(r.problem.error) << " line " << r.problem.line;
    ASSERT_EQ(r.records.size(), 2u);
    EXPECT_EQ(r.records[0].dryBulbC, 21.5);
    EXPECT_EQ(r.records[0].stationPressurePa, 93000);
    EXPECT_EQ(r.records[1].line, 10);
}

TEST(EpwFile, ReadErrorIsNeverTheEndOfData)
{
    const std::string bytes = Header() + Record(1, 1, 1) + Record(1, 1, 2) + Record(1, 1, 3);
    const size_t endOfLine10 = bytes.find('\n', Header().size() + Record(1, 1, 1).size()) + 1;
    struct Case {
        size_t failAt;
        bool headerOk;
        long line;
        size_t records;
    };
    const Case cases[] = {
        {0, false, 1, 0},                     // nothing readable
        {20, false, 1, 0},                    // inside the LOCATION line
        {Header().size() - 3, false, 8, 0},   // inside the last header line
        {Header().size(), false, 9, 0},       // right after the header: the first record ends it
        {endOfLine10 + 5, true, 11, 2},       // inside line 11
        {endOfLine10, true, 11, 2},           // at the start of line 11
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failAt);
        // Declared before the stream that points at it, and new for each case so that pos starts
        // at 0.
        FailingSource source{bytes, 0, c.failAt};
        std::FILE* f = FailingStream(source);
        ASSERT_NE(f, nullptr);
        EpwReader reader(f, {});
        EpwHeader header;
        EpwProblem problem;
        EXPECT_EQ(reader.ReadHeader(header, problem), c.headerOk);
        EpwRecord record;
        size_t records = 0;
        EpwReader::Next next;
        // Runs even after a refused header: the reader must then repeat the error at once instead
        // of trying to go on, which gives zero records in those cases.
        while ((next = reader.ReadRecord(record, problem)) == EpwReader::Next::Record)
            ++records;
        EXPECT_EQ(next, EpwReader::Next::Error);
        EXPECT_EQ(problem.error, EpwError::ReadFailed);
        EXPECT_EQ(problem.line, c.line);
        EXPECT_EQ(records, c.records);
        // The refusal stays.
        EXPECT_EQ(reader.ReadRecord(record, problem), EpwReader::Next::Error);
        EXPECT_EQ(problem.error, EpwError::ReadFailed);
        std::fclose(f);
    }
}

TEST(EpwFile, ReadingAFolderFails)
{
    // On Linux a folder opens for reading and the first read fails, which gives a real read error
    // without the cookie stream.
    std::FILE* f = std::fopen(TestData.c_str(), "rb");
    if (!f)
        GTEST_SKIP() << "this system does not open folders as files";
    const ReadResult r = ReadStream(f, {});
    std::fclose(f);
    EXPECT_FALSE(r.headerOk);
    EXPECT_EQ(r.problem.error, EpwError::ReadFailed);
    EXPECT_EQ(r.problem.line, 1);
}

TEST(EpwFile, RecordsWithoutHeaderCallReadTheHeaderFirst)
{
    std::FILE* f = StreamOf(Header() + Record(1, 1, 1));
    EpwReader reader(f, {});
    EpwRecord record;
    EpwProblem problem;
    // ReadRecord reads the header by itself when ReadHeader was not called. The record's line
    // number, 9, shows that the eight lines were consumed and not taken for records.
    EXPECT_EQ(reader.ReadRecord(record, problem), EpwReader::Next::Record);
    EXPECT_EQ(record.line, 9);
    EXPECT_EQ(reader.ReadRecord(record, problem), EpwReader::Next::End);
    // Once reached, the end is reported again on a further call.
    EXPECT_EQ(reader.ReadRecord(record, problem), EpwReader::Next::End);
    std::fclose(f);

    f = StreamOf("LOCATION,x\n");
    EpwReader shortFile(f, {});
    // The line has no elevation field, so the header's refusal has to come out through ReadRecord.
    EXPECT_EQ(shortFile.ReadRecord(record, problem), EpwReader::Next::Error);
    EXPECT_EQ(problem.error, EpwError::BadLocation);
    std::fclose(f);
}

// Radiation and wind, read when asked for: a record of Miami's typical year
// (1 January 13 h: 503, 324 and 290 Wh/m2, wind from 120 degrees at 3.1 m/s),
// the file's missing markers, and records too short to hold them.
TEST(EpwFile, RadiationAndWindWhenAskedFor)
{
    // Every record has at least the fields of the first: the shortest first.
    const std::string miami =
        "1995,1,1,3,0,?9?9?9?9E0?9?9?9?9?9?9?9?9?9?9?9?9?9?9?9*9*9?9?9?9,27.2,18.9,61,101900,928,1415,425,503,324,"
        "290,54188,34705,31333,7843,120,3.1,8,8,11.2,914,9,999999999,290,0.0720,0,88,0.150,0.0,1.0\n";
    // Fields 14 to 16 hold the radiation marker 9999, fields 21 and 22 the wind marker 999.
    const std::string missing =
        "1995,1,1,2,0,x,27.2,18.9,61,101900,0,0,425,9999,9999,9999,0,0,0,0,999,999,8,8\n";
    // Ends at field 21, the wind direction, so there is no wind speed at all.
    const std::string shorter = "1995,1,1,1,0,x,27.2,18.9,61,101900,0,0,425,12,34,56,0,0,0,0,180\n";
    EpwNeeds needs;
    needs.solarAndWind = true;
    // The order satisfies two rules at once: hours 1, 2 and 3 follow one another, and the field
    // count grows from 21 to 24 and beyond, so no record is shorter than the first.
    const ReadResult r = ReadBytes(Header() + shorter + missing + miami, needs);
    ASSERT_EQ(r.records.size(), 3u) << r.problem.line << " " << r.problem.field;
    EXPECT_EQ(r.records[2].globalHorizontalWhM2, 503);
    EXPECT_EQ(r.records[2].directNormalWhM2, 324);
    EXPECT_EQ(r.records[2].diffuseHorizontalWhM2, 290);
    EXPECT_EQ(r.records[2].windDirectionDeg, 120);
    EXPECT_EQ(r.records[2].windSpeedMS, 3.1);
    // Unlike the temperatures, missing radiation and wind do not refuse the record; each value
    // becomes NaN by itself and reading goes on.
    for (double v : {r.records[1].globalHorizontalWhM2, r.records[1].directNormalWhM2,
                     r.records[1].diffuseHorizontalWhM2, r.records[1].windDirectionDeg, r.records[1].windSpeedMS})
        EXPECT_TRUE(std::isnan(v));
    EXPECT_EQ(r.records[0].diffuseHorizontalWhM2, 56);
    EXPECT_EQ(r.records[0].windDirectionDeg, 180);
    EXPECT_TRUE(std::isnan(r.records[0].windSpeedMS));  // the record ends before field 22
    // Not asked for: not read, whatever the fields hold.
    const ReadResult plain = ReadBytes(Header() + miami.substr(0, 9) + "1" + miami.substr(10));
    ASSERT_EQ(plain.records.size(), 1u);
    EXPECT_TRUE(std::isnan(plain.records[0].globalHorizontalWhM2));
    // Asked for, a field that is no number is refused like any other.
    const ReadResult bad = ReadBytes(Header() + "1995,1,1,1,0,x,27.2,18.9,61,101900,0,0,425,sol,0,0\n", needs);
    // A marker is tolerated but text is not, so damage in these columns is not mistaken for a
    // missing measurement.
    EXPECT_STREQ(Name(bad.problem.error), "NotANumber");
    EXPECT_EQ(bad.problem.field, 14);
    EXPECT_EQ(bad.problem.text, "sol");
}

TEST(EpwFile, FieldNames)
{
    struct Case {
        int field;
        const char* name;
    };
    // The numbers are those of a problem's field. Fields without a name must give an empty string
    // and not a null pointer, which EXPECT_STREQ would report as different from "".
    const Case cases[] = {
        {2, "mês"},  {3, "dia"},  {4, "hora"}, {7, "temperatura de bulbo seco"}, {8, "temperatura de ponto de orvalho"},
        {9, "umidade relativa"}, {10, "pressão atmosférica"}, {14, "radiação global horizontal"},
        {15, "radiação direta normal"}, {16, "radiação difusa horizontal"}, {21, "direção do vento"},
        {22, "velocidade do vento"}, {0, ""}, {1, ""}, {5, ""}, {11, ""}, {20, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_STREQ(EpwFieldName(c.field), c.name);
    }
}

// The three EnergyPlus files of the shared data; the records are compared
// with the .csv copies of the same fields (year, month, day, hour, dry bulb,
// dew point, humidity, pressure) where those exist.
TEST(EpwFile, RealFiles)
{
    struct Case {
        const char* file;
        const char* csv;
        const char* station;
        double elevationM;
        double latitudeDeg, longitudeDeg, timeZoneHours;
        int firstYear;  // field 1 of the first record
        double heating996, heating99;
        double coolDb[3], coolWb[3];
    };
    // Design values read off each file's DESIGN CONDITIONS line.
    const Case cases[] = {
        {"/miami.epw", "/miami.csv", "Miami Intl Ap", 11, 25.82, -80.30, -5, 0, 8.7, 10.9, {33.2, 32.6, 32.1},
         {25.3, 25.3, 25.2}},
        {"/chicago.epw", "/chicago.csv", "Chicago Ohare Intl Ap", 201, 41.98, -87.92, -6, 0, -20, -16.6,
         {33.3, 31.6, 30.1}, {23.7, 23.0, 22.1}},
        {"/denver.epw", nullptr, "Denver Intl Ap", 1650, 39.83, -104.65, -7, 1995, -17.4, -14, {34.6, 33.2, 31.8},
         {15.7, 15.6, 15.4}},
    };
    // Counts the files that exist, so the test is reported as skipped only when none of them could
    // be compared.
    int found = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = SharedData + c.file;
        if (!Exists(path))
            continue;
        ++found;
        EXPECT_TRUE(LooksLikeEpw(path));
        const ReadResult r = ReadPath(path, {true, true});
        ASSERT_TRUE(r.headerOk) << Name(r.problem.error);
        EXPECT_EQ(r.last, EpwReader::Next::End)
            << Name(r.problem.error) << " line " << r.problem.line << " field " << r.problem.field;
        EXPECT_EQ(r.header.station, c.station);
        EXPECT_EQ(r.header.elevationM, c.elevationM);
        EXPECT_EQ(r.header.latitudeDeg, c.latitudeDeg);
        EXPECT_EQ(r.header.longitudeDeg, c.longitudeDeg);
        EXPECT_EQ(r.header.timeZoneHours, c.timeZoneHours);
        ASSERT_TRUE(r.header.design.has_value());
        EXPECT_EQ(r.header.design->heatingDb996, c.heating996);
        EXPECT_EQ(r.header.design->heatingDb99, c.heating99);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(r.header.design->coolingDb[k], c.coolDb[k]);
            EXPECT_EQ(r.header.design->coolingMcwb[k], c.coolWb[k]);
        }
        ASSERT_EQ(r.records.size(), 8760u);
        // 0 in the table means that the year of the first record is not compared for that file.
        if (c.firstYear != 0)
            EXPECT_EQ(r.records.front().year, c.firstYear);
        EXPECT_EQ(r.records.front().line, 9);
        EXPECT_EQ(r.records.front().hour, 0);
        EXPECT_EQ(r.records.back().month, 12);
        EXPECT_EQ(r.records.back().day, 31);
        EXPECT_EQ(r.records.back().hour, 23);

        // Reading only the dew point gives the same hours.
        EXPECT_EQ(ReadPath(path).records.size(), 8760u);

        if (!c.csv || !Exists(SharedData + c.csv))
            continue;
        std::ifstream csv(SharedData + c.csv);
        std::string row;
        // Drops the csv's heading row, so the next row matches record 0.
        std::getline(csv, row);
        size_t i = 0;
        while (std::getline(csv, row) && i < r.records.size()) {
            // With blanks in place of commas the stream operators can split the row. This relies
            // on each field being filled, since an empty one would shift those after it.
            for (char& ch : row)
                if (ch == ',')
                    ch = ' ';
            std::istringstream in(row);
            int year, month, day, hour;
            double db, dp, rh, p;
            in >> year >> month >> day >> hour >> db >> dp >> rh >> p;
            // Advances i before the comparison, so a failure message counts records from 1.
            const EpwRecord& got = r.records[i++];
            // The csv keeps EPW's hours 1 to 24, hence the minus one. The values are compared
            // exactly because both sides come from the same decimal text.
            if (got.month != month || got.day != day || got.hour != hour - 1 || got.dryBulbC != db ||
                got.dewPointC != dp || got.relativeHumidityPercent != rh || got.stationPressurePa != p) {
                ADD_FAILURE() << "record " << i << " differs from the csv row " << row;
                break;
            }
        }
        // Catches a csv with too few rows, which would otherwise end the loop without any
        // difference.
        EXPECT_EQ(i, 8760u);
    }
    if (found == 0)
        GTEST_SKIP() << "shared EPW files absent";
}

// Short numbers take a fast path; its values must be the correctly rounded
// ones that from_chars gives.
TEST(EpwFile, ShortNumbersReadAsCorrectlyRoundedDecimals)
{
    for (const char* text : {"0.1", "-0.1", "12.3", "-17.4", "99.9", "101325", "0.000000000000001",
                             "123456789012345", "1234567.89012345", "-0", "+5.5", "760.5", "0.3", "2.675"}) {
        SCOPED_TRACE(text);
        double parsed = 0;
        ASSERT_TRUE(ParseEpwNumber(text, parsed));
        const double expected = std::strtod(text, nullptr);
        // strtod gives -0.0 for "-0", so the expected value is turned into plain zero; the check
        // that follows confirms the sign of the parsed one.
        EXPECT_EQ(parsed, expected == 0 ? 0.0 : expected);
        EXPECT_FALSE(std::signbit(parsed) && parsed == 0);
    }
    // Covers -2000.0 to 2000.0 with one decimal. The step of 7 shares no factor with 10, so the
    // last digit runs through all its values.
    for (int k = -20000; k <= 20000; k += 7) {
        char text[32];
        // Division and remainder truncate towards zero: k = -17 is written "-1.7", but k = -8 is
        // written "0.8", because a quotient of 0 carries no sign.
        std::snprintf(text, sizeof text, "%d.%d", k / 10, std::abs(k % 10));
        double parsed = 0;
        ASSERT_TRUE(ParseEpwNumber(text, parsed));
        double expected = std::strtod(text, nullptr);
        if (k < 0 && k / 10 == 0)
            expected = -std::strtod(text + (text[0] == '-' ? 1 : 0), nullptr);  // "-0.3" is written "0.3" here
        // What is compared is the value of the text as written: for k = -8 that is 0.8, taken from
        // strtod again rather than from the negated expected. ASSERT stops at the first difference
        // instead of reporting thousands.
        ASSERT_EQ(parsed, k / 10 == 0 && k < 0 ? std::strtod(text, nullptr) : expected) << text;
    }
}

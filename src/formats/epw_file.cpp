/*
 * Reads an hourly weather file in blocks, cuts them into lines and turns the lines after the
 * header into checked records. ReadHeader takes lines until one after the first begins with a
 * number and keeps that one in pending_; ReadRecord hands it to CheckRecord before it reads on.
 * CheckRecord compares each date with that of the record accepted before it. The first problem is
 * kept in failed_, which ends the reading for good. The number parser and the file-type tests work
 * without a reader.
 */
#include "epw_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace {

constexpr int RecordFields = 10;
// Markers are compared as parsed numbers, not as text, so 99.9, 99.90 and +99.9 all count as
// missing.
constexpr double MarkerTolerance = 1e-9;
constexpr double MissingTemperature = 99.9;
constexpr double MissingHumidity = 999;
constexpr double MissingPressure = 999999;
constexpr double MissingRadiation = 9999;
constexpr double MissingWind = 999;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Field numbers (1-based) of a data record.
enum Field {
    Month = 2,
    Day = 3,
    Hour = 4,
    DryBulb = 7,
    DewPoint = 8,
    Humidity = 9,
    Pressure = 10,
    GlobalHorizontal = 14,
    DirectNormal = 15,
    DiffuseHorizontal = 16,
    WindDirection = 21,
    WindSpeed = 22,
};

// Days of a month, 29 for February: the year is not known.
int MaxDaysInMonth(int month)
{
    static const int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must already be known to be 1 to 12, since it indexes the table; CheckRecord checks
    // the month before it asks for the day's limit.
    return days[month - 1];
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// n commas give n + 1 fields, empty ones included: "a,,b" gives "a", "" and "b". Even an empty
// line gives one empty field, so fields[0] can be read without a size check.
std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        if (comma == std::string::npos) {
            fields.emplace_back(line, start);
            return fields;
        }
        fields.emplace_back(line, start, comma - start);
        start = comma + 1;
    }
}

bool IsMarker(double value, double marker) { return std::fabs(value - marker) <= MarkerTolerance; }

// A whole number from lo to hi.
bool WholeIn(double value, int lo, int hi, int& whole)
{
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined. A whole number may be written with a fraction: 7.0 passes, 7.5 does not.
    if (value != std::floor(value) || value < lo || value > hi)
        return false;
    whole = static_cast<int>(value);
    return true;
}

// A data record begins with its year; every header line with a keyword.
bool LooksLikeRecord(std::string_view line)
{
    double year = 0;
    // Without a comma, find gives npos and substr takes the whole line. The year's range is not
    // tested here: any plain number ends the header.
    return ParseEpwNumber(line.substr(0, line.find(',')), year);
}

std::string Cut(std::string_view text)
{
    return std::string(text.substr(0, EpwProblemTextMax));
}

struct Date {
    int month, day, hour;  // hour 1-24
};

// The dates that may follow a record: the next hour, the next day's first
// hour or the next month's; after 28 February both 29 February and 1 March.
// None after 31 December hour 24.
std::vector<Date> Successors(const Date& d)
{
    if (d.hour < 24)
        return {{d.month, d.day, d.hour + 1}};
    std::vector<Date> next;
    // The two tests below do not exclude each other: for 28 February, 28 < 29 adds 29 February and
    // lastOfMonth adds 1 March, while 30 April meets only the second.
    const bool lastOfMonth = d.day == MaxDaysInMonth(d.month) || (d.month == 2 && d.day == 28);
    if (d.day < MaxDaysInMonth(d.month))
        next.push_back({d.month, d.day + 1, 1});
    if (lastOfMonth && d.month < 12)
        next.push_back({d.month + 1, 1, 1});
    return next;
}

// The first of month, day, hour in which a date differs from the nearest of
// the expected ones.
int FirstDifferingField(const Date& got, const std::vector<Date>& expected)
{
    // Fields rank by their numbers (Month 2, Day 3, Hour 4) and the largest over the expected
    // dates wins, so the date that agrees furthest decides. After 28 February hour 24, a record of
    // 2 March differs from 29 February in the month but from 1 March only in the day: the answer
    // is Day. With no expected date it is Month.
    int best = Month;
    for (const Date& e : expected) {
        // When month and day agree the hour must differ, because the caller asks only after no
        // expected date matched.
        int field = 0;
        if (got.month != e.month)
            field = Month;
        else if (got.day != e.day)
            field = Day;
        else
            field = Hour;
        if (field > best)
            best = field;
    }
    return best;
}

}  // namespace

const char* EpwFieldName(int field)
{
    switch (field) {
    case Month:
        return "mês";
    case Day:
        return "dia";
    case Hour:
        return "hora";
    case DryBulb:
        return "temperatura de bulbo seco";
    case DewPoint:
        return "temperatura de ponto de orvalho";
    case Humidity:
        return "umidade relativa";
    case Pressure:
        return "pressão atmosférica";
    case GlobalHorizontal:
        return "radiação global horizontal";
    case DirectNormal:
        return "radiação direta normal";
    case DiffuseHorizontal:
        return "radiação difusa horizontal";
    case WindDirection:
        return "direção do vento";
    case WindSpeed:
        return "velocidade do vento";
    default:
        return "";
    }
}

// Checks the form and gathers the digits in one pass, then converts by a single division, or by
// from_chars when there are more than 15 digits. value is written only on success, so a caller's
// default survives a refusal.
bool ParseEpwNumber(std::string_view text, double& value)
{
    const std::string_view s = Trimmed(text);
    const char* p = s.data();
    const char* const end = p + s.size();
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '+' || *p == '-'))
        ++p;
    // One pass: the form (digits, then a point and digits if any) and the
    // digits as a whole number.
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fraction = 0;
    const char* const intStart = p;
    // Past 19 digits the mantissa may wrap around, which is harmless for an unsigned type: with
    // more than 15 digits it is not used.
    for (; p < end && IsDigit(*p); ++p, ++digits)
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    if (p == intStart)
        return false;
    if (p < end && *p == '.') {
        const char* const fracStart = ++p;
        for (; p < end && IsDigit(*p); ++p, ++digits)
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        if (p == fracStart)
            return false;
        fraction = static_cast<int>(p - fracStart);
    }
    if (p != end)
        return false;
    // Up to 15 digits make an exact whole number, and a power of ten up to
    // 1e15 is exact too: their quotient is the correctly rounded value, the
    // one from_chars gives, without its general machinery.
    if (digits <= 15) {
        static constexpr double Powers[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        // "-12.50" gives mantissa 1250, four digits and fraction 2: 1250 / 100 = 12.5, negated on
        // the next line. At least one digit stands before the point, so fraction is at most 14
        // here and stays inside Powers.
        const double v = static_cast<double>(mantissa) / Powers[fraction];
        value = v == 0 ? 0.0 : (negative ? -v : v);  // no negative zero
        return true;
    }
    // from_chars takes no leading '+' and ignores the C locale (a Qt program
    // may run with a decimal comma).
    const size_t from = s[0] == '+' ? 1 : 0;
    double v = 0;
    const auto r = std::from_chars(s.data() + from, s.data() + s.size(), v, std::chars_format::fixed);
    // from_chars also reports a value outside the range of a double through ec, so a 1 followed by
    // 400 zeros is refused.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v))
        return false;
    value = v == 0 ? 0.0 : v;  // no negative zero
    return true;
}

bool LooksLikeEpw(const std::string& path)
{
    // Only a regular file is looked into: opening a FIFO would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    // The type is asked of the open descriptor, not of the path, so the test and the read concern
    // the same file. Once fdopen succeeds the stream owns fd and fclose closes it; fd is closed
    // directly only when no stream was made.
    std::FILE* in = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? ::fdopen(fd, "rb") : nullptr;
    if (!in) {
        ::close(fd);
        return false;
    }
    const bool epw = LooksLikeEpw(in);
    std::fclose(in);
    return epw;
}

bool LooksLikeEpw(std::FILE* in)
{
    static const char tag[] = "LOCATION,";
    // sizeof counts the terminating zero, hence the - 1: 9 bytes of tag and 3 of byte-order mark,
    // so at most 12 bytes are read.
    constexpr size_t n = sizeof tag - 1;
    constexpr size_t bom = sizeof ByteOrderMark - 1;
    // A stream that cannot tell its position is given up before a byte is taken from it.
    const long position = std::ftell(in);
    if (position < 0)
        return false;
    char start[bom + n];
    const size_t got = std::fread(start, 1, sizeof start, in);
    // Noted here but judged only at the end, so that the stream is moved back after a failed read
    // too.
    const bool failed = std::ferror(in);
    if (std::fseek(in, position, SEEK_SET) != 0)
        return false;
    // The view covers only the bytes that arrived. In a shorter file substr is cut to what there
    // is and the comparison fails without reading past it.
    std::string_view text(start, got);
    if (text.substr(0, bom) == ByteOrderMark)
        text.remove_prefix(bom);
    return !failed && text.substr(0, n) == std::string_view(tag, n);
}

bool SkipByteOrderMark(std::FILE* in)
{
    constexpr size_t bom = sizeof ByteOrderMark - 1;
    const long position = std::ftell(in);
    if (position < 0)
        return false;
    char start[bom];
    const size_t got = std::fread(start, 1, bom, in);
    if (std::ferror(in))
        return false;
    // Having read the three bytes is the skip itself, so only the other case moves the stream
    // back.
    if (got == bom && std::string_view(start, bom) == ByteOrderMark)
        return true;
    std::fseek(in, position, SEEK_SET);
    return false;
}

EpwReader::EpwReader(std::FILE* in, EpwNeeds needs) : in_(in), needs_(needs) {}

// Gives the next line without its line end; pos_ and end_ carry the unread part of the block from
// call to call, and a line that spans blocks is appended piece by piece. line_ grows only when a
// line is delivered, which is why callers report a failed read at line_ + 1.
EpwReader::Line EpwReader::ReadLine(std::string& line)
{
    // Blocks of the stream, split at line feeds without a call a character.
    line.clear();
    for (;;) {
        if (pos_ == end_) {
            // A read that fails may still have delivered bytes. Those are used up first, and the
            // error is then seen here, before another read is tried.
            if (std::ferror(in_))
                return Line::Failed;
            end_ = std::fread(buffer_, 1, sizeof buffer_, in_);
            pos_ = 0;
            if (end_ == 0) {
                if (std::ferror(in_))
                    return Line::Failed;
                // Nothing gathered means that nothing follows the last line feed: a file that ends
                // in one has no extra empty line.
                if (line.empty())
                    return Line::End;
                break;  // a last line without a line feed
            }
        }
        const char* start = buffer_ + pos_;
        const void* feed = std::memchr(start, '\n', end_ - pos_);
        if (feed) {
            const size_t n = static_cast<size_t>(static_cast<const char*>(feed) - start);
            line.append(start, n);
            pos_ += n + 1;
            break;
        }
        line.append(start, end_ - pos_);
        pos_ = end_;
    }
    ++line_;
    // Done once the line is whole, so a CR LF pair split between two blocks is handled as well.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return Line::Read;
}

void EpwReader::SetProblem(EpwError error, long line, int field, std::string_view text, EpwProblem& problem)
{
    problem = EpwProblem{error, line, field, Cut(text)};
    failed_ = problem;
}

// Lets ReadRecord and CheckRecord note a problem and leave in one statement; ReadHeader returns a
// bool and calls SetProblem itself.
EpwReader::Next EpwReader::Fail(EpwError error, long line, int field, std::string_view text, EpwProblem& problem)
{
    SetProblem(error, line, field, text, problem);
    return Next::Error;
}

bool EpwReader::ReadHeader(EpwHeader& header, EpwProblem& problem)
{
    if (failed_) {
        problem = *failed_;
        return false;
    }
    headerRead_ = true;
    header = EpwHeader{};
    problem = EpwProblem{};
    std::string line;
    bool designSeen = false;
    // The header ends at the first line that reads as a record, however many
    // lines it has: a missing or an extra header line loses no hour.
    for (int i = 1;; ++i) {
        const Line got = ReadLine(line);
        if (got == Line::Failed) {
            SetProblem(EpwError::ReadFailed, line_ + 1, 0, "", problem);
            return false;
        }
        if (got == Line::End) {
            if (i == 1) {
                SetProblem(EpwError::BadLocation, line_ + 1, 1, "", problem);
                return false;
            }
            ended_ = true;  // a header without records
            return true;
        }
        if (i == 1) {
            constexpr size_t bom = sizeof ByteOrderMark - 1;
            // With the mark left in place, fields[0] would not equal LOCATION below and the file
            // would be refused.
            if (line.compare(0, bom, ByteOrderMark) == 0)
                line.erase(0, bom);
        }
        if (i > 1 && LooksLikeRecord(line)) {
            // line_ already counts this line, so problems that CheckRecord finds in it carry the
            // right line number.
            pending_ = std::move(line);
            havePending_ = true;
            return true;
        }
        const std::vector<std::string> fields = SplitFields(line);
        if (i == 1) {
            if (fields[0] != "LOCATION") {
                SetProblem(EpwError::BadLocation, line_, 1, fields[0], problem);
                return false;
            }
            // Ten fields are needed for the elevation in fields[9]; the same test makes the
            // lookups of indexes 6 to 8 below valid.
            if (fields.size() < 10) {
                SetProblem(EpwError::BadLocation, line_, 10, "", problem);
                return false;
            }
            if (!ParseEpwNumber(fields[9], header.elevationM)) {
                SetProblem(EpwError::BadLocation, line_, 10, fields[9], problem);
                return false;
            }
            header.station = std::string(Trimmed(fields[1]));
            // The site's place is read where it is sound and left out
            // otherwise: the hours are still read without it.
            auto within = [&fields](size_t k, double low, double high) -> std::optional<double> {
                double v = 0;
                if (!ParseEpwNumber(fields[k], v) || !(v >= low && v <= high))
                    return std::nullopt;
                return v;
            };
            header.latitudeDeg = within(6, -90, 90);
            header.longitudeDeg = within(7, -180, 180);
            header.timeZoneHours = within(8, -12, 14);
            continue;
        }
        if (line.rfind("DESIGN CONDITIONS", 0) != 0 || designSeen)
            continue;
        // Set before the line is parsed: when the first such line is malformed, a second one is
        // not tried.
        designSeen = true;
        // "DESIGN CONDITIONS,n,source,,Heating,month,DB99.6,DB99,...,Cooling,
        // month,range,DB0.4,MCWB0.4,DB1,MCWB1,DB2,MCWB2,..."; anything else
        // leaves the station without design values.
        double count = 0;
        // A count of 0 declares that the line has no design values. With a larger count, the
        // search by token below takes the first Heating and the first Cooling group.
        if (fields.size() < 2 || !ParseEpwNumber(fields[1], count) || count < 1)
            continue;
        auto valuesAfter = [&fields](const char* token, double* values, size_t n) {
            for (size_t k = 0; k < fields.size(); ++k) {
                if (Trimmed(fields[k]) != token)
                    continue;
                // The last value wanted is at index k + n. With the token at index 4 and n = 3
                // that is index 7, so the line needs at least 8 fields.
                if (k + n >= fields.size())
                    return false;
                for (size_t j = 0; j < n; ++j)
                    if (!ParseEpwNumber(fields[k + 1 + j], values[j]))
                        return false;
                return true;
            }
            return false;
        };
        double heating[3], cooling[8];
        int month;
        // The month is not stored. It only serves to refuse a line whose first value after either
        // token is no whole number from 1 to 12.
        if (!valuesAfter("Heating", heating, 3) || !valuesAfter("Cooling", cooling, 8) ||
            !WholeIn(heating[0], 1, 12, month) || !WholeIn(cooling[0], 1, 12, month))
            continue;
        EpwDesignConditions d;
        d.heatingDb996 = heating[1];
        d.heatingDb99 = heating[2];
        for (int k = 0; k < 3; ++k) {
            // After month and range the values come in pairs: k = 1 takes cooling[4] as the dry
            // bulb and cooling[5] as its wet bulb.
            d.coolingDb[k] = cooling[2 + 2 * k];
            d.coolingMcwb[k] = cooling[3 + 2 * k];
        }
        header.design = d;
    }
    return true;
}

// Decides where the next line comes from, pending_ first and then the stream, and leaves the
// checks of its fields to CheckRecord.
EpwReader::Next EpwReader::ReadRecord(EpwRecord& record, EpwProblem& problem)
{
    if (failed_) {
        problem = *failed_;
        return Next::Error;
    }
    if (!headerRead_) {
        EpwHeader ignored;
        if (!ReadHeader(ignored, problem))
            return Next::Error;
    }
    // Tested after the header step, because ReadHeader sets ended_ when it meets the end of the
    // stream before a record.
    if (ended_)
        return Next::End;
    std::string line;
    if (havePending_) {
        havePending_ = false;
        return CheckRecord(pending_, record, problem);
    }
    Line got = ReadLine(line);
    if (got == Line::Read && line.empty()) {
        // Blank lines are allowed only as the file's end.
        const long blank = line_;
        while ((got = ReadLine(line)) == Line::Read && line.empty()) {
        }
        if (got == Line::Read)
            return Fail(EpwError::TooFewFields, blank, 2, "", problem);
    }
    if (got == Line::Failed)
        return Fail(EpwError::ReadFailed, line_ + 1, 0, "", problem);
    if (got == Line::End) {
        ended_ = true;
        return Next::End;
    }
    return CheckRecord(line, record, problem);
}

// Checks the field count, then the date and its sequence, then the values, and stops at the first
// failure. The values gather in a local record, so the caller's record is not touched by a
// refusal. The fields are views into line, which must stay unchanged during the call.
EpwReader::Next EpwReader::CheckRecord(const std::string& line, EpwRecord& record, EpwProblem& problem)
{
    // Only the first ten fields are read; the rest of the line is not split.
    // The fields are short: a plain scan beats a call a field.
    std::string_view fields[RecordFields];
    int count = 0;
    const char* const end = line.data() + line.size();
    for (const char* start = line.data(); count < RecordFields;) {
        const char* comma = start;
        while (comma != end && *comma != ',')
            ++comma;
        fields[count++] = std::string_view(start, static_cast<size_t>(comma - start));
        // Tested after the field is stored, so a comma at the very end yields an empty last field:
        // "a," gives "a" and "".
        if (comma == end)
            break;
        start = comma + 1;
    }
    if (count < RecordFields)
        return Fail(EpwError::TooFewFields, line_, count + 1, line, problem);
    // Every record has the fields of the first one: a record cut short (a
    // file that ends in the middle of a line) has fewer.
    const int total = RecordFields + static_cast<int>(std::count(fields[RecordFields - 1].data() +
                                                                      fields[RecordFields - 1].size(),
                                                                  end, ','));
    // The tenth field ends at a comma or at the line's end, so each comma from there on adds one
    // field: 25 commas give 35 fields. The first record sets the count; later ones may have more
    // but not fewer.
    if (recordFields_ == 0)
        recordFields_ = total;
    else if (total < recordFields_)
        return Fail(EpwError::TooFewFields, line_, total + 1, line, problem);
    auto number = [&fields](int field, double& value) { return ParseEpwNumber(fields[field - 1], value); };

    double value;
    Date date{};
    int* parts[3] = {&date.month, &date.day, &date.hour};
    // The order matters: the day's limit is looked up by date.month, which the turn before has
    // already checked. parts is indexed from Month, so Day (3) fills parts[1].
    for (int field = Month; field <= Hour; ++field) {
        if (!number(field, value))
            return Fail(EpwError::NotANumber, line_, field, fields[field - 1], problem);
        const int hi = field == Month ? 12 : field == Day ? MaxDaysInMonth(date.month) : 24;
        if (!WholeIn(value, 1, hi, *parts[field - Month]))
            return Fail(EpwError::BadDate, line_, field, fields[field - 1], problem);
    }
    // The usual case within a day is settled without building the list of successors. Hour 24 does
    // not qualify, since the date changes after it.
    const bool nextHourOfTheDay = previousHour_ < 24 && date.month == previousMonth_ && date.day == previousDay_ &&
                                  date.hour == previousHour_ + 1;
    // The first record has no predecessor and may carry any valid date, so a file need not start
    // on 1 January.
    if (havePrevious_ && !nextHourOfTheDay) {
        const std::vector<Date> expected = Successors({previousMonth_, previousDay_, previousHour_});
        bool follows = false;
        for (const Date& e : expected)
            follows = follows || (e.month == date.month && e.day == date.day && e.hour == date.hour);
        if (!follows)
            return Fail(EpwError::NotConsecutive, line_, FirstDifferingField(date, expected),
                        std::string(fields[1]) + "," + std::string(fields[2]) + "," + std::string(fields[3]), problem);
    }

    EpwRecord r;
    r.line = line_;
    {
        // A year that cannot be used is no reason to refuse the record: r.year keeps its 0, and
        // the sequence check above does not look at the year.
        double year = 0;
        int whole = 0;
        if (ParseEpwNumber(fields[0], year) && WholeIn(year, 1, 9999, whole))
            r.year = whole;
    }
    r.month = date.month;
    r.day = date.day;
    r.hour = date.hour - 1;

    if (!number(DryBulb, r.dryBulbC))
        return Fail(EpwError::NotANumber, line_, DryBulb, fields[DryBulb - 1], problem);
    // The marker is a well-formed number, so without this test it would pass as a real temperature
    // of 99.9 degC.
    if (IsMarker(r.dryBulbC, MissingTemperature))
        return Fail(EpwError::MissingValue, line_, DryBulb, fields[DryBulb - 1], problem);

    // The dew point must be a number even when the relative humidity is used instead; only its
    // missing marker is then tolerated.
    if (!number(DewPoint, r.dewPointC))
        return Fail(EpwError::NotANumber, line_, DewPoint, fields[DewPoint - 1], problem);
    if (IsMarker(r.dewPointC, MissingTemperature)) {
        if (!needs_.relativeHumidity)
            return Fail(EpwError::MissingValue, line_, DewPoint, fields[DewPoint - 1], problem);
        r.dewPointC = NaN;
    }

    // Unlike the dew point, a humidity that is not needed is not parsed at all, so whatever its
    // field holds cannot refuse the record. The pressure below follows the same pattern.
    r.relativeHumidityPercent = NaN;
    if (needs_.relativeHumidity) {
        if (!number(Humidity, r.relativeHumidityPercent))
            return Fail(EpwError::NotANumber, line_, Humidity, fields[Humidity - 1], problem);
        if (IsMarker(r.relativeHumidityPercent, MissingHumidity))
            return Fail(EpwError::MissingValue, line_, Humidity, fields[Humidity - 1], problem);
        if (r.relativeHumidityPercent <= 0)
            return Fail(EpwError::HumidityNotPositive, line_, Humidity, fields[Humidity - 1], problem);
    }

    r.stationPressurePa = NaN;
    if (needs_.stationPressure) {
        if (!number(Pressure, r.stationPressurePa))
            return Fail(EpwError::NotANumber, line_, Pressure, fields[Pressure - 1], problem);
        if (IsMarker(r.stationPressurePa, MissingPressure))
            return Fail(EpwError::MissingValue, line_, Pressure, fields[Pressure - 1], problem);
        if (r.stationPressurePa <= 0)
            return Fail(EpwError::PressureNotPositive, line_, Pressure, fields[Pressure - 1], problem);
    }

    r.globalHorizontalWhM2 = r.directNormalWhM2 = r.diffuseHorizontalWhM2 = NaN;
    r.windDirectionDeg = r.windSpeedMS = NaN;
    if (needs_.solarAndWind) {
        // The fields after the tenth, split only when asked for.
        std::string_view rest[WindSpeed - RecordFields];
        // rest[0] is field 11, so its 12 places reach field 22, the wind speed; what follows is
        // not split.
        int more = 0;
        const char* start = fields[RecordFields - 1].data() + fields[RecordFields - 1].size();
        while (more < WindSpeed - RecordFields && start != end) {
            const char* comma = ++start;  // past the comma that ended the previous field
            while (comma != end && *comma != ',')
                ++comma;
            rest[more++] = std::string_view(start, static_cast<size_t>(comma - start));
            start = comma;
        }
        struct Optional {
            int field;
            double marker;
            double* into;
        };
        const Optional optional[] = {{GlobalHorizontal, MissingRadiation, &r.globalHorizontalWhM2},
                                     {DirectNormal, MissingRadiation, &r.directNormalWhM2},
                                     {DiffuseHorizontal, MissingRadiation, &r.diffuseHorizontalWhM2},
                                     {WindDirection, MissingWind, &r.windDirectionDeg},
                                     {WindSpeed, MissingWind, &r.windSpeedMS}};
        for (const Optional& o : optional) {
            // more counts the fields found after the tenth. With more = 5 the record ends at field
            // 15, so fields 16, 21 and 22 are skipped and keep their NaN.
            if (o.field - RecordFields > more)
                continue;  // the record ends before it
            const std::string_view text = rest[o.field - RecordFields - 1];
            double value = 0;
            // A field that is present must hold a number: an empty one refuses the record, while
            // one beyond the record's end does not.
            if (!ParseEpwNumber(text, value))
                return Fail(EpwError::NotANumber, line_, o.field, text, problem);
            *o.into = IsMarker(value, o.marker) ? NaN : value;
        }
    }

    havePrevious_ = true;
    previousMonth_ = date.month;
    previousDay_ = date.day;
    // Kept in the file's 1 to 24 form, which Successors expects, and not in the 0 to 23 form of
    // the record.
    previousHour_ = date.hour;
    record = r;
    problem = EpwProblem{};
    return Next::Record;
}

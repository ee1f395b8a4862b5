#include "try_record.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Past the form of a plain decimal number at p (optional sign, digits,
// optional point and digits), counting its digits; p itself when there is
// not even a sign.
const char* SkipNumber(const char* p, int& digits)
{
    digits = 0;
    if (*p == '+' || *p == '-')
        ++p;
    for (; IsDigit(*p); ++p)
        ++digits;
    if (*p == '.') {
        for (++p; IsDigit(*p); ++p)
            ++digits;
    }
    return p;
}

}  // namespace

namespace {

// "%*.0f" of a finite value without the C library's formatted output:
// correctly rounded (ties of the binary value to even), as printf rounds.
char* Whole(char* out, double value, int width)
{
    char digits[400];
    char* end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 0).ptr;
    const long n = end - digits;
    for (long pad = width - n; pad > 0; --pad)
        *out++ = ' ';
    std::memcpy(out, digits, static_cast<size_t>(n));
    return out + n;
}

// "%2d".
char* TwoDigits(char* out, int n)
{
    if (n >= 0 && n < 10) {
        *out++ = ' ';
        *out++ = static_cast<char>('0' + n);
        return out;
    }
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    const long length = end - digits;
    if (length < 2)
        *out++ = ' ';
    std::memcpy(out, digits, static_cast<size_t>(length));
    return out + length;
}

}  // namespace

bool WriteTryRecord(std::FILE* out, float dryBulb, float wetBulb, int month, int day, int hour)
{
    const double db = static_cast<double>(dryBulb) * 10;
    const double wb = static_cast<double>(wetBulb) * 10;
    if (!std::isfinite(db) || !std::isfinite(wb)) {
        const int n = std::fprintf(out,
                                   "82599%3.0f%3.0f 22 90 2110112  0     .     .      .       .                59%2d%2d%2d\n",
                                   db, wb, month, day, hour);
        return n >= 0 && !std::ferror(out);
    }
    static constexpr char Middle[] = " 22 90 2110112  0     .     .      .       .                59";
    char record[1024];
    char* p = record;
    std::memcpy(p, "82599", 5);
    p = Whole(p + 5, db, 3);
    p = Whole(p, wb, 3);
    std::memcpy(p, Middle, sizeof Middle - 1);
    p += sizeof Middle - 1;
    p = TwoDigits(p, month);
    p = TwoDigits(p, day);
    p = TwoDigits(p, hour);
    *p++ = '\n';
    std::fwrite(record, 1, static_cast<size_t>(p - record), out);
    return !std::ferror(out);
}

bool TryFieldFits(float temperature)
{
    if (!std::isfinite(temperature))
        return false;  // "nan" would fit the width but is no temperature
    char text[400];
    const char* end = Whole(text, static_cast<double>(temperature) * 10, 0);
    return end - text <= 3;  // "%3.0f" then takes exactly three characters
}

void TrimLeadingBlanks(char field[4])
{
    int first = 0;
    while (first < 3 && field[first] == ' ')
        ++first;
    if (first > 0)
        std::memmove(field, field + first, static_cast<size_t>(4 - first));
}

double TryFieldValue(const char* field)
{
    // Only a plain decimal number: no exponent, "inf", "nan" or hex, which a
    // general conversion would also take.
    const char* p = field;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r')
        ++p;
    const char* start = p;
    int digits = 0;
    p = SkipNumber(p, digits);
    if (digits == 0)
        return 0.0;
    if (digits <= 15 && std::memchr(start, '.', static_cast<size_t>(p - start)) == nullptr) {
        // A whole number, as TRY fields are: exact in double precision, as
        // strtod would give it.
        const bool negative = *start == '-';
        double whole = 0;
        for (const char* d = start + (*start == '-' || *start == '+'); d < p; ++d)
            whole = whole * 10 + (*d - '0');
        return negative && whole != 0 ? -whole : whole;
    }
    const std::string number(start, p);
    const double value = std::strtod(number.c_str(), nullptr);
    return value == 0.0 ? 0.0 : value;
}

bool IsTryFieldNumber(const char* field)
{
    int digits = 0;
    const char* p = SkipNumber(field, digits);
    const bool blanksOnly = p == field;
    if (digits == 0 && !blanksOnly)
        return false;
    while (*p == ' ' || *p == '\t')
        ++p;
    return *p == '\0';
}

namespace {

bool IsBlankLine(const std::string& line)
{
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\r')
            return false;
    return true;
}

// Reads past the next line feed, or to the end of the stream: '\n', or EOF
// at the end or at a read error. The line is taken a block at a time
// (fgets), not a character at a time. fgets ends what it read with a NUL,
// but the line may hold NUL bytes of its own: the block is first filled with
// line feeds, so that a line feed followed by a NUL is the one read (fgets
// stops right after it), and a first line feed that is not is one of those
// put there, after fewer characters than the block holds (the stream ended).
int SkipRestOfLine(std::FILE* in)
{
    char block[128];
    for (;;) {
        std::memset(block, '\n', sizeof block);
        if (!std::fgets(block, sizeof block, in))
            return EOF;
        const char* feed = static_cast<const char*>(std::memchr(block, '\n', sizeof block));
        if (!feed)
            continue;  // a whole block of the line, the line goes on
        if (feed + 1 < block + sizeof block && feed[1] == '\0')
            return '\n';
        return EOF;
    }
}

// One line without its line feed; false at the end of the stream (nothing
// read) or at a read error.
bool ReadLine(std::FILE* in, std::string& line)
{
    line.clear();
    int c;
    while ((c = std::fgetc(in)) != EOF && c != '\n')
        line += static_cast<char>(c);
    return c == '\n' || !line.empty();
}

}  // namespace

TryRead ReadTryRecord(std::FILE* in, float& dryBulb, float& wetBulb, TryRecordProblem& problem)
{
    constexpr size_t RecordColumns = 11;
    problem = TryRecordProblem{};
    if (std::feof(in))
        return TryRead::End;
    // Only columns 1-11 are kept; the rest of the line is discarded as read.
    // A stream is read by one thread at a time: its first characters are
    // taken without locking it for each (getc_unlocked).
    char columns[RecordColumns];
    size_t n = 0;
    int c;
    while ((c = ::getc_unlocked(in)) != EOF && c != '\n') {
        if (n < RecordColumns)
            columns[n++] = static_cast<char>(c);
        else if (n == RecordColumns)
            break;
    }
    if (c != EOF && c != '\n')
        c = SkipRestOfLine(in);
    if (std::ferror(in))
        return TryRead::ReadFailed;
    const std::string start(columns, n);
    if (n == 0 && c == EOF)
        return TryRead::End;
    if (IsBlankLine(start) && n < RecordColumns) {
        // Blank lines may only close the file.
        std::string line;
        while (ReadLine(in, line)) {
            if (!IsBlankLine(line)) {
                problem.field = TryDryBulbField;
                return TryRead::Cut;
            }
        }
        return std::ferror(in) ? TryRead::ReadFailed : TryRead::End;
    }
    // A carriage return before column 11 ends a line as short as the ones
    // without it.
    const size_t cr = start.find('\r');
    const size_t length = cr == std::string::npos ? n : cr;
    if (length < RecordColumns) {
        problem.field = length < 8 ? TryDryBulbField : TryWetBulbField;
        return TryRead::Cut;
    }
    char dry[4] = {columns[5], columns[6], columns[7], '\0'};
    char wet[4] = {columns[8], columns[9], columns[10], '\0'};
    TrimLeadingBlanks(dry);
    TrimLeadingBlanks(wet);
    if (!IsTryFieldNumber(dry) || !IsTryFieldNumber(wet)) {
        const bool dryBad = !IsTryFieldNumber(dry);
        problem.field = dryBad ? TryDryBulbField : TryWetBulbField;
        problem.text = start.substr(dryBad ? 5 : 8, 3);
        return TryRead::NotANumber;
    }
    dryBulb = static_cast<float>(TryFieldValue(dry) * 0.1);
    wetBulb = static_cast<float>(TryFieldValue(wet) * 0.1);
    return TryRead::Record;
}

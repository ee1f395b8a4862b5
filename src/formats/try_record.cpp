#include "try_record.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Reads n characters without stopping at a line end; false at end of file.
bool ReadChars(std::FILE* in, char* buffer, int n)
{
    for (int i = 0; i < n; ++i) {
        const int c = std::fgetc(in);
        if (c == EOF)
            return false;
        buffer[i] = static_cast<char>(c);
    }
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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
    if (*p == '+' || *p == '-')
        ++p;
    int digits = 0;
    while (IsDigit(*p)) {
        ++p;
        ++digits;
    }
    if (*p == '.') {
        ++p;
        while (IsDigit(*p)) {
            ++p;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    const std::string number(start, p);
    const double value = std::strtod(number.c_str(), nullptr);
    return value == 0.0 ? 0.0 : value;
}

bool ReadTryRecord(std::FILE* in, float& dryBulb, float& wetBulb)
{
    if (std::feof(in))
        return false;
    char skip[5];
    char dry[4] = {};
    char wet[4] = {};
    bool complete = ReadChars(in, skip, 5) && ReadChars(in, dry, 3) && ReadChars(in, wet, 3);
    if (complete) {
        // The rest of the line, up to and including its line feed.
        int c;
        do {
            c = std::fgetc(in);
        } while (c != '\n' && c != EOF);
    }
    if (!complete)
        return false;
    TrimLeadingBlanks(dry);
    TrimLeadingBlanks(wet);
    dryBulb = static_cast<float>(TryFieldValue(dry) * 0.1);
    wetBulb = static_cast<float>(TryFieldValue(wet) * 0.1);
    return true;
}

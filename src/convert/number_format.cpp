#include "number_format.h"

#include <charconv>
#include <cmath>
#include <cstring>

int PrintValue(std::FILE* out, int width, int precision, double value)
{
    char text[400];
    char* end = FormatFixed(text, value, width, precision);
    return static_cast<int>(std::fwrite(text, 1, static_cast<size_t>(end - text), out));
}

char* FormatFixed(char* out, double value, int width, int precision)
{
    char* end;
    if (std::isnan(value)) {
        std::memcpy(out, "nan", 3);
        end = out + 3;
    } else if (std::isinf(value)) {
        const char* text = value < 0 ? "-inf" : "inf";
        const size_t n = std::strlen(text);
        std::memcpy(out, text, n);
        end = out + n;
    } else {
        // As printf in the C locale, whatever the program's locale.
        end = std::to_chars(out, out + 380, value, std::chars_format::fixed, precision).ptr;
    }
    const long length = end - out;
    if (length < width) {
        const long pad = width - length;
        std::memmove(out + pad, out, static_cast<size_t>(length));
        std::memset(out, ' ', static_cast<size_t>(pad));
        end += pad;
    }
    return end;
}

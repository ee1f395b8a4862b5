#include "number_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint64_t PowerOfTen(int n) { return n == 0 ? 1 : 10 * PowerOfTen(n - 1); }

constexpr char Pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The last Count digits of v (zeros in front) just before end, two at a time.
template <int Count>
void PutDigits(char* end, std::uint32_t v)
{
    if constexpr (Count >= 2) {
        std::memcpy(end - 2, Pairs + 2 * (v % 100), 2);
        PutDigits<Count - 2>(end - 2, v / 100);
    } else if constexpr (Count == 1) {
        end[-1] = static_cast<char>('0' + v % 10);
    }
}

// |value| rounded to Precision decimals through the one product
// x = |value| * 10^Precision (10^Precision exact in double precision). The
// product is off the exact one by at most half an ulp (x * 2^-53); when the
// fraction of x is further than x * 2^-52 from one half, the exact product
// rounds to the same whole number (also when it lies across an integer from
// x: rounding to nearest only jumps at ties). Null when x is 2^52 or more or
// near a tie that is not exact; the caller then takes the exact conversion.
template <int Precision>
char* QuickFixed(char* out, double value)
{
    constexpr std::uint64_t Unit = PowerOfTen(Precision);
    const double x = std::fabs(value) * static_cast<double>(Unit);
    if (!(x < 0x1p52))
        return nullptr;
    const std::uint64_t below = static_cast<std::uint64_t>(x);  // the floor, x being positive
    const double fraction = x - static_cast<double>(below);     // exact below 2^52
    std::uint64_t rounded = below + (fraction > 0.5 ? 1 : 0);
    if (std::fabs(fraction - 0.5) <= x * 0x1p-52) {
        // Near a tie: decided here only for an exact product that is a tie
        // (values with few binary digits, such as 71.9765625), which goes to
        // the even neighbour as printf's does.
        if (fraction != 0.5 || std::fma(std::fabs(value), static_cast<double>(Unit), -x) != 0)
            return nullptr;
        rounded = below + (below & 1);
    }

    char* p = out;
    if (std::signbit(value))
        *p++ = '-';  // as printf: "-0.00" for a negative value that rounds to zero
    const std::uint64_t whole = rounded / Unit;
    if (whole < 10) {
        *p++ = static_cast<char>('0' + whole);
    } else if (whole < 100) {
        std::memcpy(p, Pairs + 2 * whole, 2);
        p += 2;
    } else {
        p = std::to_chars(p, p + 24, whole).ptr;
    }
    if constexpr (Precision > 0) {
        *p++ = '.';
        PutDigits<Precision>(p + Precision, static_cast<std::uint32_t>(rounded % Unit));
        p += Precision;
    }
    return p;
}

// The quick conversion for the precisions whose decimals fit 32 bits; null
// for the others.
char* QuickFixed(char* out, double value, int precision)
{
    switch (precision) {
    case 0: return QuickFixed<0>(out, value);
    case 1: return QuickFixed<1>(out, value);
    case 2: return QuickFixed<2>(out, value);
    case 3: return QuickFixed<3>(out, value);
    case 4: return QuickFixed<4>(out, value);
    case 5: return QuickFixed<5>(out, value);
    case 6: return QuickFixed<6>(out, value);
    case 7: return QuickFixed<7>(out, value);
    case 8: return QuickFixed<8>(out, value);
    case 9: return QuickFixed<9>(out, value);
    default: return nullptr;
    }
}

}  // namespace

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
    } else if (!(end = QuickFixed(out, value, precision))) {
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

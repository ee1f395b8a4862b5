#include "report_number.h"

#include <cmath>
#include <cstdio>

namespace {

bool Present(const std::optional<double>& value) { return value && std::isfinite(*value); }

// "-0.00" and "-0" lose their sign: a number whose digits are all zero is zero.
void DropSignOfZero(std::string& s)
{
    if (s.empty() || s.front() != '-')
        return;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '1' && c <= '9')
            return;
        if (c == 'e' || c == 'E')
            break;  // only the mantissa's digits count
        if (c != '0' && c != '.' && c != ',')
            return;  // "-inf", "-nan"
    }
    s.erase(0, 1);
}

void SetDecimalMark(std::string& s, char decimalMark)
{
    if (decimalMark == '.')
        return;
    for (char& c : s)
        if (c == '.')
            c = decimalMark;
}

std::string Printed(const char* format, double value)
{
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    std::string s = text;
    DropSignOfZero(s);
    return s;
}

}  // namespace

double RoundedNumber(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double r = std::round(value * scale) / scale;
    return r == 0 ? 0.0 : r;
}

std::string FixedNumber(double value, int decimals, char decimalMark)
{
    char text[128];
    std::snprintf(text, sizeof text, "%.*f", decimals, RoundedNumber(value, decimals));
    std::string s = text;
    DropSignOfZero(s);
    SetDecimalMark(s, decimalMark);
    return s;
}

std::string PressureNumber(double kPa, char decimalMark)
{
    std::string s = FixedNumber(kPa, kPressureDecimals);
    const std::size_t point = s.find('.');
    while (point != std::string::npos && s.size() > point + 3 && s.back() == '0')
        s.pop_back();
    SetDecimalMark(s, decimalMark);
    return s;
}

std::string ShortNumber(double value, char decimalMark)
{
    return PrintfNumber(value, "%g", decimalMark);
}

std::string PrintfNumber(double value, const char* format, char decimalMark)
{
    std::string s = Printed(format, value);
    SetDecimalMark(s, decimalMark);
    return s;
}

std::string DecimalComma(double value, const char* format) { return PrintfNumber(value, format, ','); }

std::string ReportCell(const std::optional<double>& value, int decimals)
{
    return Present(value) ? FixedNumber(*value, decimals, ',') : kAbsentCell;
}

nlohmann::json ReportJsonNumber(const std::optional<double>& value, int decimals)
{
    if (!Present(value))
        return nullptr;
    return RoundedNumber(*value, decimals);
}

std::string ReportCsvNumber(const std::optional<double>& value, int decimals)
{
    return Present(value) ? FixedNumber(*value, decimals) : std::string();
}

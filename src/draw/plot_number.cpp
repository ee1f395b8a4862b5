#include "plot_number.h"

#include <charconv>
#include <cmath>

std::string PlotNumber(double value, int decimals)
{
    char buffer[64];
    if (!std::isfinite(value))
        return "—";
    // -0,0 reads as 0,0.
    const double factor = std::pow(10.0, decimals);
    if (std::round(value * factor) == 0)
        value = 0;
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, r.ptr);
    for (char& c : text)
        if (c == '.')
            c = ',';
    if (!text.empty() && text[0] == '-')
        text = "−" + text.substr(1);
    return text;
}

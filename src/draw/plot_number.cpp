#include "plot_number.h"

#include <cmath>
#include <string>

#include "report/report_number.h"

std::string PlotNumber(double value, int decimals)
{
    if (!std::isfinite(value))
        return kAbsentCell;
    const std::string format = "%." + std::to_string(decimals) + "f";
    std::string text = PrintfNumber(value, format.c_str(), ',');
    // A true minus sign in figures.
    if (!text.empty() && text[0] == '-')
        text = "−" + text.substr(1);
    return text;
}

#include "month_color.h"

#include <algorithm>

PlotColor MonthColor(int month)
{
    static constexpr PlotColor colors[12] = {
        PlotRgb(0x1F3B99), PlotRgb(0x3A7BD5), PlotRgb(0x17A2B8), PlotRgb(0x2E9E5B),
        PlotRgb(0x8CC63F), PlotRgb(0xE3C21A), PlotRgb(0xF39A1E), PlotRgb(0xE0452B),
        PlotRgb(0xB51F5A), PlotRgb(0x8E44AD), PlotRgb(0x7D5A3C), PlotRgb(0x5B6B82),
    };
    return colors[std::clamp(month, 1, 12) - 1];
}

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "draw/plot_number.h"

// Numbers as the chart and the figures write them: a decimal comma, a true
// minus sign (U+2212), no sign on what rounds to zero, a dash for what is
// not a number.

TEST(PlotNumber, DecimalCommaTrueMinusAndNoNegativeZero)
{
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {3.14159, 2, "3,14"},
        {2.5, 0, "2"},  // halfway: to the even neighbour, as printf does
        {-2.56, 1, "−2,6"},
        {1234567.0, 0, "1234567"},
        {0.0, 3, "0,000"},
        {-0.04, 1, "0,0"},
        {-0.0004, 3, "0,000"},
        {-0.0006, 3, "−0,001"},
        {std::numeric_limits<double>::quiet_NaN(), 1, "—"},
        {std::numeric_limits<double>::infinity(), 0, "—"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " with " + std::to_string(c.decimals));
        EXPECT_EQ(PlotNumber(c.value, c.decimals), c.expected);
    }
}

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "draw/round_ticks.h"

// The round steps of the figures' axes and colour scales. The expected
// steps are worked by hand: the range over the most steps, raised to the
// next of 1, 2 or 5 times a power of ten, the ends rounded out to it.

TEST(RoundTicks, StepsOfOneTwoOrFiveTimesAPowerOfTen)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double lo, hi;
        int most;
        double low, high, step;
        int decimals;
        std::vector<double> values;
    };
    const Case cases[] = {
        // 10 / 6 = 1.67 -> 2.
        {0, 10, 6, 0, 10, 2, 0, {0, 2, 4, 6, 8, 10}},
        // 0.75 / 6 = 0.125 -> 0.2, the ends out to 0 and 1.
        {0.12, 0.87, 6, 0, 1, 0.2, 1, {0, 0.2, 0.4, 0.6, 0.8, 1}},
        // 40 / 8 = 5 exactly: 5, the ends out to -10 and 35.
        {-7, 33, 8, -10, 35, 5, 0, {-10, -5, 0, 5, 10, 15, 20, 25, 30, 35}},
        // 100 / 16 = 6.25 -> 10: no decimals for a step above 1.
        {0, 100, 16, 0, 100, 10, 0, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        // Equal ends widened by 1 each way: 2 / 6 = 0.33 -> 0.5.
        {20, 20, 6, 19, 21, 0.5, 1, {19, 19.5, 20, 20.5, 21}},
        // An end not finite: 0 to 1, 1 / 6 = 0.17 -> 0.2.
        {nan, 5, 6, 0, 1, 0.2, 1, {0, 0.2, 0.4, 0.6, 0.8, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + " .. " + std::to_string(c.hi) + " / " + std::to_string(c.most));
        const figure::RoundTicks r(c.lo, c.hi, c.most);
        EXPECT_NEAR(r.low, c.low, 1e-12);
        EXPECT_NEAR(r.high, c.high, 1e-12);
        EXPECT_NEAR(r.step, c.step, 1e-12);
        EXPECT_EQ(r.decimals, c.decimals);
        ASSERT_EQ(r.values.size(), c.values.size());
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_NEAR(r.values[i], c.values[i], 1e-9) << i;
    }
}

// Every raw hour of the grid: dry bulb -9.9 to 50.0 degC in tenths, relative
// humidity 1 to 100 %, six pressures from 60 to 110 kPa; the wet-bulb search
// against the plain march. Run by hand: it takes minutes.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "wet_bulb_inputs.h"

TEST(WetBulbFullGrid, SearchMatchesTheMarchOnEveryRawHour)
{
    using Clock = std::chrono::steady_clock;
    long cases = 0;
    long mismatches = 0;
    long noAnswer = 0;
    long steps = 0;
    double marchSeconds = 0;
    double searchSeconds = 0;
    for (float P : {60.0f, 70.0f, 80.0f, 90.0f, 101.325f, 110.0f}) {
        for (int db = -99; db <= 500; ++db) {
            for (int rh = 1; rh <= 100; ++rh) {
                const WetBulbInputs c = InputsFromRaw(static_cast<float>(db), static_cast<float>(rh), P);
                long marchSteps = 0;
                long searchSteps = 0;
                const Clock::time_point t0 = Clock::now();
                const float march = WetBulbMarch(c.P, c.td, c.T, c.W, &marchSteps);
                const Clock::time_point t1 = Clock::now();
                const float search = WetBulbSearch(c.P, c.td, c.T, c.W, &searchSteps);
                const Clock::time_point t2 = Clock::now();
                marchSeconds += std::chrono::duration<double>(t1 - t0).count();
                searchSeconds += std::chrono::duration<double>(t2 - t1).count();
                ++cases;
                steps += marchSteps > 0 ? marchSteps : 0;
                noAnswer += marchSteps < 0;
                if (!SameWetBulb(march, marchSteps, search, searchSteps)) {
                    if (++mismatches <= 20)
                        ADD_FAILURE() << "P " << P << " DB " << db << " RH " << rh << ": march " << march << " ("
                                      << marchSteps << " steps), search " << search << " (" << searchSteps << ")";
                }
            }
        }
    }
    std::printf("%ld cases, %ld mismatches, %ld without answer, %.0f march steps on average\n", cases, mismatches,
                noAnswer, static_cast<double>(steps) / static_cast<double>(cases));
    std::printf("march %.1f s, search %.3f s (%.0f times faster)\n", marchSeconds, searchSeconds,
                marchSeconds / searchSeconds);
    EXPECT_EQ(cases, 360000);
    EXPECT_EQ(mismatches, 0);
}

// The wet-bulb search against the plain march, at length: every raw hour of
// the grid (dry bulb -9.9 to 50.0 degC in tenths, relative humidity 1 to
// 100 %, six pressures from 60 to 110 kPa), random inputs far outside it, and
// the march's trial temperatures from many starts. Run by hand: it takes
// minutes.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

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
                for (const double ps : SaturationGuesses(c.T)) {
                    const float known = WetBulbSearchKnowingSaturation(c.P, c.td, c.T, c.W, ps, &searchSteps);
                    if (!SameWetBulb(march, marchSteps, known, searchSteps) && ++mismatches <= 20)
                        ADD_FAILURE() << "P " << P << " DB " << db << " RH " << rh << ": march " << march << " ("
                                      << marchSteps << " steps), search knowing ps " << ps << ": " << known << " ("
                                      << searchSteps << ")";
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

TEST(WetBulbFullGrid, SearchMatchesTheMarchOnRandomInputs)
{
    // Starts, dry bulbs, pressures and humidity ratios drawn well beyond
    // real air: below -100 degC, past boiling, negative W, low pressures.
    std::mt19937_64 rng(20240611);
    const auto uniform = [&rng](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    std::vector<WetBulbInputs> cases;
    for (int i = 0; i < 20000; ++i) {
        const float T = static_cast<float>(uniform(-150, 250));
        const float P = static_cast<float>(i % 2 ? uniform(50, 115) : uniform(0.5, 300));
        const float tStart = static_cast<float>(i % 3 ? T - uniform(0, 80) : uniform(-150, 160));
        const float W = static_cast<float>(i % 5 ? uniform(0, 0.08) : uniform(-0.5, 2));
        cases.push_back({P, tStart, T, W});
    }
    const std::vector<std::string> bad = WetBulbMismatches(cases);
    for (std::size_t i = 0; i < bad.size() && i < 20; ++i)
        ADD_FAILURE() << bad[i];
    EXPECT_TRUE(bad.empty()) << bad.size() << " of " << cases.size();
}

TEST(WetBulbFullGrid, PathMatchesSteppingFromManyStarts)
{
    // Starts every 0.37 degC (plus a little) from -120 to 160 degC, each
    // followed through all 1,000,000 steps.
    long starts = 0;
    for (int i = 0; i < 760; ++i) {
        const float start = -120.0f + 0.37f * static_cast<float>(i) + 1e-5f * static_cast<float>(i % 13);
        const WetBulbPath path(start);
        ASSERT_EQ(path.Known(), WetBulbMaxSteps) << start;
        float t = start;
        for (long k = 1; k <= WetBulbMaxSteps; ++k) {
            t = static_cast<float>(static_cast<double>(t) + 0.001);
            const float at = path.At(k);
            if (std::memcmp(&at, &t, sizeof t) != 0) {
                ADD_FAILURE() << "start " << start << " step " << k << ": march " << t << ", path " << at;
                break;
            }
        }
        ++starts;
    }
    EXPECT_EQ(starts, 760);
}

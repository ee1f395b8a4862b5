#include "engine/wet_bulb_cache.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "engine/funcoes.h"
#include "engine/moist_air_relations.h"

namespace {

std::uint32_t Bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// The wet bulb of each hour straight from the search, for comparison.
float Searched(float P, float tStart, float T, float W) { return TFuncoes::WetBulb(P, tStart, T, W); }

}  // namespace

// A remembered answer is the search's, bit for bit, the first time and every
// time after, for hours that differ in one input by a single unit in the last
// place, and for inputs the search answers with NaN.
TEST(WetBulbCache, GivesTheSearchesAnswerForRepeatedAndNeighbouringHours)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float W = StateFromDewPoint(25.3f, 18.1f, 101.325f).humidityRatio;
    struct Case {
        float P, tStart, T, W;
    };
    const Case cases[] = {
        {101.325f, 18.1f, 25.3f, W},
        {std::nextafter(101.325f, 200.f), 18.1f, 25.3f, W},
        {101.325f, std::nextafter(18.1f, 0.f), 25.3f, W},
        {101.325f, 18.1f, std::nextafter(25.3f, 100.f), W},
        {101.325f, 18.1f, 25.3f, std::nextafter(W, 1.f)},
        {101.325f, -0.0f, 5.0f, StateFromDewPoint(5.0f, 0.0f, 101.325f).humidityRatio},
        {101.325f, 0.0f, 5.0f, StateFromDewPoint(5.0f, 0.0f, 101.325f).humidityRatio},
        {83.067f, -20.4f, -3.0f, StateFromDewPoint(-3.0f, -20.4f, 83.067f).humidityRatio},
        {nan, 18.1f, 25.3f, W},
        {101.325f, 18.1f, nan, W},
    };
    WetBulbCache cache;
    for (int round = 0; round < 3; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "round " << round << " P " << c.P << " tStart " << c.tStart << " T "
                                            << c.T << " W " << c.W);
            const float expected = Searched(c.P, c.tStart, c.T, c.W);
            const float got = cache.WetBulb(c.P, c.tStart, c.T, c.W);
            if (std::isnan(expected))
                EXPECT_TRUE(std::isnan(got));
            else
                EXPECT_EQ(Bits(got), Bits(expected));
        }
    }
}

// Far more distinct hours than the table holds (it is emptied and refilled
// several times), each met twice in a row and again much later: every answer
// is still the search's.
TEST(WetBulbCache, StaysExactWhenItFillsUp)
{
    std::mt19937 random(17);
    std::uniform_int_distribution<int> tenths(-100, 400);
    std::uniform_int_distribution<int> depression(0, 250);
    struct Hour {
        float T, dewPoint, W;
    };
    std::vector<Hour> hours;
    for (int i = 0; i < 40000; ++i) {
        const float T = static_cast<float>(tenths(random) / 10.0);
        const float dewPoint = static_cast<float>((tenths(random) - depression(random)) / 10.0);
        const float dp = std::fmin(dewPoint, T);
        hours.push_back({T, dp, StateFromDewPoint(T, dp, 95.0f).humidityRatio});
    }
    WetBulbCache cache;
    int wrong = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (const Hour& h : hours) {
            const float expected = Searched(95.0f, h.dewPoint, h.T, h.W);
            for (int again = 0; again < 2; ++again)
                wrong += Bits(cache.WetBulb(95.0f, h.dewPoint, h.T, h.W)) != Bits(expected);
        }
    }
    EXPECT_EQ(wrong, 0);
}

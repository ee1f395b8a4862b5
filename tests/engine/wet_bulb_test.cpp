#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/funcoes.h"
#include "engine/moist_air_relations.h"
#include "engine/wet_bulb.h"
#include "wet_bulb_inputs.h"

// The search must give what the plain march gives, bit for bit and with the
// same step count; the march itself is the reference everywhere here.

namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

float Step(float t)
{
    return static_cast<float>(static_cast<double>(t) + 0.001);
}

bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// W for which the march's answer lies at trial temperature t: the computed Wc there.
float WAnswering(float P, float t, float T)
{
    return WetBulbExcess(P, t, T, 0);
}

void ExpectSearchMatchesMarch(const std::vector<WetBulbInputs>& cases)
{
    const std::vector<std::string> bad = WetBulbMismatches(cases);
    EXPECT_TRUE(bad.empty()) << bad.size() << " of " << cases.size() << " differ, first: " << bad.front();
}

}  // namespace

TEST(WetBulbPath, TrialTemperaturesAreThoseOfTheMarch)
{
    // Starts chosen around where the step changes: just below each power of
    // two (the step of the next range differs), on both sides of zero (where
    // the float spacing shrinks to nothing), at the search's range ends and
    // where the float spacing outgrows the step.
    const float starts[] = {
        13.861794f, -9.9f,    -0.0015f,   -0.0005f, 0.0f,      -0.0f,     1e-40f,   -1e-40f,  -0.0100005f,
        0.4995f,    0.9995f,  1.9991f,    3.9993f,  7.99901f,  15.9991f,  31.9989f, 63.9991f, 127.999f,
        -0.5005f,   -1.0f,    -2.0004f,   -4.0f,    -8.0009f,  -16.0f,    -32.0f,   -64.0f,   -100.5f,
        -128.0001f, 149.9995f, 8191.999f, 16383.0f, -16384.0f, 32767.9f,  1e30f,    -Inf,
    };
    const double probes[] = {0.0, 1.0, 150.0};
    for (float start : starts) {
        SCOPED_TRACE(start);
        const WetBulbPath path(start);
        const WetBulbPath limited(start, 150);
        ASSERT_EQ(path.Known(), WetBulbMaxSteps);
        ASSERT_TRUE(limited.Known() == WetBulbMaxSteps || limited.At(limited.Known()) > 150);
        long last[3] = {-1, -1, -1};
        float t = start;
        for (long k = 0; k <= WetBulbMaxSteps; ++k) {
            if (k > 0)
                t = Step(t);
            if (!SameBits(path.At(k), t) || (k <= limited.Known() && !SameBits(limited.At(k), t))) {
                ADD_FAILURE() << "step " << k << ": march " << t << ", path " << path.At(k);
                break;
            }
            for (int i = 0; i < 3; ++i)
                if (t <= probes[i])
                    last[i] = k;
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(path.LastAtOrBelow(probes[i]), last[i]) << probes[i];
    }
}

TEST(WetBulbSearch, MatchesTheMarchOnEdgeCases)
{
    std::vector<WetBulbInputs> cases = {
        // Published examples of the march.
        {101.325f, 13.861794f, 25, 0.00987138f},
        {101.86425f, 12.005824f, 20, 0.00867964f},
        // Saturated air, and air holding more than saturated air: the march
        // starts at (or above) its answer and stops after one step.
        {101.325f, 10, 10, 0.00762414f},
        {101.325f, 20, 25, -0.5f},
        {101.325f, 20, 25, 0.001f},
        InputsFromRaw(100, 100, 101.325f),
        InputsFromRaw(300, 100, 60),
        InputsFromRaw(-50, 100, 110),
        InputsFromRaw(234, 101, 101.86425f),
        // Inputs that are not numbers, and an infinite start.
        {101.325f, NaN, 25, 0.01f},
        {101.325f, 20, NaN, 0.01f},
        {101.325f, 20, 25, NaN},
        {NaN, 20, 25, 0.01f},
        {101.325f, Inf, 25, 0.01f},
        {101.325f, -Inf, 25, 0.01f},
        {101.325f, 20, 25, Inf},
        {101.325f, 20, 25, -Inf},
        // No answer within 1,000,000 steps, or one only past the boiling point.
        {101.325f, 10, 25, 1e30f},
        {101.325f, 10, 25, 1e9f},
        {101.325f, 10, 25, 5.0f},
        {101.325f, -1000, 25, 0.01f},
        {101.325f, 1e6f, 25, 0.01f},
        {101.325f, 16383.5f, 25, 0.01f},
        // Pressures the search does not take on, and dry bulbs out of its range.
        {Inf, 20, 25, 0.01f},
        {0, 20, 25, 0.01f},
        {-5, 20, 25, 0.01f},
        {101.325f, 20, 1e30f, 0.01f},
        {101.325f, -500, -300, -0.01f},
        {20, 30, 80, 0.2f},
        {101.325f, 60, 99, 2.0f},
        // Starts at the ends of the range where the search skips steps.
        {101.325f, -100.0005f, -20, 0.0005f},
        {101.325f, -99.9995f, -20, 0.0005f},
        {101.325f, -130, -20, 0.0005f},
        {101.325f, 149.999f, 200, 0.5f},
        {101.325f, 150, 25, 0.01f},
        {101.325f, 160, 25, 0.01f},
        // Starts just below zero and around it, where the step changes.
        {101.325f, -0.0015f, 0.5f, 0.0039f},
        {101.325f, -0.0005f, 0.5f, 0.0039f},
        {101.325f, 0, 0.5f, 0.0039f},
        {101.325f, -0.0f, 0.5f, 0.0039f},
        {101.325f, 1e-40f, 0.5f, 0.0039f},
    };
    // Answers placed exactly on, and one float either side of, the computed
    // Wc at powers of two and around zero, from starts a little and far below.
    const float answers[] = {-8, -4, -2, -1, -0.5f, -0.001f, 0, 0.0005f, 0.5f, 1, 2, 4, 8, 16, 32, 64};
    for (float P : {60.0f, 101.325f}) {
        for (float at : answers) {
            if (at == 64 && P < 100)
                continue;  // beyond what air at 60 kPa holds before boiling
            const float T = at + 7;
            const float w = WAnswering(P, at, T);
            for (float start : {at - 0.0105f, at - 3.0f}) {
                cases.push_back({P, start, T, w});
                cases.push_back({P, start, T, std::nextafter(w, -Inf)});
                cases.push_back({P, start, T, std::nextafter(w, Inf)});
            }
        }
    }
    ExpectSearchMatchesMarch(cases);
}

TEST(WetBulbSearch, MatchesTheMarchWhereTheExcessIsExactlyZero)
{
    // W equal to the computed Wc at a trial temperature of the march: the
    // excess there is exactly 0, not an answer, and the march goes on.
    std::vector<WetBulbInputs> cases;
    for (float P : {60.0f, 101.325f, 110.0f}) {
        for (int db = -99; db <= 500; db += 61) {
            for (int rh : {5, 40, 90}) {
                const WetBulbInputs in = InputsFromRaw(static_cast<float>(db), static_cast<float>(rh), P);
                long steps = 0;
                WetBulbMarch(in.P, in.td, in.T, in.W, &steps);
                const WetBulbPath path(in.td);
                for (long k : {steps - 2, steps - 1, steps, steps + 1}) {
                    if (k >= 1)
                        cases.push_back({P, in.td, in.T, WAnswering(P, path.At(k), in.T)});
                }
            }
        }
    }
    ExpectSearchMatchesMarch(cases);
}

TEST(WetBulbSearch, MatchesTheMarchOnAGridOfRawHours)
{
    // A sample of the full grid (wet_bulb_full_grid runs all of it): dry bulb
    // -9.9 to 50.0 degC, relative humidity 1 to 100 %, 60 to 110 kPa.
    std::vector<WetBulbInputs> cases;
    for (float P : {60.0f, 85.0f, 101.325f, 110.0f})
        for (int db = -99; db <= 500; db += 13)
            for (int rh = 1; rh <= 100; rh = rh < 99 ? rh + 7 : rh + 1)
                cases.push_back(InputsFromRaw(static_cast<float>(db), static_cast<float>(rh), P));
    ASSERT_GT(cases.size(), 2500u);
    ExpectSearchMatchesMarch(cases);
}

TEST(WetBulbSearch, MatchesTheMarchOnRealYears)
{
    // Every hour of two typical years, at each station's pressure from its
    // altitude (Miami 11 m, Chicago 201 m) and at 101.325 kPa.
    struct Station {
        const char* file;
        float altitudeM;
    };
    const Station stations[] = {{"miami.rh.raw", 11}, {"chicago.rh.raw", 201}};
    for (const Station& s : stations) {
        SCOPED_TRACE(s.file);
        const auto hours = ReadRawYear(std::string(HYGROVIA_SHARED_DATA) + "/" + s.file);
        if (hours.empty())
            GTEST_SKIP() << "no " << s.file << " beside the project";
        ASSERT_EQ(hours.size(), 8760u);
        TFuncoes f;
        f.SetPressureFromAltitude(s.altitudeM);
        std::vector<WetBulbInputs> cases;
        for (const auto& [db, rh] : hours) {
            cases.push_back(InputsFromRaw(db, rh, f.Pressure));
            cases.push_back(InputsFromRaw(db, rh, 101.325f));
        }
        ExpectSearchMatchesMarch(cases);
    }
}

TEST(WetBulbSearch, RoundingBoundCoversTheComputedHumidityRatio)
{
    // Exact Wc in extended precision, with the march's single-precision
    // coefficients, against the Wc the march computes; every trial
    // temperature of the search's range, dry bulbs from -100 to 200 degC.
    const long double K[9] = {-7.691234564f, -26.08023696f, -168.1706546f, 64.23285504f, -118.9646225f,
                              4.16711732f,   20.9750676f,   1e9f,          6.0f};
    long checked = 0;
    for (float P : {60.0f, 101.325f, 110.0f}) {
        for (int i = 0; i <= 5000; ++i) {
            const float t = -100.0f + 0.05f * static_cast<float>(i) + 1e-4f * static_cast<float>(i % 7);
            if (t > 150)
                continue;
            const long double tau = (static_cast<long double>(t) + 273.15L) / 647.3L;
            const long double th = 1 - tau;
            const long double n = K[0] * th + K[1] * th * th + K[2] * th * th * th + K[3] * th * th * th * th +
                                  K[4] * th * th * th * th * th;
            const long double d = 1 + K[5] * th + K[6] * th * th;
            const long double ps = expl((1 / tau) * (n / d) - th / (K[7] * th * th + K[8])) * 22120;
            if (ps > 0.39L * P)
                continue;
            const long double ws = 0.62198L * ps / (P - ps);
            for (float T : {-100.0f, -30.0f, 0.0f, 25.0f, 60.0f, 200.0f, t}) {
                const long double exact =
                    ((2501 - 2.381L * t) * ws - (static_cast<long double>(T) - t)) / (2501 + 1.805L * T - 4.186L * t);
                const float computed = WetBulbExcess(P, t, T, 0);
                const double bound = WetBulbRoundingBound(T, t, t, static_cast<float>(ws));
                ASSERT_LE(static_cast<double>(fabsl(computed - exact)), bound) << "P " << P << " t " << t << " T " << T;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 70000);
}

TEST(WetBulbSearch, IsWhatTheConversionsUse)
{
    const WetBulbInputs in = InputsFromRaw(350, 10, 101.325f);
    long steps = 0;
    const float march = WetBulbMarch(in.P, in.td, in.T, in.W, &steps);
    EXPECT_GT(steps, 10000);  // dry air: a long march
    EXPECT_TRUE(SameBits(TFuncoes::WetBulb(in.P, in.td, in.T, in.W), march));
}

// Found by fuzzing TRY generation: 15 degC at 102 % under 0.5 kPa, a pressure
// below the saturation pressure, gave the search a negative step back, which
// grew until it overflowed.
TEST(WetBulbSearch, StepBackDoesNotOverflowBelowTheSaturationPressure)
{
    const float P = 0.5f;
    const float T = 15.0f;
    const MoistAirState air = StateFromRelativeHumidity(T, 1.02f, P);
    const float td = air.dewPointC;
    const float w = air.humidityRatio;
    long marchSteps = 0;
    long searchSteps = 0;
    const float march = WetBulbMarch(P, td, T, w, &marchSteps);
    const float search = WetBulbSearch(P, td, T, w, &searchSteps);
    EXPECT_EQ(std::isnan(march), std::isnan(search));
    if (!std::isnan(march)) {
        EXPECT_EQ(march, search);
    }
    EXPECT_EQ(marchSteps, searchSteps);
}

// The saturation pressure a caller passes only guides the search: nonsense
// (not a number, negative, zero, at or above the pressure, infinite, far off)
// gives the march's answer all the same, for dry, humid, saturated and
// supersaturated air and for a start above the dry bulb.
TEST(WetBulbSearch, KnowingTheSaturationPressureChangesNoAnswer)
{
    std::vector<WetBulbInputs> cases;
    for (float P : {60.0f, 101.325f})
        for (int db : {-95, 0, 123, 350, 500})
            for (int rh : {1, 30, 90, 100, 104})
                cases.push_back(InputsFromRaw(static_cast<float>(db), static_cast<float>(rh), P));
    cases.push_back({101.325f, 30.0f, 20.0f, 0.01f});
    for (const WetBulbInputs& c : cases) {
        long marchSteps = 0;
        const float march = WetBulbMarch(c.P, c.td, c.T, c.W, &marchSteps);
        const double ps = TFuncoes::SaturationPressure(c.T);
        for (const double guess : {static_cast<double>(NaN), -1.0, 0.0, 1e-30, 0.01 * ps, 0.999 * ps, 1.001 * ps,
                                   100.0 * ps, static_cast<double>(c.P), 2.0 * c.P, static_cast<double>(Inf)}) {
            SCOPED_TRACE(testing::Message() << "P " << c.P << " T " << c.T << " W " << c.W << " ps " << guess);
            long steps = 0;
            const float search = WetBulbSearchKnowingSaturation(c.P, c.td, c.T, c.W, guess, &steps);
            EXPECT_TRUE(SameWetBulb(march, marchSteps, search, steps)) << march << " vs " << search;
        }
    }
}

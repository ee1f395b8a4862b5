#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Remembers the wet bulbs found over a run of hours. Weather files give
// their temperatures to a tenth of a degree, so the same dry bulb, humidity
// and pressure come back many times a year (a station's typical year has
// 1,000 to 3,000 distinct pairs of dry bulb and dew point in 8,760 hours):
// each is searched once. The answer is WetBulbSearch's, bit for bit,
// whether remembered or not.
class WetBulbCache {
public:
    // TFuncoes::WetBulb(P, tStart, T, W) (degC; kPa, degC, degC, kg/kg);
    // psDryBulbKPa, the saturation pressure at T when the caller has it,
    // only speeds the search up (see WetBulbSearchKnowingSaturation).
    float WetBulb(float P, float tStart, float T, float W, double psDryBulbKPa = 0);

private:
    // The inputs by their bits: the search is a function of the bits alone
    // (-0 and 0, or two NaNs, merely take two entries).
    struct Entry {
        std::uint32_t key[4];
        float wetBulbC;
    };
    // Open addressing with linear probing, at most seven eighths full (every
    // probe meets a free entry); full, the table is emptied, so that a long
    // file keeps its recent hours. A year of 8,760 hours has fewer distinct
    // inputs than the table holds.
    static constexpr std::size_t Capacity = 1 << 13;
    static constexpr std::size_t MaxUsed = Capacity / 8 * 7;

    std::vector<Entry> table_;
    std::size_t used_ = 0;
};

#pragma once

#include <cstdint>
#include <vector>

// Remembers the wet bulbs found over a run of hours. Weather files give
// their temperatures to a tenth of a degree, so the same dry bulb, humidity
// and pressure come back many times a year (a station's typical year has
// 1,000 to 3,000 distinct pairs of dry bulb and dew point in 8,760 hours):
// each pair is searched once. The answer is WetBulbSearch's, bit for bit,
// whether remembered or not.
class WetBulbCache {
public:
    // TFuncoes::WetBulb(P, tStart, T, W) (degC; kPa, degC, degC, kg/kg).
    float WetBulb(float P, float tStart, float T, float W);

private:
    struct Entry {
        std::uint32_t key[4];
        float wetBulbC;
        bool used;
    };
    // Open addressing with linear probing; emptied when three quarters full,
    // so that a long file keeps the recent hours' pairs.
    static constexpr std::size_t Capacity = 1 << 14;
    static constexpr std::size_t MaxUsed = Capacity / 4 * 3;

    std::vector<Entry> table_;
    std::size_t used_ = 0;
};

#include "wet_bulb_cache.h"

#include <algorithm>
#include <bit>

#include "funcoes.h"

float WetBulbCache::WetBulb(float P, float tStart, float T, float W)
{
    // The inputs by their bits: the search is a function of the bits alone
    // (-0 and 0, or two NaNs, merely take two entries).
    const std::uint32_t key[4] = {std::bit_cast<std::uint32_t>(P), std::bit_cast<std::uint32_t>(tStart),
                                  std::bit_cast<std::uint32_t>(T), std::bit_cast<std::uint32_t>(W)};
    if (table_.empty())
        table_.resize(Capacity);
    std::uint64_t h = 0x9e3779b97f4a7c15u;
    for (const std::uint32_t k : key)
        h = (h ^ k) * 0xff51afd7ed558ccdu;
    std::size_t i = (h >> 32) & (Capacity - 1);
    for (;; i = (i + 1) & (Capacity - 1)) {
        Entry& e = table_[i];
        if (!e.used)
            break;
        if (std::equal(key, key + 4, e.key))
            return e.wetBulbC;
    }
    const float wetBulbC = TFuncoes::WetBulb(P, tStart, T, W);
    if (used_ == MaxUsed) {
        std::fill(table_.begin(), table_.end(), Entry{});
        used_ = 0;
        i = (h >> 32) & (Capacity - 1);
    }
    Entry& e = table_[i];
    std::copy(key, key + 4, e.key);
    e.wetBulbC = wetBulbC;
    e.used = true;
    ++used_;
    return wetBulbC;
}

/*
 * Looks up the four inputs by their bit patterns in a linearly probed table and runs the search
 * only on a miss, storing the answer in the free entry where the probe stopped.
 */
#include "wet_bulb_cache.h"

#include <algorithm>
#include <bit>

#include "wet_bulb.h"

namespace {

// Pressure bits that mark a free entry: a NaN that no reading makes (inputs
// with them are searched every time).
constexpr std::uint32_t Free = 0xffffffffu;

std::size_t Hash(const std::uint32_t (&key)[4])
{
    std::uint64_t h = 0x9e3779b97f4a7c15u;
    for (const std::uint32_t k : key)
        h = (h ^ k) * 0xff51afd7ed558ccdu;
    // The low bits of a product depend only on the low bits of its factors, so the better mixed
    // upper half is kept.
    return static_cast<std::size_t>(h >> 32);
}

}  // namespace

float WetBulbCache::WetBulb(float P, float tStart, float T, float W, double psDryBulbKPa)
{
    const Entry probe{{std::bit_cast<std::uint32_t>(P), std::bit_cast<std::uint32_t>(tStart),
                       std::bit_cast<std::uint32_t>(T), std::bit_cast<std::uint32_t>(W)},
                      0};
    if (probe.key[0] == Free)
        return WetBulbSearchKnowingSaturation(P, tStart, T, W, psDryBulbKPa);
    // This comes before the probe: emptying the table later would free the entry that i had just
    // found.
    if (table_.empty() || used_ == MaxUsed) {
        table_.assign(Capacity, Entry{{Free, 0, 0, 0}, 0});
        used_ = 0;
    }
    constexpr std::size_t Mask = Capacity - 1;
    std::size_t i = Hash(probe.key) & Mask;
    for (;; i = (i + 1) & Mask) {
        const Entry& e = table_[i];
        if (e.key[0] == Free)
            break;
        if (std::equal(probe.key, probe.key + 4, e.key))
            return e.wetBulbC;
    }
    Entry& e = table_[i];
    e = probe;
    e.wetBulbC = WetBulbSearchKnowingSaturation(P, tStart, T, W, psDryBulbKPa);
    ++used_;
    return e.wetBulbC;
}

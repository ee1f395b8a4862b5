#include "wet_bulb_cache.h"

#include <algorithm>
#include <bit>

#include "funcoes.h"

namespace {

// Pressure bits that mark a free entry: a NaN that no reading makes (inputs
// with them are searched every time).
constexpr std::uint32_t Free = 0xffffffffu;

std::size_t Hash(const std::uint32_t (&key)[4])
{
    std::uint64_t h = 0x9e3779b97f4a7c15u;
    for (const std::uint32_t k : key)
        h = (h ^ k) * 0xff51afd7ed558ccdu;
    return static_cast<std::size_t>(h >> 32);
}

}  // namespace

float WetBulbCache::WetBulb(float P, float tStart, float T, float W)
{
    const Entry probe{{std::bit_cast<std::uint32_t>(P), std::bit_cast<std::uint32_t>(tStart),
                       std::bit_cast<std::uint32_t>(T), std::bit_cast<std::uint32_t>(W)},
                      0};
    if (probe.key[0] == Free)
        return TFuncoes::WetBulb(P, tStart, T, W);
    if (table_.empty())
        table_.assign(MinCapacity, Entry{{Free, 0, 0, 0}, 0});
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = Hash(probe.key) & mask;; i = (i + 1) & mask) {
        const Entry& e = table_[i];
        if (e.key[0] == Free)
            break;
        if (std::equal(probe.key, probe.key + 4, e.key))
            return e.wetBulbC;
    }
    Entry found = probe;
    found.wetBulbC = TFuncoes::WetBulb(P, tStart, T, W);
    Insert(found);
    return found.wetBulbC;
}

void WetBulbCache::Insert(const Entry& entry)
{
    // At most seven eighths full, so that every probe meets a free entry.
    if (8 * (used_ + 1) > 7 * table_.size()) {
        std::vector<Entry> old;
        old.swap(table_);
        const std::size_t capacity = old.size() < MaxCapacity ? 2 * old.size() : old.size();
        table_.assign(capacity, Entry{{Free, 0, 0, 0}, 0});
        used_ = 0;
        if (capacity > old.size()) {
            for (const Entry& e : old)
                if (e.key[0] != Free)
                    Insert(e);
        }
    }
    const std::size_t mask = table_.size() - 1;
    std::size_t i = Hash(entry.key) & mask;
    while (table_[i].key[0] != Free)
        i = (i + 1) & mask;
    table_[i] = entry;
    ++used_;
}

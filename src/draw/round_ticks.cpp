#include "round_ticks.h"

#include <algorithm>
#include <cmath>

namespace figure {

RoundTicks::RoundTicks(double lo, double hi, int most)
{
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        lo = 0;
        hi = 1;
    }
    if (hi - lo < 1e-9) {
        const double pad = std::max(1.0, 0.05 * std::fabs(lo));
        lo -= pad;
        hi += pad;
    }
    const double raw = (hi - lo) / most;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        step = m * power;
        if (step >= raw * (1 - 1e-9))
            break;
    }
    low = std::floor(lo / step + 1e-9) * step;
    high = std::ceil(hi / step - 1e-9) * step;
    decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    const int count = static_cast<int>(std::lround((high - low) / step));
    for (int i = 0; i <= count; ++i)
        values.push_back(low + i * step);
}

}  // namespace figure

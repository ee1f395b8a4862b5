#pragma once

#include <vector>

namespace figure {

// Round steps of an axis or a colour scale: from low to high (rounded out
// to the step) by a step of 1, 2 or 5 times a power of ten, at most about
// `most` steps.
struct RoundTicks {
    double low = 0, high = 1, step = 1;
    int decimals = 0;
    std::vector<double> values;

    // The steps over lo..hi (0..1 when either is not finite; widened by 5 %,
    // at least 1, when they are equal).
    RoundTicks(double lo, double hi, int most = 6);
};

}  // namespace figure

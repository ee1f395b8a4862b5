// The wet-bulb march runs wholly in single precision with its own
// single-precision copy of the IFC-67 saturation line: every named quantity
// is rounded to float, sums and exp are evaluated in double on float operands.

#include "wet_bulb.h"

#include <cmath>
#include <limits>

namespace {

constexpr float K1 = -7.691234564f;
constexpr float K2 = -26.08023696f;
constexpr float K3 = -168.1706546f;
constexpr float K4 = 64.23285504f;
constexpr float K5 = -118.9646225f;
constexpr float K6 = 4.16711732f;
constexpr float K7 = 20.9750676f;
constexpr float K8 = 1e9f;
constexpr float K9 = 6.0f;

// Wc - W at trial wet bulb t, rounded to float as the march keeps it.
float Excess(float P, float t, float T, float W)
{
    const float tk = static_cast<float>(static_cast<double>(t) + 273.15);
    const float tau = static_cast<float>(static_cast<double>(tk) / 647.3);
    const float theta = static_cast<float>(1.0 - tau);
    const double th = theta;
    const double th2 = th * th;
    const float n = static_cast<float>(static_cast<double>(K1) * th + static_cast<double>(K2) * th2 +
                                       static_cast<double>(K3) * th2 * th + static_cast<double>(K4) * th2 * th2 +
                                       static_cast<double>(K5) * th2 * th2 * th);
    const float d = static_cast<float>(1.0 + static_cast<double>(K6) * th + static_cast<double>(K7) * th2);
    const float q = static_cast<float>(th / (static_cast<double>(K8) * th2 + K9));
    const float e = static_cast<float>(std::exp((1.0 / tau) * (static_cast<double>(n) / d) - q));
    const float ps = static_cast<float>(static_cast<double>(e) * 22120);
    const float ws = static_cast<float>(0.62198 * ps / (static_cast<double>(P) - ps));
    const float wc = static_cast<float>(((2501 - 2.381 * t) * ws - (static_cast<double>(T) - t)) /
                                        (2501 + 1.805 * T - 4.186 * t));
    return static_cast<float>(static_cast<double>(wc) - W);
}

}  // namespace

float WetBulbMarch(float P, float tStart, float T, float W, long* steps)
{
    if (steps)
        *steps = -1;
    if (std::isnan(tStart) || std::isnan(T) || std::isnan(W))
        return std::numeric_limits<float>::quiet_NaN();
    float t = tStart;
    for (long k = 1; k <= WetBulbMaxSteps; ++k) {
        t = static_cast<float>(static_cast<double>(t) + 0.001);
        if (Excess(P, t, T, W) > 0) {
            if (steps)
                *steps = k;
            return t;
        }
    }
    return std::numeric_limits<float>::quiet_NaN();
}

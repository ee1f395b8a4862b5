// The wet-bulb march runs wholly in single precision with its own
// single-precision copy of the IFC-67 saturation line: every named quantity
// is rounded to float, sums and exp are evaluated in double on float operands.
//
// WetBulbSearch finds the march's answer without marching. Three facts make
// that exact rather than approximate:
//  1. The trial temperatures are fixed by the float rounding alone, and
//     within one power-of-two range of t every step adds the same amount
//     (WetBulbPath), so the k-th trial value is known without stepping.
//  2. The exact (unrounded) Wc is strictly increasing in t wherever
//     a = 2501 - 2.381 t > 0, D = 2501 + 1.805 T - 4.186 t > 0, Ws >= 0 rises
//     with t (P above the saturation pressure, which rises with t: from
//     -101 to 151 degC d(ln ps)/dt is at least 0.026 per K) and
//     T < 1050 degC: with N = a Ws - (T - t) the numerator of dWc/dt is
//       N' D - N D' = a Ws' D + Ws (4514.3 - 4.2977 T) + (2501 - 2.381 T) > 0.
//  3. The rounded Wc differs from the exact one by at most a bound B
//     (WetBulbRoundingBound). So when the rounded Wc at step j is below
//     W - 2B, no earlier step can have its rounded Wc above W, and the march
//     cannot stop before j + 1.
// The search brackets the first step whose excess is above zero by Newton's
// method from the dry bulb (secant steps on the step index where that does
// not converge), finds such a certified step j just below it and marches
// from j + 1 exactly as the plain march does. Outside the range where
// the bound is established (trial temperatures -100 to 150 degC, dry bulb
// -100 to 200 degC, saturation pressure at most 0.39 P) it simply marches.

#include "wet_bulb.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "ifc67.h"
#include "moist_air_relations.h"

namespace {

// The single-precision IFC-67 coefficients, rounded from the double table.
// Rounding a decimal to double and then to float can differ from rounding it
// to float at once, so each is checked against the float literal the march
// has always used.
constexpr float K1 = static_cast<float>(Ifc67::K1);
constexpr float K2 = static_cast<float>(Ifc67::K2);
constexpr float K3 = static_cast<float>(Ifc67::K3);
constexpr float K4 = static_cast<float>(Ifc67::K4);
constexpr float K5 = static_cast<float>(Ifc67::K5);
constexpr float K6 = static_cast<float>(Ifc67::K6);
constexpr float K7 = static_cast<float>(Ifc67::K7);
constexpr float K8 = static_cast<float>(Ifc67::K8);
constexpr float K9 = static_cast<float>(Ifc67::K9);
static_assert(K1 == -7.691234564f);
static_assert(K2 == -26.08023696f);
static_assert(K3 == -168.1706546f);
static_assert(K4 == 64.23285504f);
static_assert(K5 == -118.9646225f);
static_assert(K6 == 4.16711732f);
static_assert(K7 == 20.9750676f);
static_assert(K8 == 1e9f);
static_assert(K9 == 6.0f);

// The march's quantities at one trial wet bulb t.
struct Terms {
    float ps;      // saturation pressure at t, kPa
    float ws;      // humidity ratio of saturated air at t
    float wc;      // humidity ratio given by the wet-bulb relation
    float excess;  // single(Wc - W)
};

Terms Evaluate(float P, float t, float T, float W)
{
    const float tk = static_cast<float>(static_cast<double>(t) + ZeroCelsiusK);
    const float tau = static_cast<float>(static_cast<double>(tk) / Ifc67::CriticalTempK);
    const float theta = static_cast<float>(1.0 - tau);
    const double th = theta;
    const double th2 = th * th;
    const float n = static_cast<float>(static_cast<double>(K1) * th + static_cast<double>(K2) * th2 +
                                       static_cast<double>(K3) * th2 * th + static_cast<double>(K4) * th2 * th2 +
                                       static_cast<double>(K5) * th2 * th2 * th);
    const float d = static_cast<float>(1.0 + static_cast<double>(K6) * th + static_cast<double>(K7) * th2);
    const float q = static_cast<float>(th / (static_cast<double>(K8) * th2 + K9));
    const float e = static_cast<float>(std::exp((1.0 / tau) * (static_cast<double>(n) / d) - q));
    const float ps = static_cast<float>(static_cast<double>(e) * Ifc67::CriticalPressureKPa);
    // Multiplied before dividing, unlike HumidityRatioFromVapourPressure: the two orders round differently.
    const float ws = static_cast<float>(MolarMassRatio * ps / (static_cast<double>(P) - ps));
    const float wc = HumidityRatioFromWetBulbRelation(T, t, ws);
    return {ps, ws, wc, static_cast<float>(static_cast<double>(wc) - W)};
}

// One step of the march.
float MarchStep(float t)
{
    return static_cast<float>(static_cast<double>(t) + 0.001);
}

// Where the rounding bound below is established.
constexpr float SearchTMin = -100;
constexpr float SearchTMax = 150;
constexpr float SearchDryBulbMin = -100;
constexpr float SearchDryBulbMax = 200;
constexpr double SearchPsShareMax = 0.39;

// Relative error of the computed saturation pressure against the exact IFC-67
// line (with the same single-precision coefficients), for t in [-100, 150]:
// tk, tau, theta, n, d, q, e and ps are each rounded to float once (relative
// 2^-24, the double work before each rounding adds a few 2^-53), so tau is
// off by at most 2.0001 2^-24 relative, theta by (2.0002 tau + theta) 2^-24
// absolute, and the exponent A = (1/tau)(n/d) - q by at most
//   (4.01 |R| + (1/tau) max|(n/d)'| (2.0002 tau + theta) + |q| + |q'| ...) 2^-24
// with R = (1/tau)(n/d). Over [-101, 151] degC that factor is at most 147
// (largest at the cold end, where |R| is 22.5 and |(n/d)'| 11.5). The two
// last roundings (e, ps) and exp itself (under one unit in the last place)
// add about 2 2^-24: 149 2^-24 in all, taken twice for safety.
constexpr double PsRelError = 300 * 0x1p-24;
// Ws = 0.62198 ps / (P - ps) multiplies the relative error of ps by
// P / (P - ps), at most 1 / 0.6 while ps <= 0.4 P, and adds its own rounding.
constexpr double WsRelError = 1.7 * PsRelError + 0x1p-23;

}  // namespace

float WetBulbExcess(float P, float t, float T, float W)
{
    return Evaluate(P, t, T, W).excess;
}

double WetBulbRoundingBound(float T, float tLow, float tHigh, float wsHigh)
{
    // Wc = (a Ws - (T - t)) / D. Over [tLow, tHigh]: a is largest at tLow,
    // the exact Ws at tHigh (at most wsHigh / (1 - WsRelError)) and D
    // smallest at tHigh. The error of Ws passes through as a Ws WsRelError /
    // D; the final rounding of Wc and all double work stay under 2^-23 of the
    // terms' size.
    const double aMax = LatentHeatKJPerKg - LatentHeatSlope * tLow;
    const double wsMax = wsHigh / (1 - WsRelError);
    const double dT = std::max(std::fabs(static_cast<double>(T) - tLow), std::fabs(static_cast<double>(T) - tHigh));
    const double dMin = LatentHeatKJPerKg + VapourSpecificHeat * T - WaterSpecificHeat * tHigh;
    return 1.01 * (aMax * wsMax * WsRelError + (aMax * wsMax + dT) * 0x1p-23) / dMin;
}

float WetBulbMarch(float P, float tStart, float T, float W, long* steps)
{
    if (steps)
        *steps = -1;
    if (std::isnan(tStart) || std::isnan(T) || std::isnan(W))
        return std::numeric_limits<float>::quiet_NaN();
    float t = tStart;
    for (long k = 1; k <= WetBulbMaxSteps; ++k) {
        t = MarchStep(t);
        if (Evaluate(P, t, T, W).excess > 0) {
            if (steps)
                *steps = k;
            return t;
        }
    }
    return std::numeric_limits<float>::quiet_NaN();
}

namespace {

// 2^e as a double, for e within the normal range.
double Pow2(int e)
{
    return std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52);
}

// How many steps from t (a float, the step to MarchStep(t) being `step`)
// are all `step`. Let t lie in a range of constant float spacing u: [2^e,
// 2^(e+1)) above zero, (-2^(e+1), -2^e] below. While the sum t + 0.001 stays
// inside that range, t is a multiple of u and so of the double spacing there,
// and adding 0.001 in double rounds the part of 0.001 below the double
// spacing the same way whatever t is; rounding that to float sees t only
// through the parity of its last bit, and only on an exact tie. Two
// neighbouring floats with equal steps rule the tie out, so every t of the
// range whose sum stays inside takes the same step. Near zero and across
// the range's end the answer is 1: those steps are taken one by one.
long StepsAlike(float t, double step)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(t);
    const int biased = static_cast<int>((bits >> 23) & 0xff);
    if (biased < 127 - 20 || biased == 255)
        return 1;  // within 2^-20 of zero (the step there varies), or not finite
    int e = biased - 127;
    double limit;
    if (t > 0) {
        limit = Pow2(e + 1);
    } else {
        if ((bits & 0x7fffff) == 0)
            --e;  // -2^(e+1) itself: the spacing above it is that of the range below
        limit = -Pow2(e);
    }
    // The march's own double sum below the limit means the exact one is.
    const auto inside = [limit](double s) { return s + 0.001 < limit; };
    if (!inside(t))
        return 1;
    const float neighbour = static_cast<float>(static_cast<double>(t) + Pow2(e - 23));
    if (!inside(neighbour) || static_cast<double>(MarchStep(neighbour)) - neighbour != step)
        return 1;
    // Largest j with t + j step inside; the products are exact (step is a
    // multiple of u with few bits, j below 2^24 u / step).
    long j = static_cast<long>((limit - 0.001 - t) / step);
    while (j > 0 && !inside(t + static_cast<double>(j) * step))
        --j;
    while (inside(t + static_cast<double>(j + 1) * step))
        ++j;
    return j + 1;
}

}  // namespace

WetBulbPath::WetBulbPath(float tStart, double tLimit)
{
    float t = tStart;
    long k = 0;
    while (k < WetBulbMaxSteps && count_ < MaxRuns && (k == 0 || !(t > tLimit))) {
        const float next = MarchStep(t);
        Run run{k, 1, t, 0.0, 0.0f};
        if (next == t || std::isnan(t)) {
            // A fixed point: the march no longer moves.
            run.length = WetBulbMaxSteps - k;
        } else {
            run.step = static_cast<double>(next) - t;
            run.length = std::min(StepsAlike(t, run.step), WetBulbMaxSteps - k);
        }
        t = run.length == 1 ? next : static_cast<float>(run.t0 + static_cast<double>(run.length) * run.step);
        run.tEnd = t;
        runs_[count_++] = run;
        k += run.length;
    }
    known_ = k;
}

float WetBulbPath::At(long k) const
{
    // The run holding k: the last one starting at or before it. Probes come
    // close together, so the run of the last call is tried first.
    int lo = last_;
    if (!(runs_[lo].k0 <= k && (lo + 1 == count_ || runs_[lo + 1].k0 > k))) {
        lo = 0;
        int hi = count_ - 1;
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (runs_[mid].k0 <= k)
                lo = mid;
            else
                hi = mid - 1;
        }
        last_ = lo;
    }
    return RunAt(runs_[lo], k - runs_[lo].k0);
}

float WetBulbPath::RunAt(const Run& r, long j)
{
    if (j == 0)
        return static_cast<float>(r.t0);  // keeps the sign of a start at -0
    return static_cast<float>(r.t0 + static_cast<double>(j) * r.step);
}

long WetBulbPath::LastAtOrBelow(double x) const
{
    if (!(At(0) <= x))
        return -1;
    for (int i = 0; i < count_; ++i) {
        const Run& r = runs_[i];
        if (r.tEnd <= x)
            continue;
        // t(r.k0) <= x < t(r.k0 + length): the answer lies in this run.
        long j = static_cast<long>((x - r.t0) / r.step);
        j = std::clamp(j, 0L, r.length - 1);
        while (j > 0 && RunAt(r, j) > x)
            --j;
        while (j + 1 < r.length && RunAt(r, j + 1) <= x)
            ++j;
        return r.k0 + j;
    }
    return known_;
}

namespace {

// One evaluation of the search: step k and Wc - W there (double).
struct Probe {
    long k;
    double g;
    Terms terms;
};

// Evaluates the march's quantities at step k of the path.
struct Prober {
    float P;
    float T;
    float W;
    const WetBulbPath& path;

    Probe operator()(long k) const
    {
        const Terms r = Evaluate(P, path.At(k), T, W);
        return Probe{k, static_cast<double>(r.wc) - W, r};
    }
};

// What the search knows: lo, a step without an answer (0 stands for the
// start, which only guides the interpolation); hi, a step with one (0 for
// none yet); and the two newest probes, for the secant.
struct Bracketing {
    Probe lo;
    Probe hi{0, 0, {}};
    Probe older;
    Probe newer;
    // A step below lo from which every step up to lo has been evaluated
    // without an answer (k -1 for none).
    Probe lowest{-1, 0, {}};

    explicit Bracketing(const Probe& start) : lo(start), older(start), newer(start) {}

    void Take(const Probe& p)
    {
        if (p.terms.excess > 0) {
            hi = p;
        } else {
            lo = p;
            lowest.k = -1;
        }
        older = newer;
        newer = p;
    }
};

// Where the secant through the two newest probes crosses g = 0, as a
// fractional step; nothing when the two share their step or their g.
std::optional<double> SecantStep(const Probe& older, const Probe& newer)
{
    if (older.k == newer.k || newer.g == older.g)
        return std::nullopt;
    return newer.k - newer.g * (newer.k - older.k) / (newer.g - older.g);
}

// Looks for a step with an answer, up to kEnd. The wet bulb is at most about
// the dry bulb: look there first, then further up by secant extrapolation
// (which lands beyond the crossing while Wc is convex), going at least 1, 4,
// 16, ... steps further. Stops with b.hi.k still 0 when kEnd has none.
void FindUpperBracket(const Prober& probe, long kAboveDryBulb, long kEnd, Bracketing& b)
{
    b.Take(probe(kAboveDryBulb));
    long advance = 1;
    while (b.hi.k == 0 && b.lo.k < kEnd) {
        long k = b.lo.k + advance;
        if (const std::optional<double> x = SecantStep(b.older, b.newer)) {
            if (*x > b.lo.k && *x < kEnd)
                k = std::max(k, static_cast<long>(std::ceil(*x)) + 1);
            else if (*x >= kEnd)
                k = kEnd;
        }
        b.Take(probe(std::min(k, kEnd)));
        advance *= 4;
    }
}

// Secant steps inside [lo, hi] until at most two steps apart; bisection when
// three in a row do not halve it (secant steps often close in from one side).
// Does nothing without a step with an answer.
void NarrowBracket(const Prober& probe, Bracketing& b)
{
    long width = b.hi.k - b.lo.k;
    int slow = 0;
    while (b.hi.k > 0 && b.hi.k - b.lo.k > 2) {
        long k = b.lo.k + (b.hi.k - b.lo.k) / 2;
        if (slow < 3) {
            const std::optional<double> x = SecantStep(b.older, b.newer);
            if (x && *x > b.lo.k && *x < b.hi.k)
                k = std::clamp(static_cast<long>(std::ceil(*x)), b.lo.k + 1, b.hi.k - 1);
        }
        b.Take(probe(k));
        const long now = b.hi.k - b.lo.k;
        slow = 2 * now > width ? slow + 1 : 0;
        width = now;
    }
}

// How many steps of size `step` (degC) Newton's method moves down from a
// probe at trial temperature t: (Wc - W) / (dWc/dt step), in double from the
// probe's saturation pressure and humidity ratios. It only guides the
// search, so the IFC-67 slope leaves out q (its share of ln ps is below
// 1e-8), and the fractions are brought over one divisor.
double NewtonStepsDown(float P, float T, float t, double step, const Probe& p)
{
    // ln(ps/pc) = (n/d) / tau - q and dtheta/dtau = -1, so
    // d(ln ps)/dt = -(n d + tau (n' d - n d')) / (tau^2 d^2 Tc).
    const double tau = (t + ZeroCelsiusK) * (1 / Ifc67::CriticalTempK);
    const double th = 1 - tau;
    const double n = th * (Ifc67::K1 + th * (Ifc67::K2 + th * (Ifc67::K3 + th * (Ifc67::K4 + th * Ifc67::K5))));
    const double dn =
        Ifc67::K1 + th * (2 * Ifc67::K2 + th * (3 * Ifc67::K3 + th * (4 * Ifc67::K4 + th * 5 * Ifc67::K5)));
    const double d = 1 + th * (Ifc67::K6 + th * Ifc67::K7);
    const double dd = Ifc67::K6 + 2 * th * Ifc67::K7;
    const double ws = p.terms.ws;
    // dWs/dt = Ws P / (P - ps) d(ln ps)/dt = x / y.
    const double x = -ws * P * (n * d + tau * (dn * d - n * dd));
    const double y = (static_cast<double>(P) - p.terms.ps) * tau * tau * d * d * Ifc67::CriticalTempK;
    // dWc/dt = (a dWs/dt - 2.381 Ws + 1 + 4.186 Wc) / D, a = 2501 - 2.381 t.
    const double a = LatentHeatKJPerKg - LatentHeatSlope * t;
    const double rest = 1 - LatentHeatSlope * ws + WaterSpecificHeat * p.terms.wc;
    const double dD = LatentHeatKJPerKg + VapourSpecificHeat * T - WaterSpecificHeat * t;
    return p.g * dD * y / ((a * x + rest * y) * step);
}

// Brackets the first step with an answer by Newton's method from kStart,
// the first step above the dry bulb or above the first Newton step from it,
// up to kEnd: Wc is increasing and convex in t, so
// from above the crossing every Newton step stays above it and the distance
// shrinks quadratically. Once Newton's step is short, the step it lands on
// and the one below (probably the bracket) are evaluated at once, with as
// many steps below them as the rounding bound will want for the
// certification: independent work that the processor overlaps. Ends with
// b.hi a step with an answer and b.lo a step without one below it, or false
// when Newton's method does not get there in a few steps.
bool NewtonBracket(const Prober& probe, long kStart, long kEnd, Bracketing& b)
{
    constexpr int MaxNewtonSteps = 8;
    constexpr double CloseSteps = 150;  // Newton's error is then below a step
    constexpr long MaxBelow = 3;
    long k = kStart;
    for (int i = 0; i < MaxNewtonSteps; ++i) {
        const Probe p = probe(k);
        b.Take(p);
        if (!(p.terms.excess > 0)) {
            if (b.hi.k > 0)
                return true;
            // Below the crossing with no step above it known yet (a start
            // from a first Newton step computed by the caller): Newton's
            // step up, to the first step past it.
            if (k < 1 || k >= kEnd)
                return false;
            const float t = probe.path.At(k);
            const double stepsUp =
                -NewtonStepsDown(probe.P, probe.T, t, static_cast<double>(probe.path.At(k + 1)) - t, p);
            if (!(stepsUp >= 0 && stepsUp < static_cast<double>(kEnd - k)))
                return false;
            k += static_cast<long>(stepsUp) + 1;
            continue;
        }
        if (p.k == 1)
            return true;  // the first step: nothing below it to rule out
        const float t = probe.path.At(k);
        const double stepsDown = NewtonStepsDown(probe.P, probe.T, t, static_cast<double>(t) - probe.path.At(k - 1), p);
        if (!(stepsDown > 0 && stepsDown < static_cast<double>(k)))
            return false;
        k -= static_cast<long>(stepsDown);
        if (k == p.k) {
            --k;  // at most a step above the crossing: look just below
            continue;
        }
        if (!(stepsDown < CloseSteps))
            continue;
        const double wanted =
            std::ceil(3 * WetBulbRoundingBound(probe.T, probe.path.At(1), t, p.terms.ws) * stepsDown / p.g);
        if (!(wanted >= 0))
            continue;
        const long below = std::min(static_cast<long>(std::min(wanted, 1e6)), MaxBelow);
        if (k - 1 - below < 1)
            continue;
        Probe q[MaxBelow + 2];
        for (long j = 0; j <= below + 1; ++j)
            q[j] = probe(k - 1 - below + j);
        if (!(q[below + 1].terms.excess > 0)) {
            b.Take(q[below + 1]);
            return true;  // a few steps left to narrow
        }
        long j = 0;
        while (!(q[j].terms.excess > 0))
            ++j;
        b.Take(q[j]);
        if (j == 0) {
            k = q[0].k - 1;  // all above the crossing: look below
            continue;
        }
        b.Take(q[j - 1]);
        b.lowest = q[0];
        return true;
    }
    return false;
}

// A step at or below lo whose Wc lies more than twice the rounding bound
// under W (t1 being the first trial temperature): no step up to it gives an
// answer. Walks back from lo by steps growing fourfold; returns 0 (the start)
// when the walk passes step 1.
long CertifyLowerStep(const Prober& probe, float t1, const Bracketing& b)
{
    const Probe& lo = b.lo;
    const Probe& hi = b.hi;
    double slope = 0;
    if (hi.k > lo.k)
        slope = (hi.g - lo.g) / static_cast<double>(hi.k - lo.k);
    // The first step back lies between 1 and lo.k (a larger one reaches step
    // 0 anyway). Below the saturation pressure the bound turns negative; the
    // step must stay positive and finite so that the walk back ends.
    long back = 1;
    if (slope > 0 && std::isfinite(slope)) {
        const double wanted =
            std::ceil(2 * WetBulbRoundingBound(probe.T, t1, probe.path.At(lo.k), lo.terms.ws) / slope) + 1;
        if (wanted >= static_cast<double>(lo.k))
            back = std::max(lo.k, 1L);
        else if (wanted > 1)
            back = static_cast<long>(wanted);
    }
    const auto certified = [&probe, t1](const Probe& p) {
        return p.terms.ps <= SearchPsShareMax * probe.P &&
               static_cast<double>(p.terms.wc) +
                       2 * WetBulbRoundingBound(probe.T, t1, probe.path.At(p.k), p.terms.ws) <=
                   probe.W;
    };
    if (lo.k < 1)
        return 0;
    if (certified(lo))
        return lo.k;
    // Every step from b.lowest up to lo is known to have no answer: when
    // b.lowest is certified, so are they all.
    if (b.lowest.k >= 1 && b.lowest.k < lo.k && certified(b.lowest))
        return lo.k;
    Probe cert = lo;
    while (cert.k >= 1) {
        if (certified(cert))
            break;
        const long k = lo.k - back;
        back *= 4;
        if (k < 1)
            return 0;
        cert = probe(k);
    }
    return std::max(cert.k, 0L);
}

// Narrows the steps that must be marched, looking for an answer up to step
// kEnd of the path; psDryBulbKPa, when positive and below P, is the
// saturation pressure at the dry bulb. On return no step before `from`
// gives an answer and step `hit` does (hit 0: none known).
void Bracket(float P, float T, float W, double psDryBulbKPa, const WetBulbPath& path, long kEnd, long& from,
             long& hit)
{
    if (!std::isfinite(P) || !std::isfinite(W) || !(T >= SearchDryBulbMin && T <= SearchDryBulbMax))
        return;
    if (path.Known() < 1)
        return;
    const float t1 = path.At(1);
    if (!(t1 >= SearchTMin))
        return;
    // Trial temperatures above SearchTMax are outside the bound.
    kEnd = std::min(kEnd, path.Known());
    if (kEnd >= 1 && !(path.At(kEnd) <= SearchTMax))
        kEnd = path.LastAtOrBelow(SearchTMax);
    if (kEnd < 1)
        return;

    const Prober probe{P, T, W, path};
    const long kAboveDryBulb = std::clamp(path.LastAtOrBelow(T) + 1, 1L, kEnd);
    long kStart = kAboveDryBulb;
    if (psDryBulbKPa > 0 && psDryBulbKPa < P && kAboveDryBulb > 1) {
        // At the dry bulb Wc is Ws: Newton's first step from there needs no
        // evaluation when the saturation pressure is known.
        const double ws = MolarMassRatio * psDryBulbKPa / (P - psDryBulbKPa);
        const Probe atDryBulb{0, ws - W, {static_cast<float>(psDryBulbKPa), static_cast<float>(ws),
                                          static_cast<float>(ws), 0}};
        const double step = static_cast<double>(path.At(kAboveDryBulb)) - path.At(kAboveDryBulb - 1);
        const double stepsDown = NewtonStepsDown(P, T, T, step, atDryBulb);
        if (stepsDown > 0 && stepsDown < static_cast<double>(kAboveDryBulb))
            kStart = kAboveDryBulb - static_cast<long>(stepsDown);
    }
    // Newton's method first; the secant steps, which need no slope, when it
    // does not get there.
    Bracketing b(Probe{0, -HUGE_VAL, {}});
    if (!NewtonBracket(probe, kStart, kEnd, b)) {
        b = Bracketing(probe(0));
        FindUpperBracket(probe, kAboveDryBulb, kEnd, b);
    }
    NarrowBracket(probe, b);
    from = CertifyLowerStep(probe, t1, b) + 1;
    hit = b.hi.k;
}

}  // namespace

namespace {

// Marches over the steps left open by Bracket, exactly as WetBulbMarch does.
float MarchOpenSteps(float P, float T, float W, const WetBulbPath& path, long from, long hit, long* steps)
{
    const long last = hit > 0 ? hit - 1 : WetBulbMaxSteps;
    float t = path.At(from - 1);
    for (long k = from; k <= last; ++k) {
        const float next = MarchStep(t);
        // The same trial again gives the same excess, already found not to be
        // above zero: so are all the steps that follow.
        if (next == t && k > from)
            break;
        t = next;
        if (Evaluate(P, t, T, W).excess > 0) {
            if (steps)
                *steps = k;
            return t;
        }
    }
    if (hit > 0) {
        if (steps)
            *steps = hit;
        return path.At(hit);
    }
    return std::numeric_limits<float>::quiet_NaN();
}

}  // namespace

float WetBulbSearch(float P, float tStart, float T, float W, long* steps)
{
    return WetBulbSearchKnowingSaturation(P, tStart, T, W, 0, steps);
}

float WetBulbSearchKnowingSaturation(float P, float tStart, float T, float W, double psDryBulbKPa, long* steps)
{
    if (steps)
        *steps = -1;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    if (std::isnan(tStart) || std::isnan(T) || std::isnan(W))
        return nan;
    // A pressure that is not a number makes every excess not a number, and
    // nothing exceeds an infinite W: the march would run out.
    if (std::isnan(P) || W == std::numeric_limits<float>::infinity())
        return nan;

    // Air that is not supersaturated has its wet bulb at or below its dry
    // bulb: the path is described that far first, and the whole path only
    // when no answer lies there.
    long from = 1;
    long hit = 0;
    if (T < SearchTMax) {
        const WetBulbPath near(tStart, T);
        Bracket(P, T, W, psDryBulbKPa, near, near.LastAtOrBelow(T) + 1, from, hit);
        if (hit > 0)
            return MarchOpenSteps(P, T, W, near, from, hit, steps);
        from = 1;
    }
    const WetBulbPath path(tStart, SearchTMax);
    Bracket(P, T, W, psDryBulbKPa, path, WetBulbMaxSteps, from, hit);
    return MarchOpenSteps(P, T, W, path, from, hit, steps);
}

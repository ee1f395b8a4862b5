#pragma once

#include <cmath>

// Bound of the march: 1,000,000 steps (1000 degC), far beyond any real air.
inline constexpr long WetBulbMaxSteps = 1000000;

// Wet-bulb temperature (degC) by the plain march: t climbs from tStart in
// single-precision steps of 0.001 degC until the humidity ratio that the
// wet-bulb relation gives for t exceeds W. Returns NaN when an input is not
// a number or after WetBulbMaxSteps steps without an answer. When steps is
// given it receives the number of steps taken (-1 for no answer). This is the
// reference that WetBulbSearch is tested against.
float WetBulbMarch(float P, float tStart, float T, float W, long* steps = nullptr);

// The same result as WetBulbMarch, bit for bit and with the same step count,
// for every input, found with a handful of evaluations of the saturation
// line instead of one per step: the march's trial temperatures are computed
// directly, the crossing is bracketed by Newton's method from the dry bulb
// (secant steps on the step index where that fails), and only the steps
// that rounding noise could hide are marched.
float WetBulbSearch(float P, float tStart, float T, float W, long* steps = nullptr);

// WetBulbSearch for a caller that already has the saturation pressure at the
// dry bulb (kPa, the double-precision IFC-67 value): the search takes
// Newton's first step from it instead of evaluating the dry bulb, one
// evaluation less. The answer is the same whatever psDryBulbKPa is (a wrong
// value costs only time; one not between 0 and P is not used).
float WetBulbSearchKnowingSaturation(float P, float tStart, float T, float W, double psDryBulbKPa,
                                     long* steps = nullptr);

// What the march tests at trial wet bulb t: single(Wc - W), Wc being the
// humidity ratio that the wet-bulb relation gives for t. t is an answer when
// this is above zero.
float WetBulbExcess(float P, float t, float T, float W);

// Bound on |computed Wc - exact Wc| for every trial temperature in
// [tLow, tHigh], where the computed humidity ratio of saturated air at tHigh
// is wsHigh; valid when -100 <= tLow <= tHigh <= 150 degC, -100 <= T <= 200
// degC and the saturation pressure at tHigh is at most 0.39 P. Used by
// WetBulbSearch to decide which steps can be skipped.
double WetBulbRoundingBound(float T, float tLow, float tHigh, float wsHigh);

// The trial temperatures of the march from tStart: t(0) = tStart and
// t(k) = single(t(k-1) + 0.001). Within one power-of-two range of t the
// rounding makes every step the same, so t(k) is found without stepping.
class WetBulbPath {
public:
    // Described up to WetBulbMaxSteps or to the first run that passes tLimit.
    explicit WetBulbPath(float tStart, double tLimit = HUGE_VAL);

    // t(k) exactly as the march reaches it, for 0 <= k <= Known().
    float At(long k) const;
    // Last index described: WetBulbMaxSteps unless tLimit was passed or the
    // path had too many pieces (the march then goes on step by step).
    long Known() const { return known_; }
    // Largest k in [0, Known()] with t(k) <= x, or -1 when t(0) > x.
    long LastAtOrBelow(double x) const;

private:
    // t(k) = t0 + (k - k0) * step for k0 <= k <= k0 + length; tEnd is
    // t(k0 + length).
    struct Run {
        long k0;
        long length;
        double t0;
        double step;
        float tEnd;
    };
    static constexpr int MaxRuns = 256;

    // t(r.k0 + j) for 0 <= j <= r.length.
    static float RunAt(const Run& r, long j);

    Run runs_[MaxRuns];
    int count_ = 0;
    mutable int last_ = 0;  // the run of the last At, tried first
    long known_ = 0;
};

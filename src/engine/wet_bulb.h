#pragma once

// Wet-bulb temperature (degC) by the plain march: t climbs from tStart in
// single-precision steps of 0.001 degC until the humidity ratio that the
// wet-bulb relation gives for t exceeds W. Returns NaN when an input is not
// a number or after WetBulbMaxSteps steps without an answer. When steps is
// given it receives the number of steps taken (-1 for no answer).
float WetBulbMarch(float P, float tStart, float T, float W, long* steps = nullptr);

// Bound of the march: 1,000,000 steps (1000 degC), far beyond any real air.
inline constexpr long WetBulbMaxSteps = 1000000;

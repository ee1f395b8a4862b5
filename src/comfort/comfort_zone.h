#pragma once

#include <vector>

// A corner of the comfort zone on the chart.
struct ZonePoint {
    double dryBulbC = 0;
    double relativeHumidityPercent = 0;
};

// Outline of the region where |PMV| <= 0.5 for the given metabolic rate
// (met), clothing (clo) and relative air speed (m/s), the mean radiant
// temperature equal to the dry bulb. At relative humidities 0, 100/rhSteps,
// ..., 100 % the dry bulbs of PMV = -0.5 and PMV = +0.5 are found by
// bisection between -10 and 50 degC to within 1e-4 degC (PmvUnchecked: the
// ISO 7730 ranges are not applied). The outline is the -0.5 curve going up in
// humidity, then the +0.5 curve coming down; the polygon is not closed by a
// repeated first point. A humidity at which a curve does not cross -10..50
// degC has no point on that curve. Empty when rhSteps < 1 or no point is found.
std::vector<ZonePoint> ComfortZoneOutline(double met, double clo, double airSpeedMS, int rhSteps = 20);

// Dry bulb (degC) between -10 and 50 degC at which the PMV (mean radiant
// temperature equal to the dry bulb) equals targetPmv, by bisection to within
// 1e-4 degC; NaN when the PMV does not cross targetPmv there.
double DryBulbOfPmv(double targetPmv, double relativeHumidityPercent, double met, double clo, double airSpeedMS);

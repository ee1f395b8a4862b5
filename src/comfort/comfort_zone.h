#pragma once

#include <vector>

#include "comfort_hours.h"

// A corner of the comfort zone on the chart.
struct ZonePoint {
    double dryBulbC = 0;
    double relativeHumidityPercent = 0;
};

// Outline of the region where |PMV| <= 0.5 by the settings' model (ISO 7730,
// or ASHRAE 55 with its relative air speed, dynamic clothing and SET cooling
// effect at the settings' pressure) for their metabolic rate (met), clothing
// (clo) and air speed (m/s), the mean radiant temperature equal to the dry
// bulb, without the models' range checks (PmvUncheckedByModel). At relative
// humidities 0, 100/rhSteps, ..., 100 % the dry bulbs of PMV = -0.5 and
// PMV = +0.5 are found between -10 and 50 degC to within 1e-4 degC (see
// DryBulbOfPmv). The outline is the -0.5 curve going up in humidity, then the
// +0.5 curve coming down; the polygon is not closed by a repeated first
// point. A humidity at which a curve does not cross -10..50 degC has no
// point on that curve. Empty when rhSteps < 1 or no point is found.
std::vector<ZonePoint> ComfortZoneOutline(const ComfortSettings& settings, int rhSteps = 20);

// The two edges of the zone at relative humidities 100 k / rhSteps, k = 0 ..
// rhSteps: the dry bulbs (degC) of PMV -0.5 (cold) and +0.5 (warm), NaN
// where the edge does not cross -10..50 degC; found as ComfortZoneOutline
// finds them. Empty when rhSteps < 1.
struct ComfortZoneEdges {
    std::vector<double> relativeHumidityPercent;
    std::vector<double> coldDryBulbC;
    std::vector<double> warmDryBulbC;
};
ComfortZoneEdges ComfortZoneEdgesOf(const ComfortSettings& settings, int rhSteps = 20);

// The ISO 7730 outline: ComfortZoneOutline with the model ISO 7730, the air
// speed taken as the relative air velocity.
std::vector<ZonePoint> ComfortZoneOutline(double met, double clo, double airSpeedMS, int rhSteps = 20);

// Dry bulb (degC) between -10 and 50 degC at which the settings' model gives
// the PMV targetPmv (mean radiant temperature equal to the dry bulb), to
// within 1e-4 degC; NaN when the PMV does not cross targetPmv there.
// ISO 7730 (and ASHRAE 55 in still air): bisection. ASHRAE 55 at elevated
// air speed: the still-air answer x (ISO 7730's formula at 0.1 m/s and the
// dynamic clothing) is the coldest the answer can be, since the cooling
// effect CE only lowers the PMV; the answer t solves t - CE(t) = x, found by
// secant steps from x (slope one at first), about three cooling effects.
// Where ASHRAE 55's PMV is not monotone in the dry bulb (hard work: the
// cooling effect jumps where the body starts to sweat), the answer is one of
// its crossings of targetPmv.
double DryBulbOfPmv(double targetPmv, double relativeHumidityPercent, const ComfortSettings& settings);

// DryBulbOfPmv with the model ISO 7730.
double DryBulbOfPmv(double targetPmv, double relativeHumidityPercent, double met, double clo, double airSpeedMS);

#pragma once

#include <array>
#include <optional>
#include <vector>

#include "pmv_model.h"

// Counts of the hours of a weather year by thermal comfort, for the summary.
//
// PMV classes: every hour is classed by the PMV of the settings' model (ISO
// 7730, or ASHRAE 55 with its SET-based cooling effect) with the mean
// radiant temperature equal to the dry bulb, WITHOUT the standards' range
// checks (PmvUncheckedByModel): outdoor hours below 10 degC or above 30-40
// degC, or too humid for 2700 Pa, are still called cold or warm, as
// engineers reading a year expect every hour classed. Only an hour whose
// iterations do not settle (or whose inputs are not numbers) counts as
// outsideModel. Comfortable is |PMV| <= 0.5, cold PMV < -0.5, warm
// PMV > 0.5.
//
// Adaptive classes (ASHRAE 55, operative temperature = dry bulb): an hour
// without a prevailing mean outdoor temperature, or with one outside
// 10-33.5 degC, or whose dry bulb is not a number, is outsideModel; otherwise acceptable80 / acceptable90 when
// within those limits (ends included; an hour acceptable at 90 % is also
// counted at 80 %), cold below the 80 % low limit, warm above the 80 % high
// limit. So acceptable80 + cold + warm + outsideModel is the number of hours.

struct ComfortHour {
    int month = 1;  // 1-12; an hour of another month counts in the totals only
    double dryBulbC = 0;
    double relativeHumidityPercent = 0;
    std::optional<double> prevailingMeanC;  // degC, see PrevailingMeanOutdoorC
};

struct ComfortSettings {
    double met = 1.1;         // metabolic rate, met
    double clo = 0.5;         // clothing, clo
    double airSpeedMS = 0.1;  // air speed, m/s (ISO 7730 takes it as the relative air velocity)
    PmvModel model = PmvModel::Ashrae55;
    double pressureKPa = 101.325;  // for the SET of ASHRAE 55's cooling effect
};

struct PmvHourCounts {
    int comfortable = 0;
    int cold = 0;
    int warm = 0;
    int outsideModel = 0;
};

struct AdaptiveHourCounts {
    int acceptable80 = 0;
    int acceptable90 = 0;
    int cold = 0;
    int warm = 0;
    int outsideModel = 0;
};

struct ComfortHourClasses {
    PmvHourCounts pmv;
    std::array<PmvHourCounts, 12> pmvByMonth{};  // [0] is January
    AdaptiveHourCounts adaptive;
    std::array<AdaptiveHourCounts, 12> adaptiveByMonth{};
};

// The PMV and adaptive classes of the hours, for the year and by month.
ComfortHourClasses ClassifyComfortHours(const std::vector<ComfortHour>& hours, const ComfortSettings& settings);

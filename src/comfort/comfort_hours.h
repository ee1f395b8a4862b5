#pragma once

#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "comfort_settings.h"
#include "pmv_model.h"
#include "utci.h"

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
//
// EN 16798-1 classes (Annex B, operative temperature = dry bulb, still air):
// an hour without a running mean outdoor temperature, or with one outside
// 10-30 degC, or whose dry bulb is not a number, is outsideModel; otherwise
// it counts once, in the strictest category whose limits hold it
// (category[0] is I, [1] II but not I, [2] III but not II), else warm above
// category III's upper limit or cold below its lower limit. For a running
// mean of 10 to 15 degC the standard gives upper limits only: such an hour
// is never cold. So the three categories + cold + warm + outsideModel are
// the number of hours.
//
// UTCI classes (ClassifyUtciHours): the stress category of the hour's UTCI
// in the shade (mean radiant temperature = dry bulb) with a wind speed at
// 10 m, the hour's own or one for every hour; an hour outside the
// polynomial's ranges (dry bulb beyond -50 to 50 degC, wind above 17 m/s or
// missing, vapour pressure above 50 hPa) is outsideModel.

struct ComfortHour {
    int month = 1;  // 1-12; an hour of another month counts in the totals only
    double dryBulbC = 0;
    double relativeHumidityPercent = 0;
    std::optional<double> prevailingMeanC;  // degC, see PrevailingMeanOutdoorC
    std::optional<double> runningMeanC{};   // degC, see RunningMeanOutdoorOfHoursC
    // Barometric pressure of the hour (kPa) for the SET; NaN takes the settings' pressure.
    double pressureKPa = std::numeric_limits<double>::quiet_NaN();
    // Wind speed 10 m above ground (m/s) for the UTCI; NaN where unknown.
    double windSpeed10mMS = std::numeric_limits<double>::quiet_NaN();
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

struct En16798HourCounts {
    std::array<int, 3> category{};  // I, II but not I, III but not II
    int cold = 0;
    int warm = 0;
    int outsideModel = 0;
};

struct ComfortHourClasses {
    PmvHourCounts pmv;
    std::array<PmvHourCounts, 12> pmvByMonth{};  // [0] is January
    AdaptiveHourCounts adaptive;
    std::array<AdaptiveHourCounts, 12> adaptiveByMonth{};
    En16798HourCounts en16798;
    std::array<En16798HourCounts, 12> en16798ByMonth{};
};

// The PMV, adaptive and EN 16798-1 classes of the hours, for the year and by
// month. The hours are shared between up to `threads` threads (each a run of
// hours, the counts added up), so the answer does not depend on them.
ComfortHourClasses ClassifyComfortHours(const std::vector<ComfortHour>& hours, const ComfortSettings& settings,
                                        unsigned threads = 1);

struct UtciHourCounts {
    std::array<int, UtciStressCount> stress{};  // in the order of UtciStress, coldest first
    int outsideModel = 0;
};

struct UtciHourClasses {
    UtciHourCounts year;
    std::array<UtciHourCounts, 12> byMonth{};  // [0] is January
};

// The UTCI stress categories of the hours in the shade (mean radiant
// temperature = dry bulb, vapour pressure from the relative humidity), with
// each hour's windSpeed10mMS, or with windSpeed10mMS for every hour when
// given (a speed below 0.5 m/s taken as 0.5, as ComputeUtci does).
UtciHourClasses ClassifyUtciHours(const std::vector<ComfortHour>& hours,
                                  std::optional<double> windSpeed10mMS = std::nullopt);

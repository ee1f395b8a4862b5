#pragma once

#include <array>
#include <optional>
#include <vector>

#include "adaptive_comfort.h"

// The adaptive model of EN 16798-1:2019 (Annex B, buildings without
// mechanical cooling), driven by the running mean outdoor temperature t_rm.
// Temperatures in degC.

// The running mean's weight of each earlier day (EN 16798-1, alpha = 0.8).
inline constexpr double En16798RunningMeanAlpha = 0.8;

// Spans of the running mean for which the limits are given (both ends
// included): upper limits for 10-30 degC, lower limits for 15-30 degC.
inline constexpr double En16798UpperMinRunningMeanC = 10.0;
inline constexpr double En16798LowerMinRunningMeanC = 15.0;
inline constexpr double En16798MaxRunningMeanC = 30.0;

// Categories I, II and III of the standard, in that order ([0] is I).
inline constexpr int En16798Categories = 3;
// Upper limits above, lower limits below the comfort temperature (K).
inline constexpr std::array<double, En16798Categories> En16798UpperOffsetsK{2.0, 3.0, 4.0};
inline constexpr std::array<double, En16798Categories> En16798LowerOffsetsK{3.0, 4.0, 5.0};

struct En16798Comfort {
    AdaptiveRange range = AdaptiveRange::OutdoorTemperature;
    double comfortTempC = 0;  // 0.33 t_rm + 18.8, only when ok()
    double upperRaiseK = 0;   // elevated air speed's raise of the upper limits
    // Limits of categories I, II, III; the upper ones include the raise.
    std::array<double, En16798Categories> upperC{};
    std::array<double, En16798Categories> lowerC{};
    // False for a running mean of 10 to 15 degC, where the standard gives
    // upper limits only: lowerC is then left at 0 and not checked.
    bool lowerLimitsGiven = false;
    // The operative temperature lies within the category's limits (ends
    // included; only below the upper limit where lowerLimitsGiven is false).
    std::array<bool, En16798Categories> acceptable{};

    bool ok() const { return range == AdaptiveRange::Ok; }
};

// The EN 16798-1 adaptive comfort temperature 0.33 t_rm + 18.8, the limits of
// categories I (+2/-3 K), II (+3/-4 K) and III (+4/-5 K) and whether the
// operative temperature is within each, the upper limits raised by elevated
// air speed (m/s) as ElevatedAirSpeedRaiseK. Refuses (range != Ok) a running
// mean outside 10-30 degC, a negative air speed and an operative temperature
// that is not a number, in the order of AdaptiveRange.
En16798Comfort AdaptiveComfortEn16798(double runningMeanC, double operativeTempC, double airSpeedMS);

// Running mean outdoor temperature (degC) of each day from the daily mean
// outdoor temperatures, exponentially weighted (EN 16798-1):
// t_rm = (1 - a) (t_ed-1 + a t_ed-2 + a^2 t_ed-3 + ...), a = 0.8, computed
// day by day as t_rm = (1 - a) t_ed-1 + a t_rm-1. With wholeYear (365 or 366
// days, a typical year that repeats) the days before the first are taken
// from the end of the year and the year's running means are the periodic
// solution of that recursion (exact: the sum over every earlier day, round
// the year as often as it takes). Otherwise the first 7 days get nullopt and
// the 8th starts from the 7-day approximation (RunningMeanSevenDaysC).
std::vector<std::optional<double>> RunningMeanOutdoorC(const std::vector<double>& dailyMeansC, bool wholeYear);

// The standard's 7-day approximation of the running mean (degC) of each day:
// (t_ed-1 + 0.8 t_ed-2 + 0.6 t_ed-3 + 0.5 t_ed-4 + 0.4 t_ed-5 + 0.3 t_ed-6 +
// 0.2 t_ed-7) / 3.8. With wholeYear (365 or 366 days) the first 7 days take
// the days before them from the end of the year; otherwise they get nullopt.
std::vector<std::optional<double>> RunningMeanSevenDaysC(const std::vector<double>& dailyMeansC, bool wholeYear);

// Running mean outdoor temperature (degC) of each hour: the running mean
// (RunningMeanOutdoorC) of the hour's day, from the daily means of the hours
// (DailyMeanOutdoorC, days in file order). With wholeYear the hours must
// form 365 or 366 days to wrap round the year, else the file is taken as
// partial and the hours of its first 7 days get nullopt. The result runs
// parallel to hours.
std::vector<std::optional<double>> RunningMeanOutdoorOfHoursC(const std::vector<WeatherHour>& hours, bool wholeYear);

// The program's words (Portuguese) for why AdaptiveComfortEn16798 gave no
// answer, shown by the command line and the windows; "" for Ok.
const char* AdaptiveEn16798RangeText(AdaptiveRange range);

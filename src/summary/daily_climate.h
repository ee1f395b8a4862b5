#pragma once

#include <array>
#include <optional>
#include <vector>

#include "convert/hour_readers.h"

// The days of an interval of hours: degree-days and degree-hours, daily
// temperature ranges, the cooling design day's profile and each month's
// average day.
//
// - A day is whole when all its 24 hours (0 to 23) are among the hours; the
//   daily figures (means, ranges, degree-days) take whole days only, and
//   the days with hours missing are counted as left out.
// - Degree-days (ASHRAE's method, from daily means): for each whole day the
//   mean dry bulb of its 24 hours; heating Σ max(0, base - mean), cooling
//   Σ max(0, mean - base), in °C·day, per month and for the interval.
// - Degree-hours, from the hours themselves: heating Σ max(0, base - t),
//   cooling Σ max(0, t - base), in °C·h. Divided by 24 they are not
//   degree-days: a day whose hours cross the base adds degree-hours on both
//   sides while its mean lies on one.
// - Daily range: maximum - minimum dry bulb of a whole day; per month the
//   means of the daily maxima, minima and ranges.
// - Cooling design day: t(h) = DB - f(h) · range for the hours 1 to 24, DB
//   the 0.4 %, 1 % or 2 % cooling dry bulb, range the mean daily range of
//   the hottest month (the highest mean dry bulb), f(h) the ASHRAE
//   Handbook's fractions of the daily range; the wet bulb is held at the
//   design's mean coincident wet bulb all day.
// - Average day: per month, the mean of each hour of the day (0 to 23) of
//   dry bulb, humidity ratio and relative humidity over the month's hours.

using DayHour = HourState;

// The bases (degC) the degree-days and degree-hours are summed above and below.
struct DegreeDayBases {
    std::vector<double> heatingC{18.0};
    std::vector<double> coolingC{18.0};
    bool operator==(const DegreeDayBases&) const = default;
};

// The sums of one base: °C·day for degree-days, °C·h for degree-hours.
struct DegreeSums {
    double baseC = 0;
    double interval = 0;
    std::array<double, 12> months{};  // January first
    int daysLeftOut = 0;              // days with hours missing (degree-days only)
};

struct DailyRangeMonth {
    int days = 0;  // whole days of the month
    std::optional<double> maxMeanC, minMeanC, rangeMeanC;
};

// The ASHRAE Handbook's fractions of the daily range for the hours 1 to 24
// of the cooling design day (chapter "Climatic design information").
inline constexpr std::array<double, 24> kDesignDayRangeFractions = {
    0.88, 0.92, 0.95, 0.98, 1.00, 0.98, 0.91, 0.74, 0.55, 0.38, 0.23, 0.13,
    0.05, 0.00, 0.00, 0.06, 0.14, 0.24, 0.39, 0.50, 0.59, 0.68, 0.75, 0.82};

struct DesignDayProfile {
    int hottestMonth = 0;              // 1-12, 0 without a month of whole days
    std::optional<double> rangeC;      // mean daily range of the hottest month
    // At 0.4 %, 1 %, 2 %: the dry bulb of the hours 1 to 24, and the wet bulb held.
    std::array<std::optional<std::array<double, 24>>, 3> dryBulbC;
    std::array<std::optional<double>, 3> mcwbC;
};

struct AverageDayMonth {
    std::array<std::optional<double>, 24> dryBulbC, humidityGPerKg, relativeHumidityPercent;
};

struct DailyClimate {
    int wholeDays = 0;
    int daysLeftOut = 0;
    std::vector<DegreeSums> heatingDegreeDays, coolingDegreeDays;    // one per base, in the bases' order
    std::vector<DegreeSums> heatingDegreeHours, coolingDegreeHours;
    std::array<DailyRangeMonth, 12> dailyRange;
    DesignDayProfile designDay;
    std::array<AverageDayMonth, 12> averageDay;
};

// The design values the design day starts from: the cooling dry bulbs and
// mean coincident wet bulbs at 0.4 %, 1 % and 2 %.
struct CoolingDesign {
    std::array<std::optional<double>, 3> dryBulbC;
    std::array<std::optional<double>, 3> mcwbC;
};

// The days of hours (any order; 29 February is a day like any other; an
// hour of a date outside the calendar counts in no day). Months are the
// hours' own (1-12).
DailyClimate SummariseDays(const std::vector<DayHour>& hours, const DegreeDayBases& bases,
                           const CoolingDesign& design);

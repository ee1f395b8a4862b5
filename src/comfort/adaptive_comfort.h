#pragma once

#include <optional>
#include <vector>

// The adaptive model of ASHRAE 55 for naturally ventilated spaces, and the
// prevailing mean outdoor temperature it is driven by. Temperatures in degC.

// Bounds of the prevailing mean outdoor temperature for which the model is
// defined (both included).
inline constexpr double AdaptiveMinPrevailingC = 10.0;
inline constexpr double AdaptiveMaxPrevailingC = 33.5;

// A closed interval of operative temperature (degC).
struct TempRange {
    double lowC = 0;
    double highC = 0;

    bool Contains(double tC) const { return tC >= lowC && tC <= highC; }
};

struct AdaptiveComfort {
    double comfortTempC = 0;  // 0.31 t_pma + 17.8
    TempRange limits80;       // comfort temperature -3.5 / +3.5 (80 % acceptability)
    TempRange limits90;       // comfort temperature -2.5 / +2.5 (90 % acceptability)
    bool acceptable80 = false;  // the operative temperature lies within limits80, ends included
    bool acceptable90 = false;  // the operative temperature lies within limits90, ends included
};

// Operative temperature (degC) as the mean of air and mean radiant temperature.
double OperativeTemperatureC(double airTempC, double radiantTempC);

// The ASHRAE 55 adaptive comfort temperature, its 80 % and 90 % limits and
// whether operativeTempC is acceptable; nullopt when prevailingMeanC is
// outside 10-33.5 degC (or not a number), where the model says nothing.
std::optional<AdaptiveComfort> AdaptiveComfortAshrae55(double prevailingMeanC, double operativeTempC);

// One hour of a weather year.
struct WeatherHour {
    int month = 1;  // 1-12
    int day = 1;    // day of the month
    int hour = 0;   // 0-23
    double dryBulbC = 0;
};

// Prevailing mean outdoor temperature (degC) of each hour: the arithmetic
// mean of the daily mean dry bulbs of the 7 days before the hour's day, a
// daily mean being the mean of that day's hours present. The hours are taken
// in file order as consecutive days: a new day starts where (month, day)
// changes from the hour before. With wholeYear (the hours cover one whole
// year, 365 or 366 days from 1 January, as in a typical year that repeats)
// the first 7 days take the days before them from the end of the year; this
// needs the hours to form 365 or 366 days, else the file is taken as partial.
// In a partial file hours without 7 earlier days get nullopt. The result runs
// parallel to hours.
std::vector<std::optional<double>> PrevailingMeanOutdoorC(const std::vector<WeatherHour>& hours, bool wholeYear);

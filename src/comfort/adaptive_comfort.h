#pragma once

#include <cstddef>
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

// Operative temperature (degC) weighted by air speed as ASHRAE 55 (normative
// appendix on operative temperature) gives it: A ta + (1 - A) tr with
// A = 0.5 below 0.2 m/s, 0.6 from 0.2 to 0.6 m/s, 0.7 from 0.6 m/s (the
// standard's table ends at 1.0 m/s; faster air keeps 0.7).
double OperativeTemperatureAshrae55C(double airTempC, double radiantTempC, double airSpeedMS);

// Elevated air speed raises upper limits only from this operative temperature (degC).
inline constexpr double ElevatedAirSpeedMinOperativeC = 25.0;

// The raise (K) of the upper acceptability limits by elevated air speed
// (ASHRAE 55 section 5.4, and EN 16798-1 Annex B for its categories): 1.2 K
// from 0.6 m/s, 1.8 K from 0.9 m/s, 2.2 K from 1.2 m/s (steps, faster air
// earns no more), only when the operative temperature is 25 degC or above;
// 0 otherwise.
double ElevatedAirSpeedRaiseK(double airSpeedMS, double operativeTempC);

// Why an adaptive model gave no answer: the first input outside its range.
enum class AdaptiveRange {
    Ok,
    OutdoorTemperature,    // prevailing or running mean outdoor temperature outside the model's span
    AirSpeed,              // negative or not a number
    IndoorTemperature,     // air, radiant or operative temperature not a number
};

// The ASHRAE 55 adaptive model with the air speed: comfort temperature and
// limits as AdaptiveComfort, the upper limits raised by ElevatedAirSpeedRaiseK.
struct AdaptiveAirSpeedComfort {
    AdaptiveRange range = AdaptiveRange::OutdoorTemperature;
    double operativeTempC = 0;  // weighted by air speed
    double upperRaiseK = 0;     // added to both upper limits
    AdaptiveComfort comfort;    // limits include the raise; only when ok()

    bool ok() const { return range == AdaptiveRange::Ok; }
};

// The ASHRAE 55 adaptive model at the given air and mean radiant temperature
// and air speed (m/s): operative temperature by OperativeTemperatureAshrae55C,
// upper 80 % and 90 % limits raised by ElevatedAirSpeedRaiseK. Refuses
// (range != Ok) a prevailing mean outside 10-33.5 degC, a negative air speed
// and temperatures that are not numbers, in the order of AdaptiveRange.
AdaptiveAirSpeedComfort AdaptiveComfortAshrae55AtAirSpeed(double prevailingMeanC, double airTempC, double radiantTempC,
                                                          double airSpeedMS);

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

// The days of hours taken in file order: a new day starts where (month, day)
// changes from the hour before. meansC holds each day's mean dry bulb (the
// mean of that day's hours present), dayOfHour the day of each hour.
struct HourDays {
    std::vector<double> meansC;
    std::vector<std::size_t> dayOfHour;  // parallel to the hours
};
HourDays DailyMeanOutdoorC(const std::vector<WeatherHour>& hours);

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

// The program's words (Portuguese) for why the ASHRAE 55 adaptive model gave
// no answer (AdaptiveComfortAshrae55AtAirSpeed), shown by the command line
// and the windows; "" for Ok.
const char* AdaptiveAshrae55RangeText(AdaptiveRange range);

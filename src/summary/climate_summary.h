#pragma once

#include "comfort_report.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "convert/hour_readers.h"
#include "daily_climate.h"
#include "solar/file_solar.h"
#include "strategies/strategies.h"

// Climate summary of an interval of already-computed hours: design
// conditions, monthly means and extremes, and a table of dry-bulb bins.
// Units throughout: degC, percent, g of water per kg of dry air (g/kg),
// kJ per kg of dry air (kJ/kg), kPa.
//
// Definitions used:
// - A p % value is a quantile of the hourly values, linear between the two
//   nearest order statistics: for N sorted values v0 <= ... <= v(N-1) and a
//   fraction q, h = (N - 1) q and the value is
//   v[floor(h)] + (h - floor(h)) (v[floor(h)+1] - v[floor(h)]).
//   A cooling, evaporation, dehumidification or enthalpy value "exceeded
//   p % of the hours" is the quantile q = 1 - p/100; a heating value at
//   99.6 % or 99 % is the quantile q = 0.004 or 0.01.
// - A mean coincident value is the mean of the other quantity over the
//   hours whose design quantity lies within +-0.5 (degC, or kJ/kg for
//   enthalpy) of the design value, both ends included (with a tolerance of
//   1e-9 so that a decimal value exactly 0.5 away counts). No hour in the
//   window gives no value.
// - Dry-bulb bins are 2 degC wide, [2k, 2k+2) degC: -0.1 and -2.0 fall in
//   [-2, 0), 1.99 in [0, 2).

// One computed hour. month 1..12 (an hour of another month counts only in
// the whole interval), day, hour as read.
using SummaryHour = HourState;

// The station's own long-term design values as given in the file (ASHRAE).
struct StationDesign {
    double heatingDb996, heatingDb99;  // degC at 99.6 % and 99 %
    double coolingDb[3], coolingMcwb[3];  // degC at 0.4 %, 1 %, 2 %
};

struct SummaryInput {
    std::string file;
    std::string station;
    std::optional<double> pressureKPa;  // nullopt: each hour at the station's own pressure
    std::vector<SummaryHour> hours;  // finite values
    std::optional<StationDesign> stationDesign;
    DegreeDayBases bases;  // of the degree-days and degree-hours
};

// Means and extremes of a set of hours; every value absent when it holds no hour.
struct SummaryStats {
    int hours = 0;
    std::optional<double> dbMean, dbMin, dbMax;  // degC
    std::optional<double> wbMean, dpMean;  // degC
    std::optional<double> rhMean;  // %
    std::optional<double> wMean, wMax;  // g/kg
    std::optional<double> hMean, hMax;  // kJ/kg
};

// A design value and the mean of the coincident quantity.
struct DesignValue {
    std::optional<double> value;  // absent only without hours
    std::optional<double> coincident;  // absent when no hour lies in the window
};

// Dehumidification: dew point (degC), its humidity ratio (g/kg, absent with
// hourly station pressure) and the mean coincident dry bulb (degC).
struct DehumidificationValue {
    std::optional<double> dewPointC;
    std::optional<double> humidityRatioGPerKg;
    std::optional<double> mcdbC;
};

// Frequencies of the design values, in percent of the hours.
inline constexpr std::array<double, 2> kHeatingPercents = {99.6, 99.0};
inline constexpr std::array<double, 3> kExceededPercents = {0.4, 1.0, 2.0};

struct DesignConditions {
    std::array<std::optional<double>, 2> heatingDbC;  // 99.6 %, 99 %
    std::array<DesignValue, 3> cooling;  // dry bulb, mean coincident wet bulb (degC)
    std::array<DesignValue, 3> evaporation;  // wet bulb, mean coincident dry bulb (degC)
    std::array<DehumidificationValue, 3> dehumidification;
    std::array<DesignValue, 3> enthalpy;  // kJ/kg, mean coincident dry bulb (degC)
};

// One dry-bulb bin [dbMinC, dbMaxC).
struct DryBulbBin {
    int dbMinC = 0, dbMaxC = 0;
    int hours = 0;
    std::array<int, 12> monthHours{};  // January first
    double mcwbC = 0;  // mean wet bulb of the bin's hours
};

struct ClimateSummary {
    std::string file;
    std::string station;
    std::optional<double> pressureKPa;  // nullopt: hourly station pressure
    int hours = 0;
    std::array<SummaryStats, 12> months;  // January first
    SummaryStats year;  // the whole interval
    DesignConditions design;
    std::vector<DryBulbBin> bins;  // only bins holding hours, lowest first
    std::optional<StationDesign> stationDesign;
    // Degree-days and -hours at bases, daily ranges, the cooling design
    // day, the average days (daily_climate.h).
    DegreeDayBases bases;
    DailyClimate days;
    std::optional<ComfortSummary> comfort;  // set by SummariseFile
    // The passive strategies of the hours (set by SummariseFile) and their settings.
    std::optional<StrategyAnalysis> strategies;
    StrategySettings strategySettings;
    // The sun at the file's site (set by SummariseFile for a file whose site
    // is known: an EPW file's LOCATION line), with the default sky and albedo.
    std::optional<FileSolar> solar;
};

// Humidity ratio (g/kg) of air whose dew point is dewPointC (degC) under pressureKPa (kPa).
using DewPointHumidityRatio = std::function<double(double dewPointC, double pressureKPa)>;

// The summary of input. The dehumidification humidity ratio comes from
// humidityRatio at the input's pressure; absent with hourly station pressure,
// without a function, or when it returns a value that is not finite.
// Empty hours give a summary of 0 hours with every value absent.
ClimateSummary Summarise(const SummaryInput& input, const DewPointHumidityRatio& humidityRatio = {});

// Quantile q (0..1, clamped) of values sorted ascending, linear between the
// two nearest order statistics; absent for an empty set.
std::optional<double> SortedQuantile(const std::vector<double>& sorted, double q);

// Mean of `other` over the hours whose `quantity` lies within +-0.5 of
// designValue (ends included, 1e-9 tolerance); absent when none does.
std::optional<double> MeanCoincident(const std::vector<SummaryHour>& hours,
                                     double SummaryHour::*quantity, double designValue,
                                     double SummaryHour::*other);

// Lower edge (degC) of the 2 degC dry-bulb bin holding dryBulbC: floor(db/2)*2.
int DryBulbBinLowerC(double dryBulbC);

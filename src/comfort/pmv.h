#pragma once

#include <optional>

// Fanger's PMV and PPD after ISO 7730:2005. Temperatures in degC, relative
// air speed in m/s, relative humidity in percent, metabolic rate in met
// (1 met = 58.15 W/m2), clothing insulation in clo (1 clo = 0.155 m2K/W);
// external work is taken as zero.
struct PmvInput {
    double airTempC = 0;
    double radiantTempC = 0;
    double airSpeedMS = 0;
    double relativeHumidityPercent = 0;
    double met = 0;
    double clo = 0;
};

// A closed interval of one input of the model, both ends included.
struct PmvLimits {
    double low = 0;
    double high = 0;

    bool Contains(double x) const { return x >= low && x <= high; }  // false for NaN
};

// The model's ranges (ISO 7730 section 4.1). ComputePmv refuses an input
// outside them; the command line refuses a personal setting (met, clo, air
// speed) outside them before anything is computed.
inline constexpr PmvLimits PmvMetLimits{0.8, 4.0};
inline constexpr PmvLimits PmvCloLimits{0.0, 2.0};
inline constexpr PmvLimits PmvAirTempLimitsC{10.0, 30.0};
inline constexpr PmvLimits PmvRadiantTempLimitsC{10.0, 40.0};
inline constexpr PmvLimits PmvAirSpeedLimitsMS{0.0, 1.0};
inline constexpr PmvLimits PmvVapourPressureLimitsPa{0.0, 2700.0};
inline constexpr PmvLimits PmvRelativeHumidityLimitsPercent{0.0, 100.0};
// The PMV itself is recommended only within these (ISO 7730 section 4.1).
inline constexpr PmvLimits PmvRecommendedLimits{-2.0, 2.0};

// Why ComputePmv gave no answer: the first input outside the model's ranges
// (ISO 7730 section 4.1), or the clothing surface temperature iteration not
// converging. Ok when it answered.
enum class PmvRange {
    Ok,
    MetabolicRate,       // outside 0.8-4 met
    Clothing,            // outside 0-2 clo
    AirTemperature,      // outside 10-30 degC
    RadiantTemperature,  // outside 10-40 degC
    AirSpeed,            // outside 0-1 m/s
    VapourPressure,      // relative humidity outside 0-100 % or vapour pressure outside 0-2700 Pa
    NoConvergence,       // clothing surface temperature not found in 150 iterations
};

struct PmvResult {
    PmvRange range = PmvRange::NoConvergence;
    double pmv = 0;  // predicted mean vote, meaningful only when ok()
    double ppd = 0;  // predicted percentage dissatisfied (%), only when ok()
    // ISO 7730 recommends the PMV only between -2 and +2; an answer outside
    // is still given, with this flag false.
    bool pmvInRecommendedRange = false;

    bool ok() const { return range == PmvRange::Ok; }
};

// Partial pressure of water vapour (Pa) at airTempC and relative humidity
// (%), with the saturation line of the ISO 7730 PMV code:
// pa = RH * 10 * exp(16.6536 - 4030.183 / (ta + 235)).
double IsoVapourPressurePa(double airTempC, double relativeHumidityPercent);

// PPD (%) of a PMV: 100 - 95 exp(-0.03353 PMV^4 - 0.2179 PMV^2).
double PpdOfPmv(double pmv);

// PMV of the ISO 7730 Annex D code without any range check: the clothing
// surface temperature by the code's averaged fixed-point iteration, stopping
// when successive values (in hundreds of kelvins) differ by less than 1e-8
// (the code stops at 0.00015; see pmv.cpp), at most 150 iterations. nullopt
// when it does not converge or the result is not a number.
std::optional<double> PmvUnchecked(const PmvInput& in);

// PMV and PPD of ISO 7730:2005; refuses (range != Ok) an input outside the
// model's ranges, checked in the order of PmvRange, and a failed iteration.
PmvResult ComputePmv(const PmvInput& in);

// The program's words (Portuguese) for why the PMV model gave no answer,
// shown by the command line and the windows; "" for Ok.
const char* PmvRangeText(PmvRange range);

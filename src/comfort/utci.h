#pragma once

#include <array>
#include <string>

// Universal Thermal Climate Index (UTCI) by the operational polynomial of
// Broede et al. (2012) and the UTCI project's reference code UTCI_approx
// (version a 0.002, October 2009): a 6th-order polynomial in the air
// temperature, the mean radiant temperature less the air temperature, the
// wind speed 10 m above ground and the vapour pressure. The answer is an
// equivalent temperature in degC.
//
// Units: temperatures in degC, wind speed in m/s at 10 m above ground (not at
// the person), vapour pressure in hPa as the reference code takes it.
struct UtciInput {
    double airTempC = 0;
    double radiantTempC = 0;  // mean radiant temperature
    double windSpeed10mMS = 0;
    double vapourPressureHPa = 0;
};

// A closed interval of one input of the polynomial, both ends included.
struct UtciLimits {
    double low = 0;
    double high = 0;

    bool Contains(double x) const { return x >= low && x <= high; }  // false for NaN
};

// The ranges the polynomial was fitted over (Broede et al. 2012). ComputeUtci
// refuses an input outside them, except a wind speed from 0 up to 0.5 m/s,
// which is taken as 0.5 m/s as the reference code does (calm air at 10 m is
// still a breeze at the person); a negative wind speed is refused.
inline constexpr UtciLimits UtciAirTempLimitsC{-50.0, 50.0};
inline constexpr UtciLimits UtciRadiantMinusAirLimitsK{-30.0, 70.0};  // Tmrt - Ta
inline constexpr UtciLimits UtciWindSpeedLimitsMS{0.5, 17.0};
inline constexpr double UtciCalmWindMS = 0.0;  // from here up to 0.5 m/s taken as 0.5
inline constexpr UtciLimits UtciVapourPressureLimitsHPa{0.0, 50.0};  // up to 5 kPa
inline constexpr UtciLimits UtciRelativeHumidityLimitsPercent{0.0, 100.0};

// Why ComputeUtci gave no answer: the first input outside the polynomial's
// ranges, in this order. Ok when it answered.
enum class UtciRange {
    Ok,
    AirTemperature,      // outside -50 to +50 degC
    RadiantTemperature,  // mean radiant less air temperature outside -30 to +70 K
    WindSpeed,           // negative or above 17 m/s
    RelativeHumidity,    // outside 0-100 % (ComputeUtciFromRelativeHumidity)
    VapourPressure,      // outside 0-50 hPa
};

// The ten thermal-stress categories of the UTCI assessment scale, coldest
// first. Each threshold belongs to the milder side: 26 degC is still no
// thermal stress, 26.1 moderate heat stress; 9 degC is no thermal stress,
// 8.9 slight cold stress; -40 degC is very strong, below it extreme cold.
enum class UtciStress {
    ExtremeCold,      // below -40
    VeryStrongCold,   // -40 to below -27
    StrongCold,       // -27 to below -13
    ModerateCold,     // -13 to below 0
    SlightCold,       // 0 to below 9
    NoThermalStress,  // 9 to 26
    ModerateHeat,     // above 26 to 32
    StrongHeat,       // above 32 to 38
    VeryStrongHeat,   // above 38 to 46
    ExtremeHeat,      // above 46
};
inline constexpr int UtciStressCount = 10;

// The nine thresholds (degC) between the categories, in the order of UtciStress.
inline constexpr std::array<double, UtciStressCount - 1> UtciStressThresholdsC{
    -40.0, -27.0, -13.0, 0.0, 9.0, 26.0, 32.0, 38.0, 46.0};

struct UtciResult {
    UtciRange range = UtciRange::AirTemperature;
    double utciC = 0;                                // meaningful only when ok()
    UtciStress stress = UtciStress::NoThermalStress;  // meaningful only when ok()
    bool windRaisedToMinimum = false;  // the wind speed was below 0.5 m/s and taken as 0.5

    bool ok() const { return range == UtciRange::Ok; }
};

// Saturation vapour pressure over water (hPa) at airTempC, by Hardy's ITS-90
// formulation as the reference code computes it (es = exp(sum g_i T^(i-2) +
// 2.7150305 ln T) / 100, T in K). No range check.
double UtciSaturationVapourPressureHPa(double airTempC);

// Vapour pressure (hPa) of air at airTempC and relative humidity (%), with the
// reference code's saturation relation above. No range check.
double UtciVapourPressureHPa(double airTempC, double relativeHumidityPercent);

// The reference polynomial as it stands, without range checks and without
// raising a low wind speed: degC.
double UtciUnchecked(const UtciInput& in);

// Stress category of a UTCI (degC), thresholds as in UtciStress; meaningless
// for a NaN, which ComputeUtci never gives.
UtciStress UtciStressOf(double utciC);

// Portuguese name of a category for the windows and the command line, e.g.
// "estresse por calor extremo", "sem estresse térmico" (UTF-8).
std::string UtciStressName(UtciStress stress);

// UTCI (degC) and its category; refuses (range != Ok) an input outside the
// polynomial's ranges, checked in the order of UtciRange; a wind speed from 0
// to below 0.5 m/s is taken as 0.5 m/s and flagged.
UtciResult ComputeUtci(const UtciInput& in);

// As ComputeUtci, with the vapour pressure from the relative humidity (%) by
// UtciVapourPressureHPa; refuses a humidity outside 0-100 %.
UtciResult ComputeUtciFromRelativeHumidity(double airTempC, double radiantTempC, double windSpeed10mMS,
                                           double relativeHumidityPercent);

// The program's words (Portuguese) for why ComputeUtci or
// ComputeUtciFromRelativeHumidity gave no answer, shown by the command line
// and the windows; "" for Ok.
const char* UtciRangeText(UtciRange range);

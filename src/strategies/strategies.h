#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <vector>

// Passive design strategies of a weather year, hour by hour: which hours are
// comfortable as they are, and which become comfortable with ventilation,
// evaporative cooling, thermal mass with night ventilation, internal gains
// or passive solar heating, and which need air conditioning or heating.
//
// Every hour is judged by the ASHRAE 55 PMV (comfort/ashrae_pmv.h) with the
// mean radiant temperature equal to the dry bulb, at the hour's humidity
// ratio W and the request's pressure:
//  - T_low(W): the dry bulb of PMV = -0.5 with winter clothing in still air
//    (relative air speed 0.1 m/s, no cooling effect); T_high(W): the dry bulb
//    of PMV = +0.5 with summer clothing in still air. Colder than T_low is
//    cold, warmer than T_high is warm, between them thermally neutral.
//  - Conforto: neutral with W <= w_max; Desumidificação: neutral, W > w_max.
//  - Ventilação: warm, and the ASHRAE 55 PMV with summer clothing at the
//    ventilation air speed (relative air speed and SET cooling effect) is at
//    most +0.5.
//  - Resfriamento evaporativo: warm, and some state on the hour's
//    constant-wet-bulb line between its dry bulb and
//    DB - effectiveness (DB - WB) is in Conforto at that state's own W.
//  - Massa térmica com ventilação noturna: warm, at most mass_delta above
//    T_high(W), and the hour mass_lag hours earlier was at least mass_drop
//    below its own T_high.
//  - Ganhos internos: cold with dry bulb >= the balance point.
//  - Aquecimento solar passivo: cold, and DB + R / solar_capacity >= T_low(W),
//    R the mean global horizontal irradiance (W/m2) of the hour and the
//    solar_hours - 1 hours before it.
//  - Ar condicionado: warm with none of ventilation, evaporative cooling,
//    thermal mass; Aquecimento: cold with neither internal gains nor passive
//    solar.
// The limit curves T_low, T_high and the ventilation limit are solved from
// the model once per setting on a grid of humidity ratios (ComfortLimitCurves)
// and interpolated for each hour: the cooling effect costs many SETs.

struct StrategySettings {
    double met = 1.1;                    // metabolic rate, met
    double cloSummer = 0.5;              // clo
    double cloWinter = 1.0;              // clo
    double wMaxGPerKg = 12.0;            // upper humidity ratio of comfort, g/kg
    double ventSpeedMS = 1.0;            // air speed of ventilation, m/s
    double evapEffectiveness = 0.8;      // saturation effectiveness, 0-1
    double massDeltaK = 12.0;            // K above T_high thermal mass can take
    int massLagHours = 8;                // hours back to the night that cools the mass
    double massDropK = 3.0;              // K below T_high that night must be
    double balancePointC = 12.8;         // degC
    double solarCapacityWM2PerK = 50.0;  // W/m2 of irradiance per degC of rise
    int solarHours = 8;                  // hours of irradiance averaged, this one included
};

// Whether two settings are the same in every parameter.
bool SameStrategySettings(const StrategySettings& a, const StrategySettings& b);

// The ranges each setting is refused outside (ends included).
struct StrategyLimits {
    double low;
    double high;
    bool Contains(double v) const { return v >= low && v <= high; }
};
inline constexpr StrategyLimits StrategyMetLimits{1.0, 4.0};
inline constexpr StrategyLimits StrategyCloLimits{0.0, 1.5};
inline constexpr StrategyLimits StrategyWMaxLimitsGPerKg{1.0, 30.0};
inline constexpr StrategyLimits StrategyVentSpeedLimitsMS{0.1, 2.0};
inline constexpr StrategyLimits StrategyEvapEffectivenessLimits{0.0, 1.0};
inline constexpr StrategyLimits StrategyMassDeltaLimitsK{0.0, 30.0};
inline constexpr StrategyLimits StrategyMassLagLimitsHours{1.0, 24.0};
inline constexpr StrategyLimits StrategyMassDropLimitsK{0.0, 20.0};
inline constexpr StrategyLimits StrategyBalancePointLimitsC{-10.0, 30.0};
inline constexpr StrategyLimits StrategySolarCapacityLimits{1.0, 1000.0};
inline constexpr StrategyLimits StrategySolarHoursLimits{1.0, 24.0};
inline constexpr StrategyLimits StrategyPressureLimitsKPa{54.0, 108.0};

// The strategies in the order of the list (and of the chart's colouring).
enum class Strategy {
    Comfort,
    Dehumidification,
    Ventilation,
    EvaporativeCooling,
    ThermalMassNightVentilation,
    InternalGains,
    PassiveSolar,
    AirConditioning,
    Heating,
};
inline constexpr int StrategyCount = 9;

// The strategy's name in tables and legends ("Conforto", "Ventilação", ...).
const char* StrategyName(Strategy s);
// A short name for legends ("Evaporativo", "Massa térmica", ...).
const char* StrategyShortName(Strategy s);
// Its key in JSON and CSV ("comfort", "ventilation", ...).
const char* StrategyKey(Strategy s);

// The strategy's colour in tables, bars and the chart, as 0xRRGGBB.
unsigned StrategyColourRgb(Strategy s);

enum class ThermalClass { Cold, Neutral, Warm };

// "Frio", "Neutro", "Quente", and each class's colour (0xRRGGBB).
const char* ThermalClassName(ThermalClass c);
unsigned ThermalClassColourRgb(ThermalClass c);

// One hour as the analysis takes it. The radiation is NaN where the file
// has none.
struct StrategyHour {
    int month = 1;  // 1-12
    double dryBulbC = 0;
    double wetBulbC = 0;
    double humidityRatioGPerKg = 0;
    double globalHorizontalWhM2 = std::numeric_limits<double>::quiet_NaN();
};

// T_low, T_high and the ventilation limit (degC) as functions of the
// humidity ratio, solved at grid points and interpolated linearly between
// them (the curves are nearly straight: the error is far below 1e-3 PMV).
class ComfortLimitCurves {
public:
    // The curves over [0, wHighGPerKg] g/kg (the ventilation limit only over
    // [ventLowGPerKg, ventHighGPerKg], where the warm hours lie).
    ComfortLimitCurves(const StrategySettings& settings, double pressureKPa, double wHighGPerKg,
                       double ventLowGPerKg, double ventHighGPerKg);

    double LowC(double wGPerKg) const { return Interpolate(low_, 0.0, GridStep, wGPerKg); }
    double HighC(double wGPerKg) const { return Interpolate(high_, 0.0, GridStep, wGPerKg); }
    // Highest dry bulb ventilation makes comfortable; NaN where none.
    double VentilationC(double wGPerKg) const { return Interpolate(vent_, ventLow_, VentGridStep, wGPerKg); }

    static constexpr double GridStep = 0.1;      // g/kg
    static constexpr double VentGridStep = 0.25;  // g/kg

private:
    static double Interpolate(const std::vector<double>& values, double first, double step, double w);

    std::vector<double> low_;
    std::vector<double> high_;
    std::vector<double> vent_;
    double ventLow_ = 0;
};

// The dry bulb (degC) at which the still-air PMV (relative air speed 0.1 m/s,
// the clothing made dynamic above 1.2 met) at the humidity ratio w (g/kg)
// under pressureKPa equals targetPmv; NaN when none within -40..60 degC.
double StillAirDryBulbOfPmv(double targetPmv, double wGPerKg, double met, double clo, double pressureKPa);
// The same by the ASHRAE 55 PMV at air speed v (m/s) with its cooling effect.
double AshraeDryBulbOfPmv(double targetPmv, double wGPerKg, double met, double clo, double airSpeedMS,
                          double pressureKPa);

struct StrategyCounts {
    int hours = 0;
    int cold = 0;
    int neutral = 0;
    int warm = 0;
    std::array<int, StrategyCount> strategies{};  // by Strategy
    int passiveTotal = 0;

    int Of(Strategy s) const { return strategies[static_cast<int>(s)]; }
};

struct HourStrategies {
    ThermalClass thermalClass = ThermalClass::Neutral;
    unsigned strategies = 0;  // bit Strategy

    bool Has(Strategy s) const { return (strategies >> static_cast<int>(s)) & 1U; }
    // The first strategy of the list the hour has (every hour has one).
    Strategy First() const;
};

struct StrategyAnalysis {
    bool hasRadiation = false;  // false: passive solar is "sem dados"
    std::vector<HourStrategies> hours;  // parallel to the hours counted
    StrategyCounts year;
    std::array<StrategyCounts, 12> months{};  // [0] is January
};

// The strategies of hours[first, last) (the interval), the hours before and
// after it in `hours` (the whole file, consecutive hours) serving the thermal
// mass and solar look-backs. With wholeYear (the file is one whole year,
// 8760 or 8784 hours from 1 January) the look-backs wrap round from the end
// of the year; otherwise an hour without its earlier hours in the file gets
// neither strategy. The settings and pressure must be within their limits.
StrategyAnalysis AnalyseStrategies(const std::vector<StrategyHour>& hours, std::size_t first, std::size_t last,
                                   bool wholeYear, double pressureKPa, const StrategySettings& settings);

// A point of a limit curve on the psychrometric chart.
struct StrategyChartPoint {
    double dryBulbC = 0;
    double wGPerKg = 0;
};

// The limits of the strategies as lines on the chart (dry bulb across,
// humidity ratio up), each from W = 0 up to saturation (or wTopGPerKg):
//  - low, high: T_low(W) and T_high(W);
//  - ventilation: the warmest dry bulb ventilation makes comfortable;
//  - evaporative: the constant-wet-bulb line through the warm, humid corner
//    of comfort (T_high(w_max), w_max): warmer air on a lower wet-bulb line
//    may be cooled into comfort by evaporation;
//  - massHigh: T_high(W) + mass_delta, the warmest air thermal mass takes.
struct StrategyChartCurves {
    std::vector<StrategyChartPoint> low, high, ventilation, evaporative, massHigh;
};
StrategyChartCurves StrategyChartCurvesOf(const StrategySettings& settings, double pressureKPa, double wTopGPerKg);

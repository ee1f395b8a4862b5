#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "comfort/ashrae_pmv.h"
#include "comfort/pmv.h"
#include "engine/funcoes.h"
#include "engine/moist_air_relations.h"
#include "strategies/strategies.h"

namespace {

constexpr double SeaLevelKPa = 101.325;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// An hour given by its dry and wet bulb at sea level, its humidity ratio
// from the psychrometric wet-bulb relation.
StrategyHour Hour(double db, double wb, double radiationWhM2 = NaN, int month = 1)
{
    const float ws = HumidityRatioFromVapourPressure(static_cast<float>(TFuncoes::SaturationPressure(
                                                         static_cast<float>(wb))),
                                                     static_cast<float>(SeaLevelKPa));
    const double w = 1000.0 * HumidityRatioFromWetBulbRelation(static_cast<float>(db), static_cast<float>(wb), ws);
    return {month, db, wb, w, radiationWhM2};
}

// The ASHRAE 55 PMV of air at t with humidity ratio w (g/kg) at sea level:
// the relative humidity handed to the PMV is the one whose vapour pressure
// the PMV's saturation line turns back into that of w.
double Pmv(double t, double wGPerKg, double airSpeedMS, double clo)
{
    const double w = wGPerKg / 1000.0;
    const double pvPa = 1000.0 * w * SeaLevelKPa / (w + 0.62198);
    const double rh = 100.0 * pvPa / IsoVapourPressurePa(t, 100.0);
    const AshraePmvResult r = ComputeAshraePmv({t, t, airSpeedMS, rh, 1.1, clo, SeaLevelKPa});
    EXPECT_TRUE(r.ok()) << t << " degC " << wGPerKg << " g/kg";
    return r.pmv;
}

unsigned Bits(std::initializer_list<Strategy> list)
{
    unsigned b = 0;
    for (Strategy s : list)
        b |= 1U << static_cast<int>(s);
    return b;
}

}  // namespace

TEST(Strategies, LimitCurvesLieWherePmvIsHalfAUnitFromNeutral)
{
    // T_low and T_high in still air (1.1 met adds 0.03 m/s: 0.07 m/s given is
    // 0.1 m/s relative, no cooling effect), the ventilation limit at 1 m/s
    // with the cooling effect: each where the full ASHRAE 55 procedure gives
    // PMV -0.5 / +0.5, also between the grid's humidity ratios.
    const StrategySettings s;
    const ComfortLimitCurves c(s, SeaLevelKPa, 28, 0, 28);
    // Humidity ratios below saturation at each limit (about 13 g/kg at
    // T_low, 21 g/kg at T_high).
    for (double w : {0.0, 3.33, 7.71, 12.05})
        EXPECT_NEAR(Pmv(c.LowC(w), w, 0.07, 1.0), -0.5, 1e-3) << w;
    for (double w : {0.0, 3.33, 7.71, 12.05, 16.4, 19.99}) {
        SCOPED_TRACE(w);
        EXPECT_NEAR(Pmv(c.HighC(w), w, 0.07, 0.5), 0.5, 1e-3);
        EXPECT_NEAR(Pmv(c.VentilationC(w), w, 1.0, 0.5), 0.5, 1e-3);
        // ASHRAE 55's graphic comfort zone (1.1 met, 0.5-1.0 clo, still
        // air) spans roughly 19-28 degC operative; ventilation at 1 m/s
        // adds a few kelvin to the warm edge.
        EXPECT_GT(c.LowC(w), 16.5);
        EXPECT_LT(c.HighC(w), 28.5);
        EXPECT_GT(c.VentilationC(w) - c.HighC(w), 2.5);
        EXPECT_LT(c.VentilationC(w) - c.HighC(w), 6.0);
    }
}

TEST(Strategies, EachDefinitionOnAHandMadeDay)
{
    // Hours far from every limit (T_low about 20-21 degC, T_high about
    // 26-28 degC, the ventilation limit about 30-32 degC at 1.1 met), each
    // look-back pointing at a filler or at a chosen hour.
    const StrategyHour filler = Hour(22, 15);  // neutral, 7.6 g/kg
    std::vector<StrategyHour> hours(48, filler);
    struct Case {
        std::size_t index;
        StrategyHour hour;
        ThermalClass thermalClass;
        unsigned strategies;
        const char* what;
    };
    // Thermal mass: a cool night 8 hours before a hot dry-ish day; a warm
    // night before the same day leaves air conditioning.
    hours[2] = Hour(18, 12);
    hours[14] = Hour(27.5, 21);
    // A sunny cold morning: 600 W/m2 over the 8 hours up to 10 degC.
    for (std::size_t i = 33; i <= 40; ++i)
        hours[i] = Hour(9, 5, 600);
    const Case cases[] = {
        {0, Hour(24, 17), ThermalClass::Neutral, Bits({Strategy::Comfort}), "neutral, 9 g/kg"},
        {1, Hour(24, 21), ThermalClass::Neutral, Bits({Strategy::Dehumidification}), "neutral, 14 g/kg"},
        {5, Hour(29, 25), ThermalClass::Warm, Bits({Strategy::Ventilation}), "warm and humid, below the vent limit"},
        {6, Hour(36, 18.5), ThermalClass::Warm, Bits({Strategy::EvaporativeCooling}), "hot and dry"},
        {10, Hour(33, 21), ThermalClass::Warm, Bits({Strategy::ThermalMassNightVentilation}),
         "hot day after a cool night"},
        {11, Hour(40, 23), ThermalClass::Warm, Bits({Strategy::AirConditioning}), "too hot for the mass"},
        {22, Hour(33, 21), ThermalClass::Warm, Bits({Strategy::AirConditioning}), "hot day after a warm night"},
        {20, Hour(15, 10), ThermalClass::Cold, Bits({Strategy::InternalGains}), "cool, above the balance point"},
        {40, Hour(10, 5, 600), ThermalClass::Cold, Bits({Strategy::PassiveSolar}), "sunny cold morning"},
        {45, Hour(5, 2, 0), ThermalClass::Cold, Bits({Strategy::Heating}), "cold night"},
    };
    for (const Case& c : cases)
        hours[c.index] = c.hour;
    const StrategyAnalysis a = AnalyseStrategies(hours, 0, hours.size(), false, SeaLevelKPa, {});
    ASSERT_EQ(a.hours.size(), hours.size());
    EXPECT_TRUE(a.hasRadiation);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(a.hours[c.index].thermalClass, c.thermalClass);
        EXPECT_EQ(a.hours[c.index].strategies, c.strategies);
    }
    EXPECT_EQ(a.year.hours, 48);
    EXPECT_EQ(a.year.cold + a.year.neutral + a.year.warm, 48);
    // Passive total: comfort and every hour with a passive strategy, not
    // dehumidification, air conditioning or heating.
    // 48 hours: 10 set above, 2 nights, 7 more sunny hours, 29 fillers
    // (comfort). The earlier sunny hours' 8-hour windows reach fillers
    // without radiation: no solar answer, so heating.
    EXPECT_EQ(a.year.Of(Strategy::Comfort), 29 + 1);
    EXPECT_EQ(a.year.Of(Strategy::PassiveSolar), 1);
    EXPECT_EQ(a.year.Of(Strategy::Heating), 1 + 7);
    EXPECT_EQ(a.year.Of(Strategy::InternalGains), 2);  // 15 degC and the 18 degC night
    EXPECT_EQ(a.year.Of(Strategy::Ventilation), 2);    // 29 degC and the warm night
    EXPECT_EQ(a.year.cold, 8 + 1 + 1 + 1);
    // All but dehumidification, air conditioning and heating.
    EXPECT_EQ(a.year.passiveTotal, 48 - 1 - 2 - 8);
    for (int m = 1; m < 12; ++m)
        EXPECT_EQ(a.months[m].hours, 0);
    EXPECT_EQ(a.months[0].strategies, a.year.strategies);
}

TEST(Strategies, LookBacksWrapRoundAWholeYearAndStopAtTheStartOfAPartialFile)
{
    // A year of neutral hours whose last night is cool and whose first
    // morning is hot and dry-ish, sunny in the year's last and first hours.
    const StrategyHour filler = Hour(22, 15);
    std::vector<StrategyHour> year(8760, filler);
    year[8760 - 4] = Hour(18, 12);              // 8 hours before hour 4
    year[4] = Hour(33, 21);                     // thermal mass only
    for (std::size_t i = 8760 - 8; i < 8760; ++i)
        year[i] = Hour(9, 5, 600);
    year[0] = Hour(9, 5, 600);
    year[1] = Hour(10, 5, 600);                 // the 8 sunny hours end here
    year[8760 - 4] = Hour(18, 12, 600);
    const StrategyAnalysis whole = AnalyseStrategies(year, 0, year.size(), true, SeaLevelKPa, {});
    EXPECT_EQ(whole.hours[4].strategies, Bits({Strategy::ThermalMassNightVentilation}));
    EXPECT_EQ(whole.hours[1].strategies, Bits({Strategy::PassiveSolar}));
    // The same hours as a partial file: nothing before the first hour.
    const StrategyAnalysis partial = AnalyseStrategies(year, 0, year.size(), false, SeaLevelKPa, {});
    EXPECT_EQ(partial.hours[4].strategies, Bits({Strategy::AirConditioning}));
    EXPECT_EQ(partial.hours[1].strategies, Bits({Strategy::Heating}));
    // An interval takes its look-backs from the file before it.
    const StrategyAnalysis interval = AnalyseStrategies(year, 4, 5, false, SeaLevelKPa, {});
    ASSERT_EQ(interval.hours.size(), 1U);
    EXPECT_EQ(interval.hours[0].strategies, Bits({Strategy::AirConditioning}));
    const StrategyAnalysis late = AnalyseStrategies(year, 8759, 8760, false, SeaLevelKPa, {});
    EXPECT_EQ(late.hours[0].strategies, Bits({Strategy::PassiveSolar}));  // 8753-8760 lie in the file
}

TEST(Strategies, WithoutRadiationNoHourIsPassiveSolar)
{
    std::vector<StrategyHour> hours(24, Hour(10, 5));
    const StrategyAnalysis a = AnalyseStrategies(hours, 0, hours.size(), false, SeaLevelKPa, {});
    EXPECT_FALSE(a.hasRadiation);
    EXPECT_EQ(a.year.Of(Strategy::PassiveSolar), 0);
    EXPECT_EQ(a.year.Of(Strategy::Heating), 24);
}

TEST(Strategies, SettingsMoveTheAnswers)
{
    // One hot humid hour and one cool hour under several settings: each
    // parameter changes what its definition says it does.
    std::vector<StrategyHour> hours(10, Hour(22, 15));
    hours[9] = Hour(30.8, 24.5);  // warm, above the 1 m/s vent limit (about 30.2 degC at 17 g/kg)
    hours[8] = Hour(12, 8);     // cold, below the 12.8 degC balance point
    const auto at = [&](const StrategySettings& s) { return AnalyseStrategies(hours, 0, 10, false, SeaLevelKPa, s); };
    StrategySettings s;
    EXPECT_FALSE(at(s).hours[9].Has(Strategy::Ventilation));
    s.ventSpeedMS = 2.0;
    EXPECT_TRUE(at(s).hours[9].Has(Strategy::Ventilation));
    s = {};
    EXPECT_EQ(at(s).hours[8].strategies, Bits({Strategy::Heating}));
    s.balancePointC = 11.5;
    EXPECT_EQ(at(s).hours[8].strategies, Bits({Strategy::InternalGains}));
    s = {};
    s.cloWinter = 0.5;  // the winter comfort edge moves up: fillers at 22 degC turn cold
    EXPECT_EQ(at(s).hours[0].thermalClass, ThermalClass::Cold);
    s = {};
    s.wMaxGPerKg = 5;   // fillers at 7.6 g/kg need dehumidification
    EXPECT_EQ(at(s).hours[0].strategies, Bits({Strategy::Dehumidification}));
}

TEST(Strategies, ChartCurvesFollowTheLimitsUpToSaturation)
{
    const StrategySettings s;
    const StrategyChartCurves c = StrategyChartCurvesOf(s, SeaLevelKPa, 30);
    ASSERT_FALSE(c.low.empty());
    ASSERT_FALSE(c.high.empty());
    ASSERT_FALSE(c.ventilation.empty());
    ASSERT_FALSE(c.evaporative.empty());
    ASSERT_FALSE(c.massHigh.empty());
    // Each line ends where its air saturates: T_low near 18 degC holds about
    // 13 g/kg, T_high near 26 degC about 21 g/kg (sea-level tables).
    EXPECT_NEAR(c.low.back().wGPerKg, 13, 1.0);
    EXPECT_NEAR(c.high.back().wGPerKg, 21, 1.0);
    for (const StrategyChartPoint& p : c.high)
        EXPECT_NEAR(Pmv(p.dryBulbC, p.wGPerKg, 0.07, 0.5), 0.5, 1e-3) << p.wGPerKg;
    // The evaporative limit is one wet-bulb line, from comfort's warm humid
    // corner down to dry air: the engine's own wet bulb along it is the same.
    EXPECT_NEAR(c.evaporative.front().wGPerKg, s.wMaxGPerKg, 1e-9);
    EXPECT_NEAR(c.evaporative.front().dryBulbC, c.high[static_cast<std::size_t>(s.wMaxGPerKg / 0.25)].dryBulbC, 0.01);
    EXPECT_EQ(c.evaporative.back().wGPerKg, 0);
    const auto wetBulb = [](const StrategyChartPoint& p) {
        return TFuncoes::WetBulb(static_cast<float>(SeaLevelKPa), -20.0f,
                                 static_cast<float>(p.dryBulbC), static_cast<float>(p.wGPerKg / 1000));
    };
    for (const StrategyChartPoint& p : c.evaporative)
        EXPECT_NEAR(wetBulb(p), wetBulb(c.evaporative.front()), 0.01) << p.wGPerKg;
    // Bone-dry air on that line (wet bulb about 20 degC) is near 56 degC:
    // its enthalpy, about 57 kJ/kg, is the saturated air's at the wet bulb.
    EXPECT_NEAR(c.evaporative.back().dryBulbC, 56, 1.5);
}

// Passive design strategies hour by hour; see strategies.h for the
// definitions.

#include "strategies.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "comfort/ashrae_pmv.h"
#include "comfort/pmv.h"
#include "engine/funcoes.h"
#include "engine/moist_air_relations.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double LowestC = -40.0;
constexpr double HighestC = 60.0;
constexpr double RootToleranceC = 1e-5;
constexpr double NeutralPmv = 0.5;

// Regula falsi with the Illinois correction on a bracket [lo, hi] where f
// changes sign from below to above zero; NaN when f fails on the way.
template <typename F>
double RisingRoot(F f, double lo, double hi, double fLo, double fHi, double tolerance)
{
    int side = 0;
    double x = 0.5 * (lo + hi);
    for (int step = 0; step < 200 && hi - lo > tolerance; ++step) {
        x = (lo * fHi - hi * fLo) / (fHi - fLo);
        if (!(x > lo && x < hi))
            x = 0.5 * (lo + hi);
        const std::optional<double> fx = f(x);
        if (!fx)
            return NaN;
        if (std::fabs(*fx) < 1e-10)
            return x;
        if (*fx < 0) {
            lo = x;
            fLo = *fx;
            if (side == -1)
                fHi *= 0.5;
            side = -1;
        } else {
            hi = x;
            fHi = *fx;
            if (side == +1)
                fLo *= 0.5;
            side = +1;
        }
        x = 0.5 * (lo + hi);
    }
    return x;
}

// Relative humidity (%) by the PMV code's own saturation line that gives the
// vapour pressure of humidity ratio w (g/kg) under pressureKPa at airTempC:
// the PMV then sees exactly that vapour pressure.
double RelativeHumidityForPmv(double airTempC, double wGPerKg, double pressureKPa)
{
    const double w = wGPerKg / 1000.0;
    const double pvPa = 1000.0 * w * pressureKPa / (w + MolarMassRatio);
    return 100.0 * pvPa / IsoVapourPressurePa(airTempC, 100.0);
}

}  // namespace

double StillAirDryBulbOfPmv(double targetPmv, double wGPerKg, double met, double clo, double pressureKPa)
{
    const double cloDynamic = DynamicClothingClo(clo, met);
    const auto f = [&](double t) -> std::optional<double> {
        const std::optional<double> pmv = PmvUnchecked(
            {t, t, StillAirSpeedMS, RelativeHumidityForPmv(t, wGPerKg, pressureKPa), met, cloDynamic});
        if (!pmv)
            return std::nullopt;
        return *pmv - targetPmv;
    };
    const std::optional<double> fLo = f(LowestC);
    const std::optional<double> fHi = f(HighestC);
    if (!fLo || !fHi || *fLo > 0 || *fHi < 0)
        return NaN;
    return RisingRoot(f, LowestC, HighestC, *fLo, *fHi, RootToleranceC);
}

double AshraeDryBulbOfPmv(double targetPmv, double wGPerKg, double met, double clo, double airSpeedMS,
                          double pressureKPa)
{
    const auto f = [&](double t) -> std::optional<double> {
        const std::optional<double> pmv = AshraePmvUnchecked(
            {t, t, airSpeedMS, RelativeHumidityForPmv(t, wGPerKg, pressureKPa), met, clo, pressureKPa});
        if (!pmv)
            return std::nullopt;
        return *pmv - targetPmv;
    };
    // The cooling effect only lowers the PMV: the root lies at or above the
    // still-air one. Step up from there until the PMV passes the target.
    const double still = StillAirDryBulbOfPmv(targetPmv, wGPerKg, met, clo, pressureKPa);
    double lo = std::isnan(still) ? LowestC : still - 0.5;
    std::optional<double> fLo = f(lo);
    if (!fLo || *fLo > 0)
        return NaN;
    for (double step = 2.0; lo < HighestC; step *= 2.0) {
        const double hi = std::min(lo + step, HighestC);
        const std::optional<double> fHi = f(hi);
        if (!fHi)
            return NaN;
        if (*fHi >= 0)
            return RisingRoot(f, lo, hi, *fLo, *fHi, 1e-4);
        lo = hi;
        fLo = fHi;
    }
    return NaN;
}

ComfortLimitCurves::ComfortLimitCurves(const StrategySettings& s, double pressureKPa, double wHighGPerKg,
                                       double ventLowGPerKg, double ventHighGPerKg)
{
    const int n = static_cast<int>(std::ceil(std::max(wHighGPerKg, 0.0) / GridStep)) + 2;
    low_.resize(n);
    high_.resize(n);
    for (int i = 0; i < n; ++i) {
        low_[i] = StillAirDryBulbOfPmv(-NeutralPmv, i * GridStep, s.met, s.cloWinter, pressureKPa);
        high_[i] = StillAirDryBulbOfPmv(NeutralPmv, i * GridStep, s.met, s.cloSummer, pressureKPa);
    }
    if (ventHighGPerKg >= ventLowGPerKg) {
        ventLow_ = std::floor(std::max(ventLowGPerKg, 0.0) / VentGridStep) * VentGridStep;
        const int m = static_cast<int>(std::ceil((ventHighGPerKg - ventLow_) / VentGridStep)) + 2;
        vent_.resize(m);
        for (int i = 0; i < m; ++i)
            vent_[i] = AshraeDryBulbOfPmv(NeutralPmv, ventLow_ + i * VentGridStep, s.met, s.cloSummer, s.ventSpeedMS,
                                          pressureKPa);
    }
}

double ComfortLimitCurves::Interpolate(const std::vector<double>& values, double first, double step, double w)
{
    if (values.empty() || !std::isfinite(w))
        return NaN;
    const double x = (w - first) / step;
    if (x <= 0)
        return values.front();
    const std::size_t i = static_cast<std::size_t>(x);
    if (i + 1 >= values.size())
        return values.back();
    const double f = x - static_cast<double>(i);
    return values[i] + f * (values[i + 1] - values[i]);
}

bool SameStrategySettings(const StrategySettings& a, const StrategySettings& b)
{
    return a.met == b.met && a.cloSummer == b.cloSummer && a.cloWinter == b.cloWinter && a.wMaxGPerKg == b.wMaxGPerKg &&
           a.ventSpeedMS == b.ventSpeedMS && a.evapEffectiveness == b.evapEffectiveness && a.massDeltaK == b.massDeltaK &&
           a.massLagHours == b.massLagHours && a.massDropK == b.massDropK && a.balancePointC == b.balancePointC &&
           a.solarCapacityWM2PerK == b.solarCapacityWM2PerK && a.solarHours == b.solarHours;
}

const char* StrategyName(Strategy s)
{
    switch (s) {
    case Strategy::Comfort: return "Conforto";
    case Strategy::Dehumidification: return "Desumidificação";
    case Strategy::Ventilation: return "Ventilação";
    case Strategy::EvaporativeCooling: return "Resfriamento evaporativo";
    case Strategy::ThermalMassNightVentilation: return "Massa térmica com ventilação noturna";
    case Strategy::InternalGains: return "Ganhos internos";
    case Strategy::PassiveSolar: return "Aquecimento solar passivo";
    case Strategy::AirConditioning: return "Ar condicionado";
    case Strategy::Heating: return "Aquecimento";
    }
    return "";
}

const char* StrategyShortName(Strategy s)
{
    switch (s) {
    case Strategy::EvaporativeCooling: return "Evaporativo";
    case Strategy::ThermalMassNightVentilation: return "Massa térmica";
    case Strategy::PassiveSolar: return "Solar passivo";
    default: return StrategyName(s);
    }
}

const char* StrategyKey(Strategy s)
{
    switch (s) {
    case Strategy::Comfort: return "comfort";
    case Strategy::Dehumidification: return "dehumidification";
    case Strategy::Ventilation: return "ventilation";
    case Strategy::EvaporativeCooling: return "evaporative_cooling";
    case Strategy::ThermalMassNightVentilation: return "thermal_mass_night_ventilation";
    case Strategy::InternalGains: return "internal_gains";
    case Strategy::PassiveSolar: return "passive_solar";
    case Strategy::AirConditioning: return "air_conditioning";
    case Strategy::Heating: return "heating";
    }
    return "";
}

unsigned StrategyColourRgb(Strategy s)
{
    switch (s) {
    case Strategy::Comfort: return 0x2E9D4A;
    case Strategy::Dehumidification: return 0x9A8C2E;
    case Strategy::Ventilation: return 0x56A8E0;
    case Strategy::EvaporativeCooling: return 0x1CB5B5;
    case Strategy::ThermalMassNightVentilation: return 0x8E6BBF;
    case Strategy::InternalGains: return 0xF0A030;
    case Strategy::PassiveSolar: return 0xE8D020;
    case Strategy::AirConditioning: return 0xD62728;
    case Strategy::Heating: return 0x1F4E9C;
    }
    return 0x808080;
}

const char* ThermalClassName(ThermalClass c)
{
    switch (c) {
    case ThermalClass::Cold: return "Frio";
    case ThermalClass::Neutral: return "Neutro";
    case ThermalClass::Warm: return "Quente";
    }
    return "";
}

unsigned ThermalClassColourRgb(ThermalClass c)
{
    switch (c) {
    case ThermalClass::Cold: return 0x4A7CC4;
    case ThermalClass::Neutral: return 0x3FAE5C;
    case ThermalClass::Warm: return 0xDB5A4E;
    }
    return 0x808080;
}

Strategy HourStrategies::First() const
{
    for (int s = 0; s < StrategyCount; ++s)
        if ((strategies >> s) & 1U)
            return static_cast<Strategy>(s);
    return Strategy::AirConditioning;
}

namespace {

// Humidity ratio (g/kg) on the constant-wet-bulb line of twbC at dry bulb tC
// under pressureKPa (the wet-bulb relation above freezing).
double WOnWetBulbLine(double tC, double twbC, double wsAtWetBulb)
{
    return 1000.0 * HumidityRatioFromWetBulbRelation(static_cast<float>(tC), static_cast<float>(twbC),
                                                     static_cast<float>(wsAtWetBulb));
}

// Whether some state on the hour's wet-bulb line between its dry bulb and
// DB - e (DB - WB) is in Conforto. Along the line, as the dry bulb falls, W
// rises: the excess over T_high falls, the margin over T_low falls and W
// nears w_max, so the warmest state not warm is the one to test.
bool EvaporativeCoolingWorks(const StrategyHour& h, double pressureKPa, const StrategySettings& s,
                             const ComfortLimitCurves& curves)
{
    const double db = h.dryBulbC;
    const double wb = h.wetBulbC;
    if (!(wb > 0.0) || !(wb < db) || s.evapEffectiveness <= 0.0)
        return false;
    const double ws = HumidityRatioFromVapourPressure(static_cast<float>(TFuncoes::SaturationPressure(
                                                          static_cast<float>(wb))),
                                                      static_cast<float>(pressureKPa));
    const double end = db - s.evapEffectiveness * (db - wb);
    const auto warmBy = [&](double t) { return t - curves.HighC(WOnWetBulbLine(t, wb, ws)); };
    if (warmBy(end) > 0.0)
        return false;  // still warm at the end of the line
    double lo = end;   // not warm
    double hi = db;    // warm
    for (int i = 0; i < 50 && hi - lo > 1e-6; ++i) {
        const double mid = 0.5 * (lo + hi);
        (warmBy(mid) > 0.0 ? hi : lo) = mid;
    }
    const double w = WOnWetBulbLine(lo, wb, ws);
    return lo >= curves.LowC(w) && w <= s.wMaxGPerKg;
}

// The index of the hour `back` hours before index i, wrapping round a whole
// year; -1 when the file has no such hour.
long EarlierHour(std::size_t i, int back, std::size_t n, bool wholeYear)
{
    const long j = static_cast<long>(i) - back;
    if (j >= 0)
        return j;
    if (!wholeYear)
        return -1;
    return j + static_cast<long>(n);
}

void Count(StrategyCounts& c, const HourStrategies& h)
{
    ++c.hours;
    switch (h.thermalClass) {
    case ThermalClass::Cold: ++c.cold; break;
    case ThermalClass::Neutral: ++c.neutral; break;
    case ThermalClass::Warm: ++c.warm; break;
    }
    for (int s = 0; s < StrategyCount; ++s)
        if ((h.strategies >> s) & 1U)
            ++c.strategies[s];
    const bool passive = h.Has(Strategy::Comfort) || h.Has(Strategy::Ventilation) ||
                         h.Has(Strategy::EvaporativeCooling) || h.Has(Strategy::ThermalMassNightVentilation) ||
                         h.Has(Strategy::InternalGains) || h.Has(Strategy::PassiveSolar);
    if (passive)
        ++c.passiveTotal;
}

unsigned Bit(Strategy s) { return 1U << static_cast<int>(s); }

}  // namespace

StrategyAnalysis AnalyseStrategies(const std::vector<StrategyHour>& hours, std::size_t first, std::size_t last,
                                   bool wholeYear, double pressureKPa, const StrategySettings& s)
{
    StrategyAnalysis a;
    last = std::min(last, hours.size());
    first = std::min(first, last);
    const std::size_t n = hours.size();

    // The grid spans every humidity ratio the hours and their evaporative
    // states reach; the ventilation limit those of the hours.
    double wHigh = s.wMaxGPerKg;
    double wLow = std::numeric_limits<double>::infinity();
    double wHighHours = -std::numeric_limits<double>::infinity();
    for (const StrategyHour& h : hours) {
        if (!std::isfinite(h.humidityRatioGPerKg))
            continue;
        wHigh = std::max(wHigh, h.humidityRatioGPerKg);
        wLow = std::min(wLow, h.humidityRatioGPerKg);
        wHighHours = std::max(wHighHours, h.humidityRatioGPerKg);
        if (std::isfinite(h.wetBulbC) && h.wetBulbC > 0)
            wHigh = std::max(wHigh, 1000.0 * HumidityRatioFromVapourPressure(
                                                 static_cast<float>(TFuncoes::SaturationPressure(
                                                     static_cast<float>(h.wetBulbC))),
                                                 static_cast<float>(pressureKPa)));
    }
    const ComfortLimitCurves curves(s, pressureKPa, std::min(wHigh, 100.0), wLow, wHighHours);

    for (const StrategyHour& h : hours)
        if (std::isfinite(h.globalHorizontalWhM2))
            a.hasRadiation = true;

    a.hours.reserve(last - first);
    for (std::size_t i = first; i < last; ++i) {
        const StrategyHour& h = hours[i];
        HourStrategies r;
        const double w = h.humidityRatioGPerKg;
        const double tLow = curves.LowC(w);
        const double tHigh = curves.HighC(w);
        if (h.dryBulbC < tLow) {
            r.thermalClass = ThermalClass::Cold;
            if (h.dryBulbC >= s.balancePointC)
                r.strategies |= Bit(Strategy::InternalGains);
            bool solar = false;
            if (a.hasRadiation) {
                double sum = 0;
                bool all = true;
                for (int k = 0; k < s.solarHours && all; ++k) {
                    const long j = EarlierHour(i, k, n, wholeYear);
                    if (j < 0 || !std::isfinite(hours[j].globalHorizontalWhM2))
                        all = false;
                    else
                        sum += hours[j].globalHorizontalWhM2;
                }
                solar = all && h.dryBulbC + sum / s.solarHours / s.solarCapacityWM2PerK >= tLow;
            }
            if (solar)
                r.strategies |= Bit(Strategy::PassiveSolar);
            if (!(r.strategies & (Bit(Strategy::InternalGains) | Bit(Strategy::PassiveSolar))))
                r.strategies |= Bit(Strategy::Heating);
        } else if (h.dryBulbC > tHigh) {
            r.thermalClass = ThermalClass::Warm;
            const double vent = curves.VentilationC(w);
            if (std::isfinite(vent) && h.dryBulbC <= vent)
                r.strategies |= Bit(Strategy::Ventilation);
            if (EvaporativeCoolingWorks(h, pressureKPa, s, curves))
                r.strategies |= Bit(Strategy::EvaporativeCooling);
            if (h.dryBulbC - tHigh <= s.massDeltaK) {
                const long j = EarlierHour(i, s.massLagHours, n, wholeYear);
                if (j >= 0 && hours[j].dryBulbC <= curves.HighC(hours[j].humidityRatioGPerKg) - s.massDropK)
                    r.strategies |= Bit(Strategy::ThermalMassNightVentilation);
            }
            if (!r.strategies)
                r.strategies |= Bit(Strategy::AirConditioning);
        } else {
            r.thermalClass = ThermalClass::Neutral;
            r.strategies |= Bit(w <= s.wMaxGPerKg ? Strategy::Comfort : Strategy::Dehumidification);
        }
        Count(a.year, r);
        if (h.month >= 1 && h.month <= 12)
            Count(a.months[h.month - 1], r);
        a.hours.push_back(r);
    }
    return a;
}

namespace {

// The humidity ratio (g/kg) of saturated air at tC under pressureKPa.
double SaturationW(double tC, double pressureKPa)
{
    return 1000.0 * HumidityRatioFromVapourPressure(
                        static_cast<float>(TFuncoes::SaturationPressure(static_cast<float>(tC))),
                        static_cast<float>(pressureKPa));
}

// The dry bulb at humidity ratio w (g/kg) on the wet-bulb line of twbC whose
// saturated humidity ratio is wsAtWetBulb (kg/kg): the wet-bulb relation
// solved for the dry bulb.
double DryBulbOnWetBulbLine(double wGPerKg, double twbC, double wsAtWetBulb)
{
    const double w = wGPerKg / 1000.0;
    return ((LatentHeatKJPerKg - LatentHeatSlope * twbC) * wsAtWetBulb + twbC -
            w * (LatentHeatKJPerKg - WaterSpecificHeat * twbC)) /
           (1.0 + w * VapourSpecificHeat);
}

}  // namespace

StrategyChartCurves StrategyChartCurvesOf(const StrategySettings& s, double pressureKPa, double wTopGPerKg)
{
    StrategyChartCurves c;
    const ComfortLimitCurves curves(s, pressureKPa, wTopGPerKg, 0, wTopGPerKg);
    const auto trace = [&](std::vector<StrategyChartPoint>& line, auto dryBulbOf) {
        for (double w = 0; w <= wTopGPerKg + 1e-9; w += 0.25) {
            const double t = dryBulbOf(w);
            if (!std::isfinite(t))
                continue;
            if (w > SaturationW(t, pressureKPa))
                break;  // beyond saturation from here up
            line.push_back({t, w});
        }
    };
    trace(c.low, [&](double w) { return curves.LowC(w); });
    trace(c.high, [&](double w) { return curves.HighC(w); });
    trace(c.ventilation, [&](double w) { return curves.VentilationC(w); });
    trace(c.massHigh, [&](double w) { return curves.HighC(w) + s.massDeltaK; });

    // The corner's wet bulb, then its line down to dry air.
    const double cornerC = curves.HighC(s.wMaxGPerKg);
    if (std::isfinite(cornerC) && s.wMaxGPerKg <= SaturationW(cornerC, pressureKPa)) {
        const float twb = TFuncoes::WetBulb(static_cast<float>(pressureKPa), static_cast<float>(cornerC - 30),
                                            static_cast<float>(cornerC), static_cast<float>(s.wMaxGPerKg / 1000.0));
        if (std::isfinite(twb) && twb > 0) {
            const double ws = SaturationW(twb, pressureKPa) / 1000.0;
            for (double w = s.wMaxGPerKg; w >= 0; w -= 0.25)
                c.evaporative.push_back({DryBulbOnWetBulbLine(w, twb, ws), w});
            if (c.evaporative.back().wGPerKg > 0)
                c.evaporative.push_back({DryBulbOnWetBulbLine(0, twb, ws), 0});
        }
    }
    return c;
}

// Arbitrary bytes as the arguments of hygrovia-cli strategies (split at NUL
// bytes), read through the one option loop. Every refusal says why; every
// acceptance leaves each parameter within its range, a file to read and at
// most one pressure source, and the accepted settings analyse a small day
// of hours (three days of made-up weather) without fault: every hour in one
// class, counts that add up.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/command_options.h"
#include "strategies/strategies.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

std::vector<StrategyHour> ThreeDays()
{
    std::vector<StrategyHour> hours;
    for (int k = 0; k < 72; ++k) {
        const double t = 24 + 9 * std::sin(2 * 3.14159265358979 * (k % 24 - 9) / 24);
        hours.push_back({1, t, t - 6, 9.0 + 0.02 * (k % 24), k % 24 > 6 && k % 24 < 18 ? 500.0 : 0.0});
    }
    return hours;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    StrategiesOptions o;
    std::string error;
    const bool ok = ParseStrategiesOptions(args, o, error);
    Check(ok || !error.empty());
    if (!ok || o.help)
        return 0;
    const StrategySettings& s = o.settings;
    Check(!o.inputs.empty());
    Check(int(o.sawPressure) + int(o.sawAltitude) + int(o.sawStation) <= 1);
    Check(StrategyMetLimits.Contains(s.met) && StrategyCloLimits.Contains(s.cloSummer) &&
          StrategyCloLimits.Contains(s.cloWinter) && StrategyWMaxLimitsGPerKg.Contains(s.wMaxGPerKg) &&
          StrategyVentSpeedLimitsMS.Contains(s.ventSpeedMS) &&
          StrategyEvapEffectivenessLimits.Contains(s.evapEffectiveness) &&
          StrategyMassDeltaLimitsK.Contains(s.massDeltaK) && StrategyMassLagLimitsHours.Contains(s.massLagHours) &&
          StrategyMassDropLimitsK.Contains(s.massDropK) && StrategyBalancePointLimitsC.Contains(s.balancePointC) &&
          StrategySolarCapacityLimits.Contains(s.solarCapacityWM2PerK) &&
          StrategySolarHoursLimits.Contains(s.solarHours));

    static const std::vector<StrategyHour> hours = ThreeDays();
    const StrategyAnalysis a = AnalyseStrategies(hours, 24, 72, false, 101.325, s);
    Check(a.hours.size() == 48 && a.year.hours == 48);
    Check(a.year.cold + a.year.neutral + a.year.warm == 48);
    Check(a.year.passiveTotal <= 48);
    for (const HourStrategies& h : a.hours) {
        Check(h.strategies != 0);
        Check(h.Has(Strategy::AirConditioning) == (h.thermalClass == ThermalClass::Warm &&
                                                   !h.Has(Strategy::Ventilation) &&
                                                   !h.Has(Strategy::EvaporativeCooling) &&
                                                   !h.Has(Strategy::ThermalMassNightVentilation)));
    }
    return 0;
}

// Arbitrary bytes as the arguments of any hygrovia-cli command (the first
// byte chooses it, the rest split at NUL bytes), read by that command's
// option table through the one option loop. Every refusal says why; every
// acceptance leaves settings the command can use: values within their
// ranges, dates of the calendar, at most one pressure source. The comfort
// command's answer is computed too. Nothing is opened, written or printed.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/command_options.h"
#include "comfort/adaptive_comfort.h"
#include "comfort/ashrae_pmv.h"
#include "comfort/pmv.h"
#include "convert/conversion_job.h"
#include "engine/funcoes.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool ValidDate(const ConversionDate& d)
{
    return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= TFuncoes::DaysInMonth(d.month) && d.hour >= 0 &&
           d.hour <= 23;
}

// A refusal says why.
bool Taken(bool ok, const std::string& error)
{
    Check(ok || !error.empty());
    return ok;
}

void CheckWeather(const WeatherOptions& o)
{
    Check(int(o.sawPressure) + int(o.sawAltitude) + int(o.sawStation) <= 1);
    Check(ValidDate(o.entries.start) && ValidDate(o.entries.end));
    float value = 0;
    if (o.entries.pressureSource == PressureSource::Entered &&
        ParseEnvironmentValue(o.entries.valueText, o.entries.pressureGiven, value))
        Check(value >= 0 && (!o.entries.pressureGiven || value > 0));
}

// Within the ranges of the model chosen.
void CheckSettings(double met, double clo, double airSpeedMS, PmvModel model)
{
    if (model == PmvModel::Iso7730)
        Check(PmvMetLimits.Contains(met) && PmvCloLimits.Contains(clo) && PmvAirSpeedLimitsMS.Contains(airSpeedMS));
    else
        Check(AshraePmvMetLimits.Contains(met) && AshraePmvCloLimits.Contains(clo) &&
              AshraePmvAirSpeedLimitsMS.Contains(airSpeedMS));
}

void Conversion(const std::vector<std::string>& args, ConversionKind kind)
{
    ConversionOptions o;
    std::string error;
    if (!Taken(ParseConversionOptions(args, kind, o, error), error) || o.help)
        return;
    CheckWeather(o);
    Check(ValidDate(o.entries.dataStart));
    Check(o.entries.standardOutput == (o.entries.outputPath == "-"));
    TFuncoes engine;
    const ConversionDate& s = o.entries.start;
    const ConversionDate& e = o.entries.end;
    if (engine.SetInterval(s.day, s.month, s.hour, e.day, e.month, e.hour))
        Check(engine.CompareDates(engine.StartDay, engine.StartMonth, engine.StartHour, engine.EndDay,
                                  engine.EndMonth, engine.EndHour) != 1);
}

void Chart(const std::vector<std::string>& args)
{
    ChartOptions o;
    std::string error;
    if (!Taken(ParseChartOptions(args, o, error), error) || o.help)
        return;
    Check(o.width >= ChartDefaultWidth && o.height >= ChartDefaultHeight && o.width <= ChartMaxSide &&
          o.height <= ChartMaxSide);
}

void Plot(const std::vector<std::string>& args)
{
    PlotCommandOptions o;
    std::string error;
    if (!Taken(ParsePlotOptions(args, o, error), error) || o.help)
        return;
    CheckWeather(o.weather);
    Check(o.width >= PlotMinSide && o.height >= PlotMinSide && o.width <= PlotMaxSide && o.height <= PlotMaxSide);
    Check(ValidDate({o.plot.start.day, o.plot.start.month, o.plot.start.hour}));
    Check(ValidDate({o.plot.end.day, o.plot.end.month, o.plot.end.hour}));
    Check(o.plot.comfort.show || !o.zoneSettingGiven);
    CheckSettings(o.plot.comfort.met, o.plot.comfort.clo, o.plot.comfort.airSpeedMS, o.plot.comfort.model);
}

void Summary(const std::vector<std::string>& args)
{
    SummaryOptions o;
    std::string error;
    if (!Taken(ParseSummaryOptions(args, o, error), error) || o.help)
        return;
    CheckWeather(o);
    Check(!o.inputs.empty() && o.jobs <= 9999);
    CheckSettings(o.comfort.met, o.comfort.clo, o.comfort.airSpeedMS, o.comfort.model);
}

void Comfort(const std::vector<std::string>& args)
{
    ComfortOptions o;
    std::string error;
    if (!Taken(ParseComfortOptions(args, o, error), error) || o.help)
        return;
    Check(o.tdb && o.rh && std::isfinite(*o.tdb) && std::isfinite(*o.rh));
    CheckSettings(o.settings.met, o.settings.clo, o.settings.airSpeedMS, o.settings.model);
    // The command's answer: the model answers or says why not.
    const double radiant = o.tr ? *o.tr : *o.tdb;
    const PmvResult pmv = ComputePmv({*o.tdb, radiant, o.settings.airSpeedMS, *o.rh, o.settings.met, o.settings.clo});
    Check(!pmv.ok() || (std::isfinite(pmv.pmv) && pmv.ppd >= 5 - 1e-9 && pmv.ppd <= 100));
    if (o.tpma) {
        const std::optional<AdaptiveComfort> adaptive =
            AdaptiveComfortAshrae55(*o.tpma, OperativeTemperatureC(*o.tdb, radiant));
        Check(adaptive.has_value() == (*o.tpma >= AdaptiveMinPrevailingC && *o.tpma <= AdaptiveMaxPrevailingC));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::vector<std::string> args(1);
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    switch (data[0] % 6) {
    case 0:
        Conversion(args, ConversionKind::Properties);
        break;
    case 1:
        Conversion(args, ConversionKind::Try);
        break;
    case 2:
        Comfort(args);
        break;
    case 3:
        Chart(args);
        break;
    case 4:
        Summary(args);
        break;
    default:
        Plot(args);
        break;
    }
    return 0;
}

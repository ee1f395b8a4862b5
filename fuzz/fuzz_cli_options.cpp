// Arbitrary bytes as the arguments of any hygrovia-cli command (the first
// byte chooses it, the rest split at NUL bytes), read by that command's
// option table through the one option loop. Every refusal says why; every
// acceptance leaves settings the command can use: values within their
// ranges, dates of the calendar, at most one pressure source. The comfort
// command's answer is computed too, by every model its options ask for. The
// first byte's value modulo 9 picks the command: 0 props, 1 try, 2 comfort,
// 3 chart, 4 summary, 5 process, 6 plot, 7 sun, 8 wind.
// Nothing is opened, written or printed.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/comfort_answer.h"
#include "cli/command_options.h"
#include "convert/conversion_job.h"
#include "engine/funcoes.h"
#include "engine/physical_ranges.h"
#include "solar/facade_radiation.h"
#include "solar/solar_inputs.h"
#include "wind/wind_rose.h"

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
    // A typed pressure within its range; a typed altitude within its own,
    // which goes below sea level (-400 m).
    float value = 0;
    if (o.entries.pressureSource == PressureSource::Entered &&
        ParseEnvironmentValue(o.entries.valueText, o.entries.pressureGiven, value))
        Check(o.entries.pressureGiven ? value >= PressureRangeKPa.low && value <= PressureRangeKPa.high
                                      : value >= AltitudeRangeM.low && value <= AltitudeRangeM.high);
}

// The personal settings within the ranges of the model chosen.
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

bool Within(SolarInput input, double value) { return CheckSolarInput(input, value).ok; }

// The site's parts, each within its range when given.
void CheckSite(const SolarSiteGiven& site)
{
    Check(!site.latitudeDeg || Within(SolarInput::Latitude, *site.latitudeDeg));
    Check(!site.longitudeDeg || Within(SolarInput::Longitude, *site.longitudeDeg));
    Check(!site.timeZoneHours || Within(SolarInput::TimeZone, *site.timeZoneHours));
}

// A window's mask: every angle within its range.
void CheckMask(const ShadingMask& mask)
{
    Check(Within(SolarInput::FacadeAzimuth, mask.facadeAzimuthDeg));
    Check(Within(SolarInput::CutoffAngle, mask.overhangCutoffDeg));
    Check(Within(SolarInput::CutoffAngle, mask.finClockwiseCutoffDeg));
    Check(Within(SolarInput::CutoffAngle, mask.finCounterclockwiseCutoffDeg));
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
    // The PMV's settings with the chart's comfort zone, or the heatmap or the
    // sun path by PMV class only.
    Check(!o.zoneSettingGiven || (o.kind == PlotKind::Chart && o.plot.comfort.show) ||
          (o.kind == PlotKind::Heatmap && o.quantity == HeatmapQuantity::PmvClass) ||
          (o.kind == PlotKind::SunPath && o.sunQuantity == SunPathQuantity::PmvClass));
    Check(o.zoneSettingGiven == !o.zoneOption.empty());
    // The chart's own options, the filters, the quantity and the sun's
    // options only with the kinds that take them.
    Check(o.kind == PlotKind::Chart || o.chartOption.empty());
    Check(o.kind == PlotKind::Chart || o.kind == PlotKind::SunPath || o.filterOption.empty());
    Check(o.kind == PlotKind::Heatmap || o.kind == PlotKind::SunPath || !o.quantityGiven);
    Check(o.kind == PlotKind::SunPath || (o.solarOption.empty() && !o.mask && !o.site.any()));
    Check(HeatmapQuantityOfName(HeatmapQuantityName(o.quantity)) == o.quantity);
    Check(SunPathQuantityOfName(SunPathQuantityName(o.sunQuantity)) == o.sunQuantity);
    CheckSite(o.site);
    if (o.mask)
        CheckMask(*o.mask);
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
    // The PDF is the report of one file, written to a named file.
    if (o.format == SummaryFormat::Pdf)
        Check(!o.output.empty() && o.inputs.size() == 1);
    for (double base : o.bases.heatingC)
        Check(std::fabs(base) <= DegreeDayBaseLimitC);
    for (double base : o.bases.coolingC)
        Check(std::fabs(base) <= DegreeDayBaseLimitC);
}

void Comfort(const std::vector<std::string>& args)
{
    ComfortOptions o;
    std::string error;
    if (!Taken(ParseComfortOptions(args, o, error), error) || o.help)
        return;
    CheckSettings(o.settings.met, o.settings.clo, o.settings.airSpeedMS, o.settings.model);
    if (o.cases) {
        // The file is the cases fuzzer's; here only the options around it.
        Check(!o.cases->empty() && !o.tdb && !o.rh);
        return;
    }
    Check(o.format != ComfortFormat::Csv);
    Check(o.tdb && o.rh && std::isfinite(*o.tdb) && std::isfinite(*o.rh));
    // The command's answer: each model asked for answers or says why not.
    ComfortCase c;
    c.tdbC = *o.tdb;
    c.rhPercent = *o.rh;
    c.trC = o.tr;
    c.settings = o.settings;
    c.tpmaC = o.tpma;
    c.trmC = o.trm;
    c.wind10MS = o.wind10;
    const ComfortAnswer a = AnswerComfortCase(c);
    Check(a.PmvOk() ? std::isfinite(a.Pmv()) && a.Ppd() >= 5 - 1e-9 && a.Ppd() <= 100 : *a.PmvReason() != '\0');
    Check(a.set.ok() ? std::isfinite(a.set.setC) : *SetRangeText(a.set.range) != '\0');
    if (o.tpma)
        Check(a.adaptiveAshrae->ok() == (*o.tpma >= AdaptiveMinPrevailingC && *o.tpma <= AdaptiveMaxPrevailingC));
    if (o.trm)
        Check(a.adaptiveEn->ok() == (*o.trm >= En16798UpperMinRunningMeanC && *o.trm <= En16798MaxRunningMeanC));
    if (o.wind10)
        Check(a.utci->ok() ? std::isfinite(a.utci->utciC) : *UtciRangeText(a.utci->range) != '\0');
    Check(a.Answered() == (a.PmvOk() && a.set.ok() && (!o.tpma || a.adaptiveAshrae->ok()) &&
                           (!o.trm || a.adaptiveEn->ok()) && (!o.wind10 || a.utci->ok())));
}

void Process(const std::vector<std::string>& args)
{
    ProcessOptions o;
    std::string error;
    if (!Taken(ParseProcessOptions(args, o, error), error) || o.help)
        return;
    Check(!o.inputs.empty());
}

void Sun(const std::vector<std::string>& args)
{
    SunOptions o;
    std::string error;
    if (!Taken(ParseSunOptions(args, o, error), error) || o.help)
        return;
    CheckWeather(o);
    Check(!o.inputs.empty() && o.jobs <= MaxJobs);
    const SolarRequest& r = o.request;
    CheckSite(r.site);
    Check(Within(SolarInput::Albedo, r.radiation.albedo));
    // The nine standard surfaces first, then the typed ones within their ranges.
    const std::size_t standard = StandardFacades().size();
    Check(r.radiation.surfaces.size() >= standard && r.radiation.surfaces.size() <= standard + MaxTypedSurfaces);
    for (std::size_t i = standard; i < r.radiation.surfaces.size(); ++i) {
        const SurfaceOrientation& s = r.radiation.surfaces[i].orientation;
        Check(Within(SolarInput::FacadeAzimuth, s.azimuthDeg) && Within(SolarInput::Tilt, s.tiltDeg));
    }
    if (r.mask)
        CheckMask(*r.mask);
    Check(DryBulbRangeC.Contains(r.thresholds.hotC) && DryBulbRangeC.Contains(r.thresholds.coldC));
    Check(r.thresholds.hotC > r.thresholds.coldC);
    Check(!r.positions || o.format != SummaryFormat::Text);
}

void Wind(const std::vector<std::string>& args)
{
    WindOptions o;
    std::string error;
    if (!Taken(ParseWindOptions(args, o, error), error) || o.help)
        return;
    CheckWeather(o);
    Check(!o.inputs.empty() && o.jobs <= MaxJobs);
    const WindRequest& r = o.request;
    // Settings the rose counts with: 8, 12 or 16 sectors, speeds increasing from above 0.
    Check(CheckWindRoseSettings(r.rose) == WindRoseProblem::None);
    if (r.when == WindWhen::DryBulbRange)
        Check(DryBulbRangeC.Contains(r.dbMinC) && DryBulbRangeC.Contains(r.dbMaxC) && r.dbMinC <= r.dbMaxC);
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
    switch (data[0] % 9) {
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
    case 5:
        Process(args);
        break;
    case 6:
        Plot(args);
        break;
    case 7:
        Sun(args);
        break;
    default:
        Wind(args);
        break;
    }
    return 0;
}

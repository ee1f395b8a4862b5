#include "file_summary.h"
#include "engine/text_utf8.h"

#include "strategies/file_strategies.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "comfort/adaptive_comfort.h"
#include "comfort/adaptive_en16798.h"
#include "engine/funcoes.h"
#include "engine/moist_air_relations.h"

namespace {

std::vector<WeatherHour> DaysOf(const std::vector<HourProperties>& hours)
{
    std::vector<WeatherHour> days;
    days.reserve(hours.size());
    for (const HourProperties& h : hours)
        days.push_back({h.month, h.day, h.hour, h.air.dryBulbC});
    return days;
}

// What the comfort classes take from outside the interval's own hours.
struct IntervalOutdoor {
    std::vector<std::optional<double>> prevailing;  // t_pma of each hour (ASHRAE 55)
    std::vector<std::optional<double>> running;     // t_rm of each hour (EN 16798-1)
    std::vector<double> windMS;                     // EPW field 22, NaN where unknown
};

// The prevailing and running mean outdoor temperatures of each hour of the
// interval, and its wind. The days before an interval that starts later than
// 1 January come from the file itself where it has them (the whole file is
// read once more for its dry bulbs), so that the first week of the interval
// is not taken as outside the models; the hours of the interval are a run of
// the whole file's hours. The wind of an EPW file is read then too when the
// hours came without it (read without their radiation and wind).
IntervalOutdoor IntervalOutdoorOf(const std::vector<SummaryHour>& hours, const ConversionEntries& entries, bool epw)
{
    IntervalOutdoor out;
    std::vector<WeatherHour> days;
    days.reserve(hours.size());
    out.windMS.reserve(hours.size());
    bool windRead = false;
    for (const SummaryHour& h : hours) {
        days.push_back({h.month, h.day, h.hour, h.dryBulbC});
        out.windMS.push_back(h.windSpeedMS);
        windRead |= std::isfinite(h.windSpeedMS);
    }
    const bool wholeInterval = entries.start == ConversionDate{1, 1, 0} && entries.end == ConversionDate{31, 12, 23};
    out.prevailing = PrevailingMeanOutdoorC(days, wholeInterval);
    out.running = RunningMeanOutdoorOfHoursC(days, wholeInterval);
    const bool needWind = epw && !windRead;
    if (hours.empty() || (wholeInterval && !needWind))
        return out;

    ConversionEntries whole = entries;
    whole.start = {1, 1, 0};
    whole.end = {31, 12, 23};
    WeatherHoursLimits limits;
    limits.solarAndWind = epw;
    WeatherHours file = LoadWeatherHours(whole, limits);
    if (!file.result.ok() && limits.solarAndWind)  // a field after the tenth that is no number
        file = LoadWeatherHours(whole);
    if (!file.result.ok())
        return out;
    const std::vector<WeatherHour> fileDays = DaysOf(file.hours);
    const auto same = [](const WeatherHour& a, const WeatherHour& b) {
        return a.month == b.month && a.day == b.day && a.hour == b.hour;
    };
    for (size_t k = 0; k + days.size() <= fileDays.size(); ++k) {
        if (!same(fileDays[k], days.front()))
            continue;
        bool run = true;
        for (size_t i = 1; i < days.size() && run; ++i)
            run = same(fileDays[k + i], days[i]);
        if (!run)
            continue;
        const auto first = static_cast<std::ptrdiff_t>(k);
        const auto last = static_cast<std::ptrdiff_t>(k + days.size());
        if (!wholeInterval) {
            const std::vector<std::optional<double>> prevailing = PrevailingMeanOutdoorC(fileDays, true);
            const std::vector<std::optional<double>> running = RunningMeanOutdoorOfHoursC(fileDays, true);
            out.prevailing.assign(prevailing.begin() + first, prevailing.begin() + last);
            out.running.assign(running.begin() + first, running.begin() + last);
        }
        if (needWind)
            for (size_t i = 0; i < days.size(); ++i)
                out.windMS[i] = file.hours[k + i].windSpeedMS;
        break;
    }
    return out;
}

// The sun of an EPW file at its own site: its radiation on the façades. The
// file is read once more when the hours came without their radiation.
std::optional<FileSolar> SolarOfSite(const WeatherHours& w, const ConversionEntries& entries)
{
    if (!w.result.epw || SolarSiteOf(w.result, {}).missing.any())
        return std::nullopt;
    const bool radiation = std::any_of(w.hours.begin(), w.hours.end(), [](const HourProperties& h) {
        return std::isfinite(h.globalHorizontalWhM2) || std::isfinite(h.directNormalWhM2);
    });
    FileSolar solar = radiation ? SolarOfHours(w, entries, SolarRequest{}) : SolarOfFile(entries, SolarRequest{});
    if (!solar.ok())
        return std::nullopt;
    return solar;
}

int CountMissing(const std::vector<std::optional<double>>& means)
{
    return static_cast<int>(std::count(means.begin(), means.end(), std::nullopt));
}

}  // namespace

FileSummary SummariseFile(const ConversionEntries& entries, const ComfortSettings& comfort,
                          const StrategySettings& strategies, const DegreeDayBases& bases)
{
    return SummariseHours(LoadWeatherHours(entries), entries, comfort, strategies, bases);
}

FileSummary SummariseHours(const WeatherHours& w, const ConversionEntries& entries, const ComfortSettings& comfort,
                           const StrategySettings& strategies, const DegreeDayBases& bases)
{
    FileSummary out;
    out.result = w.result;
    if (!w.result.ok())
        return out;

    SummaryInput input;
    input.file = TextAsUtf8(entries.inputPath);
    input.station = w.result.station;
    input.bases = bases;
    if (w.result.pressureKPa)
        input.pressureKPa = *w.result.pressureKPa;
    if (w.design) {
        StationDesign d;
        d.heatingDb996 = w.design->heatingDb996;
        d.heatingDb99 = w.design->heatingDb99;
        for (int i = 0; i < 3; ++i) {
            d.coolingDb[i] = w.design->coolingDb[i];
            d.coolingMcwb[i] = w.design->coolingMcwb[i];
        }
        input.stationDesign = d;
    }
    input.hours.reserve(w.hours.size());
    for (const HourProperties& h : w.hours)
        input.hours.push_back(FullState(h));
    // The humidity ratio of the design dew point, at the pressure used.
    const auto humidityRatio = [](double dewPointC, double pressureKPa) {
        const float pv = static_cast<float>(TFuncoes::SaturationPressure(static_cast<float>(dewPointC)));
        return static_cast<double>(HumidityRatioFromVapourPressure(pv, static_cast<float>(pressureKPa))) * 1000;
    };
    out.summary = Summarise(input, humidityRatio);

    out.summary->comfort = SummariseComfort(input.hours, entries, comfort, w.result);
    FileStrategies passive = StrategiesOfHours(w, entries, strategies);
    out.summary->strategies = std::move(passive.analysis);
    out.summary->strategySettings = strategies;
    out.summary->solar = SolarOfSite(w, entries);
    return out;
}

ComfortSummary SummariseComfort(const std::vector<SummaryHour>& hours, const ConversionEntries& entries,
                                const ComfortSettings& comfort, const ConversionResult& read)
{
    ComfortSummary c;
    c.settings = comfort;
    // The SET at the pressure the hours were computed at: the file's one
    // pressure, or each hour's own station pressure.
    if (read.pressureKPa)
        c.settings.pressureKPa = *read.pressureKPa;
    c.hourlyPressure = !read.pressureKPa;

    const IntervalOutdoor outdoor = IntervalOutdoorOf(hours, entries, read.epw);
    std::vector<ComfortHour> comfortHours;
    comfortHours.reserve(hours.size());
    for (size_t i = 0; i < hours.size(); ++i) {
        const SummaryHour& h = hours[i];
        ComfortHour k{h.month, h.dryBulbC, h.relativeHumidityPercent, outdoor.prevailing[i]};
        k.runningMeanC = outdoor.running[i];
        if (c.hourlyPressure)
            k.pressureKPa = h.pressureKPa;
        k.windSpeed10mMS = outdoor.windMS[i];
        comfortHours.push_back(k);
    }
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    c.classes = ClassifyComfortHours(comfortHours, c.settings, threads);
    c.hoursWithoutPrevailingMean = CountMissing(outdoor.prevailing);
    c.hoursWithoutRunningMean = CountMissing(outdoor.running);
    if (read.epw) {
        c.utciFileWind = ClassifyUtciHours(comfortHours);
        c.utciNoWind = ClassifyUtciHours(comfortHours, UtciNoWindSpeedMS);
    }
    return c;
}

#include "file_strategies.h"

#include <cmath>

namespace {

bool WholeYearInterval(const ConversionEntries& e)
{
    return e.start == ConversionDate{1, 1, 0} && e.end == ConversionDate{31, 12, 23};
}

std::vector<StrategyHour> StrategyHoursOf(const std::vector<HourProperties>& hours)
{
    std::vector<StrategyHour> out;
    out.reserve(hours.size());
    for (const HourProperties& h : hours)
        out.push_back({h.month, h.air.dryBulbC, h.wetBulbC, 1000.0 * h.air.humidityRatio, h.globalHorizontalWhM2});
    return out;
}

// A whole year as a typical year is: 365 or 366 days of hours from 1 January 0 h.
bool IsWholeYear(const std::vector<HourProperties>& hours)
{
    return (hours.size() == 8760 || hours.size() == 8784) && hours.front().month == 1 && hours.front().day == 1 &&
           hours.front().hour == 0;
}

bool SameHour(const HourProperties& a, const HourProperties& b)
{
    return a.month == b.month && a.day == b.day && a.hour == b.hour;
}

}  // namespace

FileStrategies StrategiesOfFile(const ConversionEntries& entries, const StrategySettings& settings)
{
    WeatherHoursLimits limits;
    limits.solarAndWind = true;
    return StrategiesOfHours(LoadWeatherHours(entries, limits), entries, settings);
}

FileStrategies StrategiesOfHours(const WeatherHours& interval, const ConversionEntries& entries,
                                 const StrategySettings& settings)
{
    FileStrategies out;
    out.result = interval.result;
    out.file = entries.inputPath;
    out.settings = settings;
    if (!interval.result.ok())
        return out;
    out.station = interval.result.station;
    if (interval.result.pressureKPa) {
        out.pressureKPa = *interval.result.pressureKPa;
    } else if (!interval.hours.empty()) {
        double sum = 0;
        for (const HourProperties& h : interval.hours)
            sum += h.pressureKPa;
        out.pressureKPa = sum / static_cast<double>(interval.hours.size());
        out.hourlyPressure = true;
    }

    // The interval's hours within the whole file, for the look-backs.
    const std::vector<HourProperties>* file = &interval.hours;
    WeatherHours whole;
    std::size_t first = 0;
    if (!WholeYearInterval(entries) && !interval.hours.empty()) {
        ConversionEntries all = entries;
        all.start = {1, 1, 0};
        all.end = {31, 12, 23};
        WeatherHoursLimits limits;
        limits.solarAndWind = true;
        whole = LoadWeatherHours(all, limits);
        if (whole.result.ok()) {
            const std::vector<HourProperties>& f = whole.hours;
            for (std::size_t k = 0; k + interval.hours.size() <= f.size(); ++k) {
                if (!SameHour(f[k], interval.hours.front()) ||
                    !SameHour(f[k + interval.hours.size() - 1], interval.hours.back()))
                    continue;
                file = &whole.hours;
                first = k;
                break;
            }
        }
    }
    const std::vector<StrategyHour> hours = StrategyHoursOf(*file);
    const bool wholeYear = !file->empty() && IsWholeYear(*file);
    out.analysis = AnalyseStrategies(hours, first, first + interval.hours.size(), wholeYear, out.pressureKPa, settings);
    return out;
}

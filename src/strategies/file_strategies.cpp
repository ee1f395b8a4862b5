#include "file_strategies.h"
#include "engine/text_utf8.h"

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


// The hours with their radiation where the file has it; a file whose
// fields after the tenth are no numbers is read without it.
WeatherHours LoadWithRadiation(const ConversionEntries& entries)
{
    WeatherHoursLimits limits;
    limits.solarAndWind = true;
    WeatherHours w = LoadWeatherHours(entries, limits);
    if (!w.result.ok() && w.result.epw)
        w = LoadWeatherHours(entries);
    return w;
}

bool HasRadiation(const std::vector<HourProperties>& hours)
{
    for (const HourProperties& h : hours)
        if (std::isfinite(h.globalHorizontalWhM2))
            return true;
    return false;
}

}  // namespace

FileStrategies StrategiesOfFile(const ConversionEntries& entries, const StrategySettings& settings)
{
    return StrategiesOfHours(LoadWithRadiation(entries), entries, settings);
}


FileStrategies StrategiesOfHours(const WeatherHours& interval, const ConversionEntries& entries,
                                 const StrategySettings& settings)
{
    FileStrategies out;
    out.result = interval.result;
    out.file = TextAsUtf8(entries.inputPath);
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
    // The whole file once more for the hours before the interval, or for
    // an EPW file's radiation when the hours came without it.
    const bool needRadiation = interval.result.epw && !HasRadiation(interval.hours);
    if ((!WholeYearInterval(entries) || needRadiation) && !interval.hours.empty()) {
        ConversionEntries all = entries;
        all.start = {1, 1, 0};
        all.end = {31, 12, 23};
        whole = LoadWithRadiation(all);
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

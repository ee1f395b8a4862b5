/*
 * Counts the wind rose of one weather file over the hours that pass the request's month, hour and
 * condition filters. WindOfFile reads the hours and hands them to WindOfHours, which can also be
 * called with hours already loaded. It returns early, without a rose, when the reading failed, the
 * file is not EPW or the needed strategies are unavailable.
 */
#include "file_wind.h"

#include "engine/text_utf8.h"
#include "strategies/file_strategies.h"

FileWind WindOfFile(const ConversionEntries& entries, const WindRequest& request)
{
    WeatherHoursLimits limits;
    // Must be set before loading, since the rose needs the wind fields of the hours.
    limits.solarAndWind = true;
    return WindOfHours(LoadWeatherHours(entries, limits), entries, request);
}

FileWind WindOfHours(const WeatherHours& hours, const ConversionEntries& entries, const WindRequest& request)
{
    FileWind out;
    out.result = hours.result;
    out.file = TextAsUtf8(entries.inputPath);
    // The request's choice is copied before the first return, so it is there even when the reading
    // failed.
    out.when = request.when;
    out.dbMinC = request.dbMinC;
    out.dbMaxC = request.dbMaxC;
    if (!hours.result.ok())
        return out;
    out.station = hours.result.station;
    out.hoursRead = hours.hours.size();
    if (!hours.result.epw) {
        out.problem = WindProblem::NoWind;
        return out;
    }

    // The strategies of the same hours, parallel to them, when the choice
    // rests on them.
    std::optional<StrategyAnalysis> analysis;
    if (request.when == WindWhen::Ventilation || request.when == WindWhen::Warm || request.when == WindWhen::Cold) {
        FileStrategies strategies = StrategiesOfHours(hours, entries, request.strategies);
        // Equal lengths are what make analysis->hours[i] valid for hour i in the loop below.
        if (!strategies.analysis || strategies.analysis->hours.size() != hours.hours.size()) {
            out.result = strategies.result;
            return out;
        }
        analysis = std::move(strategies.analysis);
    }

    std::vector<WindHour> selected;
    selected.reserve(hours.hours.size());
    for (std::size_t i = 0; i < hours.hours.size(); ++i) {
        const HourProperties& h = hours.hours[i];
        // The range tests come first because bitset indexing is unchecked; month 1 reads bit 0,
        // hour 0 reads bit 0.
        if (h.month < 1 || h.month > 12 || h.hour < 0 || h.hour > 23 ||
            !request.months[static_cast<std::size_t>(h.month - 1)] || !request.hours[static_cast<std::size_t>(h.hour)])
            continue;
        bool keep = true;
        switch (request.when) {
        case WindWhen::All:
            break;
        case WindWhen::Ventilation:
            keep = analysis->hours[i].First() == Strategy::Ventilation;
            break;
        case WindWhen::Warm:
            keep = analysis->hours[i].thermalClass == ThermalClass::Warm;
            break;
        case WindWhen::Cold:
            keep = analysis->hours[i].thermalClass == ThermalClass::Cold;
            break;
        case WindWhen::DryBulbRange:
            // With the default infinite limits, every ordinary temperature passes.
            keep = h.air.dryBulbC >= request.dbMinC && h.air.dryBulbC <= request.dbMaxC;
            break;
        }
        if (keep)
            selected.push_back({h.month, h.windDirectionDeg, h.windSpeedMS});
    }
    out.hoursSelected = selected.size();
    out.rose = CountWindRose(selected, request.rose);
    return out;
}

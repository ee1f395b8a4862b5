#include "file_summary.h"

#include "engine/funcoes.h"
#include "comfort/adaptive_comfort.h"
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

// The prevailing mean outdoor temperature of each hour of the interval. The
// days before an interval that starts later than 1 January come from the
// file itself where it has them (the whole file is read once more for its
// dry bulbs), so that the first week of the interval is not taken as outside
// the model; the hours of the interval are a run of the whole file's hours.
std::vector<std::optional<double>> IntervalPrevailingMeans(const std::vector<SummaryHour>& hours,
                                                           const ConversionEntries& entries)
{
    std::vector<WeatherHour> days;
    days.reserve(hours.size());
    for (const SummaryHour& h : hours)
        days.push_back({h.month, h.day, h.hour, h.dryBulbC});
    const bool wholeInterval = entries.start == ConversionDate{1, 1, 0} && entries.end == ConversionDate{31, 12, 23};
    if (wholeInterval || hours.empty())
        return PrevailingMeanOutdoorC(days, wholeInterval);

    ConversionEntries whole = entries;
    whole.start = {1, 1, 0};
    whole.end = {31, 12, 23};
    const WeatherHours file = LoadWeatherHours(whole);
    if (!file.result.ok())
        return PrevailingMeanOutdoorC(days, false);
    const std::vector<WeatherHour> fileDays = DaysOf(file.hours);
    const std::vector<std::optional<double>> fileMeans = PrevailingMeanOutdoorC(fileDays, true);
    const auto same = [](const WeatherHour& a, const WeatherHour& b) {
        return a.month == b.month && a.day == b.day && a.hour == b.hour;
    };
    for (size_t k = 0; k + days.size() <= fileDays.size(); ++k) {
        if (!same(fileDays[k], days.front()))
            continue;
        bool run = true;
        for (size_t i = 1; i < days.size() && run; ++i)
            run = same(fileDays[k + i], days[i]);
        if (run)
            return {fileMeans.begin() + static_cast<std::ptrdiff_t>(k),
                    fileMeans.begin() + static_cast<std::ptrdiff_t>(k + days.size())};
    }
    return PrevailingMeanOutdoorC(days, false);
}

}  // namespace

FileSummary SummariseFile(const ConversionEntries& entries, const ComfortSettings& comfort)
{
    return SummariseHours(LoadWeatherHours(entries), entries, comfort);
}

FileSummary SummariseHours(const WeatherHours& w, const ConversionEntries& entries, const ComfortSettings& comfort)
{
    FileSummary out;
    out.result = w.result;
    if (!w.result.ok())
        return out;

    SummaryInput input;
    input.file = entries.inputPath;
    input.station = w.result.station;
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

    // Comfort: the prevailing mean outdoor temperature wraps round the year
    // when the file is a whole year.
    const std::vector<std::optional<double>> tpma = IntervalPrevailingMeans(input.hours, entries);
    std::vector<ComfortHour> comfortHours;
    comfortHours.reserve(input.hours.size());
    for (size_t i = 0; i < input.hours.size(); ++i)
        comfortHours.push_back({input.hours[i].month, input.hours[i].dryBulbC, input.hours[i].relativeHumidityPercent,
                                tpma[i]});
    out.summary->comfort = ComfortSummary{comfort, ClassifyComfortHours(comfortHours, comfort)};
    return out;
}

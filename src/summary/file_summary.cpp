#include "file_summary.h"

#include "engine/funcoes.h"
#include "comfort/adaptive_comfort.h"
#include "engine/moist_air_relations.h"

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
    // only when the interval is the whole file and the file a whole year.
    std::vector<WeatherHour> days;
    days.reserve(input.hours.size());
    for (const SummaryHour& h : input.hours)
        days.push_back({h.month, h.day, h.hour, h.dryBulbC});
    const bool wholeFile = entries.start.day == 1 && entries.start.month == 1 && entries.start.hour == 0 &&
                           entries.end.day == 31 && entries.end.month == 12 && entries.end.hour == 23;
    const std::vector<std::optional<double>> tpma = PrevailingMeanOutdoorC(days, wholeFile);
    std::vector<ComfortHour> comfortHours;
    comfortHours.reserve(input.hours.size());
    for (size_t i = 0; i < input.hours.size(); ++i)
        comfortHours.push_back({input.hours[i].month, input.hours[i].dryBulbC, input.hours[i].relativeHumidityPercent,
                                tpma[i]});
    out.summary->comfort = ComfortSummary{comfort, ClassifyComfortHours(comfortHours, comfort)};
    return out;
}

#include "try_points.h"

#include <algorithm>

#include "convert/conversion_messages.h"
#include "engine/moist_air_relations.h"
#include "formats/epw_file.h"
#include "moist_air.h"

WeatherHours LoadChartHours(const std::string& fileName)
{
    ConversionEntries entries;
    entries.inputPath = fileName;
    entries.pressureSource = PressureSource::FileElevation;
    WeatherHoursLimits limits;
    limits.dryBulbMinC = EpwDryBulbMinC;
    limits.dryBulbMaxC = EpwDryBulbMaxC;
    return LoadWeatherHours(entries, limits);
}

int ChartPointsOf(const WeatherHours& w, HourPointArray& points, int& lastHourIndex, ChartFileInfo& info)
{
    info.result = w.result;
    if (w.result.outcome == ConversionOutcome::InputNotOpened)
        return 1;
    if (!w.result.ok())
        return 2;
    info.epw = w.result.epw;
    info.station = w.result.station;
    const float chartPressureKPa = ChartPressurePa / 1000.0f;
    const size_t most = w.result.epw ? points.size() : static_cast<size_t>(HoursPerYear);
    const size_t count = std::min(w.hours.size(), most);
    for (size_t i = 0; i < count; ++i) {
        const HourProperties& h = w.hours[i];
        // An EPW hour's vapour pressure is that of its dew point whatever the
        // pressure it was read at; a TRY hour's humidity ratio comes from its
        // dry and wet bulb by the chart's own relation.
        const double humidityRatio =
            w.result.epw ? static_cast<double>(HumidityRatioFromVapourPressure(h.air.vapourKPa, chartPressureKPa))
                         : MoistAir::HumidityRatioAtWetBulb(h.air.dryBulbC, h.wetBulbC, ChartPressurePa);
        points[i].DryBulb = h.air.dryBulbC;
        points[i].Humidity = static_cast<float>(1000.0 * static_cast<float>(humidityRatio));
    }
    lastHourIndex = static_cast<int>(count) - 1;
    return 0;
}

int ReadChartPoints(const std::string& fileName, HourPointArray& points, int& lastHourIndex, ChartFileInfo& info)
{
    return ChartPointsOf(LoadChartHours(fileName), points, lastHourIndex, info);
}

int ReadTryPoints(const std::string& fileName, HourPointArray& points, int& lastHourIndex)
{
    ChartFileInfo info;
    return ReadChartPoints(fileName, points, lastHourIndex, info);
}

std::string ChartReadMessage(const ChartFileInfo& info)
{
    if (info.result.outcome == ConversionOutcome::InputNotOpened)
        return TryNotReadMessage;
    return DescribeConversion(info.result, ConversionKind::Properties);
}

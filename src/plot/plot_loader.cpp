#include "plot_loader.h"

#include <filesystem>

#include "convert/conversion_messages.h"
#include "engine/moist_air_relations.h"

bool LoadPlotData(const ConversionEntries& entries, PlotData& data, std::string& error)
{
    const WeatherHours w = LoadWeatherHours(entries);
    if (!w.result.ok()) {
        error = DescribeConversionNamingFile(w.result, ConversionKind::Properties);
        return false;
    }
    PlotData d;
    d.station = w.result.epw ? w.result.station : std::filesystem::path(entries.inputPath).stem().string();
    double pressureSum = 0;
    d.hours.reserve(w.hours.size());
    for (const HourProperties& h : w.hours) {
        PlotHour p;
        p.month = h.month;
        p.day = h.day;
        p.hour = h.hour;
        p.dryBulbC = h.air.dryBulbC;
        p.wetBulbC = h.wetBulbC;
        p.relativeHumidityPercent = static_cast<double>(h.air.relativeHumidity) * 100;
        p.dewPointC = h.air.dewPointC;
        p.humidityRatioGPerKg = static_cast<double>(h.air.humidityRatio) * 1000;
        p.enthalpyKJPerKg = MoistAirEnthalpy(h.air.dryBulbC, h.air.humidityRatio);
        p.specificVolumeM3PerKg = MoistAirSpecificVolume(h.air.dryBulbC, h.air.humidityRatio, h.pressureKPa);
        pressureSum += h.pressureKPa;
        d.hours.push_back(p);
    }
    if (w.result.pressureKPa) {
        d.pressureKPa = *w.result.pressureKPa;
        d.chartPressureKPa = *w.result.pressureKPa;
    } else {
        d.chartPressureKPa = pressureSum / static_cast<double>(w.hours.size());
    }
    data = std::move(d);
    return true;
}

#include "plot_loader.h"

#include <filesystem>

#include "convert/conversion_messages.h"

bool LoadPlotData(const ConversionEntries& entries, PlotData& data, std::string& error)
{
    const WeatherHours w = LoadWeatherHours(entries);
    if (!w.result.ok()) {
        error = DescribeConversionNamingFile(w.result, ConversionKind::Properties);
        return false;
    }
    data = PlotDataOf(w, entries.inputPath);
    return true;
}

PlotData PlotDataOf(const WeatherHours& w, const std::string& inputPath)
{
    PlotData d;
    d.station = w.result.epw ? w.result.station : std::filesystem::path(inputPath).stem().string();
    double pressureSum = 0;
    d.hours.reserve(w.hours.size());
    for (const HourProperties& h : w.hours) {
        pressureSum += h.pressureKPa;
        d.hours.push_back(FullState(h));
    }
    if (w.result.pressureKPa) {
        d.pressureKPa = *w.result.pressureKPa;
        d.chartPressureKPa = *w.result.pressureKPa;
    } else if (!w.hours.empty()) {
        d.chartPressureKPa = pressureSum / static_cast<double>(w.hours.size());
    }
    return d;
}

// STAND-IN: see try_plot_hours.h.

#include "try_plot_hours.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/funcoes.h"
#include "engine/moist_air_relations.h"
#include "formats/try_record.h"

bool ReadTryPlotData(const std::string& path, double pressureKPa, PlotData& data, std::string& error)
{
    std::error_code ec;
    std::FILE* in = std::filesystem::is_directory(path, ec) ? nullptr : std::fopen(path.c_str(), "r");
    if (!in) {
        error = "Arquivo TRY não pôde ser aberto para leitura: " + path;
        return false;
    }
    PlotData d;
    d.station = std::filesystem::path(path).stem().string();
    d.pressureKPa = pressureKPa;
    d.chartPressureKPa = pressureKPa;
    const float p = static_cast<float>(pressureKPa);
    int day = 1, month = 1, hour = 0;
    float t = 0, twb = 0;
    while (static_cast<int>(d.hours.size()) < HoursPerYear && ReadTryRecord(in, t, twb)) {
        const MoistAirState s = StateFromWetBulb(t, twb, p);
        PlotHour h{};
        h.month = month;
        h.day = day;
        h.hour = hour;
        h.dryBulbC = t;
        h.wetBulbC = twb;
        h.relativeHumidityPercent = 100.0 * s.relativeHumidity;
        h.dewPointC = s.dewPointC;
        h.humidityRatioGPerKg = 1000.0 * s.humidityRatio;
        h.enthalpyKJPerKg = MoistAirEnthalpy(t, s.humidityRatio);
        h.specificVolumeM3PerKg = MoistAirSpecificVolume(t, s.humidityRatio, p);
        d.hours.push_back(h);
        TFuncoes::NextHour(day, month, hour);
    }
    std::fclose(in);
    if (d.hours.empty()) {
        error = "Arquivo TRY sem registros: " + path;
        return false;
    }
    data = std::move(d);
    return true;
}

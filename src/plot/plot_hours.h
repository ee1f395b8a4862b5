#pragma once

#include <optional>
#include <string>
#include <vector>

// One hour of weather as the interactive chart takes it: its date and its
// moist-air state, each property worked out at the hour's own pressure.
struct PlotHour {
    int month, day, hour;            // 1-12, 1-31, 0-23
    double dryBulbC, wetBulbC;       // degC
    double relativeHumidityPercent;  // %
    double dewPointC;                // degC
    double humidityRatioGPerKg;      // g of water per kg of dry air
    double enthalpyKJPerKg;          // kJ per kg of dry air
    double specificVolumeM3PerKg;    // m3 per kg of dry air
};

// The hours of one station and the pressures they were worked out at.
struct PlotData {
    std::string station;
    // The barometric pressure of every hour (kPa); nullopt: each hour at the
    // station's own pressure of that hour.
    std::optional<double> pressureKPa;
    // The pressure (kPa) at which the chart's lines are drawn.
    double chartPressureKPa = 101.325;
    std::vector<PlotHour> hours;
};

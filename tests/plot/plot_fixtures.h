#pragma once

#include <cmath>
#include <random>

#include "engine/funcoes.h"
#include "plot/plot_hours.h"

// An hour of the given dry bulb and humidity ratio; the other properties
// are not looked at by the tests that use it.
inline PlotHour TestHour(int month, int day, int hour, double dryBulbC, double humidityGPerKg)
{
    PlotHour h{};
    h.month = month;
    h.day = day;
    h.hour = hour;
    h.dryBulbC = dryBulbC;
    h.humidityRatioGPerKg = humidityGPerKg;
    h.wetBulbC = dryBulbC - 3;
    h.relativeHumidityPercent = 50;
    h.dewPointC = dryBulbC - 8;
    h.enthalpyKJPerKg = 50;
    h.specificVolumeM3PerKg = 0.85;
    return h;
}

// count consecutive hours from 1 January 0 h (past 31 December the
// calendar starts again), with seasonal and daily swings plus noise; a
// fixed seed gives the same year.
inline PlotData RandomYear(int count, unsigned seed)
{
    PlotData data;
    data.station = "Sintética";
    data.pressureKPa = 101.325;
    data.chartPressureKPa = 101.325;
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, 2.0);
    int day = 1, month = 1, hour = 0;
    for (int i = 0; i < count; ++i) {
        const double season = std::cos(2 * 3.14159265 * (i / 24.0 - 200) / 365.0);
        const double daily = std::cos(2 * 3.14159265 * (hour - 15) / 24.0);
        const double t = 15 + 10 * season + 5 * daily + noise(random);
        const double w = std::max(1.0, 8 + 5 * season + noise(random));
        data.hours.push_back(PlotHour{month, day, hour, t, t - 4, 60, t - 8, w, 50, 0.86});
        TFuncoes::NextHour(day, month, hour);
        if (month > 12)
            month = 1;
    }
    return data;
}

// Writes the example files of a synthetic year (no real station):
//   synthetic.rh.raw  dry bulb (tenths of degC) and relative humidity (%)
//   synthetic.wb.raw  dry bulb and wet bulb (both tenths of degC), same air
//   synthetic.TRY     the TRY file of that year
//   synthetic.epw     the same dry bulbs and humidities as an EnergyPlus
//                     weather file of a made-up station at 760 m, 23 degS,
//                     with sunshine and wind
// The climate is a temperate one at sea level: a seasonal swing of +-9 degC
// around 18 degC, a daily swing of +-5 degC peaking at 15 h, humidity low in
// the afternoon and high at night, and a small reproducible noise (a fixed
// linear congruential generator), so the files are the same on every run.
//
// Usage: make_examples DIRECTORY

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/funcoes.h"
#include "engine/moist_air_relations.h"
#include "formats/try_record.h"

namespace {

unsigned long long state = 20261217;

// Uniform in [-1, 1).
double Noise()
{
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 4503599627370496.0 - 1.0;
}

// Uniform in [0, 1) from an hour's index, apart from Noise() so that the
// temperatures stay those of the sequence above.
double HourHash(int k, unsigned salt)
{
    unsigned long long x = static_cast<unsigned long long>(k) * 0x9E3779B97F4A7C15ULL + salt;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27;
    return static_cast<double>(x >> 11) / 9007199254740992.0;
}

// Global horizontal irradiance (W/m2, the mean of the hour) at 23 degS: the
// sun's height at mid-hour (solar time), a clear sky of 1000 W/m2 at the
// zenith and a cloudiness drawn per day (0.35-0.85 of clear); sinHeight
// gets the sine of the sun's height at mid-hour.
double GlobalHorizontal(int k, int hour, double& sinHeight)
{
    constexpr double pi = 3.14159265358979323846;
    const double latitude = -23.0 * pi / 180;
    const int dayOfYear = k / 24 + 1;
    const double declination = 23.45 * pi / 180 * std::sin(2 * pi * (284 + dayOfYear) / 365);
    const double hourAngle = (hour + 0.5 - 12) * 15 * pi / 180;
    sinHeight = std::sin(latitude) * std::sin(declination) +
                std::cos(latitude) * std::cos(declination) * std::cos(hourAngle);
    if (sinHeight <= 0)
        return 0;
    const double clearness = 0.35 + 0.5 * HourHash(k / 24, 7);
    return 1000 * std::pow(sinHeight, 1.15) * clearness;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Uso: make_examples DIRETORIO\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::FILE* rh = std::fopen((dir + "/synthetic.rh.raw").c_str(), "w");
    std::FILE* wb = std::fopen((dir + "/synthetic.wb.raw").c_str(), "w");
    std::FILE* tr = std::fopen((dir + "/synthetic.TRY").c_str(), "w");
    std::FILE* epw = std::fopen((dir + "/synthetic.epw").c_str(), "w");
    if (!rh || !wb || !tr || !epw) {
        std::fprintf(stderr, "make_examples: não foi possível criar os arquivos em %s\n", dir.c_str());
        return 1;
    }
    const double pi = 3.14159265358979323846;
    TFuncoes site;
    site.SetPressureFromAltitude(0);  // the conversions' default: altitude 0 m
    const float pressure = site.Pressure;
    constexpr float ElevationM = 760;
    TFuncoes station;
    station.SetPressureFromAltitude(ElevationM);
    std::fprintf(epw,
                 "LOCATION,Estacao Sintetica Hygrovia,SP,BRA,Sintetico,000000,-23.00,-47.00,-3.0,%.1f\n"
                 "DESIGN CONDITIONS,0\n"
                 "TYPICAL/EXTREME PERIODS,0\n"
                 "GROUND TEMPERATURES,0\n"
                 "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\n"
                 "COMMENTS 1,Ano sintetico feito por examples/make_examples.cpp; nenhuma estacao real\n"
                 "COMMENTS 2,Mesmas temperaturas e umidades de synthetic.rh.raw\n"
                 "DATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31\n",
                 static_cast<double>(ElevationM));
    int day = 1, month = 1, hour = 0;
    for (int k = 0; k < HoursPerYear; ++k) {
        const double dayOfYear = k / 24.0;
        const double season = std::sin(2 * pi * (dayOfYear - 110) / 365);
        const double daily = std::sin(2 * pi * (hour - 9) / 24.0);
        const double t = 18 + 9 * season + 5 * daily + 1.5 * Noise();
        double humidity = 68 + 8 * season - 18 * daily + 8 * Noise();
        humidity = std::fmin(100, std::fmax(20, humidity));
        const long dryTenths = std::lround(t * 10);
        const long rhPercent = std::lround(humidity);

        // The wet bulb of the same air, as TRY generation computes it.
        const float T = static_cast<float>(dryTenths * 0.1);
        const float phi = static_cast<float>(rhPercent * 0.01);
        const MoistAirState air = StateFromRelativeHumidity(T, phi, pressure);
        float tw = TFuncoes::WetBulb(pressure, air.dewPointC, T, air.humidityRatio);
        if (tw > T)
            tw = T;

        std::fprintf(rh, "%ld %ld\n", dryTenths, rhPercent);
        std::fprintf(wb, "%ld %.0f\n", dryTenths, static_cast<double>(tw) * 10);  // rounded as the TRY field is
        WriteTryRecord(tr, T, tw, month, day, hour);
        // EPW hour h is the hour ending at h:00: our hour h - 1.
        const MoistAirState site = StateFromRelativeHumidity(T, phi, station.Pressure);
        // Sun (fields 14-16: global horizontal, the diffuse part a third,
        // the direct normal the rest seen across the sun's rays) and a
        // breeze stronger in the afternoon (fields 21-22).
        double sinHeight = 0;
        const double ghi = std::round(GlobalHorizontal(k, hour, sinHeight));
        const double dhi = std::round(ghi / 3);
        const double dni = ghi > 0 ? std::round((ghi - dhi) / sinHeight) : 0;
        const double wind = std::round(10 * (2.5 + 1.5 * daily + 1.5 * HourHash(k, 11))) / 10;
        std::fprintf(epw, "2026,%d,%d,%d,60,*,%.1f,%.1f,%ld,%.0f,0,0,0,%.0f,%.0f,%.0f,0,0,0,0,%.0f,%.1f,0,0,0\n", month,
                     day, hour + 1, static_cast<double>(T), static_cast<double>(site.dewPointC), rhPercent,
                     static_cast<double>(station.Pressure) * 1000, ghi, dni, dhi,
                     std::round(360 * HourHash(k, 13)), wind);
        TFuncoes::NextHour(day, month, hour);
    }
    const bool ok = std::fclose(rh) == 0 && std::fclose(wb) == 0 && std::fclose(tr) == 0 && std::fclose(epw) == 0;
    return ok ? 0 : 1;
}

#pragma once

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/funcoes.h"
#include "engine/moist_air_relations.h"
#include "engine/wet_bulb.h"

// The wet-bulb search's arguments for one raw hour, computed as TRY
// generation from relative humidity computes them.
struct WetBulbInputs {
    float P;   // kPa
    float td;  // dew point, where the march starts, degC
    float T;   // dry bulb, degC
    float W;   // humidity ratio
};

// dryTenths and rhPercent as "%f" reads them: dry bulb in tenths of a degree,
// relative humidity in percent.
inline WetBulbInputs InputsFromRaw(float dryTenths, float rhPercent, float P)
{
    const float T = static_cast<float>(static_cast<double>(dryTenths) * 0.1);
    const float phi = static_cast<float>(static_cast<double>(rhPercent) * 0.01);
    const MoistAirState air = StateFromRelativeHumidity(T, phi, P);
    const float td = air.dewPointC;
    const float W = air.humidityRatio;
    return {P, td, T, W};
}

// Same float (bit for bit, every NaN alike) and same step count.
inline bool SameWetBulb(float a, long stepsA, float b, long stepsB)
{
    if (stepsA != stepsB)
        return false;
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The saturation pressures at the dry bulb that a caller of
// WetBulbSearchKnowingSaturation may pass: the right one, and wrong ones
// (which must cost only time).
inline std::vector<double> SaturationGuesses(float T)
{
    const double ps = TFuncoes::SaturationPressure(T);
    return {ps, 0.7 * ps, 1.3 * ps};
}

// Cases where the search and the march differ, as printable lines; the
// search runs on its own and knowing each of the saturation guesses.
inline std::vector<std::string> WetBulbMismatches(const std::vector<WetBulbInputs>& cases)
{
    std::vector<std::string> out;
    for (const WetBulbInputs& c : cases) {
        long marchSteps = 0;
        const float march = WetBulbMarch(c.P, c.td, c.T, c.W, &marchSteps);
        const auto check = [&](float search, long searchSteps, const char* how) {
            if (SameWetBulb(march, marchSteps, search, searchSteps))
                return;
            char line[300];
            std::snprintf(line, sizeof line,
                          "P=%.9g tStart=%.9g T=%.9g W=%.9g: march %.9g (%ld steps), search %s %.9g (%ld)", c.P, c.td,
                          c.T, c.W, march, marchSteps, how, search, searchSteps);
            out.emplace_back(line);
        };
        long steps = 0;
        const float alone = WetBulbSearch(c.P, c.td, c.T, c.W, &steps);
        check(alone, steps, "alone");
        for (const double ps : SaturationGuesses(c.T)) {
            char how[64];
            std::snprintf(how, sizeof how, "knowing ps %.6g", ps);
            const float knowing = WetBulbSearchKnowingSaturation(c.P, c.td, c.T, c.W, ps, &steps);
            check(knowing, steps, how);
        }
    }
    return out;
}

// The "DB RH" lines of a raw year, or nothing when the file cannot be read.
inline std::vector<std::pair<float, float>> ReadRawYear(const std::string& path)
{
    std::vector<std::pair<float, float>> hours;
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return hours;
    float db = 0;
    float rh = 0;
    while (std::fscanf(f, "%f %f", &db, &rh) == 2)
        hours.emplace_back(db, rh);
    std::fclose(f);
    return hours;
}

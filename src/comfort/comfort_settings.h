#pragma once

#include <optional>

#include "ashrae_pmv.h"
#include "pmv.h"
#include "pmv_model.h"

// The personal settings every PMV of the program is worked out with: the
// chart's comfort zone, the report's comfort hours, the annual map's PMV
// classes, the comfort command and the analysis window's bar.
struct ComfortSettings {
    double met = 1.1;         // metabolic rate, met
    double clo = 0.5;         // clothing, clo
    double airSpeedMS = 0.1;  // air speed, m/s (ISO 7730 takes it as the relative air velocity)
    PmvModel model = PmvModel::Ashrae55;
    double pressureKPa = 101.325;  // for the SET of ASHRAE 55's cooling effect (hours without their own)

    bool operator==(const ComfortSettings&) const = default;
};

// The PMV and PPD of one state by one model, with the standard's range
// checks: ISO 7730's answer (ComputePmv) or ASHRAE 55's (ComputeAshraePmv).
struct ModelPmv {
    PmvModel model = PmvModel::Ashrae55;
    PmvResult iso;           // when model is Iso7730
    AshraePmvResult ashrae;  // when model is Ashrae55

    bool PmvOk() const;
    double Pmv() const;  // only when PmvOk()
    double Ppd() const;  // %, only when PmvOk()
    bool PmvInRecommendedRange() const;
    // The model's words for the first input out of its ranges; "" when PmvOk().
    const char* PmvReason() const;
};

// The PMV and PPD of air at airC (degC) and relativeHumidityPercent with a
// mean radiant temperature radiantC by the settings' model (ASHRAE 55 at the
// settings' pressure; ISO 7730 ignores it).
ModelPmv PmvBySettings(const ComfortSettings& settings, double airC, double radiantC,
                       double relativeHumidityPercent);

// The PMV of an hour as far as its comfort class needs it, radiant
// temperature equal to the dry bulb and without range checks
// (PmvUncheckedByModel). By ASHRAE 55 the PMV is the still-air PMV of the air
// and radiant temperatures lowered by the cooling effect CE >= 0, and the PMV
// rises with them: an hour already cold without the drop is cold with it,
// and its cooling effect (a few dozen SETs) is not searched. The value
// returned then is that bound, below -0.5 as the true PMV. nullopt when the
// iterations do not settle.
std::optional<double> PmvForClass(const ComfortSettings& settings, double dryBulbC, double relativeHumidityPercent);

#pragma once

#include <optional>
#include <string_view>

#include "ashrae_pmv.h"

// The two ways of computing PMV and PPD the user chooses between:
//  - ISO 7730: Fanger's formula, the air speed taken as the relative air
//    velocity and the clothing as given (ComputePmv);
//  - ASHRAE 55: relative air speed, dynamic clothing and the SET-based
//    cooling effect of moving air (ComputeAshraePmv).
enum class PmvModel { Iso7730, Ashrae55 };

// "iso" / "ashrae": the model's key in options, settings and JSON.
const char* PmvModelKey(PmvModel model);
// "ISO 7730" / "ASHRAE 55": the model's name in tables and windows.
const char* PmvModelName(PmvModel model);
// The model of a key; nullopt for another word.
std::optional<PmvModel> PmvModelOfKey(std::string_view key);

// The personal settings' ranges of a model: ISO 7730's (pmv.h) or ASHRAE
// 55's (ashrae_pmv.h).
struct PmvModelLimits {
    PmvLimits met;
    PmvLimits clo;
    PmvLimits airSpeedMS;
};
PmvModelLimits LimitsOfModel(PmvModel model);

// The PMV by the model, without range checks (PmvUnchecked or
// AshraePmvUnchecked; ISO 7730 ignores the pressure).
std::optional<double> PmvUncheckedByModel(PmvModel model, const AshraePmvInput& in);

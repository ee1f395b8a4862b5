#pragma once

#include <optional>

#include "comfort/adaptive_comfort.h"
#include "comfort/adaptive_en16798.h"
#include "comfort/ashrae_pmv.h"
#include "comfort/comfort_settings.h"
#include "comfort/pmv.h"
#include "comfort/pmv_model.h"
#include "comfort/standard_effective_temperature.h"
#include "comfort/utci.h"

// One state of the air and the personal settings the comfort command judges,
// from its options or from one row of a table of cases. Temperatures in
// degC, humidity in %, speeds in m/s. The optional outdoor figures ask for
// the models they drive; without them those models are not computed.
struct ComfortCase {
    double tdbC = 0;
    double rhPercent = 0;
    std::optional<double> trC;  // mean radiant temperature, the air's when absent
    // met, clo, air speed as measured (ASHRAE 55 adds the body's movement),
    // the PMV's model and the pressure of the SET.
    ComfortSettings settings;
    std::optional<double> tpmaC;     // ASHRAE 55 prevailing mean outdoor temperature
    std::optional<double> trmC;      // EN 16798-1 running mean outdoor temperature
    std::optional<double> wind10MS;  // wind 10 m above ground, for the UTCI
};

// Each model's answer or its reason, as the library gives them: the PMV
// and PPD by the case's model (ModelPmv), then the others.
struct ComfortAnswer : ModelPmv {
    double radiantC = 0;
    // SET: with ASHRAE 55 at the relative air speed and the dynamic clothing
    // (the PMV's own when it answered), with ISO 7730 at the inputs as given.
    SetResult set;
    std::optional<AdaptiveAirSpeedComfort> adaptiveAshrae;  // asked with tpmaC
    double operativeC = 0;                                  // weighted by air speed (ASHRAE 55 appendix)
    std::optional<En16798Comfort> adaptiveEn;               // asked with trmC
    std::optional<UtciResult> utci;                         // asked with wind10MS

    // Every model asked for answered.
    bool Answered() const;
};

// Every model of the comfort library that applies to the case: PMV and PPD
// by the case's model (ASHRAE 55 at its pressure), the SET, and the adaptive
// models and the UTCI when their outdoor figure is given. Never refuses as a
// whole: each model answers or keeps its reason.
ComfortAnswer AnswerComfortCase(const ComfortCase& c);

// The category of EN 16798-1 the operative temperature lies in, the
// narrowest first: 0 for I, 1 for II, 2 for III, nullopt outside III.
std::optional<int> En16798CategoryOf(const En16798Comfort& comfort);

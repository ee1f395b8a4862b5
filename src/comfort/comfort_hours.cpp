#include "comfort_hours.h"

#include <algorithm>
#include <cmath>

#include "adaptive_comfort.h"
#include "pmv.h"

namespace {

void CountPmv(PmvHourCounts& c, const std::optional<double>& pmv)
{
    if (!pmv)
        ++c.outsideModel;
    else if (*pmv < -0.5)
        ++c.cold;
    else if (*pmv > 0.5)
        ++c.warm;
    else
        ++c.comfortable;
}

void CountAdaptive(AdaptiveHourCounts& c, const std::optional<AdaptiveComfort>& a, double operativeC)
{
    if (!a || !std::isfinite(operativeC)) {
        ++c.outsideModel;
        return;
    }
    if (a->acceptable80)
        ++c.acceptable80;
    if (a->acceptable90)
        ++c.acceptable90;
    if (operativeC < a->limits80.lowC)
        ++c.cold;
    else if (operativeC > a->limits80.highC)
        ++c.warm;
}

// The hour's PMV as far as its class needs it. By ASHRAE 55 the PMV is the
// still-air PMV of the air and radiant temperatures lowered by the cooling
// effect CE >= 0, and the PMV rises with them: an hour already cold without
// the drop is cold with it, and its cooling effect (a few dozen SETs) is not
// searched. The value returned then is that bound, below -0.5 as the true PMV.
std::optional<double> PmvForClass(const ComfortSettings& settings, double dryBulbC, double relativeHumidityPercent)
{
    const AshraePmvInput in{dryBulbC, dryBulbC, settings.airSpeedMS, relativeHumidityPercent,
                            settings.met, settings.clo, settings.pressureKPa};
    if (settings.model == PmvModel::Ashrae55) {
        const double speed = std::min(RelativeAirSpeedMS(in.airSpeedMS, in.met), StillAirSpeedMS);
        const std::optional<double> bound = PmvUnchecked(
            {dryBulbC, dryBulbC, speed, relativeHumidityPercent, in.met, DynamicClothingClo(in.clo, in.met)});
        if (bound && *bound < -0.5)
            return bound;
    }
    return PmvUncheckedByModel(settings.model, in);
}

}  // namespace

ComfortHourClasses ClassifyComfortHours(const std::vector<ComfortHour>& hours, const ComfortSettings& settings)
{
    ComfortHourClasses classes;
    for (const ComfortHour& h : hours) {
        const std::optional<double> pmv = PmvForClass(settings, h.dryBulbC, h.relativeHumidityPercent);
        const double operativeC = h.dryBulbC;
        std::optional<AdaptiveComfort> adaptive;
        if (h.prevailingMeanC)
            adaptive = AdaptiveComfortAshrae55(*h.prevailingMeanC, operativeC);
        CountPmv(classes.pmv, pmv);
        CountAdaptive(classes.adaptive, adaptive, operativeC);
        if (h.month >= 1 && h.month <= 12) {
            CountPmv(classes.pmvByMonth[h.month - 1], pmv);
            CountAdaptive(classes.adaptiveByMonth[h.month - 1], adaptive, operativeC);
        }
    }
    return classes;
}

#include "comfort_hours.h"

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

}  // namespace

ComfortHourClasses ClassifyComfortHours(const std::vector<ComfortHour>& hours, const ComfortSettings& settings)
{
    ComfortHourClasses classes;
    for (const ComfortHour& h : hours) {
        const std::optional<double> pmv = PmvUnchecked(
            {h.dryBulbC, h.dryBulbC, settings.airSpeedMS, h.relativeHumidityPercent, settings.met, settings.clo});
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

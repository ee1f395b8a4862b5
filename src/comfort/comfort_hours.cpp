#include "comfort_hours.h"

#include <algorithm>
#include <cmath>

#include <functional>
#include <thread>
#include <unordered_map>

#include "adaptive_comfort.h"
#include "adaptive_en16798.h"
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

void CountEn16798(En16798HourCounts& c, const std::optional<En16798Comfort>& a, double operativeC)
{
    if (!a || !a->ok()) {
        ++c.outsideModel;
        return;
    }
    for (int k = 0; k < En16798Categories; ++k)
        if (a->acceptable[k]) {
            ++c.category[k];
            return;
        }
    if (operativeC > a->upperC[En16798Categories - 1])
        ++c.warm;
    else
        ++c.cold;
}

void AddPmv(PmvHourCounts& to, const PmvHourCounts& c)
{
    to.comfortable += c.comfortable;
    to.cold += c.cold;
    to.warm += c.warm;
    to.outsideModel += c.outsideModel;
}

void AddAdaptive(AdaptiveHourCounts& to, const AdaptiveHourCounts& c)
{
    to.acceptable80 += c.acceptable80;
    to.acceptable90 += c.acceptable90;
    to.cold += c.cold;
    to.warm += c.warm;
    to.outsideModel += c.outsideModel;
}

void AddEn16798(En16798HourCounts& to, const En16798HourCounts& c)
{
    for (int k = 0; k < En16798Categories; ++k)
        to.category[k] += c.category[k];
    to.cold += c.cold;
    to.warm += c.warm;
    to.outsideModel += c.outsideModel;
}

void AddClasses(ComfortHourClasses& to, const ComfortHourClasses& c)
{
    AddPmv(to.pmv, c.pmv);
    AddAdaptive(to.adaptive, c.adaptive);
    AddEn16798(to.en16798, c.en16798);
    for (int m = 0; m < 12; ++m) {
        AddPmv(to.pmvByMonth[m], c.pmvByMonth[m]);
        AddAdaptive(to.adaptiveByMonth[m], c.adaptiveByMonth[m]);
        AddEn16798(to.en16798ByMonth[m], c.en16798ByMonth[m]);
    }
}

// The inputs of an hour's PMV beyond the settings, compared bit for bit.
struct PmvKey {
    double dryBulbC, relativeHumidityPercent, pressureKPa;
    bool operator==(const PmvKey&) const = default;
};

struct PmvKeyHash {
    std::size_t operator()(const PmvKey& k) const
    {
        std::size_t h = 0;
        for (double v : {k.dryBulbC, k.relativeHumidityPercent, k.pressureKPa})
            h = h * 1000003u ^ std::hash<double>{}(v);
        return h;
    }
};

// The classes of hours[begin, end). A weather file's hours repeat their
// inputs (dry bulb and dew point in tenths of a degree: a year holds a
// thousand or two different pairs), so each PMV is computed once and kept.
ComfortHourClasses ClassifyRun(const std::vector<ComfortHour>& hours, std::size_t begin, std::size_t end,
                               const ComfortSettings& settings)
{
    ComfortHourClasses classes;
    std::unordered_map<PmvKey, std::optional<double>, PmvKeyHash> known;
    for (std::size_t i = begin; i < end; ++i) {
        const ComfortHour& h = hours[i];
        ComfortSettings own = settings;
        if (std::isfinite(h.pressureKPa))
            own.pressureKPa = h.pressureKPa;
        const PmvKey key{h.dryBulbC, h.relativeHumidityPercent, own.pressureKPa};
        auto found = known.find(key);
        if (found == known.end())
            found = known.emplace(key, PmvForClass(own, h.dryBulbC, h.relativeHumidityPercent)).first;
        const std::optional<double> pmv = found->second;
        const double operativeC = h.dryBulbC;
        std::optional<AdaptiveComfort> adaptive;
        if (h.prevailingMeanC)
            adaptive = AdaptiveComfortAshrae55(*h.prevailingMeanC, operativeC);
        // Still air: the report's adaptive limits carry no raise for air speed.
        std::optional<En16798Comfort> en;
        if (h.runningMeanC)
            en = AdaptiveComfortEn16798(*h.runningMeanC, operativeC, 0.0);
        CountPmv(classes.pmv, pmv);
        CountAdaptive(classes.adaptive, adaptive, operativeC);
        CountEn16798(classes.en16798, en, operativeC);
        if (h.month >= 1 && h.month <= 12) {
            CountPmv(classes.pmvByMonth[h.month - 1], pmv);
            CountAdaptive(classes.adaptiveByMonth[h.month - 1], adaptive, operativeC);
            CountEn16798(classes.en16798ByMonth[h.month - 1], en, operativeC);
        }
    }
    return classes;
}

void CountUtci(UtciHourCounts& c, const UtciResult& r)
{
    if (!r.ok())
        ++c.outsideModel;
    else
        ++c.stress[static_cast<int>(r.stress)];
}

}  // namespace

ComfortHourClasses ClassifyComfortHours(const std::vector<ComfortHour>& hours, const ComfortSettings& settings,
                                        unsigned threads)
{
    const std::size_t n = hours.size();
    const std::size_t runs = std::max<std::size_t>(1, std::min<std::size_t>(threads, n / 256 + 1));
    if (runs == 1)
        return ClassifyRun(hours, 0, n, settings);
    std::vector<ComfortHourClasses> parts(runs);
    std::vector<std::thread> workers;
    for (std::size_t r = 1; r < runs; ++r)
        workers.emplace_back([&, r] { parts[r] = ClassifyRun(hours, n * r / runs, n * (r + 1) / runs, settings); });
    parts[0] = ClassifyRun(hours, 0, n / runs, settings);
    for (std::thread& w : workers)
        w.join();
    ComfortHourClasses classes;
    for (const ComfortHourClasses& p : parts)
        AddClasses(classes, p);
    return classes;
}

UtciHourClasses ClassifyUtciHours(const std::vector<ComfortHour>& hours, std::optional<double> windSpeed10mMS)
{
    UtciHourClasses classes;
    for (const ComfortHour& h : hours) {
        const double wind = windSpeed10mMS ? *windSpeed10mMS : h.windSpeed10mMS;
        const UtciResult r = ComputeUtciFromRelativeHumidity(h.dryBulbC, h.dryBulbC, wind, h.relativeHumidityPercent);
        CountUtci(classes.year, r);
        if (h.month >= 1 && h.month <= 12)
            CountUtci(classes.byMonth[h.month - 1], r);
    }
    return classes;
}

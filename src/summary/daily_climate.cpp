#include "daily_climate.h"

#include <algorithm>
#include <cmath>

namespace {

// Day 0-365 of a date of the leap-year calendar (29 February a day of its
// own), -1 outside it.
int DayOfYear(int month, int day)
{
    static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1])
        return -1;
    int d = day - 1;
    for (int m = 1; m < month; ++m)
        d += kDays[m - 1];
    return d;
}

constexpr int kDaysPerYear = 366;

struct Day {
    int month = 0;
    int count = 0;                 // distinct hours seen
    std::array<bool, 24> seen{};
    double sum = 0, max = -HUGE_VAL, min = HUGE_VAL;
    bool Whole() const { return count == 24; }
};

std::vector<DegreeSums> EmptySums(const std::vector<double>& bases)
{
    std::vector<DegreeSums> sums;
    for (double b : bases) {
        DegreeSums s;
        s.baseC = b;
        sums.push_back(s);
    }
    return sums;
}

void Add(DegreeSums& s, int month, double v)
{
    s.interval += v;
    s.months[month - 1] += v;
}

}  // namespace

DailyClimate SummariseDays(const std::vector<DayHour>& hours, const DegreeDayBases& bases,
                           const CoolingDesign& design)
{
    DailyClimate c;
    c.heatingDegreeDays = EmptySums(bases.heatingC);
    c.coolingDegreeDays = EmptySums(bases.coolingC);
    c.heatingDegreeHours = EmptySums(bases.heatingC);
    c.coolingDegreeHours = EmptySums(bases.coolingC);

    std::vector<Day> days(kDaysPerYear);
    struct Mean {
        double sum = 0;
        int n = 0;
    };
    std::array<std::array<Mean, 24>, 12> db{}, w{}, rh{};
    for (const DayHour& h : hours) {
        if (h.month < 1 || h.month > 12 || h.hour < 0 || h.hour > 23)
            continue;
        const int m = h.month - 1;
        db[m][h.hour].sum += h.dryBulbC;
        ++db[m][h.hour].n;
        w[m][h.hour].sum += h.humidityRatioGPerKg;
        ++w[m][h.hour].n;
        rh[m][h.hour].sum += h.relativeHumidityPercent;
        ++rh[m][h.hour].n;
        for (DegreeSums& s : c.heatingDegreeHours)
            Add(s, h.month, std::max(0.0, s.baseC - h.dryBulbC));
        for (DegreeSums& s : c.coolingDegreeHours)
            Add(s, h.month, std::max(0.0, h.dryBulbC - s.baseC));
        const int d = DayOfYear(h.month, h.day);
        if (d < 0 || days[d].seen[h.hour])
            continue;
        Day& day = days[d];
        day.month = h.month;
        day.seen[h.hour] = true;
        ++day.count;
        day.sum += h.dryBulbC;
        day.max = std::max(day.max, h.dryBulbC);
        day.min = std::min(day.min, h.dryBulbC);
    }

    std::array<double, 12> maxSum{}, minSum{}, rangeSum{};
    for (const Day& day : days) {
        if (day.count == 0)
            continue;
        if (!day.Whole()) {
            ++c.daysLeftOut;
            continue;
        }
        ++c.wholeDays;
        const double mean = day.sum / 24;
        for (DegreeSums& s : c.heatingDegreeDays)
            Add(s, day.month, std::max(0.0, s.baseC - mean));
        for (DegreeSums& s : c.coolingDegreeDays)
            Add(s, day.month, std::max(0.0, mean - s.baseC));
        const int m = day.month - 1;
        ++c.dailyRange[m].days;
        maxSum[m] += day.max;
        minSum[m] += day.min;
        rangeSum[m] += day.max - day.min;
    }
    for (auto* sums : {&c.heatingDegreeDays, &c.coolingDegreeDays})
        for (DegreeSums& s : *sums)
            s.daysLeftOut = c.daysLeftOut;

    // The hottest month: the highest mean dry bulb of its whole days.
    double hottestMean = -HUGE_VAL;
    std::array<double, 12> daySum{};
    for (const Day& day : days)
        if (day.Whole())
            daySum[day.month - 1] += day.sum / 24;
    for (int m = 0; m < 12; ++m) {
        DailyRangeMonth& r = c.dailyRange[m];
        if (r.days == 0)
            continue;
        r.maxMeanC = maxSum[m] / r.days;
        r.minMeanC = minSum[m] / r.days;
        r.rangeMeanC = rangeSum[m] / r.days;
        const double mean = daySum[m] / r.days;
        if (mean > hottestMean) {
            hottestMean = mean;
            c.designDay.hottestMonth = m + 1;
        }
    }
    if (c.designDay.hottestMonth) {
        const double range = *c.dailyRange[c.designDay.hottestMonth - 1].rangeMeanC;
        c.designDay.rangeC = range;
        for (int i = 0; i < 3; ++i) {
            c.designDay.mcwbC[i] = design.mcwbC[i];
            if (!design.dryBulbC[i])
                continue;
            std::array<double, 24> t{};
            for (int h = 0; h < 24; ++h)
                t[h] = *design.dryBulbC[i] - kDesignDayRangeFractions[h] * range;
            c.designDay.dryBulbC[i] = t;
        }
    }

    for (int m = 0; m < 12; ++m) {
        for (int h = 0; h < 24; ++h) {
            AverageDayMonth& a = c.averageDay[m];
            if (db[m][h].n)
                a.dryBulbC[h] = db[m][h].sum / db[m][h].n;
            if (w[m][h].n)
                a.humidityGPerKg[h] = w[m][h].sum / w[m][h].n;
            if (rh[m][h].n)
                a.relativeHumidityPercent[h] = rh[m][h].sum / rh[m][h].n;
        }
    }
    return c;
}

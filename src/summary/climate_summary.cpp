#include "summary/climate_summary.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Half width of the window of a mean coincident value (degC, or kJ/kg for
// enthalpy), and the tolerance that keeps a decimal value exactly at the end
// inside despite its binary representation.
constexpr double kCoincidentHalfWidth = 0.5;
constexpr double kCoincidentTolerance = 1e-9;

// Width of a dry-bulb bin (degC).
constexpr int kBinWidthC = 2;

// A total order that keeps std::sort well defined even if a value is not a
// number (such values go last); the input is meant to be finite.
bool LessWithNanLast(double a, double b)
{
    if (std::isnan(a))
        return false;
    if (std::isnan(b))
        return true;
    return a < b;
}

std::vector<double> SortedValues(const std::vector<SummaryHour>& hours, double SummaryHour::*quantity)
{
    std::vector<double> values;
    values.reserve(hours.size());
    for (const SummaryHour& h : hours)
        values.push_back(h.*quantity);
    std::sort(values.begin(), values.end(), LessWithNanLast);
    return values;
}

// Running means and extremes of one set of hours.
struct Accumulator {
    int hours = 0;
    double db = 0, wb = 0, dp = 0, rh = 0, w = 0, h = 0;
    double dbMin = 0, dbMax = 0, wMax = 0, hMax = 0;

    void Add(const SummaryHour& x)
    {
        if (hours == 0) {
            dbMin = dbMax = x.dryBulbC;
            wMax = x.humidityRatioGPerKg;
            hMax = x.enthalpyKJPerKg;
        } else {
            dbMin = std::min(dbMin, x.dryBulbC);
            dbMax = std::max(dbMax, x.dryBulbC);
            wMax = std::max(wMax, x.humidityRatioGPerKg);
            hMax = std::max(hMax, x.enthalpyKJPerKg);
        }
        ++hours;
        db += x.dryBulbC;
        wb += x.wetBulbC;
        dp += x.dewPointC;
        rh += x.relativeHumidityPercent;
        w += x.humidityRatioGPerKg;
        h += x.enthalpyKJPerKg;
    }

    SummaryStats Stats() const
    {
        SummaryStats s;
        s.hours = hours;
        if (hours == 0)
            return s;
        const double n = hours;
        s.dbMean = db / n;
        s.dbMin = dbMin;
        s.dbMax = dbMax;
        s.wbMean = wb / n;
        s.dpMean = dp / n;
        s.rhMean = rh / n;
        s.wMean = w / n;
        s.wMax = wMax;
        s.hMean = h / n;
        s.hMax = hMax;
        return s;
    }
};

// The quantile of a value exceeded p % of the hours.
double ExceededQuantile(double percent)
{
    return 1.0 - percent / 100.0;
}

DesignValue DesignWithCoincident(const std::vector<SummaryHour>& hours,
                                 const std::vector<double>& sorted, double percent,
                                 double SummaryHour::*quantity, double SummaryHour::*other)
{
    DesignValue d;
    d.value = SortedQuantile(sorted, ExceededQuantile(percent));
    if (d.value)
        d.coincident = MeanCoincident(hours, quantity, *d.value, other);
    return d;
}

}  // namespace

std::optional<double> SortedQuantile(const std::vector<double>& sorted, double q)
{
    if (sorted.empty())
        return std::nullopt;
    q = std::clamp(q, 0.0, 1.0);
    const double h = static_cast<double>(sorted.size() - 1) * q;
    const double lower = std::floor(h);
    const std::size_t i = static_cast<std::size_t>(lower);
    if (i + 1 >= sorted.size())
        return sorted.back();
    return sorted[i] + (h - lower) * (sorted[i + 1] - sorted[i]);
}

std::optional<double> MeanCoincident(const std::vector<SummaryHour>& hours,
                                     double SummaryHour::*quantity, double designValue,
                                     double SummaryHour::*other)
{
    double sum = 0;
    int count = 0;
    for (const SummaryHour& h : hours) {
        if (std::fabs(h.*quantity - designValue) <= kCoincidentHalfWidth + kCoincidentTolerance) {
            sum += h.*other;
            ++count;
        }
    }
    if (count == 0)
        return std::nullopt;
    return sum / count;
}

int DryBulbBinLowerC(double dryBulbC)
{
    // Clamped far beyond any air temperature so that the conversion to int
    // stays defined.
    const double k = std::clamp(std::floor(dryBulbC / kBinWidthC), -1e6, 1e6);
    return static_cast<int>(k) * kBinWidthC;
}

ClimateSummary Summarise(const SummaryInput& input, const DewPointHumidityRatio& humidityRatio)
{
    ClimateSummary s;
    s.file = input.file;
    s.station = input.station;
    s.pressureKPa = input.pressureKPa;
    s.stationDesign = input.stationDesign;
    s.hours = static_cast<int>(input.hours.size());

    const std::vector<SummaryHour>& hours = input.hours;

    // Months, whole interval and bins in one pass.
    std::array<Accumulator, 12> months;
    Accumulator year;
    struct BinSums {
        int hours = 0;
        std::array<int, 12> monthHours{};
        double wb = 0;
    };
    std::map<int, BinSums> bins;
    for (const SummaryHour& h : hours) {
        const bool monthKnown = h.month >= 1 && h.month <= 12;
        year.Add(h);
        if (monthKnown)
            months[h.month - 1].Add(h);
        BinSums& bin = bins[DryBulbBinLowerC(h.dryBulbC)];
        ++bin.hours;
        bin.wb += h.wetBulbC;
        if (monthKnown)
            ++bin.monthHours[h.month - 1];
    }
    for (int m = 0; m < 12; ++m)
        s.months[m] = months[m].Stats();
    s.year = year.Stats();
    for (const auto& [lower, sums] : bins) {
        DryBulbBin b;
        b.dbMinC = lower;
        b.dbMaxC = lower + kBinWidthC;
        b.hours = sums.hours;
        b.monthHours = sums.monthHours;
        b.mcwbC = sums.wb / sums.hours;
        s.bins.push_back(b);
    }

    // Design values.
    const std::vector<double> db = SortedValues(hours, &SummaryHour::dryBulbC);
    const std::vector<double> wb = SortedValues(hours, &SummaryHour::wetBulbC);
    const std::vector<double> dp = SortedValues(hours, &SummaryHour::dewPointC);
    const std::vector<double> enthalpy = SortedValues(hours, &SummaryHour::enthalpyKJPerKg);
    DesignConditions& d = s.design;
    for (std::size_t i = 0; i < kHeatingPercents.size(); ++i)
        d.heatingDbC[i] = SortedQuantile(db, 1.0 - kHeatingPercents[i] / 100.0);
    for (std::size_t i = 0; i < kExceededPercents.size(); ++i) {
        const double p = kExceededPercents[i];
        d.cooling[i] = DesignWithCoincident(hours, db, p, &SummaryHour::dryBulbC, &SummaryHour::wetBulbC);
        d.evaporation[i] = DesignWithCoincident(hours, wb, p, &SummaryHour::wetBulbC, &SummaryHour::dryBulbC);
        d.enthalpy[i] = DesignWithCoincident(hours, enthalpy, p, &SummaryHour::enthalpyKJPerKg,
                                             &SummaryHour::dryBulbC);
        const DesignValue dew = DesignWithCoincident(hours, dp, p, &SummaryHour::dewPointC,
                                                     &SummaryHour::dryBulbC);
        DehumidificationValue& dh = d.dehumidification[i];
        dh.dewPointC = dew.value;
        dh.mcdbC = dew.coincident;
        if (dew.value && input.pressureKPa && humidityRatio) {
            const double w = humidityRatio(*dew.value, *input.pressureKPa);
            if (std::isfinite(w))
                dh.humidityRatioGPerKg = w;
        }
    }

    CoolingDesign cooling;
    for (std::size_t i = 0; i < 3; ++i) {
        cooling.dryBulbC[i] = d.cooling[i].value;
        cooling.mcwbC[i] = d.cooling[i].coincident;
    }
    s.bases = input.bases;
    s.days = SummariseDays(hours, input.bases, cooling);
    return s;
}

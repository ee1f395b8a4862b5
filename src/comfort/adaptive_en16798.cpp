// The adaptive model of EN 16798-1:2019, Annex B: comfort operative
// temperature 0.33 t_rm + 18.8 degC, categories I-III, upper limits for
// running means of 10-30 degC and lower limits for 15-30 degC, and the
// running mean outdoor temperature, exact and by the 7-day approximation.

#include "adaptive_en16798.h"

#include <cmath>
#include <cstddef>

namespace {

constexpr int ApproximationDays = 7;
constexpr double ApproximationWeights[ApproximationDays] = {1.0, 0.8, 0.6, 0.5, 0.4, 0.3, 0.2};  // sum 3.8

bool IsWholeYear(std::size_t days)
{
    return days == 365 || days == 366;
}

}  // namespace

En16798Comfort AdaptiveComfortEn16798(double runningMeanC, double operativeTempC, double airSpeedMS)
{
    En16798Comfort r;
    if (!(runningMeanC >= En16798UpperMinRunningMeanC && runningMeanC <= En16798MaxRunningMeanC)) {
        r.range = AdaptiveRange::OutdoorTemperature;
        return r;
    }
    if (!(airSpeedMS >= 0.0)) {
        r.range = AdaptiveRange::AirSpeed;
        return r;
    }
    if (!std::isfinite(operativeTempC)) {
        r.range = AdaptiveRange::IndoorTemperature;
        return r;
    }
    r.range = AdaptiveRange::Ok;
    r.comfortTempC = 0.33 * runningMeanC + 18.8;
    r.upperRaiseK = ElevatedAirSpeedRaiseK(airSpeedMS, operativeTempC);
    r.lowerLimitsGiven = runningMeanC >= En16798LowerMinRunningMeanC;
    for (int c = 0; c < En16798Categories; ++c) {
        r.upperC[c] = r.comfortTempC + En16798UpperOffsetsK[c] + r.upperRaiseK;
        if (r.lowerLimitsGiven)
            r.lowerC[c] = r.comfortTempC - En16798LowerOffsetsK[c];
        r.acceptable[c] = operativeTempC <= r.upperC[c] && (!r.lowerLimitsGiven || operativeTempC >= r.lowerC[c]);
    }
    return r;
}

std::vector<std::optional<double>> RunningMeanSevenDaysC(const std::vector<double>& dailyMeansC, bool wholeYear)
{
    const std::size_t days = dailyMeansC.size();
    const bool wrap = wholeYear && IsWholeYear(days);
    std::vector<std::optional<double>> result(days);
    for (std::size_t d = 0; d < days; ++d) {
        if (d < ApproximationDays && !wrap)
            continue;
        double sum = 0.0;
        double weights = 0.0;
        for (std::size_t back = 1; back <= ApproximationDays; ++back) {
            sum += ApproximationWeights[back - 1] * dailyMeansC[(d + days - back) % days];
            weights += ApproximationWeights[back - 1];
        }
        result[d] = sum / weights;
    }
    return result;
}

std::vector<std::optional<double>> RunningMeanOutdoorC(const std::vector<double>& dailyMeansC, bool wholeYear)
{
    constexpr double a = En16798RunningMeanAlpha;
    const std::size_t days = dailyMeansC.size();
    std::vector<std::optional<double>> result(days);
    if (wholeYear && IsWholeYear(days)) {
        // The periodic solution: day 0's running mean sums every earlier day
        // round the year, (1 - a) sum_k a^(k-1) t(-k) over one year divided
        // by 1 - a^days for the years before it; the recursion gives the rest.
        double sum = 0.0;
        double weight = 1.0;
        for (std::size_t back = 1; back <= days; ++back) {
            sum += weight * dailyMeansC[days - back];
            weight *= a;
        }
        double rm = (1.0 - a) * sum / (1.0 - weight);
        result[0] = rm;
        for (std::size_t d = 1; d < days; ++d) {
            rm = (1.0 - a) * dailyMeansC[d - 1] + a * rm;
            result[d] = rm;
        }
        return result;
    }
    if (days <= ApproximationDays)
        return result;
    const std::vector<std::optional<double>> seed = RunningMeanSevenDaysC(dailyMeansC, false);
    double rm = *seed[ApproximationDays];
    result[ApproximationDays] = rm;
    for (std::size_t d = ApproximationDays + 1; d < days; ++d) {
        rm = (1.0 - a) * dailyMeansC[d - 1] + a * rm;
        result[d] = rm;
    }
    return result;
}

std::vector<std::optional<double>> RunningMeanOutdoorOfHoursC(const std::vector<WeatherHour>& hours, bool wholeYear)
{
    const HourDays daily = DailyMeanOutdoorC(hours);
    const std::vector<std::optional<double>> dayMeans = RunningMeanOutdoorC(daily.meansC, wholeYear);
    std::vector<std::optional<double>> result(hours.size());
    for (std::size_t k = 0; k < hours.size(); ++k)
        result[k] = dayMeans[daily.dayOfHour[k]];
    return result;
}

const char* AdaptiveEn16798RangeText(AdaptiveRange range)
{
    switch (range) {
    case AdaptiveRange::Ok:
        return "";
    case AdaptiveRange::OutdoorTemperature:
        return "temperatura externa média móvel fora de 10 a 30 °C";
    case AdaptiveRange::AirSpeed:
        return "velocidade do ar negativa";
    case AdaptiveRange::IndoorTemperature:
        return "temperatura operativa não é um número";
    }
    return "";
}

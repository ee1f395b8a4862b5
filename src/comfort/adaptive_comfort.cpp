// ASHRAE 55 adaptive model for naturally ventilated spaces: comfort
// operative temperature 0.31 t_pma + 17.8 degC, acceptable within 3.5 degC
// (80 %) and 2.5 degC (90 %), for prevailing mean outdoor temperatures of
// 10 to 33.5 degC; with the air speed, the operative temperature weighted by
// it and the upper limits raised by elevated air speed (section 5.4).

#include "adaptive_comfort.h"

#include <cmath>
#include <cstddef>

namespace {

constexpr int PrevailingDays = 7;

}  // namespace

double OperativeTemperatureC(double airTempC, double radiantTempC)
{
    return (airTempC + radiantTempC) / 2.0;
}

double OperativeTemperatureAshrae55C(double airTempC, double radiantTempC, double airSpeedMS)
{
    const double a = airSpeedMS < 0.2 ? 0.5 : airSpeedMS < 0.6 ? 0.6 : 0.7;
    return a * airTempC + (1.0 - a) * radiantTempC;
}

double ElevatedAirSpeedRaiseK(double airSpeedMS, double operativeTempC)
{
    if (!(operativeTempC >= ElevatedAirSpeedMinOperativeC))
        return 0.0;
    if (airSpeedMS >= 1.2)
        return 2.2;
    if (airSpeedMS >= 0.9)
        return 1.8;
    if (airSpeedMS >= 0.6)
        return 1.2;
    return 0.0;
}

AdaptiveAirSpeedComfort AdaptiveComfortAshrae55AtAirSpeed(double prevailingMeanC, double airTempC, double radiantTempC,
                                                          double airSpeedMS)
{
    AdaptiveAirSpeedComfort r;
    if (!(prevailingMeanC >= AdaptiveMinPrevailingC && prevailingMeanC <= AdaptiveMaxPrevailingC)) {
        r.range = AdaptiveRange::OutdoorTemperature;
        return r;
    }
    if (!(airSpeedMS >= 0.0)) {
        r.range = AdaptiveRange::AirSpeed;
        return r;
    }
    r.operativeTempC = OperativeTemperatureAshrae55C(airTempC, radiantTempC, airSpeedMS);
    if (!std::isfinite(r.operativeTempC)) {
        r.range = AdaptiveRange::IndoorTemperature;
        return r;
    }
    r.range = AdaptiveRange::Ok;
    r.upperRaiseK = ElevatedAirSpeedRaiseK(airSpeedMS, r.operativeTempC);
    AdaptiveComfort& a = r.comfort;
    a = *AdaptiveComfortAshrae55(prevailingMeanC, r.operativeTempC);
    a.limits80.highC += r.upperRaiseK;
    a.limits90.highC += r.upperRaiseK;
    a.acceptable80 = a.limits80.Contains(r.operativeTempC);
    a.acceptable90 = a.limits90.Contains(r.operativeTempC);
    return r;
}

std::optional<AdaptiveComfort> AdaptiveComfortAshrae55(double prevailingMeanC, double operativeTempC)
{
    if (!(prevailingMeanC >= AdaptiveMinPrevailingC && prevailingMeanC <= AdaptiveMaxPrevailingC))
        return std::nullopt;
    AdaptiveComfort a;
    a.comfortTempC = 0.31 * prevailingMeanC + 17.8;
    a.limits80 = {a.comfortTempC - 3.5, a.comfortTempC + 3.5};
    a.limits90 = {a.comfortTempC - 2.5, a.comfortTempC + 2.5};
    a.acceptable80 = a.limits80.Contains(operativeTempC);
    a.acceptable90 = a.limits90.Contains(operativeTempC);
    return a;
}

HourDays DailyMeanOutdoorC(const std::vector<WeatherHour>& hours)
{
    HourDays d;
    d.dayOfHour.resize(hours.size());
    std::vector<int> dayCount;
    for (std::size_t k = 0; k < hours.size(); ++k) {
        const bool newDay =
            k == 0 || hours[k].month != hours[k - 1].month || hours[k].day != hours[k - 1].day;
        if (newDay) {
            d.meansC.push_back(0.0);
            dayCount.push_back(0);
        }
        d.dayOfHour[k] = d.meansC.size() - 1;
        d.meansC.back() += hours[k].dryBulbC;
        ++dayCount.back();
    }
    for (std::size_t e = 0; e < d.meansC.size(); ++e)
        d.meansC[e] /= dayCount[e];
    return d;
}

std::vector<std::optional<double>> PrevailingMeanOutdoorC(const std::vector<WeatherHour>& hours, bool wholeYear)
{
    const HourDays daily = DailyMeanOutdoorC(hours);
    const std::size_t days = daily.meansC.size();

    // The prevailing mean of each day, from the 7 days before it.
    const bool wrap = wholeYear && (days == 365 || days == 366);
    std::vector<std::optional<double>> dayPrevailing(days);
    for (std::size_t d = 0; d < days; ++d) {
        if (d < PrevailingDays && !wrap)
            continue;
        double sum = 0.0;
        for (std::size_t back = 1; back <= PrevailingDays; ++back)
            sum += daily.meansC[(d + days - back) % days];
        dayPrevailing[d] = sum / PrevailingDays;
    }

    std::vector<std::optional<double>> result(hours.size());
    for (std::size_t k = 0; k < hours.size(); ++k)
        result[k] = dayPrevailing[daily.dayOfHour[k]];
    return result;
}

const char* AdaptiveAshrae55RangeText(AdaptiveRange range)
{
    switch (range) {
    case AdaptiveRange::Ok:
        return "";
    case AdaptiveRange::OutdoorTemperature:
        return "temperatura externa média predominante fora de 10 a 33,5 °C";
    case AdaptiveRange::AirSpeed:
        return "velocidade do ar negativa";
    case AdaptiveRange::IndoorTemperature:
        return "temperatura do ar ou radiante média não é um número";
    }
    return "";
}

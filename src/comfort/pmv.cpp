// PMV after ISO 7730:2005, Annex D: the heat balance of Fanger's model with
// the clothing surface temperature found by the standard's own iteration.
// Kelvins are taken as degC + 273 as in that code.
//
// The one departure from the code: its iteration stops when successive
// values of tcl/100 differ by less than 0.00015 (0.015 K), which leaves the
// PMV up to 0.007 from the balance's true root and makes it jump by about
// 0.001 between neighbouring temperatures, so that the comfort zone's edge
// and a PMV computed on it would disagree. The same iteration is run here to
// 1e-8 (1e-6 K): at most about 40 steps over and well beyond the model's
// ranges, still within the code's 150.

#include "pmv.h"

#include <cmath>

namespace {

constexpr double WattsPerMet = 58.15;       // W/m2
constexpr double M2KPerWattPerClo = 0.155;  // m2K/W
constexpr double IterationTolerance = 1e-8;  // in hundreds of kelvins
constexpr int MaxIterations = 150;
}  // namespace

double IsoVapourPressurePa(double airTempC, double relativeHumidityPercent)
{
    return relativeHumidityPercent * 10.0 * std::exp(16.6536 - 4030.183 / (airTempC + 235.0));
}

double PpdOfPmv(double pmv)
{
    const double p2 = pmv * pmv;
    return 100.0 - 95.0 * std::exp(-0.03353 * p2 * p2 - 0.2179 * p2);
}

std::optional<double> PmvUnchecked(const PmvInput& in)
{
    const double ta = in.airTempC;
    const double pa = IsoVapourPressurePa(ta, in.relativeHumidityPercent);
    const double icl = M2KPerWattPerClo * in.clo;
    const double m = in.met * WattsPerMet;
    const double mw = m;  // no external work
    const double fcl = icl <= 0.078 ? 1.0 + 1.29 * icl : 1.05 + 0.645 * icl;
    const double hcf = 12.1 * std::sqrt(in.airSpeedMS);  // forced convection
    const double taa = ta + 273.0;
    const double tra = in.radiantTempC + 273.0;
    const double trq = (tra / 100.0) * (tra / 100.0) * (tra / 100.0) * (tra / 100.0);

    // Clothing surface temperature: start from the code's first guess and
    // average successive values of the heat balance solved for tcl/100.
    const double tcla = taa + (35.5 - ta) / (3.5 * icl + 0.1);
    const double p1 = icl * fcl;
    const double p2 = p1 * 3.96;
    const double p3 = p1 * 100.0;
    const double p4 = p1 * taa;
    const double p5 = 308.7 - 0.028 * mw + p2 * trq;
    double xn = tcla / 100.0;
    double xf = xn;
    double hc = hcf;
    int n = 0;
    do {
        xf = (xf + xn) / 2.0;
        const double hcn = 2.38 * std::sqrt(std::sqrt(std::fabs(100.0 * xf - taa)));  // natural, 2.38 dT^0.25
        hc = hcf > hcn ? hcf : hcn;
        xn = (p5 + p4 * hc - p2 * xf * xf * xf * xf) / (100.0 + p3 * hc);
        if (++n > MaxIterations)
            return std::nullopt;
    } while (std::fabs(xn - xf) > IterationTolerance);
    const double tcl = 100.0 * xn - 273.0;

    const double hl1 = 3.05 * 0.001 * (5733.0 - 6.99 * mw - pa);            // diffusion through skin
    const double hl2 = mw > WattsPerMet ? 0.42 * (mw - WattsPerMet) : 0.0;  // sweating
    const double hl3 = 1.7 * 0.00001 * m * (5867.0 - pa);                   // latent respiration
    const double hl4 = 0.0014 * m * (34.0 - ta);                            // dry respiration
    const double hl5 = 3.96 * fcl * (xn * xn * xn * xn - trq);              // radiation
    const double hl6 = fcl * hc * (tcl - ta);                               // convection
    const double ts = 0.303 * std::exp(-0.036 * m) + 0.028;
    const double pmv = ts * (mw - hl1 - hl2 - hl3 - hl4 - hl5 - hl6);
    if (!std::isfinite(pmv))
        return std::nullopt;
    return pmv;
}

PmvResult ComputePmv(const PmvInput& in)
{
    PmvResult r;
    const double pa = IsoVapourPressurePa(in.airTempC, in.relativeHumidityPercent);
    if (!PmvMetLimits.Contains(in.met))
        r.range = PmvRange::MetabolicRate;
    else if (!PmvCloLimits.Contains(in.clo))
        r.range = PmvRange::Clothing;
    else if (!PmvAirTempLimitsC.Contains(in.airTempC))
        r.range = PmvRange::AirTemperature;
    else if (!PmvRadiantTempLimitsC.Contains(in.radiantTempC))
        r.range = PmvRange::RadiantTemperature;
    else if (!PmvAirSpeedLimitsMS.Contains(in.airSpeedMS))
        r.range = PmvRange::AirSpeed;
    else if (!PmvRelativeHumidityLimitsPercent.Contains(in.relativeHumidityPercent) ||
             !PmvVapourPressureLimitsPa.Contains(pa))
        r.range = PmvRange::VapourPressure;
    else if (const std::optional<double> pmv = PmvUnchecked(in)) {
        r.range = PmvRange::Ok;
        r.pmv = *pmv;
        r.ppd = PpdOfPmv(*pmv);
        r.pmvInRecommendedRange = PmvRecommendedLimits.Contains(*pmv);
    } else
        r.range = PmvRange::NoConvergence;
    return r;
}

const char* PmvRangeText(PmvRange range)
{
    switch (range) {
    case PmvRange::Ok:
        return "";
    case PmvRange::MetabolicRate:
        return "taxa metabólica fora de 0,8 a 4 met";
    case PmvRange::Clothing:
        return "vestimenta fora de 0 a 2 clo";
    case PmvRange::AirTemperature:
        return "temperatura do ar fora de 10 a 30 °C";
    case PmvRange::RadiantTemperature:
        return "temperatura radiante média fora de 10 a 40 °C";
    case PmvRange::AirSpeed:
        return "velocidade do ar fora de 0 a 1 m/s";
    case PmvRange::VapourPressure:
        return "umidade fora de 0 a 100 % ou pressão de vapor acima de 2700 Pa";
    case PmvRange::NoConvergence:
        return "temperatura da superfície da vestimenta não encontrada";
    }
    return "";
}

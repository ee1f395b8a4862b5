#include "comfort/utci.h"

#include <cmath>

namespace {

// Coefficients of the operational UTCI polynomial: Broede P, Fiala D,
// Blazejczyk K et al. (2012) Deriving the operational procedure for the
// Universal Thermal Climate Index (UTCI), Int J Biometeorol 56:481-494, as
// published in the UTCI project's reference code UTCI_approx (Fortran,
// version a 0.002, October 2009, Peter Broede).
//
// UTCI = Ta + sum c * Pa^p * D^d * va^v * Ta^t over p + d + v + t <= 6, with
// Ta air temperature (degC), D = Tmrt - Ta (K), va wind speed at 10 m (m/s)
// and Pa vapour pressure (kPa). The coefficients are in the reference code's
// order: Pa's power outermost, then D's, then va's, Ta's power innermost
// rising from 0; each line below is one run of Ta's powers.
constexpr int PolynomialOrder = 6;
constexpr int TermCount = 210;  // monomials of degree <= 6 in 4 variables: C(10, 4)
constexpr double Coefficients[] = {
    // Pa^0 D^0
    6.07562052E-01, -2.27712343E-02, 8.06470249E-04, -1.54271372E-04, -3.24651735E-06, 7.32602852E-08, 1.35959073E-09,
    -2.25836520E+00, 8.80326035E-02, 2.16844454E-03, -1.53347087E-05, -5.72983704E-07, -2.55090145E-09,
    -7.51269505E-01, -4.08350271E-03, -5.21670675E-05, 1.94544667E-06, 1.14099531E-08,
    1.58137256E-01, -6.57263143E-05, 2.22697524E-07, -4.16117031E-08,
    -1.27762753E-02, 9.66891875E-06, 2.52785852E-09,
    4.56306672E-04, -1.74202546E-07,
    -5.91491269E-06,
    // Pa^0 D^1
    3.98374029E-01, 1.83945314E-04, -1.73754510E-04, -7.60781159E-07, 3.77830287E-08, 5.43079673E-10,
    -2.00518269E-02, 8.92859837E-04, 3.45433048E-06, -3.77925774E-07, -1.69699377E-09,
    1.69992415E-04, -4.99204314E-05, 2.47417178E-07, 1.07596466E-08,
    8.49242932E-05, 1.35191328E-06, -6.21531254E-09,
    -4.99410301E-06, -1.89489258E-08,
    8.15300114E-08,
    // Pa^0 D^2
    7.55043090E-04, -5.65095215E-05, -4.52166564E-07, 2.46688878E-08, 2.42674348E-10,
    1.54547250E-04, 5.24110970E-06, -8.75874982E-08, -1.50743064E-09,
    -1.56236307E-05, -1.33895614E-07, 2.49709824E-09,
    6.51711721E-07, 1.94960053E-09,
    -1.00361113E-08,
    // Pa^0 D^3
    -1.21206673E-05, -2.18203660E-07, 7.51269482E-09, 9.79063848E-11,
    1.25006734E-06, -1.81584736E-09, -3.52197671E-10,
    -3.36514630E-08, 1.35908359E-10,
    4.17032620E-10,
    // Pa^0 D^4
    -1.30369025E-09, 4.13908461E-10, 9.22652254E-12,
    -5.08220384E-09, -2.24730961E-11,
    1.17139133E-10,
    // Pa^0 D^5
    6.62154879E-10, 4.03863260E-13,
    1.95087203E-12,
    // Pa^0 D^6
    -4.73602469E-12,
    // Pa^1 D^0
    5.12733497E+00, -3.12788561E-01, -1.96701861E-02, 9.99690870E-04, 9.51738512E-06, -4.66426341E-07,
    5.48050612E-01, -3.30552823E-03, -1.64119440E-03, -5.16670694E-06, 9.52692432E-07,
    -4.29223622E-02, 5.00845667E-03, 1.00601257E-06, -1.81748644E-06,
    -1.25813502E-03, -1.79330391E-04, 2.34994441E-06,
    1.29735808E-04, 1.29064870E-06,
    -2.28558686E-06,
    // Pa^1 D^1
    -3.69476348E-02, 1.62325322E-03, -3.14279680E-05, 2.59835559E-06, -4.77136523E-08,
    8.64203390E-03, -6.87405181E-04, -9.13863872E-06, 5.15916806E-07,
    -3.59217476E-05, 3.28696511E-05, -7.10542454E-07,
    -1.24382300E-05, -7.38584400E-09,
    2.20609296E-07,
    // Pa^1 D^2
    -7.32469180E-04, -1.87381964E-05, 4.80925239E-06, -8.75492040E-08,
    2.77862930E-05, -5.06004592E-06, 1.14325367E-07,
    2.53016723E-06, -1.72857035E-08,
    -3.95079398E-08,
    // Pa^1 D^3
    -3.59413173E-07, 7.04388046E-07, -1.89309167E-08,
    -4.79768731E-07, 7.96079978E-09,
    1.62897058E-09,
    // Pa^1 D^4
    3.94367674E-08, -1.18566247E-09,
    3.34678041E-10,
    // Pa^1 D^5
    -1.15606447E-10,
    // Pa^2 D^0
    -2.80626406E+00, 5.48712484E-01, -3.99428410E-03, -9.54009191E-04, 1.93090978E-05,
    -3.08806365E-01, 1.16952364E-02, 4.95271903E-04, -1.90710882E-05,
    2.10787756E-03, -6.98445738E-04, 2.30109073E-05,
    4.17856590E-04, -1.27043871E-05,
    -3.04620472E-06,
    // Pa^2 D^1
    5.14507424E-02, -4.32510997E-03, 8.99281156E-05, -7.14663943E-07,
    -2.66016305E-04, 2.63789586E-04, -7.01199003E-06,
    -1.06823306E-04, 3.61341136E-06,
    2.29748967E-07,
    // Pa^2 D^2
    3.04788893E-04, -6.42070836E-05, 1.16257971E-06,
    7.68023384E-06, -5.47446896E-07,
    -3.59937910E-08,
    // Pa^2 D^3
    -4.36497725E-06, 1.68737969E-07,
    2.67489271E-08,
    // Pa^2 D^4
    3.23926897E-09,
    // Pa^3 D^0
    -3.53874123E-02, -2.21201190E-01, 1.55126038E-02, -2.63917279E-04,
    4.53433455E-02, -4.32943862E-03, 1.45389826E-04,
    2.17508610E-04, -6.66724702E-05,
    3.33217140E-05,
    // Pa^3 D^1
    -2.26921615E-03, 3.80261982E-04, -5.45314314E-09,
    -7.96355448E-04, 2.53458034E-05,
    -6.31223658E-06,
    // Pa^3 D^2
    3.02122035E-04, -4.77403547E-06,
    1.73825715E-06,
    // Pa^3 D^3
    -4.09087898E-07,
    // Pa^4 D^0
    6.14155345E-01, -6.16755931E-02, 1.33374846E-03,
    3.55375387E-03, -5.13027851E-04,
    1.02449757E-04,
    // Pa^4 D^1
    -1.48526421E-03, -4.11469183E-05,
    -6.80434415E-06,
    // Pa^4 D^2
    -9.77675906E-06,
    // Pa^5 D^0
    8.82773108E-02, -3.01859306E-03,
    1.04452989E-03,
    // Pa^5 D^1
    2.47090539E-04,
    // Pa^6
    1.48348065E-03,
};
static_assert(sizeof(Coefficients) / sizeof(Coefficients[0]) == TermCount,
              "one coefficient for each monomial of degree <= 6 in Ta, D, va, Pa");

// Hardy's ITS-90 saturation line over water, as in the reference code's es():
// ln(es / Pa) = sum_{i=0..6} g_i T^(i-2) + 2.7150305 ln T, T in K.
constexpr double HardyG[] = {-2.8365744E3, -6.028076559E3, 1.954263612E1, -2.737830188E-2,
                             1.6261698E-5, 7.0229056E-10, -1.8680009E-13};
constexpr double HardyLnCoefficient = 2.7150305;

}  // namespace

double UtciSaturationVapourPressureHPa(double airTempC)
{
    const double tk = airTempC + 273.15;
    double lnEs = HardyLnCoefficient * std::log(tk);
    double power = 1.0 / (tk * tk);  // T^-2
    for (double g : HardyG) {
        lnEs += g * power;
        power *= tk;
    }
    return std::exp(lnEs) * 0.01;  // Pa to hPa
}

double UtciVapourPressureHPa(double airTempC, double relativeHumidityPercent)
{
    return UtciSaturationVapourPressureHPa(airTempC) * relativeHumidityPercent / 100.0;
}

double UtciUnchecked(const UtciInput& in)
{
    const double ta = in.airTempC;
    const double d = in.radiantTempC - in.airTempC;
    const double va = in.windSpeed10mMS;
    const double pa = in.vapourPressureHPa / 10.0;  // the polynomial takes kPa

    // Sum the terms in table order; each run of Ta's powers by Horner's rule.
    const double* c = Coefficients;
    double sum = 0;
    double paPower = 1;
    for (int p = 0; p <= PolynomialOrder; ++p) {
        double dPower = paPower;
        for (int dp = 0; p + dp <= PolynomialOrder; ++dp) {
            double vaPower = dPower;
            for (int vp = 0; p + dp + vp <= PolynomialOrder; ++vp) {
                const int taTerms = PolynomialOrder - p - dp - vp + 1;
                double run = 0;
                for (int t = taTerms - 1; t >= 0; --t)
                    run = run * ta + c[t];
                c += taTerms;
                sum += vaPower * run;
                vaPower *= va;
            }
            dPower *= d;
        }
        paPower *= pa;
    }
    return ta + sum;
}

UtciStress UtciStressOf(double utciC)
{
    // The thresholds below "no thermal stress" start their colder category
    // only when passed (utci < threshold), those above start their hotter
    // category only when passed (utci > threshold).
    constexpr int neutral = static_cast<int>(UtciStress::NoThermalStress);
    int category = 0;
    for (int i = 0; i < UtciStressCount - 1; ++i) {
        const double threshold = UtciStressThresholdsC[static_cast<std::size_t>(i)];
        if (i < neutral ? utciC >= threshold : utciC > threshold)
            ++category;
    }
    return static_cast<UtciStress>(category);
}

std::string UtciStressName(UtciStress stress)
{
    switch (stress) {
    case UtciStress::ExtremeCold:
        return "estresse por frio extremo";
    case UtciStress::VeryStrongCold:
        return "estresse por frio muito forte";
    case UtciStress::StrongCold:
        return "estresse por frio forte";
    case UtciStress::ModerateCold:
        return "estresse por frio moderado";
    case UtciStress::SlightCold:
        return "estresse por frio leve";
    case UtciStress::NoThermalStress:
        return "sem estresse térmico";
    case UtciStress::ModerateHeat:
        return "estresse por calor moderado";
    case UtciStress::StrongHeat:
        return "estresse por calor forte";
    case UtciStress::VeryStrongHeat:
        return "estresse por calor muito forte";
    case UtciStress::ExtremeHeat:
        return "estresse por calor extremo";
    }
    return {};
}

namespace {

// The first of air temperature, radiant difference and wind speed outside the
// polynomial's ranges, or Ok; the wind speed as the polynomial takes it
// (below 0.5 m/s raised to 0.5) in *windUsedMS.
UtciRange CheckTemperaturesAndWind(double airTempC, double radiantTempC, double windSpeed10mMS,
                                   double* windUsedMS)
{
    if (!UtciAirTempLimitsC.Contains(airTempC))
        return UtciRange::AirTemperature;
    if (!UtciRadiantMinusAirLimitsK.Contains(radiantTempC - airTempC))
        return UtciRange::RadiantTemperature;
    *windUsedMS = windSpeed10mMS;
    if (windSpeed10mMS >= UtciCalmWindMS && windSpeed10mMS < UtciWindSpeedLimitsMS.low)
        *windUsedMS = UtciWindSpeedLimitsMS.low;
    if (!UtciWindSpeedLimitsMS.Contains(*windUsedMS))
        return UtciRange::WindSpeed;
    return UtciRange::Ok;
}

}  // namespace

UtciResult ComputeUtci(const UtciInput& in)
{
    UtciResult result;
    UtciInput used = in;
    result.range = CheckTemperaturesAndWind(in.airTempC, in.radiantTempC, in.windSpeed10mMS, &used.windSpeed10mMS);
    if (result.range != UtciRange::Ok)
        return result;
    if (!UtciVapourPressureLimitsHPa.Contains(in.vapourPressureHPa)) {
        result.range = UtciRange::VapourPressure;
        return result;
    }
    result.windRaisedToMinimum = used.windSpeed10mMS != in.windSpeed10mMS;
    result.utciC = UtciUnchecked(used);
    result.stress = UtciStressOf(result.utciC);
    return result;
}

UtciResult ComputeUtciFromRelativeHumidity(double airTempC, double radiantTempC, double windSpeed10mMS,
                                           double relativeHumidityPercent)
{
    UtciResult result;
    double windUsedMS = 0;
    result.range = CheckTemperaturesAndWind(airTempC, radiantTempC, windSpeed10mMS, &windUsedMS);
    if (result.range != UtciRange::Ok)
        return result;
    if (!UtciRelativeHumidityLimitsPercent.Contains(relativeHumidityPercent)) {
        result.range = UtciRange::RelativeHumidity;
        return result;
    }
    return ComputeUtci({airTempC, radiantTempC, windSpeed10mMS, UtciVapourPressureHPa(airTempC, relativeHumidityPercent)});
}

const char* UtciRangeText(UtciRange range)
{
    switch (range) {
    case UtciRange::Ok:
        return "";
    case UtciRange::AirTemperature:
        return "temperatura do ar fora de -50 a 50 °C";
    case UtciRange::RadiantTemperature:
        return "temperatura radiante média menos a do ar fora de -30 a 70 K";
    case UtciRange::WindSpeed:
        return "velocidade do vento a 10 m fora de 0 a 17 m/s";
    case UtciRange::RelativeHumidity:
        return "umidade relativa fora de 0 a 100 %";
    case UtciRange::VapourPressure:
        return "pressão de vapor fora de 0 a 50 hPa";
    }
    return "";
}

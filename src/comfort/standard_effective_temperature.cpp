// Standard Effective Temperature after ASHRAE 55, normative appendix: the
// two-node model of Gagge, Fobelets and Berglund (1986) as the standard gives
// its code. Vapour pressures in torr (mmHg) and the Lewis relation of 2.2 K
// per torr, as in that code; kelvins as degC + 273.15.
//
// The convective coefficient has the activity's own as a lower bound,
// 5.66 (met - 0.85)^0.39 W/(m2 K) (Gagge, Fobelets and Berglund 1986), in the
// actual environment as well as in the standard one, as the standard's code
// in the CBE comfort tool has it (pierceSET and its switch for the cooling
// effect): without the bound in the actual environment a person at 4 met in
// still air keeps the 3 W/(m2 K) of a seated one there but not in the
// standard environment, and the SET comes out 5 K above the validation
// table. The same code leaves the bound out in both environments while it
// finds the cooling effect (SetConvection::NoActivityBound).
//
// Departures from the code as printed: the clothing surface temperature and
// the final SET are iterated to 1e-6 K instead of 0.01 K (see the header),
// and the effective radiating area is that of a standing body (see below).

#include "standard_effective_temperature.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double BodyWeightKg = 69.9;
constexpr double BodySurfaceM2 = 1.8258;
constexpr double WattsPerMet = 58.2;            // W/m2, the two-node model's own
constexpr double StefanBoltzmann = 5.6697e-8;   // W/(m2 K4)
// Clothing emissivity times the effective radiating area of a standing body
// as a fraction of its surface, 0.95 x 0.73, as the CBE comfort tool's copy
// of the code takes them for the cooling effect: with the activity's bound on
// h_c this reproduces the standard's SET validation table and the CBE
// validation data's SETs for the cooling effect to 0.05 K, where 0.70 leaves
// 0.12 K, the seated 0.95 x 0.70 0.3 K and the 0.72 of older prints 0.2 K.
constexpr double ClothingEmissivity = 0.95;
constexpr double RadiatingAreaFraction = ClothingEmissivity * 0.73;
constexpr double SweatCoefficient = 170.0;      // g/(m2 h K)
constexpr double DilationCoefficient = 120.0;   // L/(m2 h K)
constexpr double ConstrictionCoefficient = 0.5;
constexpr double SkinNeutralC = 33.7;
constexpr double CoreNeutralC = 36.8;
constexpr double BodyNeutralC = 36.49;
constexpr double SkinBloodFlowNeutral = 6.3;  // L/(m2 h)
constexpr double ClothingAreaPerClo = 0.25;   // standard clothing: 1 + 0.25 Icl
constexpr double StillAirChc = 3.0;           // W/(m2 K), natural convection at sea level
constexpr double StandardPressureKPa = 101.325;
constexpr int ExposureMinutes = 60;
constexpr double Tolerance = 1e-6;  // K
constexpr int MaxIterations = 100;

// Saturation pressure over water (torr) of the code: exp(18.6686 - 4030.183 / (t + 235)).
double SaturationTorr(double tC)
{
    return std::exp(18.6686 - 4030.183 / (tC + 235.0));
}

// Convective coefficient of the activity itself (W/(m2 K)), Gagge et al. 1986:
// 5.66 (met - 0.85)^0.39 above 0.85 met, none at or below.
double ActivityChc(double met)
{
    return met > 0.85 ? 5.66 * std::pow(met - 0.85, 0.39) : 0.0;
}

}  // namespace

std::optional<SetState> SetUnchecked(const SetInput& in, SetConvection convection)
{
    const double ta = in.airTempC;
    const double tr = in.radiantTempC;
    const double met = in.met;
    const double clo = in.clo;
    const double vapourTorr = in.relativeHumidityPercent * SaturationTorr(ta) / 100.0;
    const double speed = std::max(in.airSpeedMS, 0.1);
    const double atm = in.pressureKPa / StandardPressureKPa;

    const double rcl = 0.155 * clo;             // clothing resistance, m2K/W
    const double facl = 1.0 + 0.15 * clo;       // clothing area factor
    const double lewis = 2.2 / atm;             // K/torr
    const double restingM = met * WattsPerMet;  // W/m2
    double m = restingM;
    const double wcrit = clo <= 0 ? 0.38 * std::pow(speed, -0.29) : 0.59 * std::pow(speed, -0.08);
    const double icl = clo <= 0 ? 1.0 : 0.45;  // vapour permeation efficiency
    // Natural or forced convection, whichever is larger, and, for the SET
    // itself, at least the activity's own.
    const double activityChc = convection == SetConvection::ActivityBound ? ActivityChc(met) : 0.0;
    const double chc =
        std::max({StillAirChc * std::pow(atm, 0.53), 8.600001 * std::pow(speed * atm, 0.53), activityChc});

    double tsk = SkinNeutralC;
    double tcr = CoreNeutralC;
    double skinBloodFlow = SkinBloodFlowNeutral;
    double alfa = 0.1;  // skin's share of the body mass
    double esk = 0.1 * met;
    double chr = 4.7;
    double ctc = chr + chc;
    double ra = 1.0 / (facl * ctc);
    double top = (chr * tr + chc * ta) / ctc;
    double tcl = top + (tsk - top) / (ctc * (ra + rcl));
    double dry = 0;
    double pwet = 0;
    double rea = 0;
    double recl = 0;

    for (int minute = 0; minute < ExposureMinutes; ++minute) {
        // Clothing surface temperature and the linear radiative coefficient.
        int n = 0;
        double previous = 0;
        do {
            previous = tcl;
            const double tk = (tcl + tr) / 2.0 + 273.15;
            chr = 4.0 * StefanBoltzmann * tk * tk * tk * RadiatingAreaFraction;
            ctc = chr + chc;
            ra = 1.0 / (facl * ctc);
            top = (chr * tr + chc * ta) / ctc;
            tcl = (ra * tsk + rcl * top) / (ra + rcl);
            if (++n > MaxIterations)
                return std::nullopt;
        } while (std::fabs(tcl - previous) > Tolerance);

        // Heat flows and the one-minute step of skin and core.
        dry = (tsk - top) / (ra + rcl);
        const double hfcs = (tcr - tsk) * (5.28 + 1.163 * skinBloodFlow);
        const double eres = 0.0023 * m * (44.0 - vapourTorr);
        const double cres = 0.0014 * m * (34.0 - ta);
        const double scr = m - hfcs - eres - cres;
        const double ssk = hfcs - dry - esk;
        const double tcsk = 0.97 * alfa * BodyWeightKg;
        const double tccr = 0.97 * (1.0 - alfa) * BodyWeightKg;
        tsk += ssk * BodySurfaceM2 / (tcsk * 60.0);
        tcr += scr * BodySurfaceM2 / (tccr * 60.0);
        const double tb = alfa * tsk + (1.0 - alfa) * tcr;

        // Thermoregulation: signals, blood flow, sweat, shivering.
        const double skinSignal = tsk - SkinNeutralC;
        const double warmSkin = std::max(skinSignal, 0.0);
        const double coldSkin = std::max(-skinSignal, 0.0);
        const double coreSignal = tcr - CoreNeutralC;
        const double warmCore = std::max(coreSignal, 0.0);
        const double coldCore = std::max(-coreSignal, 0.0);
        const double warmBody = std::max(tb - BodyNeutralC, 0.0);
        skinBloodFlow = (SkinBloodFlowNeutral + DilationCoefficient * warmCore) / (1.0 + ConstrictionCoefficient * coldSkin);
        skinBloodFlow = std::clamp(skinBloodFlow, 0.5, 90.0);
        const double regulatorySweat =
            warmBody > 0 ? std::min(SweatCoefficient * warmBody * std::exp(warmSkin / 10.7), 500.0) : 0.0;
        double ersw = 0.68 * regulatorySweat;
        rea = 1.0 / (lewis * facl * chc);
        recl = rcl / (lewis * icl);
        const double emax = (SaturationTorr(tsk) - vapourTorr) / (rea + recl);
        double prsw = ersw / emax;
        pwet = 0.06 + 0.94 * prsw;
        double edif = pwet * emax - ersw;
        if (pwet > wcrit) {
            pwet = wcrit;
            prsw = wcrit / 0.94;
            ersw = prsw * emax;
            edif = 0.06 * (1.0 - prsw) * emax;
        }
        if (emax < 0) {  // air wetter than the skin: no evaporation
            edif = 0;
            ersw = 0;
            pwet = wcrit;
        }
        esk = ersw + edif;
        m = restingM + 19.4 * coldSkin * coldCore;  // shivering
        alfa = 0.0417737 + 0.7451833 / (skinBloodFlow + 0.585417);
    }

    // The standard environment: the same skin temperature, wettedness and
    // heat loss, with the standard clothing of the activity.
    const double hsk = dry + esk;
    const double chrs = chr;
    const double chcs = std::max(StillAirChc, activityChc);
    const double ctcs = chcs + chrs;
    const double rclos = 1.52 / (met + 0.6944) - 0.1835;  // standard clothing, clo
    const double rcls = 0.155 * rclos;
    const double facls = 1.0 + ClothingAreaPerClo * rclos;
    const double fcls = 1.0 / (1.0 + 0.155 * facls * ctcs * rclos);
    const double ims = 0.45;
    const double icls = ims * chcs / ctcs * (1.0 - fcls) / (chcs / ctcs - fcls * ims);
    const double ras = 1.0 / (facls * ctcs);
    const double reas = 1.0 / (lewis * facls * chcs);
    const double recls = rcls / (lewis * icls);
    const double hds = 1.0 / (ras + rcls);
    const double hes = 1.0 / (reas + recls);
    const double pssk = SaturationTorr(tsk);

    // SET: the root of the standard environment's heat balance at 50 %,
    // by the code's secant step of 1e-4 K.
    const auto balance = [&](double x) {
        return hsk - hds * (tsk - x) - pwet * hes * (pssk - 0.5 * SaturationTorr(x));
    };
    constexpr double Delta = 1e-4;
    double x = tsk - hsk / hds;
    int n = 0;
    double dx = 0;
    do {
        const double e1 = balance(x);
        const double e2 = balance(x + Delta);
        dx = -Delta * e1 / (e2 - e1);
        x += dx;
        if (++n > MaxIterations)
            return std::nullopt;
    } while (std::fabs(dx) > Tolerance);
    if (!std::isfinite(x) || !std::isfinite(tsk) || !std::isfinite(tcr))
        return std::nullopt;
    return SetState{x, tsk, tcr};
}

SetResult ComputeSet(const SetInput& in)
{
    SetResult r;
    if (!SetMetLimits.Contains(in.met))
        r.range = SetRange::MetabolicRate;
    else if (!SetCloLimits.Contains(in.clo))
        r.range = SetRange::Clothing;
    else if (!SetAirTempLimitsC.Contains(in.airTempC))
        r.range = SetRange::AirTemperature;
    else if (!SetRadiantTempLimitsC.Contains(in.radiantTempC))
        r.range = SetRange::RadiantTemperature;
    else if (!SetAirSpeedLimitsMS.Contains(in.airSpeedMS))
        r.range = SetRange::AirSpeed;
    else if (!SetRelativeHumidityLimitsPercent.Contains(in.relativeHumidityPercent))
        r.range = SetRange::RelativeHumidity;
    else if (!SetPressureLimitsKPa.Contains(in.pressureKPa))
        r.range = SetRange::Pressure;
    else if (const std::optional<SetState> s = SetUnchecked(in)) {
        r.range = SetRange::Ok;
        r.setC = s->setC;
        r.skinTempC = s->skinTempC;
        r.coreTempC = s->coreTempC;
    } else
        r.range = SetRange::NoConvergence;
    return r;
}

const char* SetRangeText(SetRange range)
{
    switch (range) {
    case SetRange::Ok:
        return "";
    case SetRange::MetabolicRate:
        return "taxa metabólica fora de 0,8 a 4 met";
    case SetRange::Clothing:
        return "vestimenta fora de 0 a 4 clo";
    case SetRange::AirTemperature:
        return "temperatura do ar fora de 0 a 40 °C";
    case SetRange::RadiantTemperature:
        return "temperatura radiante média fora de 0 a 40 °C";
    case SetRange::AirSpeed:
        return "velocidade do ar fora de 0 a 3 m/s";
    case SetRange::RelativeHumidity:
        return "umidade relativa fora de 0 a 100 %";
    case SetRange::Pressure:
        return "pressão atmosférica fora de 54 a 108 kPa";
    case SetRange::NoConvergence:
        return "temperatura da pele ou SET não encontrada";
    }
    return "";
}

#include "shading_mask.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DegToRad = Pi / 180.0;
constexpr double RadToDeg = 180.0 / Pi;

// Angles within this of a cut-off count as reaching it: the trigonometry
// that yields the shadow angles rounds in the last bits.
constexpr double AngleSlackDeg = 1e-9;

bool ValidStamp(const MaskHour& h) { return h.month >= 1 && h.month <= 12 && h.hour >= 1 && h.hour <= 24; }

bool FinsShade(const ShadingMask& mask, double hsaDeg)
{
    // A fin at 90 deg is no fin, however close to 90 the sun's HSA comes.
    return (mask.finClockwiseCutoffDeg < NoShadingDeviceDeg && hsaDeg >= mask.finClockwiseCutoffDeg - AngleSlackDeg) ||
           (mask.finCounterclockwiseCutoffDeg < NoShadingDeviceDeg &&
            -hsaDeg >= mask.finCounterclockwiseCutoffDeg - AngleSlackDeg);
}

bool OverhangShades(double overhangCutoffDeg, double vsaDeg)
{
    return overhangCutoffDeg < NoShadingDeviceDeg && vsaDeg >= overhangCutoffDeg - AngleSlackDeg;
}

}  // namespace

ShadowAngles ShadowAnglesOf(double sunAltitudeDeg, double sunAzimuthDeg, double facadeAzimuthDeg)
{
    ShadowAngles a;
    double hsa = std::fmod(sunAzimuthDeg - facadeAzimuthDeg, 360.0);
    if (hsa <= -180.0) {
        hsa += 360.0;
    } else if (hsa > 180.0) {
        hsa -= 360.0;
    }
    a.hsaDeg = hsa;
    a.facesSun = sunAltitudeDeg > 0 && std::fabs(hsa) < 90.0;
    if (a.facesSun) {
        a.vsaDeg = std::atan(std::tan(sunAltitudeDeg * DegToRad) / std::cos(hsa * DegToRad)) * RadToDeg;
    }
    return a;
}

WindowSun WindowSunOf(const ShadingMask& mask, double sunAltitudeDeg, double sunAzimuthDeg)
{
    const ShadowAngles a = ShadowAnglesOf(sunAltitudeDeg, sunAzimuthDeg, mask.facadeAzimuthDeg);
    if (!a.facesSun) {
        return WindowSun::NotReached;
    }
    if (OverhangShades(mask.overhangCutoffDeg, a.vsaDeg) || FinsShade(mask, a.hsaDeg)) {
        return WindowSun::Shaded;
    }
    return WindowSun::Sunlit;
}

MaskJudgement JudgeShadingMask(const SiteLocation& site, const std::vector<MaskHour>& hours, const ShadingMask& mask,
                               const MaskThresholds& thresholds, double deltaTSeconds)
{
    MaskJudgement j;
    SunPathCalculator sunPath(site, deltaTSeconds);
    for (const MaskHour& h : hours) {
        if (!ValidStamp(h)) {
            ++j.hoursOutOfRange;
            continue;
        }
        const SunPosition sun = sunPath.AtEpwHour(h.year, h.month, h.day, h.hour);
        const WindowSun state = WindowSunOf(mask, sun.altitudeDeg, sun.azimuthDeg);
        if (state == WindowSun::NotReached) {
            continue;
        }
        const bool shaded = state == WindowSun::Shaded;
        ++j.sunHours;
        j.sunHoursShaded += shaded ? 1 : 0;
        if (std::isnan(h.dryBulbC)) {
            ++j.dryBulbMissing;
        } else if (h.dryBulbC >= thresholds.hotC) {
            ++j.overheatedSunHours;
            j.overheatedShaded += shaded ? 1 : 0;
        } else if (h.dryBulbC <= thresholds.coldC) {
            ++j.underheatedSunHours;
            j.underheatedShaded += shaded ? 1 : 0;
        }
        if (!(h.dniWm2 >= 0 && h.dniWm2 < 9999)) {
            ++j.dniMissing;
            continue;
        }
        // Vertical façade: cos(theta) = cos(altitude) cos(HSA).
        const double hsa = (sun.azimuthDeg - mask.facadeAzimuthDeg) * DegToRad;
        const double beamKWh = h.dniWm2 * std::cos(sun.altitudeDeg * DegToRad) * std::cos(hsa) / 1000.0;
        j.beamOnFacadeKWhM2 += beamKWh;
        if (shaded) {
            j.beamBlockedKWhM2 += beamKWh;
        }
    }
    return j;
}

std::optional<int> ProposeOverhangCutoffDeg(const SiteLocation& site, const std::vector<MaskHour>& hours,
                                            const ShadingMask& mask, const MaskThresholds& thresholds, double share,
                                            double deltaTSeconds)
{
    SunPathCalculator sunPath(site, deltaTSeconds);
    std::size_t overheated = 0;
    std::size_t finShaded = 0;
    std::vector<double> vsas;  // of the overheated sun hours the fins leave open
    for (const MaskHour& h : hours) {
        if (!ValidStamp(h) || std::isnan(h.dryBulbC) || h.dryBulbC < thresholds.hotC) {
            continue;
        }
        const SunPosition sun = sunPath.AtEpwHour(h.year, h.month, h.day, h.hour);
        const ShadowAngles a = ShadowAnglesOf(sun.altitudeDeg, sun.azimuthDeg, mask.facadeAzimuthDeg);
        if (!a.facesSun) {
            continue;
        }
        ++overheated;
        if (FinsShade(mask, a.hsaDeg)) {
            ++finShaded;
        } else {
            vsas.push_back(a.vsaDeg);
        }
    }
    if (overheated == 0) {
        return std::nullopt;
    }
    std::sort(vsas.begin(), vsas.end());
    for (int alpha = 90; alpha >= 0; --alpha) {
        // Hours with VSA >= alpha; an overhang at 90 deg is none.
        const auto from =
            alpha >= NoShadingDeviceDeg ? vsas.end() : std::lower_bound(vsas.begin(), vsas.end(), alpha - AngleSlackDeg);
        const std::size_t shaded = finShaded + static_cast<std::size_t>(vsas.end() - from);
        if (static_cast<double>(shaded) >= share * static_cast<double>(overheated)) {
            return alpha;
        }
    }
    return std::nullopt;  // only when share > 1
}

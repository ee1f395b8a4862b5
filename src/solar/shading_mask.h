#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "sun_position.h"

// The shading mask of a window in a vertical façade: a horizontal overhang
// above it and vertical fins at its sides, each given by its cut-off angle
// (the shadow angle from which it shades the whole window), and how well the
// mask keeps the sun out in the hot hours and lets it in in the cold ones.
// Angles in degrees.

// Horizontal and vertical shadow angles of the sun on a façade.
struct ShadowAngles {
    bool facesSun = false;  // |HSA| < 90 and the sun above the horizon
    double hsaDeg = 0;      // sun azimuth - façade azimuth, in (-180, 180]; positive clockwise
    double vsaDeg = 0;      // profile angle atan(tan(altitude) / cos(HSA)); only when facesSun
};

ShadowAngles ShadowAnglesOf(double sunAltitudeDeg, double sunAzimuthDeg, double facadeAzimuthDeg);

// No overhang, no fin: a cut-off angle of 90 deg.
inline constexpr double NoShadingDeviceDeg = 90.0;

struct ShadingMask {
    double facadeAzimuthDeg = 180;  // the direction the façade faces, clockwise from north, 0-360
    double overhangCutoffDeg = NoShadingDeviceDeg;  // alpha, 0-90: shades when VSA >= alpha
    double finClockwiseCutoffDeg = NoShadingDeviceDeg;         // beta_cw, 0-90: shades when HSA >= beta_cw
    double finCounterclockwiseCutoffDeg = NoShadingDeviceDeg;  // beta_ccw, 0-90: shades when -HSA >= beta_ccw
};

enum class WindowSun {
    NotReached,  // sun below the horizon or behind the façade (|HSA| >= 90)
    Sunlit,      // the sun reaches the window
    Shaded,      // the sun faces the façade but the mask shades the window
};

// Whether the sun at that altitude and azimuth reaches the window. A device
// at 90 deg never shades (VSA and |HSA| stay below 90 where the sun faces the
// façade); the angles' ends are inclusive: VSA = alpha shades (within
// 1e-9 deg, the round-off of the shadow angles).
WindowSun WindowSunOf(const ShadingMask& mask, double sunAltitudeDeg, double sunAzimuthDeg);

// One hour of a weather file for the mask: EPW convention (hour 1-24 ends at
// h local standard time), dry bulb in degC and direct normal irradiance in
// W/m2 (not a number when missing; a missing DNI leaves the hour out of the
// energy only, a missing dry bulb out of the hot and cold counts only).
struct MaskHour {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 1;
    double dryBulbC = 0;
    double dniWm2 = 0;
};

struct MaskThresholds {
    double hotC = 26;   // an hour with dry bulb at or above is overheated
    double coldC = 18;  // an hour with dry bulb at or below is underheated
};

// How a mask does over the hours. "Sunlit" counts the hours in which the sun
// faces the façade (it would reach the window without the mask); "shaded"
// how many of them the mask shades.
struct MaskJudgement {
    std::size_t sunHours = 0;        // the sun faces the façade
    std::size_t sunHoursShaded = 0;  // of those, shaded by the mask
    std::size_t overheatedSunHours = 0;
    std::size_t overheatedShaded = 0;
    std::size_t underheatedSunHours = 0;
    std::size_t underheatedShaded = 0;
    double beamOnFacadeKWhM2 = 0;  // DNI cos(theta) on the façade in the sun hours, without the mask
    double beamBlockedKWhM2 = 0;   // the part of it in the hours the mask shades
    std::size_t hoursOutOfRange = 0;  // month outside 1-12 or hour outside 1-24: left out
    std::size_t dryBulbMissing = 0;   // sun hours without a dry bulb
    std::size_t dniMissing = 0;       // sun hours without a DNI
};

// The judgement of the mask over the hours at the site; every hour's sun at
// the middle of its hour.
MaskJudgement JudgeShadingMask(const SiteLocation& site, const std::vector<MaskHour>& hours, const ShadingMask& mask,
                               const MaskThresholds& thresholds = {}, double deltaTSeconds = DefaultDeltaTSeconds);

// The shallowest overhang, in whole degrees, that shades at least the given
// share (0.9: 90 %) of the overheated sun hours, the mask's fins kept: the
// largest cut-off angle alpha (0-90) that does. A larger alpha is a shorter
// overhang; alpha 0 shades every sun hour, so one exists whenever the share
// is at most 1. nullopt when there are no overheated sun hours.
std::optional<int> ProposeOverhangCutoffDeg(const SiteLocation& site, const std::vector<MaskHour>& hours,
                                            const ShadingMask& mask, const MaskThresholds& thresholds = {},
                                            double share = 0.9, double deltaTSeconds = DefaultDeltaTSeconds);

#include "facade_radiation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DegToRad = Pi / 180.0;

// What each surface needs of its orientation, computed once.
struct SurfaceTrig {
    double cosTilt, sinTilt, azimuthRad;
};

}  // namespace

bool RadiationValuePresent(double valueWm2) { return valueWm2 >= 0 && valueWm2 < 9999; }

std::vector<NamedSurface> StandardFacades()
{
    return {
        {"H", {0, 180}},    {"N", {90, 0}},    {"NE", {90, 45}},  {"E", {90, 90}},  {"SE", {90, 135}},
        {"S", {90, 180}},   {"SW", {90, 225}}, {"W", {90, 270}},  {"NW", {90, 315}},
    };
}

std::size_t FacadeRadiation::TotalHoursUsed() const
{
    return std::accumulate(hoursUsed.begin(), hoursUsed.end(), std::size_t{0});
}

std::size_t FacadeRadiation::TotalHoursMissing() const
{
    return std::accumulate(hoursMissing.begin(), hoursMissing.end(), std::size_t{0});
}

FacadeRadiation ComputeFacadeRadiation(const SiteLocation& site, const std::vector<RadiationHour>& hours,
                                       const FacadeRadiationOptions& options)
{
    FacadeRadiation result;
    std::vector<SurfaceTrig> trig;
    for (const NamedSurface& s : options.surfaces) {
        SurfaceRadiation r;
        r.surface = s;
        result.surfaces.push_back(r);
        trig.push_back({std::cos(s.orientation.tiltDeg * DegToRad), std::sin(s.orientation.tiltDeg * DegToRad),
                        s.orientation.azimuthDeg * DegToRad});
    }
    const double cos85 = std::cos(85.0 * DegToRad);

    SunPathCalculator sunPath(site, options.deltaTSeconds);
    for (const RadiationHour& h : hours) {
        if (h.month < 1 || h.month > 12 || h.hour < 1 || h.hour > 24) {
            ++result.hoursOutOfRange;
            continue;
        }
        const int m = h.month - 1;
        if (!RadiationValuePresent(h.dniWm2) || !RadiationValuePresent(h.dhiWm2) ||
            !RadiationValuePresent(h.ghiWm2)) {
            ++result.hoursMissing[m];
            continue;
        }
        ++result.hoursUsed[m];

        const SunPosition sun = sunPath.AtEpwHour(h.year, h.month, h.day, h.hour);
        const bool up = sun.zenithDeg < 90.0;
        const double zRad = sun.zenithDeg * DegToRad;
        const double cosZ = std::cos(zRad);
        const double sinZ = std::sin(zRad);
        const double sunAzRad = sun.azimuthDeg * DegToRad;
        const bool perez = up && options.sky == SkyModel::Perez1990 && h.dhiWm2 > 0;
        PerezSky sky;
        if (perez) {
            sky = PerezSkyState(h.dhiWm2, h.dniWm2, sun.zenithDeg,
                                ExtraterrestrialNormalWm2(DayOfYear(h.year, h.month, h.day)),
                                KastenYoungAirMass(sun.zenithDeg));
        }
        const double b = std::max(cos85, cosZ);

        for (std::size_t i = 0; i < trig.size(); ++i) {
            const SurfaceTrig& t = trig[i];
            const double ground = h.ghiWm2 * options.albedo * (1.0 - t.cosTilt) / 2.0;
            double beam = 0;
            double diffuse = 0;
            if (up) {
                const double cosTheta = cosZ * t.cosTilt + sinZ * t.sinTilt * std::cos(sunAzRad - t.azimuthRad);
                beam = h.dniWm2 * std::max(0.0, cosTheta);
                if (perez) {
                    // Perez 1990 anisotropic sky, as PerezDiffuseFromSkyWm2.
                    const double a = std::max(0.0, cosTheta);
                    diffuse = std::max(0.0, h.dhiWm2 * ((1.0 - sky.f1) * (1.0 + t.cosTilt) / 2.0 +
                                                        sky.f1 * a / b + sky.f2 * t.sinTilt));
                } else {
                    diffuse = h.dhiWm2 * (1.0 + t.cosTilt) / 2.0;
                }
            } else {
                diffuse = h.dhiWm2 * (1.0 + t.cosTilt) / 2.0;
            }
            SurfaceRadiation& r = result.surfaces[i];
            r.monthlyBeamKWhM2[m] += beam / 1000.0;
            r.monthlyDiffuseKWhM2[m] += diffuse / 1000.0;
            r.monthlyGroundKWhM2[m] += ground / 1000.0;
        }
    }

    for (SurfaceRadiation& r : result.surfaces) {
        for (int m = 0; m < 12; ++m) {
            r.monthlyKWhM2[m] = r.monthlyBeamKWhM2[m] + r.monthlyDiffuseKWhM2[m] + r.monthlyGroundKWhM2[m];
            r.yearlyKWhM2 += r.monthlyKWhM2[m];
            r.yearlyBeamKWhM2 += r.monthlyBeamKWhM2[m];
            r.yearlyDiffuseKWhM2 += r.monthlyDiffuseKWhM2[m];
            r.yearlyGroundKWhM2 += r.monthlyGroundKWhM2[m];
        }
    }
    return result;
}

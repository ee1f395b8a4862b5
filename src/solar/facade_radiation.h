#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "sky_irradiance.h"
#include "sun_position.h"

// Monthly and yearly solar radiation (kWh/m2) on the horizontal and on
// façades from the hours of a weather file.

// One hour of a weather file in the EPW convention: hour 1-24 is the hour
// ending at h local standard time. A radiation value that is not a number,
// negative, or 9999 and above (the EPW mark of a missing value) makes the
// hour missing: it is left out of every sum and counted.
struct RadiationHour {
    int year = 2000;
    int month = 1;  // 1-12
    int day = 1;
    int hour = 1;   // 1-24
    double dniWm2 = 0;
    double dhiWm2 = 0;
    double ghiWm2 = 0;
};

// Whether a radiation value of a weather hour is present (see RadiationHour).
bool RadiationValuePresent(double valueWm2);

// A surface to sum on, with its name for tables ("N", "NE", ..., "H").
struct NamedSurface {
    const char* name = "";
    SurfaceOrientation orientation;
};

// The horizontal and the vertical façades facing N, NE, E, SE, S, SW, W, NW
// (azimuths 0, 45, ..., 315), in that order: the nine surfaces of the
// program's façade table.
std::vector<NamedSurface> StandardFacades();

struct FacadeRadiationOptions {
    SkyModel sky = SkyModel::Perez1990;
    double albedo = DefaultAlbedo;
    double deltaTSeconds = DefaultDeltaTSeconds;
    std::vector<NamedSurface> surfaces = StandardFacades();
};

// Sums on one surface (kWh/m2): the total and its beam, sky diffuse and
// ground-reflected parts, by month ([0] is January) and for the whole period.
struct SurfaceRadiation {
    NamedSurface surface;
    std::array<double, 12> monthlyKWhM2{};
    std::array<double, 12> monthlyBeamKWhM2{};
    std::array<double, 12> monthlyDiffuseKWhM2{};
    std::array<double, 12> monthlyGroundKWhM2{};
    double yearlyKWhM2 = 0;
    double yearlyBeamKWhM2 = 0;
    double yearlyDiffuseKWhM2 = 0;
    double yearlyGroundKWhM2 = 0;
};

struct FacadeRadiation {
    std::vector<SurfaceRadiation> surfaces;  // in the order of the options' surfaces
    std::array<std::size_t, 12> hoursUsed{};     // hours summed, by month
    std::array<std::size_t, 12> hoursMissing{};  // hours left out for a missing value, by month
    std::size_t hoursOutOfRange = 0;  // month outside 1-12 or hour outside 1-24: left out
    std::size_t TotalHoursUsed() const;
    std::size_t TotalHoursMissing() const;
};

// The sums over the hours at the site. Each hour's sun is computed once (at
// the middle of its hour, SunPathCalculator) and serves every surface; so
// does the Perez sky state. Hours may be in any order and of any years.
FacadeRadiation ComputeFacadeRadiation(const SiteLocation& site, const std::vector<RadiationHour>& hours,
                                       const FacadeRadiationOptions& options = {});

#include "file_solar.h"

#include <cmath>
#include <limits>

#include "engine/text_utf8.h"

namespace {

double Present(double v)
{
    return std::isfinite(v) ? v : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

SolarSite SolarSiteOf(const ConversionResult& file, const SolarSiteGiven& given)
{
    SolarSite s;
    const std::optional<double> lat = given.latitudeDeg ? given.latitudeDeg : file.latitudeDeg;
    const std::optional<double> lon = given.longitudeDeg ? given.longitudeDeg : file.longitudeDeg;
    const std::optional<double> tz = given.timeZoneHours ? given.timeZoneHours : file.timeZoneHours;
    s.missing.latitude = !lat;
    s.missing.longitude = !lon;
    s.missing.timeZone = !tz;
    s.location.latitudeDeg = lat.value_or(0);
    s.location.longitudeDeg = lon.value_or(0);
    s.location.timeZoneHours = tz.value_or(0);
    s.location.elevationM = file.epw ? file.elevationM : 0;
    s.fromFile = file.epw && !given.any() && !s.missing.any();
    return s;
}

std::vector<RadiationHour> RadiationHoursOf(const std::vector<HourProperties>& hours)
{
    std::vector<RadiationHour> out;
    out.reserve(hours.size());
    for (const HourProperties& h : hours) {
        RadiationHour r;
        r.year = SunYearOf(h);
        r.month = h.month;
        r.day = h.day;
        r.hour = h.hour + 1;
        r.dniWm2 = Present(h.directNormalWhM2);
        r.dhiWm2 = Present(h.diffuseHorizontalWhM2);
        r.ghiWm2 = Present(h.globalHorizontalWhM2);
        out.push_back(r);
    }
    return out;
}

namespace {

template <class Hour>
MaskHour MaskHourOf(const Hour& h, double dryBulbC)
{
    MaskHour m;
    m.year = SunYearOf(h);
    m.month = h.month;
    m.day = h.day;
    m.hour = h.hour + 1;
    m.dryBulbC = dryBulbC;
    m.dniWm2 = RadiationValuePresent(h.directNormalWhM2) ? h.directNormalWhM2
                                                           : std::numeric_limits<double>::quiet_NaN();
    return m;
}

}  // namespace

std::vector<MaskHour> MaskHoursOf(const std::vector<HourProperties>& hours)
{
    std::vector<MaskHour> out;
    out.reserve(hours.size());
    for (const HourProperties& h : hours)
        out.push_back(MaskHourOf(h, h.air.dryBulbC));
    return out;
}

std::vector<MaskHour> MaskHoursOf(const std::vector<HourState>& hours)
{
    std::vector<MaskHour> out;
    out.reserve(hours.size());
    for (const HourState& h : hours)
        out.push_back(MaskHourOf(h, h.dryBulbC));
    return out;
}

FileSolar SolarOfFile(const ConversionEntries& entries, const SolarRequest& request)
{
    WeatherHoursLimits limits;
    limits.solarAndWind = true;
    WeatherHours w = LoadWeatherHours(entries, limits);
    // A file whose fields after the humidity are no numbers is read without
    // its radiation: the sun's positions and the mask still stand.
    if (!w.result.ok() && w.result.epw)
        w = LoadWeatherHours(entries);
    return SolarOfHours(w, entries, request);
}

FileSolar SolarOfHours(const WeatherHours& w, const ConversionEntries& entries, const SolarRequest& request)
{
    FileSolar out;
    out.result = w.result;
    out.file = TextAsUtf8(entries.inputPath);
    out.sky = request.radiation.sky;
    out.albedo = request.radiation.albedo;
    out.mask = request.mask;
    out.thresholds = request.thresholds;
    if (!w.result.ok())
        return out;
    out.station = w.result.station;
    out.hours = w.hours.size();
    out.site = SolarSiteOf(w.result, request.site);
    if (out.site.missing.any()) {
        out.problem = SolarProblem::NoSite;
        return out;
    }
    const SiteLocation& site = out.site.location;
    if (w.result.epw) {
        out.radiation = ComputeFacadeRadiation(site, RadiationHoursOf(w.hours), request.radiation);
    } else {
        out.problem = SolarProblem::NoRadiation;
    }
    if (request.mask) {
        const std::vector<MaskHour> hours = MaskHoursOf(w.hours);
        out.shading = JudgeShadingMask(site, hours, *request.mask, request.thresholds,
                                       request.radiation.deltaTSeconds);
        out.proposedOverhangDeg = ProposeOverhangCutoffDeg(site, hours, *request.mask, request.thresholds, 0.9,
                                                           request.radiation.deltaTSeconds);
    }
    if (request.positions) {
        SunPathCalculator sun(site, request.radiation.deltaTSeconds);
        out.positions.reserve(w.hours.size());
        for (const HourProperties& h : w.hours) {
            const SunPosition p = sun.AtEpwHour(SunYearOf(h), h.month, h.day, h.hour + 1);
            out.positions.push_back({h.month, h.day, w.result.epw ? h.hour + 1 : h.hour, p.altitudeDeg, p.azimuthDeg});
        }
    }
    return out;
}

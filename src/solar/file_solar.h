#pragma once

#include <optional>
#include <string>
#include <vector>

#include "convert/conversion_job.h"
#include "facade_radiation.h"
#include "shading_mask.h"
#include "solar_inputs.h"
#include "sun_position.h"

// The sun at the site of one weather file: where the site is, the radiation
// on the façades, the judgement of a window's shading mask and the sun's
// position hour by hour, as the page "Sol", the command "sun" and the
// climate report take them.

// The year of the sun of an hour whose file gives none (TRY and raw files,
// typical years without dates): a year of 365 days near the present, whose
// Delta T is the program's (DefaultDeltaTSeconds).
inline constexpr int YearOfUndatedHours = 2023;

// The year the sun of an hour is taken in: the record's own, or
// YearOfUndatedHours.
inline int SunYearOf(const HourProperties& hour) { return hour.year > 0 ? hour.year : YearOfUndatedHours; }
inline int SunYearOf(const HourState& hour) { return hour.year > 0 ? hour.year : YearOfUndatedHours; }

// The parts of the site the user gave (--latitude, --longitude,
// --time-zone, or the page's fields); each overrides an EPW file's own.
struct SolarSiteGiven {
    std::optional<double> latitudeDeg;
    std::optional<double> longitudeDeg;
    std::optional<double> timeZoneHours;
    bool any() const { return latitudeDeg || longitudeDeg || timeZoneHours; }
};

// The site of a file: the EPW's LOCATION fields 7 to 9 (and elevation), each
// replaced by a part given. Without every part (a TRY or raw file with
// nothing given, or an EPW file whose field is unsound) missing names them.
struct SolarSite {
    SiteLocation location;
    bool fromFile = false;  // every part came from the file's LOCATION line
    struct Missing {
        bool latitude = false;
        bool longitude = false;
        bool timeZone = false;
        bool any() const { return latitude || longitude || timeZone; }
    } missing;
};
SolarSite SolarSiteOf(const ConversionResult& file, const SolarSiteGiven& given);

// What is asked of the file's hours.
struct SolarRequest {
    SolarSiteGiven site;
    FacadeRadiationOptions radiation;  // sky model, albedo, surfaces (the nine standard ones and any typed)
    std::optional<ShadingMask> mask;   // judged when given
    MaskThresholds thresholds;         // hot and cold dry bulbs of the mask's judgement
    bool positions = false;            // the sun of every hour of the interval
};

// The sun of one hour of the interval, in the file's own hour numbering
// (an EPW file's 1-24, a TRY or raw file's 0-23).
struct SunHour {
    int month = 1;
    int day = 1;
    int hour = 1;
    double altitudeDeg = 0;
    double azimuthDeg = 0;
};

// Why the sun of a file could not be worked out beyond its reading.
enum class SolarProblem {
    None,
    NoSite,        // the site is incomplete: SolarSite::missing says which parts
    NoRadiation,   // not an EPW file: no radiation to sum (positions and mask hours still stand)
};

struct FileSolar {
    ConversionResult result;  // the reading of the file (result.ok() false: nothing else is set)
    std::string file;         // as named, shown as UTF-8
    std::string station;
    SolarSite site;
    SolarProblem problem = SolarProblem::None;
    SkyModel sky = SkyModel::Perez1990;
    double albedo = DefaultAlbedo;
    std::size_t hours = 0;                      // hours of the interval read
    std::optional<FacadeRadiation> radiation;   // EPW files with a site
    std::optional<ShadingMask> mask;
    MaskThresholds thresholds;
    std::optional<MaskJudgement> shading;       // with a mask and a site
    std::optional<int> proposedOverhangDeg;     // the smallest overhang shading 90 % of the overheated sun hours
    std::vector<SunHour> positions;             // with SolarRequest::positions and a site
    bool ok() const { return result.ok() && problem != SolarProblem::NoSite; }
};

// Reads the file of the entries (its radiation with it) and works out what
// the request asks. The interval options of the entries apply.
FileSolar SolarOfFile(const ConversionEntries& entries, const SolarRequest& request);

// The same of hours already read (WeatherHoursLimits::solarAndWind for the
// radiation) with the reading's result.
FileSolar SolarOfHours(const WeatherHours& hours, const ConversionEntries& entries, const SolarRequest& request);

// The hours as the façade sums and the mask take them (EPW convention, hour
// 1-24 ending at h local standard time; the year of SunYearOf).
std::vector<RadiationHour> RadiationHoursOf(const std::vector<HourProperties>& hours);
std::vector<MaskHour> MaskHoursOf(const std::vector<HourProperties>& hours);
std::vector<MaskHour> MaskHoursOf(const std::vector<HourState>& hours);

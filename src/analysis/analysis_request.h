#pragma once

#include <string>

#include "comfort/comfort_settings.h"
#include "convert/conversion_job.h"

// What the window "Análise climática" reads a weather file with: the
// settings every page shares. An EPW file's kind is told by its content; a
// file that is not EPW is read as TRY records or as raw data after
// `otherKind`.
struct AnalysisRequest {
    // Where the pressure comes from. The default is the command line's: an
    // EPW file's own elevation (altitude 0 m for a file without one).
    enum class Pressure {
        FileElevation,
        TypedPressure,  // pressureKPa for every hour
        TypedAltitude,  // the pressure of altitudeM by the altitude fit
        StationHourly,  // each hour's own station pressure (EPW only)
    };
    // How a file that is not EPW is read.
    enum class OtherKind {
        Try,             // fixed-column TRY records
        RawWetBulb,      // raw lines: dry bulb and wet bulb (tenths of degC)
        RawHumidity,     // raw lines: dry bulb and relative humidity
    };

    Pressure pressure = Pressure::FileElevation;
    double pressureKPa = 101.325;
    double altitudeM = 0;
    HumiditySource humidity = HumiditySource::DewPoint;  // EPW column for the humidity
    ConversionDate start{1, 1, 0};
    ConversionDate end{31, 12, 23};
    OtherKind otherKind = OtherKind::Try;
    ConversionDate dataStart{1, 1, 0};  // date of a raw file's first line

    // Comfort settings of every page: the PMV model, metabolic rate (met),
    // clothing (clo), air speed (m/s); their pressure is not read (each page
    // takes the pressure the hours were read at).
    ComfortSettings comfort;
    // The bases (degC) of the climate report's heating and cooling
    // degree-days and degree-hours.
    double heatingBaseC = 18;
    double coolingBaseC = 18;

    bool operator==(const AnalysisRequest&) const = default;
    // Whether the hours must be read again to go from one to the other
    // (anything but the comfort settings and the degree-day bases changed).
    bool SameReading(const AnalysisRequest& other) const;
};

// The entries that read the file at path with these settings
// (LoadWeatherHours): the pressure or altitude written with a point and
// enough decimals to give back the value typed.
ConversionEntries AnalysisEntries(const AnalysisRequest& request, const std::string& path);

// The kind a file that is not EPW is read as, told by its name: ".raw"
// files are raw data, relative humidity when the name holds ".rh." (as
// "site.rh.raw"), wet bulb otherwise; any other name is TRY.
AnalysisRequest::OtherKind OtherKindOfName(const std::string& path);

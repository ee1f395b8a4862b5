#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/physical_ranges.h"
#include "engine/funcoes.h"
#include "engine/progress.h"
#include "hour_readers.h"
#include "hour_writers.h"
#include "weather_source.h"

// What a conversion makes.
enum class ConversionKind {
    Properties,  // TRY file to properties file
    Try,         // raw hourly data to TRY file
};

struct ConversionDate {
    int day = 1;
    int month = 1;
    int hour = 0;

    bool operator==(const ConversionDate&) const = default;
};

// The entries of one conversion, as the dialogs and the command line take
// them from the user.
struct ConversionEntries {
    ConversionKind kind = ConversionKind::Properties;
    std::string inputPath;
    std::string outputPath;
    bool standardOutput = false;  // write to standard output instead of outputPath
    bool pressureGiven = false;   // valueText is a pressure in kPa, else an altitude in m
    std::string valueText = "0";
    ConversionDate start{1, 1, 0};
    ConversionDate end{31, 12, 23};
    ConversionDate dataStart{1, 1, 0};  // date of a raw file's first line
    bool rhInput = false;               // a raw file's second column is the relative humidity
    // Weather files (EPW): where the pressure and the humidity come from. A
    // file without an elevation (TRY, raw) takes FileElevation as the
    // typed value, altitude 0 m by default.
    PressureSource pressureSource = PressureSource::Entered;
    HumiditySource humidity = HumiditySource::DewPoint;
    PropertiesFormat format = PropertiesFormat::Text;
};

// How a conversion ended: done, refused before it started (in the order of
// the checks), or stopped.
enum class ConversionOutcome {
    Done,
    InvalidValue,     // the pressure or altitude is no number, negative, or a pressure of 0
    BadInterval,      // interval start after its end
    BadDataStart,     // data start after the interval start
    SameFile,         // output and input are one file
    OutputExists,     // and may not be replaced
    InputNotOpened,   // missing, unreadable or not a regular file
    OutputNotOpened,
    Stopped,          // the run stopped early: run.stop says why
    WriteFailed,      // the output could not be written in full
    StationPressureNeedsEpw,  // hourly station pressure asked of a file without it
    NoHours,          // the file holds no hour of the interval
};

// Where the pressure of every hour came from, for the messages.
enum class PressureOrigin {
    TypedPressure,  // the pressure typed (or fixed by the caller)
    TypedAltitude,  // the pressure of the altitude typed
    FileElevation,  // the pressure of an EPW file's own elevation
    NoElevation,    // the file's elevation asked of a file without one: altitude 0 m
    StationHourly,  // each hour's station pressure
};

struct ConversionResult {
    ConversionOutcome outcome = ConversionOutcome::Done;
    RunResult run;  // what the run wrote, and why it stopped
    // What a weather file gave: its station, the pressure of every hour
    // (none with hourly station pressure) and the humidity column used.
    bool epw = false;
    std::string station;
    // An EPW file's site (LOCATION fields 7 to 9 and 10) where sound.
    std::optional<double> latitudeDeg;
    std::optional<double> longitudeDeg;
    std::optional<double> timeZoneHours;
    double elevationM = 0;
    std::optional<float> pressureKPa;
    HumiditySource humidity = HumiditySource::DewPoint;
    // Where pressureKPa came from, and the altitude (m) behind it for a
    // typed altitude or a file's elevation.
    PressureOrigin pressureOrigin = PressureOrigin::TypedAltitude;
    double altitudeM = 0;
    // The input as named by the user, and why it could not be opened (an
    // errno value) for InputNotOpened.
    std::string inputPath;
    int inputError = 0;
    bool ok() const { return outcome == ConversionOutcome::Done; }
};

// Every hour of a TRY or EPW file over the interval of the entries, with
// its moist-air state, as the properties conversion computes it (the
// output of the entries is not used). Entries of TRY generation read a file
// that is not EPW as raw data, from their data start, with their humidity
// column (wet bulb or relative humidity).
struct WeatherHours {
    ConversionResult result;  // Done, a refusal, a stop, or NoHours
    std::optional<EpwDesignConditions> design;  // an EPW file's own ASHRAE design values
    std::vector<HourProperties> hours;
};
// What a reader of hours may ask beyond the entries: a fixed pressure (kPa)
// for every kind of file, the range of an EPW file's dry bulbs, and an EPW
// file's radiation and wind.
struct WeatherHoursLimits {
    std::optional<float> pressureKPa;
    double dryBulbMinC = DryBulbRangeC.low;
    double dryBulbMaxC = DryBulbRangeC.high;
    bool solarAndWind = false;
};
WeatherHours LoadWeatherHours(const ConversionEntries& entries, const WeatherHoursLimits& limits = {});

// The pressure (kPa) or altitude (m) as typed: a decimal number with a point
// or a comma ("101.325", "101,325"), blanks around it allowed, within
// PressureRangeKPa or AltitudeRangeM. False for anything else.
bool ParseEnvironmentValue(const std::string& text, bool pressure, float& value);

// Whether a raw file's name says its second column is the relative
// humidity: its name holds ".rh." in any case ("site.rh.raw"); any other raw
// file holds wet bulbs.
bool RawNameSaysRelativeHumidity(const std::string& path);

// A decimal number with a point or a comma; false for anything else,
// including exponents and trailing text.
bool ParseDecimal(const std::string& text, double& value);

// One conversion on the engine object: Check runs the checks in their order
// and opens both files; Run converts and closes them. Files left open (a
// refusal after opening, an exception) are closed by the destructor.
class ConversionJob {
public:
    ConversionJob(TFuncoes& engine, ConversionEntries entries);
    ~ConversionJob();
    ConversionJob(const ConversionJob&) = delete;
    ConversionJob& operator=(const ConversionJob&) = delete;

    // mayReplaceOutput is asked only when the output exists (and is not a
    // folder); false refuses with OutputExists.
    ConversionResult Check(const std::function<bool()>& mayReplaceOutput);
    ConversionResult Run(ProgressSink& progress);
    ConversionResult Run();

    const ConversionEntries& Entries() const { return entries_; }

private:
    void CloseAll();
    std::FILE* Input() const;

    TFuncoes& engine_;
    ConversionEntries entries_;
    float value_ = 0;
    bool epw_ = false;
};

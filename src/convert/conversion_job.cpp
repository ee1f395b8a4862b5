#include "conversion_job.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <locale>
#include <sstream>
#include <sys/stat.h>

#include "conversion_messages.h"
#include "engine/file_identity.h"
#include "engine/physical_ranges.h"
#include "formats/epw_file.h"

bool RawNameSaysRelativeHumidity(const std::string& path)
{
    std::string name = std::filesystem::path(path).filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find(".rh.") != std::string::npos;
}

bool ParseDecimal(const std::string& text, double& value)
{
    std::string s = text;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    int digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        s[i] = '.';
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0 || i != s.size())
        return false;
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    in >> value;
    return !in.fail();
}

bool ParseEnvironmentValue(const std::string& text, bool pressure, float& value)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    size_t first = 0;
    size_t last = text.size();
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    double number = 0;
    // Within the program's one range of each: sites below sea level have a
    // negative altitude; no pressure exists at 0 kPa.
    const PhysicalRange range = pressure ? PressureRangeKPa : AltitudeRangeM;
    if (!ParseDecimal(text.substr(first, last - first), number) || !range.Contains(number))
        return false;
    value = static_cast<float>(number);
    if (value == 0)
        value = 0;  // -0 typed is 0
    return true;
}

namespace {

bool IsFolder(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

ConversionJob::ConversionJob(TFuncoes& engine, ConversionEntries entries) : engine_(engine), entries_(std::move(entries)) {}

ConversionJob::~ConversionJob() { CloseAll(); }

void ConversionJob::CloseAll()
{
    engine_.CloseTryInput();
    engine_.DiscardPropsOutput();
    engine_.CloseRawInput();
    engine_.DiscardTryOutput();
}

namespace {

ConversionResult Refusal(ConversionOutcome why)
{
    ConversionResult r;
    r.outcome = why;
    return r;
}

// The checks of the value and the interval, in their order; Done when both
// pass (the interval then set on the engine).
ConversionOutcome CheckValueAndInterval(TFuncoes& engine, const ConversionEntries& e, float& value)
{
    // A value outside the program's ranges of pressure and altitude is refused.
    if (e.pressureSource == PressureSource::Entered && !ParseEnvironmentValue(e.valueText, e.pressureGiven, value))
        return ConversionOutcome::InvalidValue;
    if (!engine.SetInterval(e.start.day, e.start.month, e.start.hour, e.end.day, e.end.month, e.end.hour))
        return ConversionOutcome::BadInterval;
    return ConversionOutcome::Done;
}

// The engine's pressure from the typed value; altitude 0 m when the file's
// own elevation or station pressure is to be used (EPW files set their own).
void ApplyPressure(TFuncoes& engine, const ConversionEntries& e, float value)
{
    if (e.pressureSource == PressureSource::Entered && e.pressureGiven)
        engine.SetPressure(value);
    else
        engine.SetPressureFromAltitude(e.pressureSource == PressureSource::Entered ? value : 0.0f);
}

// Where the pressure of the hours came from: the entries' source and value
// as the engine took them, and the kind of file that was read.
void NotePressureOrigin(ConversionResult& r, const ConversionEntries& e, float value, const WeatherSource& source)
{
    const bool epw = source.kind == WeatherKind::Epw;
    if (e.pressureSource == PressureSource::StationHourly && epw) {
        r.pressureOrigin = PressureOrigin::StationHourly;
    } else if (e.pressureSource == PressureSource::FileElevation) {
        r.pressureOrigin = epw ? PressureOrigin::FileElevation : PressureOrigin::NoElevation;
        r.altitudeM = epw ? source.elevationM : 0.0;
    } else if (e.pressureGiven) {
        r.pressureOrigin = PressureOrigin::TypedPressure;
    } else {
        r.pressureOrigin = PressureOrigin::TypedAltitude;
        r.altitudeM = value;
    }
}

}  // namespace

namespace {

// The input's errno after a failed open: a folder opens on Linux but is no
// file of hours.
int OpenError(const std::string& path)
{
    const int error = errno;
    if (IsFolder(path))
        return EISDIR;
    return error == ENODEV ? NotRegularFileError : error;
}

ConversionOutcome OutcomeOf(WeatherOpen opened)
{
    switch (opened) {
    case WeatherOpen::Ok:
        return ConversionOutcome::Done;
    case WeatherOpen::StationPressureNeedsEpw:
        return ConversionOutcome::StationPressureNeedsEpw;
    case WeatherOpen::Stopped:
        return ConversionOutcome::Stopped;
    }
    return ConversionOutcome::Stopped;
}

// A run that stopped, or one that found no hour of the interval.
ConversionOutcome OutcomeOfRun(const RunResult& run)
{
    if (!run.ok())
        return ConversionOutcome::Stopped;
    if (run.records == 0 && run.dropped == 0)
        return ConversionOutcome::NoHours;
    return ConversionOutcome::Done;
}

}  // namespace

WeatherHours LoadWeatherHours(const ConversionEntries& e, const WeatherHoursLimits& limits)
{
    WeatherHours w;
    w.result.inputPath = e.inputPath;
    TFuncoes engine;
    float value = 0;
    const ConversionOutcome checked = CheckValueAndInterval(engine, e, value);
    if (checked != ConversionOutcome::Done) {
        w.result.outcome = checked;
        return w;
    }
    // Entries of TRY generation read a file that is not EPW as raw data
    // from its data start, its second column as they say.
    const bool raw = e.kind == ConversionKind::Try;
    if (raw) {
        if (!engine.SetDataStart(e.dataStart.day, e.dataStart.month, e.dataStart.hour)) {
            w.result.outcome = ConversionOutcome::BadDataStart;
            return w;
        }
        engine.SetRhInput(e.rhInput);
    }
    errno = 0;
    if (!engine.OpenTryInput(e.inputPath.c_str())) {
        w.result.outcome = ConversionOutcome::InputNotOpened;
        w.result.inputError = OpenError(e.inputPath);
        return w;
    }
    WeatherReading reading;
    reading.rawData = raw;
    reading.pressure = e.pressureSource;
    reading.humidity = e.humidity;
    reading.dryBulbMinC = limits.dryBulbMinC;
    reading.dryBulbMaxC = limits.dryBulbMaxC;
    reading.solarAndWind = limits.solarAndWind;
    if (limits.pressureKPa) {
        engine.SetPressure(*limits.pressureKPa);
        reading.pressure = PressureSource::Entered;
    } else {
        ApplyPressure(engine, e, value);
    }
    NullProgress none;
    WeatherSource source;
    const WeatherOpen opened = OpenWeatherSource(engine, engine.TryInFile, reading, none, source, w.result.run);
    w.result.epw = source.kind == WeatherKind::Epw;
    w.result.humidity = e.humidity;
    w.result.outcome = OutcomeOf(opened);
    if (opened == WeatherOpen::Ok) {
        w.result.station = source.station;
        w.result.latitudeDeg = source.latitudeDeg;
        w.result.longitudeDeg = source.longitudeDeg;
        w.result.timeZoneHours = source.timeZoneHours;
        w.result.elevationM = source.elevationM;
        w.result.pressureKPa = source.pressureKPa;
        if (limits.pressureKPa)
            w.result.pressureOrigin = PressureOrigin::TypedPressure;
        else
            NotePressureOrigin(w.result, e, value, source);
        w.design = source.design;
        HourProperties hour;
        while (source.hours->Next(hour, w.result.run))
            w.hours.push_back(hour);
        w.result.run.records = static_cast<int>(w.hours.size());
        w.result.outcome = OutcomeOfRun(w.result.run);
    }
    engine.CloseTryInput();
    return w;
}

ConversionResult ConversionJob::Check(const std::function<bool()>& mayReplaceOutput)
{
    const ConversionEntries& e = entries_;
    const bool props = e.kind == ConversionKind::Properties;
    const auto refuse = Refusal;
    const ConversionOutcome checked = CheckValueAndInterval(engine_, e, value_);
    if (checked != ConversionOutcome::Done)
        return refuse(checked);
    if (!props && !engine_.SetDataStart(e.dataStart.day, e.dataStart.month, e.dataStart.hour))
        return refuse(ConversionOutcome::BadDataStart);
    if (!e.standardOutput) {
        // Different names can lead to one file (links, "." and ".."): writing
        // the output would then destroy the input before it is read.
        if (SameFile(e.inputPath, e.outputPath))
            return refuse(ConversionOutcome::SameFile);
        if (FileExists(e.outputPath) && !IsFolder(e.outputPath) && !mayReplaceOutput())
            return refuse(ConversionOutcome::OutputExists);
    }
    errno = 0;
    const bool inputOpen = props ? engine_.OpenTryInput(e.inputPath.c_str()) : engine_.OpenRawInput(e.inputPath.c_str());
    if (!inputOpen) {
        ConversionResult r = refuse(ConversionOutcome::InputNotOpened);
        r.inputPath = e.inputPath;
        r.inputError = OpenError(e.inputPath);
        return r;
    }
    epw_ = LooksLikeEpw(Input());
    if (!epw_ && e.pressureSource == PressureSource::StationHourly) {
        CloseAll();
        return refuse(ConversionOutcome::StationPressureNeedsEpw);
    }
    bool outputOpen;
    if (e.standardOutput)
        outputOpen = props ? engine_.AttachPropsOutput(stdout) : engine_.AttachTryOutput(stdout);
    else
        outputOpen = props ? engine_.OpenPropsOutput(e.outputPath.c_str()) : engine_.OpenTryOutput(e.outputPath.c_str());
    if (!outputOpen) {
        CloseAll();
        return refuse(ConversionOutcome::OutputNotOpened);
    }
    ApplyPressure(engine_, e, value_);
    engine_.SetRhInput(e.rhInput);
    return {};
}

std::FILE* ConversionJob::Input() const
{
    return entries_.kind == ConversionKind::Properties ? engine_.TryInFile : engine_.RawFile;
}

ConversionResult ConversionJob::Run(ProgressSink& progress)
{
    ConversionResult result;
    result.inputPath = entries_.inputPath;
    const bool props = entries_.kind == ConversionKind::Properties;
    // A leap year has 8784 hours.
    progress.SetRange(1, epw_ ? HoursPerYear + 24 : HoursPerYear);
    progress.SetStep(1);
    WeatherReading reading;
    reading.rawData = !props;
    reading.pressure = entries_.pressureSource;
    reading.humidity = entries_.humidity;
    WeatherSource source;
    const WeatherOpen opened = OpenWeatherSource(engine_, Input(), reading, progress, source, result.run);
    result.epw = source.kind == WeatherKind::Epw;
    if (result.epw)
        result.humidity = entries_.humidity;
    if (opened == WeatherOpen::Ok) {
        result.station = source.station;
        result.latitudeDeg = source.latitudeDeg;
        result.longitudeDeg = source.longitudeDeg;
        result.timeZoneHours = source.timeZoneHours;
        result.elevationM = source.elevationM;
        result.pressureKPa = source.pressureKPa;
        NotePressureOrigin(result, entries_, value_, source);
        result.run = props ? WriteProperties(engine_.PropsFile, *source.hours, entries_.format, progress)
                           : GenerateTryFromHours(engine_.TryOutFile, *source.hours, progress);
    }
    const bool inputClosed = props ? engine_.CloseTryInput() : engine_.CloseRawInput();
    (void)inputClosed;  // nothing is lost when an input fails to close
    result.outcome = opened == WeatherOpen::Ok ? OutcomeOfRun(result.run) : OutcomeOf(opened);
    // No hour of the interval, or a run that stopped before its first
    // record: an empty file or a header alone is no result, and a file that
    // was there stays. A run that stopped later keeps the records before the
    // stop.
    const bool nothingWritten = result.outcome == ConversionOutcome::NoHours ||
                                (opened == WeatherOpen::Ok && !result.run.ok() && result.run.records == 0);
    if (nothingWritten && !entries_.standardOutput) {
        props ? engine_.DiscardPropsOutput() : engine_.DiscardTryOutput();
        return result;
    }
    // A file that could not be written in full is no result to report, and
    // does not take the place of the one that was there.
    const bool written = props ? engine_.ClosePropsOutput() : engine_.CloseTryOutput();
    if (result.ok() && !written)
        result.outcome = ConversionOutcome::WriteFailed;
    return result;
}

ConversionResult ConversionJob::Run()
{
    NullProgress none;
    return Run(none);
}

#include "conversion_job.h"

#include <locale>
#include <sstream>
#include <sys/stat.h>

#include "engine/file_identity.h"
#include "formats/epw_file.h"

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
    if (!ParseDecimal(text.substr(first, last - first), number) || number < 0)
        return false;
    const float v = static_cast<float>(number);
    if (pressure && !(v > 0))
        return false;
    value = v;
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
    engine_.ClosePropsOutput();
    engine_.CloseRawInput();
    engine_.CloseTryOutput();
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
    // A negative value is no pressure and no altitude; neither is a pressure
    // of 0 kPa, under which no moist-air property exists.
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

}  // namespace

WeatherHours LoadWeatherHours(const ConversionEntries& e)
{
    WeatherHours w;
    TFuncoes engine;
    float value = 0;
    const ConversionOutcome checked = CheckValueAndInterval(engine, e, value);
    if (checked != ConversionOutcome::Done) {
        w.result.outcome = checked;
        return w;
    }
    if (!engine.OpenTryInput(e.inputPath.c_str())) {
        w.result.outcome = ConversionOutcome::InputNotOpened;
        return w;
    }
    ApplyPressure(engine, e, value);
    std::FILE* in = engine.TryInFile;
    NullProgress none;
    HourProperties hour;
    w.result.epw = LooksLikeEpw(in);
    if (!w.result.epw && e.pressureSource == PressureSource::StationHourly) {
        w.result.outcome = ConversionOutcome::StationPressureNeedsEpw;
    } else if (w.result.epw) {
        EpwHours hours(engine, in, e.humidity, e.pressureSource);
        w.result.humidity = e.humidity;
        if (hours.ReadHeader(w.result.run)) {
            w.result.station = hours.Header().station;
            w.design = hours.Header().design;
            w.result.pressureKPa = hours.PressureKPa();
            while (hours.Next(hour, w.result.run))
                w.hours.push_back(hour);
        }
    } else {
        TryHours hours(engine, in, none);
        w.result.pressureKPa = engine.Pressure;
        while (hours.Next(hour, w.result.run))
            w.hours.push_back(hour);
    }
    engine.CloseTryInput();
    if (w.result.outcome == ConversionOutcome::Done && !w.result.run.ok())
        w.result.outcome = ConversionOutcome::Stopped;
    if (w.result.ok() && w.hours.empty())
        w.result.outcome = ConversionOutcome::NoHours;
    w.result.run.records = static_cast<int>(w.hours.size());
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
    const bool inputOpen = props ? engine_.OpenTryInput(e.inputPath.c_str()) : engine_.OpenRawInput(e.inputPath.c_str());
    if (!inputOpen)
        return refuse(ConversionOutcome::InputNotOpened);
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
    const bool props = entries_.kind == ConversionKind::Properties;
    if (epw_) {
        // A leap year has 8784 hours.
        progress.SetRange(1, HoursPerYear + 24);
        progress.SetStep(1);
        EpwHours hours(engine_, Input(), entries_.humidity, entries_.pressureSource);
        result.epw = true;
        result.humidity = entries_.humidity;
        if (hours.ReadHeader(result.run)) {
            result.station = hours.Header().station;
            result.pressureKPa = hours.PressureKPa();
            result.run = props ? WriteProperties(engine_.PropsFile, hours, entries_.format, progress)
                               : GenerateTryFromHours(engine_.TryOutFile, hours, progress);
        }
    } else if (props) {
        progress.SetRange(1, HoursPerYear);
        progress.SetStep(1);
        TryHours hours(engine_, engine_.TryInFile, progress);
        result.run = WriteProperties(engine_.PropsFile, hours, entries_.format, progress);
        result.pressureKPa = engine_.Pressure;
    } else {
        result.run = engine_.GenerateTry(progress);
        result.pressureKPa = engine_.Pressure;
    }
    const bool inputClosed = props ? engine_.CloseTryInput() : engine_.CloseRawInput();
    // A file that could not be written in full is no result to report.
    const bool written = props ? engine_.ClosePropsOutput() : engine_.CloseTryOutput();
    (void)inputClosed;  // nothing is lost when an input fails to close
    if (!result.run.ok())
        result.outcome = ConversionOutcome::Stopped;
    else if (!written)
        result.outcome = ConversionOutcome::WriteFailed;
    return result;
}

ConversionResult ConversionJob::Run()
{
    NullProgress none;
    return Run(none);
}

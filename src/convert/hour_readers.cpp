#include "hour_readers.h"

#include "engine/physical_ranges.h"

#include <charconv>
#include <cmath>

#include "formats/try_record.h"

HourState FullState(const HourProperties& h)
{
    HourState w;
    w.month = h.month;
    w.day = h.day;
    w.hour = h.hour;
    w.dryBulbC = h.air.dryBulbC;
    w.wetBulbC = h.wetBulbC;
    w.relativeHumidityPercent = static_cast<double>(h.air.relativeHumidity) * 100;
    w.dewPointC = h.air.dewPointC;
    w.humidityRatioGPerKg = static_cast<double>(h.air.humidityRatio) * 1000;
    w.enthalpyKJPerKg = MoistAirEnthalpy(h.air.dryBulbC, h.air.humidityRatio);
    w.specificVolumeM3PerKg = MoistAirSpecificVolume(h.air.dryBulbC, h.air.humidityRatio, h.pressureKPa);
    w.vapourKPa = h.air.vapourKPa;
    w.saturationKPa = h.air.saturationKPa;
    w.pressureKPa = h.pressureKPa;
    w.line = h.line;
    w.year = h.year;
    w.globalHorizontalWhM2 = h.globalHorizontalWhM2;
    w.directNormalWhM2 = h.directNormalWhM2;
    w.diffuseHorizontalWhM2 = h.diffuseHorizontalWhM2;
    w.windDirectionDeg = h.windDirectionDeg;
    w.windSpeedMS = h.windSpeedMS;
    return w;
}

LineHours::LineHours(const TFuncoes& job, std::FILE* in, int day, int month, int hour, ProgressSink& progress)
    : job_(job), in_(in), day_(day), month_(month), hour_(hour)
{
    count_ = job_.SkipToIntervalStart(in_, day_, month_, hour_, progress);
}

bool LineHours::Done(RunResult& result) const
{
    if (!job_.BeforeIntervalEnd(count_, day_, month_, hour_))
        return true;
    if (!std::feof(in_))
        return false;
    EndedEarly(result);
    return true;
}

void LineHours::Dated(HourProperties& h, float pKPa, float wetBulbC)
{
    h.line = Line();
    h.month = month_;
    h.day = day_;
    h.hour = hour_;
    h.pressureKPa = pKPa;
    h.wetBulbC = wetBulbC;
    Handed(h);
    ++count_;
    TFuncoes::NextHour(day_, month_, hour_);
}

TryHours::TryHours(const TFuncoes& job, std::FILE* in, ProgressSink& progress) : LineHours(job, in, 1, 1, 0, progress) {}

bool TryHours::Next(HourProperties& h, RunResult& result)
{
    if (Done(result))
        return false;
    float T = 0;
    float Tw = 0;
    TryRecordProblem problem;
    switch (ReadTryRecord(in_, T, Tw, problem)) {
    case TryRead::Record:
        break;
    case TryRead::End:
        EndedEarly(result);
        return false;
    case TryRead::Cut:
        result.StopAt(RunStop::CutTryRecord, Line(), 0).field = problem.field;
        return false;
    case TryRead::NotANumber:
        result.StopAt(RunStop::BadTryField, Line(), 0).field = problem.field;
        result.text = problem.text;
        return false;
    case TryRead::ReadFailed:
        result.StopAt(RunStop::ReadFailed, Line(), 0);
        return false;
    }
    const float P = job_.Pressure;
    // The wet bulb's saturated air and the vapour must stay below the
    // barometric pressure, or no dry air is left to describe.
    const float pwb = static_cast<float>(TFuncoes::SaturationPressure(Tw));
    h.air = StateFromWetBulb(T, Tw, P);
    if (!(P > pwb) || !(P > h.air.vapourKPa)) {
        result.StopAt(RunStop::PressureTooLow, Line(), P);
        return false;
    }
    Dated(h, P, Tw);
    return true;
}

namespace {

EpwNeeds NeedsOf(HumiditySource humidity, PressureSource pressure, bool solarAndWind)
{
    EpwNeeds needs;
    needs.relativeHumidity = humidity == HumiditySource::RelativeHumidity;
    needs.stationPressure = pressure == PressureSource::StationHourly;
    needs.solarAndWind = solarAndWind;
    return needs;
}

}  // namespace

RunResult& StopAtEpwProblem(RunResult& result, const EpwProblem& problem)
{
    RunStop why = RunStop::InvalidNumber;
    switch (problem.error) {
    case EpwError::None:
        return result;
    case EpwError::BadLocation:
        why = RunStop::BadHeader;
        break;
    case EpwError::TooFewFields:
        why = RunStop::TooFewFields;
        break;
    case EpwError::NotANumber:
        why = RunStop::InvalidNumber;
        break;
    case EpwError::MissingValue:
        why = RunStop::MissingValue;
        break;
    case EpwError::BadDate:
        why = RunStop::BadDate;
        break;
    case EpwError::NotConsecutive:
        why = RunStop::NotConsecutive;
        break;
    case EpwError::HumidityNotPositive:
        why = RunStop::HumidityNotPositive;
        break;
    case EpwError::PressureNotPositive:
        why = RunStop::PressureNotPositive;
        break;
    case EpwError::ReadFailed:
        why = RunStop::ReadFailed;
        break;
    }
    double value = 0;
    if (why == RunStop::HumidityNotPositive)
        ParseEpwNumber(problem.text, value);
    result.StopAt(why, problem.line, value);
    result.field = problem.field;
    result.text = problem.text;
    return result;
}

EpwHours::EpwHours(const TFuncoes& job, std::FILE* in, HumiditySource humidity, PressureSource pressure,
                   double dryBulbMinC, double dryBulbMaxC, bool solarAndWind)
    : job_(job), reader_(in, NeedsOf(humidity, pressure, solarAndWind)), humidity_(humidity), pressure_(pressure),
      dryBulbMinC_(dryBulbMinC), dryBulbMaxC_(dryBulbMaxC)
{
}

bool EpwHours::ReadHeader(RunResult& result)
{
    EpwProblem problem;
    if (!reader_.ReadHeader(header_, problem)) {
        StopAtEpwProblem(result, problem);
        return false;
    }
    if (pressure_ == PressureSource::FileElevation) {
        // The elevation gives every hour's pressure: one out of the program's
        // range would give pressures no other entry may.
        if (!AltitudeRangeM.Contains(header_.elevationM)) {
            result.StopAt(RunStop::ElevationOutOfRange, 1, header_.elevationM).field = 10;
            return false;
        }
        TFuncoes site;
        site.SetPressureFromAltitude(static_cast<float>(header_.elevationM));
        pressureKPa_ = site.Pressure;
    } else {
        pressureKPa_ = job_.Pressure;
    }
    return true;
}

std::optional<float> EpwHours::PressureKPa() const
{
    if (pressure_ == PressureSource::StationHourly)
        return std::nullopt;
    return pressureKPa_;
}

bool EpwHours::Next(HourProperties& h, RunResult& result)
{
    // Records are consecutive hours: after the interval's last one nothing
    // more is read (a broken record beyond the interval is none of its
    // business).
    if (ended_)
        return false;
    for (;;) {
        EpwRecord r;
        EpwProblem problem;
        switch (reader_.ReadRecord(r, problem)) {
        case EpwReader::Next::End:
            EndedEarly(result);
            return false;
        case EpwReader::Next::Error:
            StopAtEpwProblem(result, problem);
            return false;
        case EpwReader::Next::Record:
            break;
        }
        if (TFuncoes::CompareDates(r.day, r.month, r.hour, job_.StartDay, job_.StartMonth, job_.StartHour) == -1)
            continue;
        if (TFuncoes::CompareDates(r.day, r.month, r.hour, job_.EndDay, job_.EndMonth, job_.EndHour) == 1)
            return false;

        if (!(r.dryBulbC >= dryBulbMinC_ && r.dryBulbC <= dryBulbMaxC_)) {
            result.StopAt(RunStop::DryBulbOutOfRange, r.line, r.dryBulbC).field = 7;
            return false;
        }
        const float T = static_cast<float>(r.dryBulbC);
        const float P = pressure_ == PressureSource::StationHourly ? static_cast<float>(r.stationPressurePa / 1000)
                                                                   : pressureKPa_;
        if (humidity_ == HumiditySource::RelativeHumidity) {
            h.air = StateFromRelativeHumidity(T, static_cast<float>(r.relativeHumidityPercent * 0.01), P);
        } else {
            h.air = StateFromDewPoint(T, std::fmin(static_cast<float>(r.dewPointC), T), P);
        }
        if (!(P > h.air.vapourKPa) || !(h.air.humidityRatio >= 0)) {
            result.StopAt(RunStop::PressureTooLow, r.line, P);
            return false;
        }
        float Tw = wetBulbs_.WetBulb(P, h.air.dewPointC, T, h.air.humidityRatio, h.air.saturationKPa);
        if (std::isnan(Tw)) {
            result.StopAt(RunStop::NoWetBulb, r.line, 0);
            return false;
        }
        if (Tw > T)
            Tw = T;
        h.line = r.line;
        h.year = r.year;
        h.month = r.month;
        h.day = r.day;
        h.hour = r.hour;
        h.pressureKPa = P;
        h.wetBulbC = Tw;
        h.globalHorizontalWhM2 = r.globalHorizontalWhM2;
        h.directNormalWhM2 = r.directNormalWhM2;
        h.diffuseHorizontalWhM2 = r.diffuseHorizontalWhM2;
        h.windDirectionDeg = r.windDirectionDeg;
        h.windSpeedMS = r.windSpeedMS;
        Handed(h);
        ended_ = TFuncoes::CompareDates(r.day, r.month, r.hour, job_.EndDay, job_.EndMonth, job_.EndHour) == 0;
        return true;
    }
}

// The numbers of a raw file one after the other, line ends counting as white
// space, keeping the line each number stands on for the messages.
class RawHours::Numbers {
public:
    Numbers(std::FILE* in, long firstLine) : in_(in), line_(firstLine - 1) {}

    enum class Status { Number, End, Invalid, ReadFailed };

    // Reads the next number: digits with an optional sign, point, fraction
    // and exponent, as "%f" reads them, followed by white space or the end of
    // the line. Invalid for anything else or for a value out of range.
    Status Next(float& value)
    {
        for (;;) {
            while (pos_ < text_.size() && IsSpace(text_[pos_]))
                ++pos_;
            if (pos_ < text_.size())
                break;
            if (!NextLine())
                return std::ferror(in_) ? Status::ReadFailed : Status::End;
        }
        numberLine_ = line_;
        size_t end = pos_;
        while (end < text_.size() && !IsSpace(text_[end]))
            ++end;
        const char* first = text_.data() + pos_;
        const char* last = text_.data() + end;
        pos_ = end;
        if (*first == '+' && last - first > 1 && first[1] != '-')
            ++first;
        const auto [stop, error] = std::from_chars(first, last, value, std::chars_format::general);
        if (error != std::errc() || stop != last || !std::isfinite(value))
            return Status::Invalid;
        return Status::Number;
    }

    // Line (from 1) on which the last number started, and its text without
    // the line end.
    long NumberLine() const { return numberLine_; }
    std::string LineText() const
    {
        std::string t = text_;
        while (!t.empty() && (t.back() == '\n' || t.back() == '\r'))
            t.pop_back();
        constexpr size_t Longest = 200;  // a quote, not a dump of a broken file
        if (t.size() > Longest)
            t = t.substr(0, Longest) + "...";
        return t;
    }

private:
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

    bool NextLine()
    {
        text_.clear();
        pos_ = 0;
        int c;
        while ((c = std::fgetc(in_)) != EOF) {
            text_ += static_cast<char>(c);
            if (c == '\n')
                break;
        }
        if (text_.empty())
            return false;
        ++line_;
        return true;
    }

    std::FILE* in_;
    long line_;
    std::string text_;
    size_t pos_ = 0;
    long numberLine_ = 0;
};

RawHours::RawHours(const TFuncoes& job, std::FILE* in, ProgressSink& progress)
    : LineHours(job, in, job.DataDay, job.DataMonth, job.DataHour, progress),
      numbers_(std::make_unique<Numbers>(in_, Line()))
{
}

RawHours::~RawHours() = default;

bool RawHours::Next(HourProperties& h, RunResult& result)
{
    if (Done(result))
        return false;
    float dryRaw = 0;
    float secondRaw = 0;
    Numbers::Status status = numbers_->Next(dryRaw);
    const long line = numbers_->NumberLine();
    if (status == Numbers::Status::Number)
        status = numbers_->Next(secondRaw);
    switch (status) {
    case Numbers::Status::Number:
        break;
    case Numbers::Status::End:
        EndedEarly(result);
        return false;
    case Numbers::Status::ReadFailed:
        result.StopAt(RunStop::ReadFailed, numbers_->NumberLine() + 1, 0);
        return false;
    case Numbers::Status::Invalid:
        result.text = numbers_->LineText();
        result.StopAt(RunStop::InvalidNumber, numbers_->NumberLine(), 0);
        return false;
    }

    const float P = job_.Pressure;
    const float T = static_cast<float>(static_cast<double>(dryRaw) * 0.1);
    float Tw;
    if (!job_.RhInput) {
        Tw = static_cast<float>(static_cast<double>(secondRaw) * 0.1);
        // The wet bulb is kept as read; the state is what it gives.
        h.air = StateFromWetBulb(T, Tw, P);
    } else {
        const float phi = static_cast<float>(static_cast<double>(secondRaw) * 0.01);
        if (!(phi > 0)) {
            result.StopAt(RunStop::HumidityNotPositive, line, secondRaw);
            return false;
        }
        h.air = StateFromRelativeHumidity(T, phi, P);
        // Below the vapour pressure there is no dry air and no wet bulb.
        if (!(h.air.humidityRatio > 0) || !std::isfinite(h.air.humidityRatio)) {
            result.StopAt(RunStop::PressureTooLow, line, P);
            return false;
        }
        Tw = wetBulbs_.WetBulb(P, h.air.dewPointC, T, h.air.humidityRatio, h.air.saturationKPa);
        if (std::isnan(Tw)) {
            result.StopAt(RunStop::NoWetBulb, line, secondRaw);
            return false;
        }
    }
    if (Tw > T)
        Tw = T;
    Dated(h, P, Tw);
    h.line = line;  // where the hour's numbers begin
    return true;
}

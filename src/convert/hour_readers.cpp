#include "hour_readers.h"

#include <cmath>

#include "formats/try_record.h"

TryHours::TryHours(const TFuncoes& job, std::FILE* in, ProgressSink& progress) : job_(job), in_(in)
{
    count_ = job_.SkipToIntervalStart(in_, day_, month_, hour_, progress);
}

bool TryHours::Next(HourProperties& h, RunResult& result)
{
    if (std::feof(in_) || !job_.BeforeIntervalEnd(count_, day_, month_, hour_))
        return false;
    float T = 0;
    float Tw = 0;
    if (!ReadTryRecord(in_, T, Tw)) {
        if (std::ferror(in_))
            result.StopAt(RunStop::ReadFailed, count_ + 1, 0);
        return false;
    }
    const float P = job_.Pressure;
    // The wet bulb's saturated air and the vapour must stay below the
    // barometric pressure, or no dry air is left to describe.
    const float pwb = static_cast<float>(TFuncoes::SaturationPressure(Tw));
    h.air = StateFromWetBulb(T, Tw, P);
    if (!(P > pwb) || !(P > h.air.vapourKPa)) {
        result.StopAt(RunStop::PressureTooLow, count_ + 1, P);
        return false;
    }
    h.line = count_ + 1;
    h.month = month_;
    h.day = day_;
    h.hour = hour_;
    h.pressureKPa = P;
    h.wetBulbC = Tw;
    ++count_;
    TFuncoes::NextHour(day_, month_, hour_);
    return true;
}

namespace {

EpwNeeds NeedsOf(HumiditySource humidity, PressureSource pressure)
{
    EpwNeeds needs;
    needs.relativeHumidity = humidity == HumiditySource::RelativeHumidity;
    needs.stationPressure = pressure == PressureSource::StationHourly;
    return needs;
}

}  // namespace

RunResult& StopAtEpwProblem(RunResult& result, const EpwProblem& problem)
{
    RunStop why = RunStop::InvalidNumber;
    switch (problem.error) {
    case EpwError::None:
        return result;
    case EpwError::HeaderTooShort:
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

EpwHours::EpwHours(const TFuncoes& job, std::FILE* in, HumiditySource humidity, PressureSource pressure)
    : job_(job), reader_(in, NeedsOf(humidity, pressure)), humidity_(humidity), pressure_(pressure)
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
        h.month = r.month;
        h.day = r.day;
        h.hour = r.hour;
        h.pressureKPa = P;
        h.wetBulbC = Tw;
        ended_ = TFuncoes::CompareDates(r.day, r.month, r.hour, job_.EndDay, job_.EndMonth, job_.EndHour) == 0;
        return true;
    }
}

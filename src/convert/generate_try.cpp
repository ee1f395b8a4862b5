// Raw hourly data to TRY records. The raw file holds one hour per line, dry
// bulb in tenths of a degree and either the wet bulb in tenths or the
// relative humidity in percent, without dates: line k is k hours after the
// data start. Hours before the interval are skipped by whole lines; then
// every hour takes the next two numbers of the stream, line ends counting as
// white space. Generation stops at the first value that cannot make a right
// record; the records before it stay in the file.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/funcoes.h"
#include "engine/moist_air_relations.h"
#include "engine/wet_bulb_cache.h"
#include "formats/try_record.h"
#include "hour_writers.h"

namespace {

// The numbers of a raw file one after the other, line ends counting as white
// space, keeping the line each number stands on for the messages.
class RawReader {
public:
    RawReader(std::FILE* in, long firstLine) : in_(in), line_(firstLine - 1) {}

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

}  // namespace

RunResult TFuncoes::GenerateTry(ProgressSink& progress)
{
    RunResult result;
    progress.SetRange(1, HoursPerYear);
    progress.SetStep(1);

    int day = DataDay;
    int month = DataMonth;
    int hour = DataHour;
    int count = SkipToIntervalStart(RawFile, day, month, hour, progress);
    RawReader reader(RawFile, count + 1);
    WetBulbCache wetBulbs;  // raw years repeat most pairs of dry bulb and humidity
    while (!std::feof(RawFile) && BeforeIntervalEnd(count, day, month, hour)) {
        float dryRaw = 0;
        float secondRaw = 0;
        RawReader::Status status = reader.Next(dryRaw);
        const long line = reader.NumberLine();
        if (status == RawReader::Status::Number)
            status = reader.Next(secondRaw);
        if (status == RawReader::Status::End)
            break;
        if (status == RawReader::Status::ReadFailed)
            return result.StopAt(RunStop::ReadFailed, reader.NumberLine() + 1, 0);
        if (status == RawReader::Status::Invalid) {
            result.text = reader.LineText();
            return result.StopAt(RunStop::InvalidNumber, reader.NumberLine(), 0);
        }

        const float T = static_cast<float>(static_cast<double>(dryRaw) * 0.1);
        if (!TryFieldFits(T))
            return result.StopAt(RunStop::DryBulbOutOfRange, line, T);
        float Tw;
        if (!RhInput) {
            Tw = static_cast<float>(static_cast<double>(secondRaw) * 0.1);
        } else {
            const float phi = static_cast<float>(static_cast<double>(secondRaw) * 0.01);
            if (!(phi > 0))
                return result.StopAt(RunStop::HumidityNotPositive, line, secondRaw);
            const MoistAirState air = StateFromRelativeHumidity(T, phi, Pressure);
            // Below the vapour pressure there is no dry air and no wet bulb.
            if (!(air.humidityRatio > 0) || !std::isfinite(air.humidityRatio))
                return result.StopAt(RunStop::PressureTooLow, line, Pressure);
            Tw = wetBulbs.WetBulb(Pressure, air.dewPointC, T, air.humidityRatio, air.saturationKPa);
            if (std::isnan(Tw))
                return result.StopAt(RunStop::NoWetBulb, line, secondRaw);
        }
        if (Tw > T)
            Tw = T;
        if (!TryFieldFits(Tw))
            return result.StopAt(RunStop::WetBulbOutOfRange, line, Tw);
        if (!WriteTryRecord(TryOutFile, T, Tw, month, day, hour))
            return result.StopAt(RunStop::WriteFailed, line, 0);
        ++result.records;
        ++count;
        progress.StepIt();
        NextHour(day, month, hour);
    }
    result.text.clear();
    return result;
}

RunResult TFuncoes::GenerateTry()
{
    NullProgress none;
    return GenerateTry(none);
}

RunResult GenerateTryFromHours(std::FILE* out, HourSource& hours, ProgressSink& progress)
{
    RunResult result;
    HourProperties h;
    while (hours.Next(h, result)) {
        // The TRY year has 365 days.
        if (h.month == 2 && h.day == 29) {
            ++result.dropped;
            continue;
        }
        const float T = h.air.dryBulbC;
        if (!TryFieldFits(T))
            return result.StopAt(RunStop::DryBulbOutOfRange, h.line, T);
        if (!TryFieldFits(h.wetBulbC))
            return result.StopAt(RunStop::WetBulbOutOfRange, h.line, h.wetBulbC);
        if (!WriteTryRecord(out, T, h.wetBulbC, h.month, h.day, h.hour))
            return result.StopAt(RunStop::WriteFailed, h.line, 0);
        ++result.records;
        progress.StepIt();
    }
    return result;
}

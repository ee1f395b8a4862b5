// Raw hourly data to TRY records. The raw file holds one hour per line, dry
// bulb in tenths of a degree and either the wet bulb in tenths or the
// relative humidity in percent, without dates: line k is k hours after the
// data start. Hours before the interval are skipped by whole lines; then
// every hour takes the next two numbers of the stream, line ends counting as
// white space. Generation stops at the first value that cannot make a right
// record; the records before it stay in the file.

#include <cmath>
#include <cstdio>

#include "engine/funcoes.h"
#include "formats/try_record.h"

namespace {

// Reads numbers as "%f" does, keeping count of the raw file's lines.
class RawReader {
public:
    RawReader(std::FILE* in, long firstLine) : in_(in), line_(firstLine) {}

    enum class Status { Number, End, Invalid };

    // Skips white space, then reads one number. On Invalid, text holds the
    // offending characters (up to the next white space).
    Status Next(float& value, std::string& text)
    {
        int c;
        while ((c = std::fgetc(in_)) != EOF && IsSpace(c)) {
            if (c == '\n')
                ++line_;
        }
        if (c == EOF)
            return Status::End;
        std::ungetc(c, in_);
        numberLine_ = line_;
        const int n = std::fscanf(in_, "%f", &value);
        if (n == 1 && std::isfinite(value))
            return Status::Number;
        if (n == EOF)
            return Status::End;
        text = n == 1 ? FormatValue(value) : std::string();
        while ((c = std::fgetc(in_)) != EOF && !IsSpace(c) && text.size() < 40)
            text += static_cast<char>(c);
        if (c != EOF)
            std::ungetc(c, in_);
        return Status::Invalid;
    }

    // Line (from 1) on which the last number started.
    long NumberLine() const { return numberLine_; }

private:
    static bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
    static std::string FormatValue(float v) { return std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf"); }

    std::FILE* in_;
    long line_;
    long numberLine_ = 0;
};

}  // namespace

TryResult TFuncoes::GenerateTry(ProgressSink& progress)
{
    TryResult result;
    progress.SetRange(1, HoursPerYear);
    progress.SetStep(1);

    int day = DataDay;
    int month = DataMonth;
    int hour = DataHour;
    int count = 0;
    while (CompareDates(day, month, hour, StartDay, StartMonth, StartHour) == -1 && !std::feof(RawFile)) {
        NextHour(day, month, hour);
        ++count;
        SkipRawLine();
        progress.StepIt();
    }

    RawReader reader(RawFile, count + 1);
    auto stop = [&](TryStop why, long line, double value) {
        result.stop = why;
        result.line = line;
        result.value = value;
        return result;
    };
    while (count < HoursPerYear && !std::feof(RawFile) &&
           CompareDates(day, month, hour, EndDay, EndMonth, EndHour) != 1) {
        float dryRaw = 0;
        float secondRaw = 0;
        RawReader::Status status = reader.Next(dryRaw, result.text);
        const long line = reader.NumberLine();
        if (status == RawReader::Status::Number)
            status = reader.Next(secondRaw, result.text);
        if (status == RawReader::Status::End)
            break;
        if (status == RawReader::Status::Invalid)
            return stop(TryStop::InvalidNumber, reader.NumberLine(), 0);

        const float T = static_cast<float>(static_cast<double>(dryRaw) * 0.1);
        if (!TryFieldFits(T))
            return stop(TryStop::DryBulbOutOfRange, line, T);
        float Tw;
        if (!RhInput) {
            Tw = static_cast<float>(static_cast<double>(secondRaw) * 0.1);
        } else {
            const float phi = static_cast<float>(static_cast<double>(secondRaw) * 0.01);
            if (!(phi > 0))
                return stop(TryStop::HumidityNotPositive, line, secondRaw);
            const float ps = static_cast<float>(SaturationPressure(T));
            const float pv = static_cast<float>(static_cast<double>(ps) * phi);
            const float td = static_cast<float>(DewPoint(T, pv, 5000, 1e-7f));
            const float W = static_cast<float>(static_cast<double>(pv) / (static_cast<double>(Pressure) - pv) * 0.62198);
            // Below the vapour pressure there is no dry air and no wet bulb.
            if (!(W > 0) || !std::isfinite(W))
                return stop(TryStop::PressureTooLow, line, Pressure);
            Tw = WetBulb(Pressure, td, T, W);
            if (std::isnan(Tw))
                return stop(TryStop::NoWetBulb, line, secondRaw);
        }
        if (Tw > T)
            Tw = T;
        if (!TryFieldFits(Tw))
            return stop(TryStop::WetBulbOutOfRange, line, Tw);
        if (!WriteTryRecord(TryOutFile, T, Tw, month, day, hour))
            return stop(TryStop::WriteFailed, line, 0);
        ++result.records;
        ++count;
        progress.StepIt();
        NextHour(day, month, hour);
    }
    result.text.clear();
    return result;
}

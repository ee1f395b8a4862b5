#pragma once

#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/physical_ranges.h"
#include "engine/funcoes.h"
#include "engine/moist_air_relations.h"
#include "engine/progress.h"
#include "engine/wet_bulb_cache.h"
#include "formats/epw_file.h"

// One hour of a weather file with its moist-air state, as the properties
// conversion computes it.
struct HourProperties {
    long line = 0;  // line of the input file (from 1)
    int year = 0;   // the record's year (EPW field 1); 0 when the file gives none
    int month = 1;
    int day = 1;
    int hour = 0;  // 0-23
    float pressureKPa = 0;
    MoistAirState air;
    float wetBulbC = 0;
    // Radiation (Wh/m2 over the hour) and wind of an EPW file, when the
    // reading asks for them; NaN otherwise and where the file has none.
    double globalHorizontalWhM2 = std::numeric_limits<double>::quiet_NaN();
    double directNormalWhM2 = std::numeric_limits<double>::quiet_NaN();
    double diffuseHorizontalWhM2 = std::numeric_limits<double>::quiet_NaN();
    double windDirectionDeg = std::numeric_limits<double>::quiet_NaN();
    double windSpeedMS = std::numeric_limits<double>::quiet_NaN();
};

// An hour with its whole moist-air state, as the charts, the report and the
// comfort tables take it: each property the properties file gives for the
// hour (single precision, widened), with the enthalpy and the specific volume
// at the hour's own pressure.
struct HourState {
    int month, day, hour;            // 1-12, 1-31, 0-23
    double dryBulbC, wetBulbC;       // degC
    double relativeHumidityPercent;  // %, over liquid water
    double dewPointC;                // degC, over liquid water
    double humidityRatioGPerKg;      // g of water per kg of dry air
    double enthalpyKJPerKg;          // kJ per kg of dry air
    double specificVolumeM3PerKg;    // m3 per kg of dry air
    double vapourKPa = 0;            // partial pressure of the vapour
    double saturationKPa = 0;        // at the dry bulb
    double pressureKPa = 0;          // barometric pressure of the hour
    long line = 0;                   // line of the input file (from 1)
    int year = 0;                    // the record's year (EPW); 0 when the file gives none
    // Radiation (Wh/m2) and wind of an EPW hour when read; NaN otherwise.
    double globalHorizontalWhM2 = std::numeric_limits<double>::quiet_NaN();
    double directNormalWhM2 = std::numeric_limits<double>::quiet_NaN();
    double diffuseHorizontalWhM2 = std::numeric_limits<double>::quiet_NaN();
    double windDirectionDeg = std::numeric_limits<double>::quiet_NaN();
    double windSpeedMS = std::numeric_limits<double>::quiet_NaN();
};

// The whole state of an hour as a reader gives it.
HourState FullState(const HourProperties& hour);

// Where the humidity of a weather file's hour comes from.
enum class HumiditySource {
    DewPoint,          // the vapour pressure is the saturation pressure at the dew point (EPW field 8)
    RelativeHumidity,  // EPW field 9
};

// Where the barometric pressure of a weather file's hour comes from.
enum class PressureSource {
    Entered,        // the job's pressure, typed or from a typed altitude
    FileElevation,  // the pressure of the file's own elevation, by the altitude fit
    StationHourly,  // each hour's own station pressure (EPW field 10)
};

// The hours of a reader come one by one; Next is false at the end of the
// interval or of the file and at a stop (result.stop says why and where).
// When the file ends before the interval does, result.endedEarly is set with
// the date of the last hour read.
class HourSource {
public:
    virtual ~HourSource() = default;
    virtual bool Next(HourProperties& hour, RunResult& result) = 0;

protected:
    // Notes the date of an hour handed out, for endedEarly.
    void Handed(const HourProperties& hour)
    {
        handed_ = true;
        lastMonth_ = hour.month;
        lastDay_ = hour.day;
        lastHour_ = hour.hour;
    }
    // At the file's end before the interval's: result.endedEarly with the
    // date of the last hour handed out (none: nothing to say, no hours).
    void EndedEarly(RunResult& result) const
    {
        if (!handed_)
            return;
        result.endedEarly = true;
        result.lastMonth = lastMonth_;
        result.lastDay = lastDay_;
        result.lastHour = lastHour_;
    }

private:
    bool handed_ = false;
    int lastMonth_ = 0, lastDay_ = 0, lastHour_ = 0;
};

// The hours of a file without dates, one line an hour from a first date:
// the lines before the job's interval skipped whole (one progress step
// each), then the hours up to the interval's end, the file's end or the
// year's last hour.
class LineHours : public HourSource {
protected:
    // The first line is the hour day/month/hour.
    LineHours(const TFuncoes& job, std::FILE* in, int day, int month, int hour, ProgressSink& progress);
    // True when no hour is left to read; at the file's end before the
    // interval's, result.endedEarly.
    bool Done(RunResult& result) const;
    // The next line's number (from 1).
    long Line() const { return count_ + 1; }
    // Dates the hour of the next line (at pressure pKPa, with its wet bulb)
    // and moves on to the line after it.
    void Dated(HourProperties& hour, float pKPa, float wetBulbC);

    const TFuncoes& job_;
    std::FILE* in_;

private:
    int day_;
    int month_;
    int hour_;
    int count_ = 0;
};

// The records of a TRY file over the job's interval, dated from 1 January
// 0 h at the first record, at the job's pressure. Hours before the interval
// are skipped whole, one progress step each. Stops where the pressure is not
// above the vapour pressure or the saturation pressure at the wet bulb, at a
// line that ends before column 11 or a temperature field without a number
// (naming line and field), and at a read error.
class TryHours final : public LineHours {
public:
    TryHours(const TFuncoes& job, std::FILE* in, ProgressSink& progress);
    bool Next(HourProperties& hour, RunResult& result) override;
};

// The records of an EPW file over the job's interval (the record's own
// dates), the wet bulb from the dry bulb and the humidity ratio through the
// program's wet-bulb function. A dew point above the dry bulb is taken as
// the dry bulb (saturated air). Stops at the first record the reader
// refuses, naming its line and field, and where the pressure is not above
// the vapour pressure.
class EpwHours final : public HourSource {
public:
    // Dry bulbs outside dryBulbMinC to dryBulbMaxC stop the run
    // (DryBulbOutOfRange), as those the file marks as missing do.
    // With solarAndWind each hour has the record's radiation and wind.
    EpwHours(const TFuncoes& job, std::FILE* in, HumiditySource humidity, PressureSource pressure,
             double dryBulbMinC = DryBulbRangeC.low,
             double dryBulbMaxC = DryBulbRangeC.high, bool solarAndWind = false);
    // Reads the header; false with the stop when it is refused.
    bool ReadHeader(RunResult& result);
    const EpwHeader& Header() const { return header_; }
    // The pressure of every hour (kPa), none with hourly station pressure.
    std::optional<float> PressureKPa() const;
    bool Next(HourProperties& hour, RunResult& result) override;

private:
    const TFuncoes& job_;
    EpwReader reader_;
    HumiditySource humidity_;
    PressureSource pressure_;
    EpwHeader header_;
    double dryBulbMinC_;
    double dryBulbMaxC_;
    float pressureKPa_ = 0;
    WetBulbCache wetBulbs_;
    bool ended_ = false;
};

// The hours of a raw file over the job's interval: one hour per line, the
// dry bulb in tenths of a degree and either the wet bulb in tenths or the
// relative humidity in percent (job.RhInput), without dates: line k is k
// hours after the job's data start. Hours before the interval are skipped by
// whole lines, one progress step each; then every hour takes the next two
// numbers of the stream, line ends counting as white space. A wet bulb from
// the relative humidity goes through the program's wet-bulb search; a given
// one is kept as read. Stops at the first value that cannot make an hour
// (text, a humidity not above 0 %, a pressure not above the vapour pressure,
// no wet bulb), naming its line.
class RawHours final : public LineHours {
public:
    RawHours(const TFuncoes& job, std::FILE* in, ProgressSink& progress);
    ~RawHours() override;
    bool Next(HourProperties& hour, RunResult& result) override;

private:
    class Numbers;
    std::unique_ptr<Numbers> numbers_;
    WetBulbCache wetBulbs_;  // raw years repeat most pairs of dry bulb and humidity
};

// The stop for a problem of the EPW reader.
RunResult& StopAtEpwProblem(RunResult& result, const EpwProblem& problem);

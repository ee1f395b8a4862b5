#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "engine/funcoes.h"
#include "engine/moist_air_relations.h"
#include "engine/progress.h"
#include "engine/wet_bulb_cache.h"
#include "formats/epw_file.h"

// One hour of a weather file with its moist-air state, as the properties
// conversion computes it.
struct HourProperties {
    long line = 0;  // line of the input file (from 1)
    int month = 1;
    int day = 1;
    int hour = 0;  // 0-23
    float pressureKPa = 0;
    MoistAirState air;
    float wetBulbC = 0;
};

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
// interval or of the file (result untouched) and at a stop (result.stop
// says why and where).
class HourSource {
public:
    virtual ~HourSource() = default;
    virtual bool Next(HourProperties& hour, RunResult& result) = 0;
};

// The records of a TRY file over the job's interval, dated from 1 January
// 0 h at the first record, at the job's pressure. Hours before the interval
// are skipped whole, one progress step each. Stops where the pressure is not
// above the vapour pressure or the saturation pressure at the wet bulb, and
// at a read error.
class TryHours final : public HourSource {
public:
    TryHours(const TFuncoes& job, std::FILE* in, ProgressSink& progress);
    bool Next(HourProperties& hour, RunResult& result) override;

private:
    const TFuncoes& job_;
    std::FILE* in_;
    int day_ = 1;
    int month_ = 1;
    int hour_ = 0;
    int count_ = 0;
};

// The records of an EPW file over the job's interval (the record's own
// dates), the wet bulb from the dry bulb and the humidity ratio through the
// program's wet-bulb function. A dew point above the dry bulb is taken as
// the dry bulb (saturated air). Stops at the first record the reader
// refuses, naming its line and field, and where the pressure is not above
// the vapour pressure.
class EpwHours final : public HourSource {
public:
    EpwHours(const TFuncoes& job, std::FILE* in, HumiditySource humidity, PressureSource pressure);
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
    float pressureKPa_ = 0;
    WetBulbCache wetBulbs_;
    bool ended_ = false;
};

// The stop for a problem of the EPW reader.
RunResult& StopAtEpwProblem(RunResult& result, const EpwProblem& problem);

#pragma once

#include "atomic_file.h"

#include <cstdio>
#include <memory>
#include <string>

#include "progress.h"

// Days of each month of the program's fixed 365-day year; entry 0 is a
// placeholder so that the month indexes the table directly.
inline constexpr int DaysPerMonth[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Hourly records in a year: the most that one conversion walks through.
inline constexpr int HoursPerYear = 8760;

// Why a conversion stopped before the end of its interval.
enum class RunStop {
    None,                 // ran to the interval end or to the end of the input data
    InvalidNumber,        // text (or an undefined value) where a number was expected
    HumidityNotPositive,  // relative humidity of 0 % or below: no dew point exists
    NoWetBulb,            // the wet-bulb search found no temperature
    PressureTooLow,       // barometric pressure not above the vapour pressure
    DryBulbOutOfRange,    // does not fit the TRY field (-9.95 to 99.95 degC)
    WetBulbOutOfRange,    // does not fit the TRY field (-9.95 to 99.95 degC)
    WriteFailed,          // the output could not be written
    ReadFailed,           // the input could not be read (not its end)
    // Weather files (EPW): the record's line and field say where.
    BadHeader,            // fewer than 8 header lines, or no LOCATION with an elevation
    TooFewFields,         // a record with fewer than 10 fields
    MissingValue,         // the file's own mark of a missing value in a column used
    BadDate,              // month, day or hour outside the calendar
    NotConsecutive,       // a date that does not follow the previous one by one hour
    PressureNotPositive,  // a station pressure of 0 Pa or below
    ElevationOutOfRange,  // the LOCATION's elevation, used for the pressure, outside AltitudeRangeM
    // TRY files: the record's line and field (1 dry bulb, 2 wet bulb) say where.
    BadTryField,          // a temperature field that holds no number
    CutTryRecord,         // a line that ends before column 11
};

// Outcome of a conversion run: how many records (TRY records or properties
// lines) were written and, when it stopped early, why and on which line of
// the input file (counted from 1).
struct RunResult {
    RunStop stop = RunStop::None;
    long line = 0;
    int field = 0;       // field of a weather-file record (1-based), 0 for none
    std::string text;    // the offending line for InvalidNumber, the field's text for a weather file
    double value = 0.0;  // the offending temperature (degC) or humidity (%)
    int records = 0;
    int dropped = 0;     // hours of 29 February left out of a TRY file
    // The input ended before the interval did: the date of its last hour.
    bool endedEarly = false;
    int lastMonth = 0;
    int lastDay = 0;
    int lastHour = 0;
    bool ok() const { return stop == RunStop::None; }
    // Records why the run stops, and where.
    RunResult& StopAt(RunStop why, long atLine, double offending)
    {
        stop = why;
        line = atLine;
        value = offending;
        return *this;
    }
};

// The engine object of one conversion: its files, barometric pressure,
// interval and calendar, and the moist-air property functions.
class TFuncoes {
    AtomicFile propsOutput_;
    AtomicFile tryOutput_;
    // The input streams' buffers, larger than stdio's own.
    std::unique_ptr<char[]> tryInBuffer_;
    std::unique_ptr<char[]> rawBuffer_;

public:
    std::FILE* RawFile = nullptr;
    std::FILE* TryInFile = nullptr;
    std::FILE* PropsFile = nullptr;
    std::FILE* TryOutFile = nullptr;
    float Pressure = 0.0f;  // kPa; set by SetPressure or SetPressureFromAltitude before a run
    int StartDay = 1;
    int StartMonth = 1;
    int StartHour = 0;
    int EndDay = 31;
    int EndMonth = 12;
    int EndHour = 23;
    int DataDay = 1;
    int DataMonth = 1;
    int DataHour = 0;
    bool RhInput = true;

    TFuncoes() = default;
    // Outputs never closed are dropped (their targets untouched); inputs are
    // the caller's to close.
    ~TFuncoes() = default;
    TFuncoes(const TFuncoes&) = delete;
    TFuncoes& operator=(const TFuncoes&) = delete;

    // Open a file for reading, or a temporary file beside an output that
    // replaces it when the output is closed; false when it cannot be opened
    // (the field then holds no stream, errno says why). An input must be a
    // regular file: a folder opens on Linux but holds no data, and a FIFO is
    // refused without waiting for a writer (errno ENODEV for both kinds).
    bool OpenTryInput(const char* path);
    bool OpenPropsOutput(const char* path);
    bool OpenRawInput(const char* path);
    bool OpenTryOutput(const char* path);
    // Take an already open stream (standard output on the command line).
    // Closing it closes only the engine's own duplicate of the descriptor.
    bool AttachPropsOutput(std::FILE* stream);
    bool AttachTryOutput(std::FILE* stream);

    // Close one stream; false when closing (flushing) it failed. Closing an
    // opened output puts it in place of its target; a failed one leaves the
    // target as it was.
    bool CloseTryInput();
    bool ClosePropsOutput();
    bool CloseRawInput();
    bool CloseTryOutput();
    // Drop an output opened by name: its target stays as it was.
    void DiscardPropsOutput();
    void DiscardTryOutput();

    // Barometric pressure in kPa, stored unchanged.
    void SetPressure(float pressureKPa);
    // Barometric pressure (kPa) of a site at altitude z (m).
    void SetPressureFromAltitude(float altitudeM);

    // Stores the interval; false and no change when start is after end.
    bool SetInterval(int startDay, int startMonth, int startHour, int endDay, int endMonth, int endHour);
    // Stores the date of the raw file's first line; false and no change when
    // it is after the interval start.
    bool SetDataStart(int day, int month, int hour);
    void SetRhInput(bool flag);

    // +1 when the first date is later, -1 when earlier, 0 when equal
    // (month first, then day, then hour).
    static int CompareDates(int day1, int month1, int hour1, int day2, int month2, int hour2);
    // Days of a month, the month clamped to 1..12; February has 28.
    static int DaysInMonth(int month);
    // One hour on; 31 December 23 h becomes 1/13 0 h, past every date.
    static void NextHour(int& day, int& month, int& hour);

    // Discard the rest of the current line (nothing once at end of file).
    void SkipTryLine();
    void SkipRawLine();
    // Discards whole lines of in (one an hour, one progress step each) from
    // the date day/month/hour up to the interval start or the end of the
    // file, moving the date on; returns how many lines it passed.
    int SkipToIntervalStart(std::FILE* in, int& day, int& month, int& hour, ProgressSink& progress) const;
    // Whether the hour after count records, at the date day/month/hour, is
    // still to be converted: within the interval and the year.
    bool BeforeIntervalEnd(int count, int day, int month, int hour) const;

    // TRY file to properties file over the interval. Stops at a pressure not
    // above the vapour pressure, at a read or a write error.
    RunResult GenerateProperties(ProgressSink& progress);
    RunResult GenerateProperties();
    // Raw hourly data to TRY records over the interval.
    RunResult GenerateTry(ProgressSink& progress);
    RunResult GenerateTry();

    // IFC-67 saturation pressure over liquid water (kPa) at T (degC).
    static double SaturationPressure(float T);
    // Temperature (degC) at which the saturation pressure equals Pv (kPa);
    // NaN when Pv is not positive.
    static double DewPoint(float T, float Pv, int maxIterations, float tolerance);
    // Thermodynamic wet-bulb temperature (degC) of air at T with humidity
    // ratio W under P kPa, by the single-precision march from tStart; NaN
    // when there is none.
    static float WetBulb(float P, float tStart, float T, float W);
    // Relative humidity (fraction) from dry and wet bulb (degC) under P kPa.
    static float RelativeHumidity(float T, float Twb, float P);
};

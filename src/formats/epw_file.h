#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// EnergyPlus weather file (EPW): header lines (LOCATION first, usually 8,
// up to the first line that begins with a year), then one comma-separated
// record per hour, each with as many fields as the first. The file may begin
// with a UTF-8 byte-order mark. Line ends LF or CR LF; lines of any length.
// Whether the year of a record sequence is a leap year cannot be known from
// dates alone: 29 February is simply a valid day.

// ASHRAE design values of the DESIGN CONDITIONS line, degC.
struct EpwDesignConditions {
    double heatingDb996 = 0;  // dry bulb of 99.6 % annual cumulative frequency
    double heatingDb99 = 0;   // dry bulb of 99 %
    double coolingDb[3] = {};    // dry bulb of 0.4, 1 and 2 %
    double coolingMcwb[3] = {};  // mean coincident wet bulb of the same three
};

struct EpwHeader {
    std::string station;  // LOCATION field 2, surrounding blanks removed
    double elevationM = 0;  // LOCATION field 10, m
    // LOCATION fields 7 to 9: latitude (north positive), longitude (east
    // positive), time zone (hours from UTC, east positive); absent when the
    // field is no number or out of its range (-90..90, -180..180, -12..14).
    std::optional<double> latitudeDeg;
    std::optional<double> longitudeDeg;
    std::optional<double> timeZoneHours;
    std::optional<EpwDesignConditions> design;  // absent when the line says 0 or is malformed
};

// One hour. The fields the reader was told not to use hold NaN; so does the
// dew point when it is not used and holds the missing marker 99.9.
struct EpwRecord {
    long line = 0;  // 1-based line of the file
    int year = 0;   // field 1 when a whole number from 1 to 9999, else 0
    int month = 0;  // 1-12
    int day = 0;    // 1-31
    int hour = 0;   // 0-23: EPW hour h (hour ending at h:00) is hour h-1 of the same day
    double dryBulbC = 0;
    double dewPointC = 0;
    double relativeHumidityPercent = 0;
    double stationPressurePa = 0;
    // Radiation (Wh/m2 over the hour) and wind, read only when asked for
    // (EpwNeeds::solarAndWind); NaN where the record marks them missing
    // (9999, 999) or does not reach their field.
    double globalHorizontalWhM2 = 0;   // field 14
    double directNormalWhM2 = 0;       // field 15
    double diffuseHorizontalWhM2 = 0;  // field 16
    double windDirectionDeg = 0;       // field 21, from north, clockwise
    double windSpeedMS = 0;            // field 22
};

// The optional columns the caller uses. The dry bulb is always used; the dew
// point is used unless the relative humidity is.
struct EpwNeeds {
    bool relativeHumidity = false;
    bool stationPressure = false;
    bool solarAndWind = false;
};

enum class EpwError {
    None,
    BadLocation,          // line 1 is no LOCATION line or its elevation is no number (or the file is empty)
    TooFewFields,         // a record with fewer than 10 fields, or fewer than the first record
    NotANumber,           // a field read is no plain decimal number
    MissingValue,         // 99.9, 999 or 999999 in a column used
    BadDate,              // month, day or hour not whole or out of the calendar
    NotConsecutive,       // date not one hour after the previous record's
    HumidityNotPositive,  // relative humidity <= 0 when used
    PressureNotPositive,  // station pressure <= 0 when used
    ReadFailed,           // the stream reported a read error
};

// Where and why a file was refused. field is 1-based, 0 when the problem is
// not of one field (short header, read error); text is the field's own text
// (for TooFewFields the line, for NotConsecutive "month,day,hour"), cut to
// at most EpwProblemTextMax bytes.
struct EpwProblem {
    EpwError error = EpwError::None;
    long line = 0;
    int field = 0;
    std::string text;
};
constexpr size_t EpwProblemTextMax = 100;

// Portuguese name of a record field for messages (2 "mês" ... 10 "pressão
// atmosférica"); "" for the fields the reader does not check.
const char* EpwFieldName(int field);

// Plain decimal number: optional sign, digits, optional point and digits,
// blanks (space, tab) around. No exponent, "inf", "nan", ".5" or "5."; a
// value too large for a double is no number. Independent of the C locale.
bool ParseEpwNumber(std::string_view text, double& value);

// The valid range of a dry bulb (degC) in an EPW file (EnergyPlus Auxiliary
// Programs, weather file format): beyond it a number is no air temperature.
inline constexpr double EpwDryBulbMinC = -70;
inline constexpr double EpwDryBulbMaxC = 70;

// The UTF-8 byte-order mark that some editors put before a text file.
inline constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";

// Moves an open stream past a UTF-8 byte-order mark at its position; true
// when there was one (the stream is left where it was otherwise).
bool SkipByteOrderMark(std::FILE* in);

// True when the file's first line begins with "LOCATION," (after a UTF-8
// byte-order mark, if any); false when it cannot be read.
bool LooksLikeEpw(const std::string& path);

// The same for an open stream, which is left at the position it had; false
// when the stream cannot be positioned back (a pipe) or cannot be read.
bool LooksLikeEpw(std::FILE* in);

// Reads a weather file line by line: the header once, then record after
// record, each checked. Stops for good at the first problem.
class EpwReader {
public:
    // Does not own the stream.
    EpwReader(std::FILE* in, EpwNeeds needs);

    // Reads the header lines (call once, first); false with the problem
    // when refused. A header without records is no problem: ReadRecord then
    // gives End.
    bool ReadHeader(EpwHeader& header, EpwProblem& problem);

    enum class Next { Record, End, Error };

    // The next validated record. End at the end of the stream (blank lines
    // at the very end are ignored); Error with the problem otherwise, and
    // again on every later call. Reads the header first if it was not read.
    Next ReadRecord(EpwRecord& record, EpwProblem& problem);

private:
    enum class Line { Read, End, Failed };
    Line ReadLine(std::string& line);
    void SetProblem(EpwError error, long line, int field, std::string_view text, EpwProblem& problem);
    Next Fail(EpwError error, long line, int field, std::string_view text, EpwProblem& problem);
    Next CheckRecord(const std::string& line, EpwRecord& record, EpwProblem& problem);

    std::FILE* in_;
    char buffer_[1 << 14];
    size_t pos_ = 0;  // next unread byte of buffer_
    size_t end_ = 0;  // bytes in buffer_
    EpwNeeds needs_;
    long line_ = 0;  // lines read so far
    bool headerRead_ = false;
    bool ended_ = false;
    std::optional<EpwProblem> failed_;
    std::string pending_;  // the first record, read as the header's end
    bool havePending_ = false;
    int recordFields_ = 0;  // fields of the first record
    bool havePrevious_ = false;
    int previousMonth_ = 0, previousDay_ = 0, previousHour_ = 0;  // EPW hour 1-24
};

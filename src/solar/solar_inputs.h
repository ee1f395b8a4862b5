#pragma once

// The ranges the sun pages and commands accept, and the checks that refuse a
// value outside with the range named. The checks return codes and ranges;
// the command line and the windows turn them into the program's words.

enum class SolarInput {
    Latitude,       // deg, -90..90, north positive
    Longitude,      // deg, -180..180, east positive
    TimeZone,       // h, -12..14, east positive
    FacadeAzimuth,  // deg, 0..360 clockwise from north
    CutoffAngle,    // deg, 0..90: overhang and fin cut-off angles, 90 = none
    Tilt,           // deg, 0..90: 0 horizontal, 90 vertical
    Albedo,         // 0..1
};

struct SolarInputRange {
    double low;
    double high;
};

// The accepted range of each input, ends included.
SolarInputRange RangeOf(SolarInput input);

// The result of a check: ok, or which input was refused and its range.
struct SolarInputCheck {
    bool ok = true;
    SolarInput input = SolarInput::Latitude;
    SolarInputRange range{0, 0};
    double value = 0;  // the value checked
};

// Accepts a value within RangeOf(input), ends included; refuses one outside
// or not a number.
SolarInputCheck CheckSolarInput(SolarInput input, double value);

inline SolarInputCheck CheckLatitude(double deg) { return CheckSolarInput(SolarInput::Latitude, deg); }
inline SolarInputCheck CheckLongitude(double deg) { return CheckSolarInput(SolarInput::Longitude, deg); }
inline SolarInputCheck CheckTimeZone(double hours) { return CheckSolarInput(SolarInput::TimeZone, hours); }
inline SolarInputCheck CheckFacadeAzimuth(double deg) { return CheckSolarInput(SolarInput::FacadeAzimuth, deg); }
inline SolarInputCheck CheckCutoffAngle(double deg) { return CheckSolarInput(SolarInput::CutoffAngle, deg); }
inline SolarInputCheck CheckTilt(double deg) { return CheckSolarInput(SolarInput::Tilt, deg); }
inline SolarInputCheck CheckAlbedo(double albedo) { return CheckSolarInput(SolarInput::Albedo, albedo); }

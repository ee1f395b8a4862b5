#include "solar_inputs.h"

SolarInputRange RangeOf(SolarInput input)
{
    switch (input) {
    case SolarInput::Latitude:
        return {-90, 90};
    case SolarInput::Longitude:
        return {-180, 180};
    case SolarInput::TimeZone:
        return {-12, 14};
    case SolarInput::FacadeAzimuth:
        return {0, 360};
    case SolarInput::CutoffAngle:
    case SolarInput::Tilt:
        return {0, 90};
    case SolarInput::Albedo:
        return {0, 1};
    }
    return {0, 0};
}

SolarInputCheck CheckSolarInput(SolarInput input, double value)
{
    SolarInputCheck c;
    c.input = input;
    c.range = RangeOf(input);
    c.value = value;
    c.ok = value >= c.range.low && value <= c.range.high;  // false for NaN
    return c;
}

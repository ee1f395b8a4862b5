#pragma once

// The one table of the physical ranges every command and window accepts for
// the site and the air; a value outside is refused with the range named.

struct PhysicalRange {
    double low;
    double high;
    bool Contains(double value) const { return value >= low && value <= high; }
};

// Barometric pressure, kPa: from about 5500 m above sea level to below the
// Dead Sea's shore, with room for weather.
inline constexpr PhysicalRange PressureRangeKPa{50, 110};

// Site altitude, m: the Dead Sea's shore (about -430 m) rounded to -400 m up to
// 5500 m, above every inhabited place; the pressures of these altitudes lie
// inside PressureRangeKPa.
inline constexpr PhysicalRange AltitudeRangeM{-400, 5500};

// Dry bulb of a weather hour, °C: the range of the EPW format (EpwDryBulbMinC,
// EpwDryBulbMaxC), beyond every temperature measured on Earth.
inline constexpr PhysicalRange DryBulbRangeC{-70, 70};

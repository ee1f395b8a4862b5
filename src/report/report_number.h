#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// Numbers as every report, table, CSV, JSON answer and message writes them.
// The rules live here alone:
// - a value is rounded half away from zero to its decimals;
// - a value written as zero carries no sign ("0,00", never "-0,00"; JSON 0.0, never -0.0);
// - an absent or not finite value is a dash in a table, an empty CSV field and null in JSON.

// Decimals of each kind of value in every output.
inline constexpr int kTemperatureDecimals = 2;       // degC
inline constexpr int kPercentDecimals = 2;           // relative humidity, %
inline constexpr int kHumidityRatioDecimals = 3;     // g/kg
inline constexpr int kEnthalpyDecimals = 2;          // kJ/kg
inline constexpr int kPressureDecimals = 3;          // kPa
inline constexpr int kVolumeDecimals = 4;            // m3/kg
inline constexpr int kVapourDecimals = 4;            // kPa
inline constexpr int kMassFlowDecimals = 4;          // kg/s
inline constexpr int kPowerDecimals = 3;             // kW
inline constexpr int kShrDecimals = 3;               // sensible heat ratio
inline constexpr int kWaterDecimals = 3;             // kg/h
inline constexpr int kComfortIndexDecimals = 2;      // PMV, SET, UTCI, degC of the comfort models
inline constexpr int kPpdDecimals = 1;               // %

// The dash that stands for an absent value in tables and text.
inline constexpr const char* kAbsentCell = "—";

// value rounded to decimals; 0.0 rather than -0.0.
double RoundedNumber(double value, int decimals);

// value rounded and written with decimals and the given decimal mark ('.' or ',').
std::string FixedNumber(double value, int decimals, char decimalMark = '.');

// A pressure in kPa to 0.001 without zeros beyond the second decimal (83.54, 101.325).
std::string PressureNumber(double kPa, char decimalMark = '.');

// The shortest form of value (printf's %g) with the given decimal mark: a setting as typed ("18", "0.5").
std::string ShortNumber(double value, char decimalMark = '.');

// value written by a printf format of one double ("%.1f", "%g": printf's own
// rounding) with the given decimal mark; no "-0".
std::string PrintfNumber(double value, const char* format, char decimalMark = '.');

// PrintfNumber with a decimal comma, for the program's Portuguese texts.
std::string DecimalComma(double value, const char* format);

// A value as a table shows it: rounded, decimal comma, a dash when absent or not finite.
std::string ReportCell(const std::optional<double>& value, int decimals);

// A value as JSON holds it: rounded, null when absent or not finite.
nlohmann::json ReportJsonNumber(const std::optional<double>& value, int decimals);

// A value as a CSV field holds it: rounded, decimal point, empty when absent or not finite.
std::string ReportCsvNumber(const std::optional<double>& value, int decimals);

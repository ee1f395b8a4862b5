#pragma once

// Saturation line of the 1967 IFC Formulation for Industrial Use (IFC-67),
// over liquid water, in reduced form: with tau = (t + 273.15) / 647.3 K and
// theta = 1 - tau,
//   ps / 22120 kPa = exp((1 / tau) n / d - q),
//   n = K1 theta + K2 theta^2 + K3 theta^3 + K4 theta^4 + K5 theta^5,
//   d = 1 + K6 theta + K7 theta^2,  q = theta / (K8 theta^2 + K9).
// The one table of these values: the double-precision line of the property
// functions and the single-precision copy of the wet-bulb march both come
// from it.
namespace Ifc67 {

inline constexpr double K1 = -7.691234564;
inline constexpr double K2 = -26.08023696;
inline constexpr double K3 = -168.1706546;
inline constexpr double K4 = 64.23285504;
inline constexpr double K5 = -118.9646225;
inline constexpr double K6 = 4.16711732;
inline constexpr double K7 = 20.9750676;
inline constexpr double K8 = 1e9;
inline constexpr double K9 = 6;

// Critical temperature (K) and pressure (kPa) of water.
inline constexpr double CriticalTempK = 647.3;
inline constexpr double CriticalPressureKPa = 22120;

}  // namespace Ifc67

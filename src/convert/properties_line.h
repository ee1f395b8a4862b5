#pragma once

#include <cstdio>

#include "engine/moist_air_relations.h"

// The column header of a properties file.
void WritePropertiesHeader(std::FILE* out);

// One line of a properties file: dry bulb, wet bulb, relative humidity,
// dew point (two decimals), humidity ratio in g/kg, saturation and vapour
// pressures, enthalpy and specific volume at pKPa (six decimals), then the
// date. False when the stream reports an error.
bool WritePropertiesLine(std::FILE* out, const MoistAirState& air, float wetBulbC, float pKPa, int month, int day,
                         int hour);

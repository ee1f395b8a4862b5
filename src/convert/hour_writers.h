#pragma once

#include <cstdio>

#include "hour_readers.h"

// How a properties file is written.
enum class PropertiesFormat {
    Text,  // the properties file: fixed header, blank-separated columns
    Csv,   // the same values for spreadsheets: a header of names with units, commas, point decimals
};

// The column header of a properties file.
void WritePropertiesHeader(std::FILE* out, PropertiesFormat format = PropertiesFormat::Text);

// One line of a properties file: dry bulb, wet bulb, relative humidity,
// dew point (two decimals), humidity ratio in g/kg, saturation and vapour
// pressures, enthalpy and specific volume at the hour's pressure (six
// decimals), then month, day and hour. False when the stream reports an
// error.
bool WritePropertiesLine(std::FILE* out, const HourProperties& hour, PropertiesFormat format = PropertiesFormat::Text);

// Every hour of the source to the properties file, one progress step each;
// the header first. The result counts the lines and says why it stopped.
RunResult WriteProperties(std::FILE* out, HourSource& hours, PropertiesFormat format, ProgressSink& progress);

// Every hour of the source to TRY records, dated as the hours are; hours of
// 29 February are left out (counted in dropped). Stops at an hour that does
// not fit the TRY record.
RunResult GenerateTryFromHours(std::FILE* out, HourSource& hours, ProgressSink& progress);

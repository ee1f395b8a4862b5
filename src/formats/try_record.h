#pragma once

#include <cstdio>

// Hourly TRY record: 79 fixed columns. Columns 6-8 and 9-11 hold the dry-bulb
// and wet-bulb temperatures in tenths of a degree; the date in 74-79 is
// written but never read back (records are consecutive hours).

// Writes one record; false when the stream reports an error.
bool WriteTryRecord(std::FILE* out, float dryBulb, float wetBulb, int month, int day, int hour);

// True when the temperature (degC) fits the three-character field, that is
// when "%3.0f" of ten times it takes three characters (-9.95 to 99.95 degC);
// never for an undefined value.
bool TryFieldFits(float temperature);

// Moves the characters after the leading blanks of a three-character field
// (held with its terminator in a buffer of four) to the front.
void TrimLeadingBlanks(char field[4]);

// Number in a field: optional sign, digits, optional point and fraction, up
// to the first character that cannot continue it; 0 when there is none. A
// negative zero reads as plain 0.
double TryFieldValue(const char* field);

// Reads the next record: the dry and wet bulb (degC) from columns 6-11, then
// discards the rest of the line. False when the stream is at its end or ends
// before column 11.
bool ReadTryRecord(std::FILE* in, float& dryBulb, float& wetBulb);

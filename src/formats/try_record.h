#pragma once

#include <cstdio>
#include <string>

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

// True when a temperature field (after TrimLeadingBlanks) holds a number and
// nothing else but trailing blanks, or only blanks (read as 0): the form of
// real TRY files, "-0" included. Text, "1e3", "12a", "-" or "." are none.
bool IsTryFieldNumber(const char* field);

// The temperature fields of a record, numbered for the messages.
enum TryField { TryDryBulbField = 1, TryWetBulbField = 2 };

enum class TryRead {
    Record,      // dryBulb and wetBulb hold the record's temperatures
    End,         // end of the file; blank lines at its very end are no records
    Cut,         // the line ends before column 11 (a blank line before more records too)
    NotANumber,  // a temperature field holds no number
    ReadFailed,  // the stream reported a read error
};

// Where a record was refused: the field (TryField), and its text for
// NotANumber (the field's three characters).
struct TryRecordProblem {
    int field = 0;
    std::string text;
};

// Reads the next record, one line: the dry and wet bulb (degC) from columns
// 6-11, each the field's number times 0.1 in single precision; the rest of
// the line up to its line feed is discarded. A line that ends before column
// 11 or a field that holds no number is refused (problem says which field);
// blank lines after the last record end the file.
TryRead ReadTryRecord(std::FILE* in, float& dryBulb, float& wetBulb, TryRecordProblem& problem);

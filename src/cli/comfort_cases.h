#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "comfort_answer.h"

// The table of cases of `hygrovia-cli comfort --cases`: a header row names
// the columns, each later row is one case. Columns: tdb and rh (required),
// and any of tr, air_speed, met, clo, t_pma, t_rm, wind10; a setting without
// a column, or with a blank cell, keeps the value of the defaults given. The
// separator is the comma, or the semicolon when the header has one; numbers
// take a decimal point, or a decimal comma with the semicolon. Names and
// cells may be padded with blanks or wrapped in double quotes; a byte order
// mark, CR line ends, blank lines and rows of empty cells are skipped. Nothing is printed: the
// reader returns the rows, or why the header is refused, in the program's
// words (Portuguese), always UTF-8: a cell quoted in a reason is read as
// Windows-1252 when it is not UTF-8, a NUL or another control byte in it
// is shown as U+FFFD, and it is cut short after 40 characters.

// One row: its line in the text (the first line is 1) and its case, or why
// it cannot be read.
struct ComfortCaseRow {
    int line = 0;
    ComfortCase values;  // only when reason is empty
    std::string reason;

    bool ok() const { return reason.empty(); }
};

struct ComfortCaseTable {
    std::string error;  // why the header is refused; no rows then
    std::vector<ComfortCaseRow> rows;

    bool ok() const { return error.empty(); }
};

// The column names, in the order the usage and the messages list them.
const std::vector<std::string>& ComfortCaseColumns();

// The rows of the text, each filled over defaults. The header is refused
// when it is missing, has a cell without a name, names an unknown or
// repeated column, or lacks tdb or rh. A row is refused (its own reason, the others still read) when its
// number of cells differs from the header's, a cell is not a number, or tdb
// or rh is blank.
ComfortCaseTable ReadComfortCases(std::string_view text, const ComfortCase& defaults);

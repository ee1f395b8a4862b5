#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "command_options.h"
#include "comfort_answer.h"
#include "comfort_cases.h"

// The answers of `hygrovia-cli comfort` as the text, JSON and CSV it writes.
// Nothing is printed here: the command writes what these return or hand on.
// The table's reasons come from its reader as UTF-8; JSON is dumped with any
// invalid UTF-8 replaced all the same, so that no input stops the command
// half-way.

// The text lines for one state of the air.
std::string ComfortAnswerText(const ComfortCase& c, const ComfortAnswer& a);

// The JSON object for one state of the air, dumped (indent 2) with its line end.
std::string ComfortAnswerJsonText(const ComfortCase& c, const ComfortAnswer& a);

// One row of a table of cases as its JSON object: the answer's object, or
// only the reason when the row could not be read, with "row", its line.
nlohmann::json ComfortRowJson(const ComfortCaseRow& row);

// Each row of the table answered and handed to write in turn, so that the
// output of a long table is never held whole: JSON as "[\n", each row's
// object separated by ",\n", then "\n]\n" (byte for byte the array's dump
// with indent 2 and a line end; "[]\n" without rows); CSV as its header and
// a line per row, the PMV model named by `model` also on unreadable rows;
// text as a block per row. Returns false as soon as write does, writing no
// more. answered: every row was read and every model asked for answered.
bool WriteComfortCaseAnswers(const ComfortCaseTable& table, PmvModel model, ComfortFormat format,
                             const std::function<bool(const std::string&)>& write, bool& answered);

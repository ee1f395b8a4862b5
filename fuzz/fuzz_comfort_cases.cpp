// Arbitrary bytes as the table of cases of `hygrovia-cli comfort --cases`:
// the first byte chooses the defaults (model, which outdoor figures the
// options give), the rest is the text, NUL bytes and text that is not UTF-8
// included. The reader either refuses the header with a reason or returns
// rows in order of their lines, each a case or a reason; every case is
// computed by every model it asks for, each answering within its scale or
// saying why not. Every message and the answers written as text, JSON and
// CSV are UTF-8 without a NUL byte; the JSON parses back to one object per
// row and is its own dump; the CSV has one line per row. Nothing is opened
// or printed.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cli/comfort_answer.h"
#include "cli/comfort_cases.h"
#include "cli/comfort_output.h"
#include "engine/text_utf8.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool Finite(double x) { return std::isfinite(x); }

void CheckAnswer(const ComfortCase& c, const ComfortAnswer& a)
{
    if (a.PmvOk())
        Check(Finite(a.Pmv()) && a.Ppd() >= 5 - 1e-9 && a.Ppd() <= 100);
    else
        Check(*a.PmvReason() != '\0');
    if (a.set.ok())
        Check(Finite(a.set.setC));
    else
        Check(*SetRangeText(a.set.range) != '\0');
    Check(a.adaptiveAshrae.has_value() == c.tpmaC.has_value());
    if (a.adaptiveAshrae) {
        const AdaptiveAirSpeedComfort& r = *a.adaptiveAshrae;
        Check(r.ok() ? r.comfort.limits80.lowC <= r.comfort.limits90.lowC && r.comfort.limits90.highC <= r.comfort.limits80.highC
                     : *AdaptiveAshrae55RangeText(r.range) != '\0');
    }
    Check(a.adaptiveEn.has_value() == c.trmC.has_value());
    if (a.adaptiveEn) {
        const En16798Comfort& e = *a.adaptiveEn;
        if (e.ok()) {
            Check(Finite(e.comfortTempC) && e.upperC[0] <= e.upperC[1] && e.upperC[1] <= e.upperC[2]);
            const std::optional<int> category = En16798CategoryOf(e);
            // A narrower category's operative temperature lies in every wider one.
            if (category)
                for (int i = *category; i < En16798Categories; ++i)
                    Check(e.acceptable[static_cast<size_t>(i)]);
        } else {
            Check(*AdaptiveEn16798RangeText(e.range) != '\0');
        }
    }
    Check(a.utci.has_value() == c.wind10MS.has_value());
    if (a.utci)
        Check(a.utci->ok() ? Finite(a.utci->utciC) : *UtciRangeText(a.utci->range) != '\0');
    Check(a.Answered() == (a.PmvOk() && a.set.ok() && (!a.adaptiveAshrae || a.adaptiveAshrae->ok()) &&
                           (!a.adaptiveEn || a.adaptiveEn->ok()) && (!a.utci || a.utci->ok())));
}

// Text a user may read: UTF-8 without a NUL byte.
bool Readable(const std::string& text)
{
    return IsUtf8(text) && text.find('\0') == std::string::npos;
}

std::string Written(const ComfortCaseTable& table, PmvModel model, ComfortFormat format, bool& answered)
{
    std::string out;
    Check(WriteComfortCaseAnswers(table, model, format,
                                  [&out](const std::string& piece) {
                                      out += piece;
                                      return true;
                                  },
                                  answered));
    Check(Readable(out));
    return out;
}

void CheckWriters(const ComfortCaseTable& table, PmvModel model)
{
    bool all = true;
    for (const ComfortCaseRow& row : table.rows)
        all = all && row.ok() && AnswerComfortCase(row.values).Answered();

    bool answered = false;
    const std::string json = Written(table, model, ComfortFormat::Json, answered);
    Check(answered == all);
    const nlohmann::json rows = nlohmann::json::parse(json, nullptr, false);
    Check(!rows.is_discarded() && rows.is_array() && rows.size() == table.rows.size());
    for (size_t i = 0; i < table.rows.size(); ++i)
        Check(rows[i].is_object() && rows[i].value("row", 0) == table.rows[i].line);
    Check(json == rows.dump(2) + "\n");

    const std::string csv = Written(table, model, ComfortFormat::Csv, answered);
    Check(answered == all);
    size_t at = csv.find('\n') + 1;  // after the header
    for (const ComfortCaseRow& row : table.rows) {
        const std::string start = std::to_string(row.line) + ",";
        Check(csv.compare(at, start.size(), start) == 0);
        at = csv.find('\n', at);
        Check(at != std::string::npos);
        ++at;
    }
    Check(at == csv.size());

    Written(table, model, ComfortFormat::Text, answered);
    Check(answered == all);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    ComfortCase defaults;
    const uint8_t settings = data[0];
    defaults.settings.model = settings & 1 ? PmvModel::Iso7730 : PmvModel::Ashrae55;
    if (settings & 2)
        defaults.tpmaC = 20;
    if (settings & 4)
        defaults.trmC = 20;
    if (settings & 8)
        defaults.wind10MS = 1;
    if (settings & 16)
        defaults.trC = 30;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const ComfortCaseTable table = ReadComfortCases(text, defaults);
    if (!table.ok()) {
        Check(table.rows.empty() && Readable(table.error));
        return 0;
    }
    int line = 1;
    for (const ComfortCaseRow& row : table.rows) {
        Check(row.line > line);
        line = row.line;
        if (!row.ok()) {
            Check(Readable(row.reason));
            continue;
        }
        Check(Finite(row.values.tdbC) && Finite(row.values.rhPercent) && row.values.settings.model == defaults.settings.model);
        CheckAnswer(row.values, AnswerComfortCase(row.values));
    }
    CheckWriters(table, defaults.settings.model);
    return 0;
}

// Arbitrary bytes as the table of cases of `hygrovia-cli comfort --cases`:
// the first byte chooses the defaults (model, which outdoor figures the
// options give), the rest is the text. The reader either refuses the header
// with a reason or returns rows in order of their lines, each a case or a
// reason; every case is computed by every model it asks for, each answering
// within its scale or saying why not. Nothing is opened or printed.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "cli/comfort_answer.h"
#include "cli/comfort_cases.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    ComfortCase defaults;
    const uint8_t settings = data[0];
    defaults.model = settings & 1 ? PmvModel::Iso7730 : PmvModel::Ashrae55;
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
        Check(table.rows.empty());
        return 0;
    }
    int line = 1;
    for (const ComfortCaseRow& row : table.rows) {
        Check(row.line > line);
        line = row.line;
        if (!row.ok())
            continue;
        Check(Finite(row.values.tdbC) && Finite(row.values.rhPercent) && row.values.model == defaults.model);
        CheckAnswer(row.values, AnswerComfortCase(row.values));
    }
    return 0;
}

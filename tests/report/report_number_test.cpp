// The one number writer of the reports, tables, CSV and JSON answers.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "report/report_number.h"

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

}  // namespace

// A value that rounds to zero is zero, whatever side it came from: before,
// a PMV of -0.001 read "PMV: -0,00" in the text answer and -0.0 in JSON.
TEST(ReportNumber, ZeroCarriesNoSign)
{
    EXPECT_EQ(FixedNumber(-0.004, 2), "0.00");
    EXPECT_EQ(FixedNumber(-0.004, 2, ','), "0,00");
    EXPECT_EQ(FixedNumber(-0.0, 0), "0");
    EXPECT_EQ(DecimalComma(-0.001, "%.2f"), "0,00");
    EXPECT_EQ(DecimalComma(-0.04, "%.1f"), "0,0");
    EXPECT_EQ(PrintfNumber(-0.0, "%g"), "0");
    EXPECT_EQ(ShortNumber(-0.0), "0");
    EXPECT_EQ(ReportCell(-0.0001, 2), "0,00");
    EXPECT_EQ(ReportCsvNumber(-0.0001, 3), "0.000");
    EXPECT_EQ(ReportJsonNumber(-0.004, 2).dump(), "0.0");
    EXPECT_EQ(PressureNumber(-0.0001), "0.00");
    // Numbers that are not zero keep their sign, also in exponent form.
    EXPECT_EQ(DecimalComma(-0.006, "%.2f"), "-0,01");
    EXPECT_EQ(PrintfNumber(-1e-300, "%g"), "-1e-300");
    EXPECT_EQ(ShortNumber(-0.5, ','), "-0,5");
}

// Absent and not finite values: a dash in a table, an empty CSV field, null in JSON.
TEST(ReportNumber, AbsentAndNotFiniteValues)
{
    for (const std::optional<double>& v : {std::optional<double>(), std::optional<double>(NaN),
                                           std::optional<double>(Inf), std::optional<double>(-Inf)}) {
        EXPECT_EQ(ReportCell(v, 2), "—");
        EXPECT_EQ(ReportCsvNumber(v, 2), "");
        EXPECT_TRUE(ReportJsonNumber(v, 2).is_null());
    }
}

// Rounding half away from zero at the decimals asked for, marks and pressures
// trimmed to two decimals; the expected texts are written by hand.
TEST(ReportNumber, RoundingMarksAndPressures)
{
    struct Case {
        double value;
        int decimals;
        const char* point;
        const char* comma;
    };
    const Case cases[] = {
        {23.456, 2, "23.46", "23,46"}, {-23.456, 2, "-23.46", "-23,46"}, {12.3456, 3, "12.346", "12,346"},
        {0.5, 0, "1", "1"},            {-0.5, 0, "-1", "-1"},            {1013.25, 1, "1013.3", "1013,3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FixedNumber(c.value, c.decimals), c.point);
        EXPECT_EQ(FixedNumber(c.value, c.decimals, ','), c.comma);
        EXPECT_EQ(ReportCell(c.value, c.decimals), c.comma);
        EXPECT_EQ(ReportCsvNumber(c.value, c.decimals), c.point);
    }
    EXPECT_EQ(PressureNumber(101.325), "101.325");
    EXPECT_EQ(PressureNumber(83.5), "83.50");
    EXPECT_EQ(PressureNumber(92.69649), "92.696");
    EXPECT_EQ(PressureNumber(84.5556, ','), "84,556");
    EXPECT_EQ(ShortNumber(18.5, ','), "18,5");
    EXPECT_EQ(ShortNumber(18), "18");
    EXPECT_DOUBLE_EQ(ReportJsonNumber(101.3249, kPressureDecimals).get<double>(), 101.325);
}

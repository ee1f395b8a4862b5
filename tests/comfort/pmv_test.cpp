#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "comfort/pmv.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(Pmv, ReproducesTheWorkedExamplesOfIso7730AnnexD)
{
    // ISO 7730:2005 Annex D, table D.1, as printed (PMV to two decimals, PPD
    // in whole percent). The table's row for 23.5 degC, 0.1 m/s, 1.0 clo is
    // left out: it prints 0.50 / 10 %, which its own code does not give
    // (about 0.36 / 8 %), a known misprint. Tolerances: the last printed
    // digit, plus up to 0.005 PMV by which the printed values differ from the
    // standard's own code (its 0.77 and -0.16 are 0.765 and -0.167).
    struct Case {
        double ta, tr, v, rh, met, clo;
        double pmv, ppd;
    };
    const Case cases[] = {
        {22, 22, 0.1, 60, 1.2, 0.5, -0.75, 17}, {27, 27, 0.1, 60, 1.2, 0.5, 0.77, 17},
        {27, 27, 0.3, 60, 1.2, 0.5, 0.44, 9},   {23.5, 25.5, 0.1, 60, 1.2, 0.5, -0.01, 5},
        {23.5, 25.5, 0.3, 60, 1.2, 0.5, -0.55, 11}, {19, 19, 0.1, 40, 1.2, 1.0, -0.60, 13},
        {23.5, 23.5, 0.3, 40, 1.2, 1.0, 0.12, 5}, {23, 21, 0.1, 40, 1.2, 1.0, 0.05, 5},
        {23, 21, 0.3, 40, 1.2, 1.0, -0.16, 6},  {22, 22, 0.1, 60, 1.6, 0.5, 0.05, 5},
        {27, 27, 0.1, 60, 1.6, 0.5, 1.17, 34},  {27, 27, 0.3, 60, 1.6, 0.5, 0.95, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ta << "/" << c.tr << " degC " << c.v << " m/s " << c.rh << " % "
                                        << c.met << " met " << c.clo << " clo");
        const PmvResult r = ComputePmv({c.ta, c.tr, c.v, c.rh, c.met, c.clo});
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.range, PmvRange::Ok);
        EXPECT_NEAR(r.pmv, c.pmv, 0.011);
        EXPECT_NEAR(r.ppd, c.ppd, 0.6);
        EXPECT_TRUE(r.pmvInRecommendedRange);
        const std::optional<double> unchecked = PmvUnchecked({c.ta, c.tr, c.v, c.rh, c.met, c.clo});
        ASSERT_TRUE(unchecked.has_value());
        EXPECT_EQ(*unchecked, r.pmv);
    }
}

TEST(Pmv, PpdOfPmv)
{
    // ISO 7730 figure 1: 5 % at neutral, about 10 % at +-0.5, 26 % at +-1,
    // 77 % at +-2 (worked by hand to 0.01 %), symmetric in the PMV.
    struct Case {
        double pmv, ppd, tol;
    };
    const Case cases[] = {{0, 5, 1e-12}, {0.5, 10.23, 0.01}, {-0.5, 10.23, 0.01}, {1, 26.12, 0.01},
                          {-1, 26.12, 0.01}, {2, 76.76, 0.01}, {-2, 76.76, 0.01}, {3, 99.12, 0.01}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pmv);
        EXPECT_NEAR(PpdOfPmv(c.pmv), c.ppd, c.tol);
    }
}

TEST(Pmv, VapourPressureFollowsTheSaturationLine)
{
    // Saturation pressures of the steam tables (1228, 2339, 4247 Pa at 10,
    // 20, 30 degC); the PMV code's exponential fit stays within 0.2 % there.
    struct Case {
        double t, rh, pa;
    };
    const Case cases[] = {{10, 100, 1228}, {20, 100, 2339}, {30, 100, 4247}, {20, 50, 1169.5}, {20, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t << " degC " << c.rh << " %");
        EXPECT_NEAR(IsoVapourPressurePa(c.t, c.rh), c.pa, 0.002 * c.pa + 1e-12);
    }
}

TEST(Pmv, RefusesInputsOutsideTheModelsRanges)
{
    // ISO 7730 section 4.1: 0.8-4 met, 0-2 clo, air 10-30 degC, radiant
    // 10-40 degC, 0-1 m/s, vapour pressure 0-2700 Pa; the ends are accepted.
    // At 30 degC saturation is 4243 Pa by the code's line, so 2700 Pa lies
    // at 63.6 %.
    const PmvInput base{22, 22, 0.1, 50, 1.2, 0.5};
    struct Case {
        const char* what;
        PmvInput in;
        PmvRange range;
    };
    const auto with = [&base](auto change) {
        PmvInput in = base;
        change(in);
        return in;
    };
    const Case cases[] = {
        {"met low end", with([](PmvInput& i) { i.met = 0.8; }), PmvRange::Ok},
        {"met high end", with([](PmvInput& i) { i.met = 4.0; }), PmvRange::Ok},
        {"met below", with([](PmvInput& i) { i.met = 0.79; }), PmvRange::MetabolicRate},
        {"met above", with([](PmvInput& i) { i.met = 4.01; }), PmvRange::MetabolicRate},
        {"clo low end", with([](PmvInput& i) { i.clo = 0; }), PmvRange::Ok},
        {"clo high end", with([](PmvInput& i) { i.clo = 2; }), PmvRange::Ok},
        {"clo below", with([](PmvInput& i) { i.clo = -0.01; }), PmvRange::Clothing},
        {"clo above", with([](PmvInput& i) { i.clo = 2.01; }), PmvRange::Clothing},
        {"air low end", with([](PmvInput& i) { i.airTempC = 10; }), PmvRange::Ok},
        {"air high end", with([](PmvInput& i) { i.airTempC = 30; }), PmvRange::Ok},
        {"air below", with([](PmvInput& i) { i.airTempC = 9.99; }), PmvRange::AirTemperature},
        {"air above", with([](PmvInput& i) { i.airTempC = 30.01; }), PmvRange::AirTemperature},
        {"radiant low end", with([](PmvInput& i) { i.radiantTempC = 10; }), PmvRange::Ok},
        {"radiant high end", with([](PmvInput& i) { i.radiantTempC = 40; }), PmvRange::Ok},
        {"radiant below", with([](PmvInput& i) { i.radiantTempC = 9.99; }), PmvRange::RadiantTemperature},
        {"radiant above", with([](PmvInput& i) { i.radiantTempC = 40.01; }), PmvRange::RadiantTemperature},
        {"speed low end", with([](PmvInput& i) { i.airSpeedMS = 0; }), PmvRange::Ok},
        {"speed high end", with([](PmvInput& i) { i.airSpeedMS = 1; }), PmvRange::Ok},
        {"speed below", with([](PmvInput& i) { i.airSpeedMS = -0.01; }), PmvRange::AirSpeed},
        {"speed above", with([](PmvInput& i) { i.airSpeedMS = 1.01; }), PmvRange::AirSpeed},
        {"dry air", with([](PmvInput& i) { i.relativeHumidityPercent = 0; }), PmvRange::Ok},
        {"negative humidity", with([](PmvInput& i) { i.relativeHumidityPercent = -1; }), PmvRange::VapourPressure},
        {"humidity above 100 %", with([](PmvInput& i) { i.relativeHumidityPercent = 101; }), PmvRange::VapourPressure},
        {"30 degC 63.5 %", with([](PmvInput& i) { i.airTempC = 30, i.relativeHumidityPercent = 63.5; }), PmvRange::Ok},
        {"30 degC 63.7 %", with([](PmvInput& i) { i.airTempC = 30, i.relativeHumidityPercent = 63.7; }),
         PmvRange::VapourPressure},
        {"saturated at 22 degC", with([](PmvInput& i) { i.relativeHumidityPercent = 100; }), PmvRange::Ok},
        // The first failing input in the order of the enumeration is named.
        {"met and clo", with([](PmvInput& i) { i.met = 5, i.clo = 3; }), PmvRange::MetabolicRate},
        {"air and speed", with([](PmvInput& i) { i.airTempC = 5, i.airSpeedMS = 2; }), PmvRange::AirTemperature},
        // Not a number is outside every range.
        {"met NaN", with([](PmvInput& i) { i.met = NaN; }), PmvRange::MetabolicRate},
        {"clo NaN", with([](PmvInput& i) { i.clo = NaN; }), PmvRange::Clothing},
        {"air NaN", with([](PmvInput& i) { i.airTempC = NaN; }), PmvRange::AirTemperature},
        {"radiant NaN", with([](PmvInput& i) { i.radiantTempC = NaN; }), PmvRange::RadiantTemperature},
        {"speed NaN", with([](PmvInput& i) { i.airSpeedMS = NaN; }), PmvRange::AirSpeed},
        {"humidity NaN", with([](PmvInput& i) { i.relativeHumidityPercent = NaN; }), PmvRange::VapourPressure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PmvResult r = ComputePmv(c.in);
        EXPECT_EQ(r.range, c.range);
        EXPECT_EQ(r.ok(), c.range == PmvRange::Ok);
        if (r.ok()) {
            EXPECT_TRUE(std::isfinite(r.pmv));
            EXPECT_GE(r.ppd, 5.0);
        }
    }
}

TEST(Pmv, AnswersBeyondPlusMinusTwoWithTheFlagDown)
{
    // Inside every input range but far from neutral: hard work in warm
    // clothes before a hot wall, and resting unclothed in cold moving air.
    const PmvResult hot = ComputePmv({30, 40, 0.1, 50, 2, 1});
    ASSERT_TRUE(hot.ok());
    EXPECT_GT(hot.pmv, 2.0);
    EXPECT_FALSE(hot.pmvInRecommendedRange);
    const PmvResult cold = ComputePmv({10, 10, 1, 50, 0.8, 0});
    ASSERT_TRUE(cold.ok());
    EXPECT_LT(cold.pmv, -2.0);
    EXPECT_FALSE(cold.pmvInRecommendedRange);
    EXPECT_GT(cold.ppd, 99.0);
}

TEST(Pmv, UncheckedAnswersOutsideTheRangesAndSaysWhenItCannot)
{
    // Outdoor air below the range still has a PMV, and it is colder than at
    // the range's end.
    const std::optional<double> at5 = PmvUnchecked({5, 5, 0.1, 80, 1.2, 0.5});
    const PmvResult at10 = ComputePmv({10, 10, 0.1, 80, 1.2, 0.5});
    ASSERT_TRUE(at5.has_value());
    ASSERT_TRUE(at10.ok());
    EXPECT_LT(*at5, at10.pmv);
    EXPECT_EQ(ComputePmv({5, 5, 0.1, 80, 1.2, 0.5}).range, PmvRange::AirTemperature);
    // Far beyond any sensible air (200 degC, 8.5 met, 7.7 clo) the clothing
    // temperature iteration does not settle within its 150 steps.
    EXPECT_FALSE(PmvUnchecked({200, 190, 0.04, 150, 8.5, 7.7}).has_value());
    // Not a number gives no answer rather than a NaN.
    EXPECT_FALSE(PmvUnchecked({NaN, 22, 0.1, 50, 1.2, 0.5}).has_value());
    EXPECT_FALSE(PmvUnchecked({22, 22, 0.1, 50, NaN, 0.5}).has_value());
}

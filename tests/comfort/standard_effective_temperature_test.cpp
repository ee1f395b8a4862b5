#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "comfort/standard_effective_temperature.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(StandardEffectiveTemperature, ReproducesTheValidationTableOfAshrae55)
{
    // ASHRAE 55, normative appendix D, the validation table of SET computer
    // programs, as the CBE comfort-model validation data (ts_set.json, rows
    // with source "ASHRAE 55 2017") reproduce it: the rows at 1 met and
    // below; those above 1 met are in SetMatchesValidationTableForActivePeople.
    // The table prints SET to 0.1 degC; the validation data's tolerance,
    // 0.1 K, is taken here.
    struct Case {
        double ta, tr, v, rh, met, clo;
        double set;
    };
    const Case cases[] = {
        {25, 25, 0.15, 50, 1, 0.5, 23.8},   {0, 25, 0.15, 50, 1, 0.5, 12.1},  {10, 25, 0.15, 50, 1, 0.5, 16.8},
        {15, 25, 0.15, 50, 1, 0.5, 19.2},   {20, 25, 0.15, 50, 1, 0.5, 21.5}, {30, 25, 0.15, 50, 1, 0.5, 26.4},
        {40, 25, 0.15, 50, 1, 0.5, 34.3},   {25, 25, 0.15, 10, 1, 0.5, 23.3}, {25, 25, 0.15, 90, 1, 0.5, 24.9},
        {25, 25, 0.1, 50, 1, 0.5, 24.0},    {25, 25, 0.6, 50, 1, 0.5, 21.3},  {25, 25, 1.1, 50, 1, 0.5, 20.2},
        {25, 25, 3.0, 50, 1, 0.5, 18.6},    {25, 10, 0.15, 50, 1, 0.5, 15.3}, {25, 40, 0.15, 50, 1, 0.5, 31.6},
        {25, 25, 0.15, 50, 1, 0.1, 20.7},   {25, 25, 0.15, 50, 1, 1.0, 27.2}, {25, 25, 0.15, 50, 1, 2.0, 32.4},
        {25, 25, 0.15, 50, 1, 4.0, 37.6},   {25, 25, 0.15, 50, 0.8, 0.5, 23.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ta << "/" << c.tr << " degC " << c.v << " m/s " << c.rh << " % "
                                        << c.met << " met " << c.clo << " clo");
        const SetResult r = ComputeSet({c.ta, c.tr, c.v, c.rh, c.met, c.clo});
        ASSERT_TRUE(r.ok());
        EXPECT_NEAR(r.setC, c.set, 0.1);
        const std::optional<SetState> unchecked = SetUnchecked({c.ta, c.tr, c.v, c.rh, c.met, c.clo});
        ASSERT_TRUE(unchecked.has_value());
        EXPECT_EQ(unchecked->setC, r.setC);
    }
}

TEST(StandardEffectiveTemperature, SetMatchesValidationTableForActivePeople)
{
    // The 17 rows above 1 met of the same validation data (ts_set.json,
    // source "ASHRAE 55 2017"), SET printed to 0.1 degC, tolerance 0.1 K.
    // They need the activity's convective coefficient, 5.66 (met - 0.85)^0.39
    // W/(m2 K), as the lower bound of h_c in the actual environment as well
    // as in the standard one, as the standard's code in the CBE comfort tool
    // has it. Without it in the actual environment, a person at 2 and 4 met
    // in still air (0.15 m/s) got 29.7 and 36.0 degC, the figures that
    // ASHRAE 55-2017 printed in its table D3 from the code of the time; this
    // test expected those until now. The validation data give 25.9 and 30.5,
    // and so does the code with the bound. The rows at 1.1 m/s and above
    // have a forced coefficient above the activity's and do not move.
    struct Case {
        double ta, tr, v, rh, met, clo;
        double set;
    };
    const Case cases[] = {
        {25, 25, 0.15, 50, 2, 0.5, 25.9},   {25, 25, 0.15, 50, 4, 0.5, 30.5},    {25, 25, 1.1, 50, 2, 0.5, 24.0},
        {25, 25, 1.1, 50, 3, 0.5, 27.4},    {25, 25, 1.1, 50, 4, 0.5, 30.3},     {25, 25, 1.1, 50, 1.5, 0.5, 22.3},
        {25, 25, 1.1, 50, 1.5, 0.75, 24.8}, {25, 25, 1.1, 50, 1.5, 0.1, 17.6},   {29, 25, 1.1, 50, 1.5, 0.5, 25.0},
        {27, 25, 1.1, 50, 1.5, 0.75, 26.2}, {20, 25, 1.1, 50, 1.5, 0.1, 13.3},   {25, 27, 1.1, 50, 1.5, 0.5, 22.9},
        {25, 29, 1.1, 50, 1.5, 0.5, 23.5},  {25, 31, 1.1, 50, 1.5, 0.5, 24.0},   {25, 27, 1.3, 50, 1.5, 0.5, 22.5},
        {25, 29, 1.5, 50, 1.5, 0.5, 22.8},  {25, 31, 1.7, 50, 1.5, 0.5, 23.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ta << "/" << c.tr << " degC " << c.v << " m/s " << c.rh << " % "
                                        << c.met << " met " << c.clo << " clo");
        const SetResult r = ComputeSet({c.ta, c.tr, c.v, c.rh, c.met, c.clo});
        ASSERT_TRUE(r.ok());
        EXPECT_NEAR(r.setC, c.set, 0.1);
        const std::optional<SetState> unchecked = SetUnchecked({c.ta, c.tr, c.v, c.rh, c.met, c.clo});
        ASSERT_TRUE(unchecked.has_value());
        EXPECT_EQ(unchecked->setC, r.setC);
    }

    // The data's one row in IP units, an office at 1.2 met where the bound
    // acts at a slower air speed: 77 degF, 0.328 ft/s (0.1 m/s), 50 %,
    // 0.5 clo, SET 75.8 degF to 0.1 degF. The code without the bound in the
    // actual environment gave about 25.3 degC (77.5 degF).
    const SetResult office = ComputeSet({25, 25, 0.328 * 0.3048, 50, 1.2, 0.5});
    ASSERT_TRUE(office.ok());
    EXPECT_NEAR(office.setC * 1.8 + 32, 75.8, 0.1);
}

TEST(StandardEffectiveTemperature, CoolingEffectSearchLeavesTheActivityBoundOut)
{
    // The SETs the standard's code compares while it finds the cooling
    // effect have h_c from air speed and pressure alone: the rows of the CBE
    // validation data (ts_set.json) marked "calculate_ce", SET printed to
    // 0.1 degC, tolerance 0.1 K. Each lies 1.7 to 6.5 K below the SET proper of
    // the same row in SetMatchesValidationTableForActivePeople.
    struct Case {
        double ta, tr, v, rh, met, clo;
        double set;
    };
    const Case cases[] = {
        {25, 25, 1.1, 50, 2, 0.5, 20.5},    {25, 25, 1.1, 50, 3, 0.5, 20.9},    {25, 25, 1.1, 50, 1.5, 0.5, 20.5},
        {25, 25, 1.1, 50, 1.5, 0.75, 23.1}, {25, 25, 1.1, 50, 1.5, 0.1, 15.6},  {29, 25, 1.1, 50, 1.5, 0.5, 23.3},
        {27, 25, 1.1, 50, 1.5, 0.75, 24.5}, {20, 25, 1.1, 50, 1.5, 0.1, 11.2},  {25, 27, 1.1, 50, 1.5, 0.5, 21.1},
        {25, 29, 1.1, 50, 1.5, 0.5, 21.7},  {25, 31, 1.1, 50, 1.5, 0.5, 22.3},  {25, 27, 1.3, 50, 1.5, 0.5, 20.8},
        {25, 29, 1.5, 50, 1.5, 0.5, 21.0},  {25, 31, 1.7, 50, 1.5, 0.5, 21.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ta << "/" << c.tr << " degC " << c.v << " m/s " << c.rh << " % "
                                        << c.met << " met " << c.clo << " clo");
        const std::optional<SetState> search =
            SetUnchecked({c.ta, c.tr, c.v, c.rh, c.met, c.clo}, SetConvection::NoActivityBound);
        ASSERT_TRUE(search.has_value());
        EXPECT_NEAR(search->setC, c.set, 0.1);
    }

    // At and below 0.85 met the activity adds nothing: both ways agree.
    for (double met : {0.8, 0.85}) {
        SCOPED_TRACE(met);
        const SetInput in{25, 25, 0.15, 50, met, 0.5};
        EXPECT_EQ(SetUnchecked(in, SetConvection::NoActivityBound)->setC, SetUnchecked(in)->setC);
    }
}

TEST(StandardEffectiveTemperature, NeutralPersonKeepsSkinAndCoreNearTheirSetPoints)
{
    // Resting in light clothes at 25 degC: the hour ends with the skin near
    // the model's neutral 33.7 degC and the core near 36.8 degC (Gagge's set
    // points); in 40 degC air the skin warms well above it and sweat holds
    // the core within half a kelvin.
    const SetResult neutral = ComputeSet({25, 25, 0.1, 50, 1, 0.5});
    ASSERT_TRUE(neutral.ok());
    EXPECT_NEAR(neutral.skinTempC, 33.7, 1.0);
    EXPECT_NEAR(neutral.coreTempC, 36.8, 0.3);
    const SetResult hot = ComputeSet({40, 40, 0.1, 50, 1, 0.5});
    ASSERT_TRUE(hot.ok());
    EXPECT_GT(hot.skinTempC, 35.0);
    EXPECT_NEAR(hot.coreTempC, 36.8, 0.5);
}

TEST(StandardEffectiveTemperature, ThinnerAirWarmsThroughWeakerConvection)
{
    // The convective coefficient falls with the pressure (as p^0.53 in the
    // code): for a person who does not sweat (20 degC, 1 met, light clothes)
    // less heat leaves by convection, so the SET rises as the pressure falls.
    // At 101.325 kPa the default and the explicit pressure agree exactly.
    SetInput in{20, 20, 0.2, 50, 1.0, 0.5};
    const SetResult seaLevel = ComputeSet(in);
    ASSERT_TRUE(seaLevel.ok());
    in.pressureKPa = 101.325;
    EXPECT_EQ(ComputeSet(in).setC, seaLevel.setC);
    double previous = ComputeSet({20, 20, 0.2, 50, 1.0, 0.5, 108}).setC;
    for (double kPa : {101.325, 90.0, 70.0, 54.0}) {
        SCOPED_TRACE(kPa);
        in.pressureKPa = kPa;
        const SetResult r = ComputeSet(in);
        ASSERT_TRUE(r.ok());
        EXPECT_GT(r.setC, previous);
        previous = r.setC;
    }
}

TEST(StandardEffectiveTemperature, StillAirBelowATenthIsTakenAsATenth)
{
    // The code takes any air speed below 0.1 m/s as 0.1 m/s.
    const SetResult tenth = ComputeSet({25, 25, 0.1, 50, 1, 0.5});
    for (double v : {0.0, 0.05, 0.0999}) {
        SCOPED_TRACE(v);
        const SetResult r = ComputeSet({25, 25, v, 50, 1, 0.5});
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.setC, tenth.setC);
    }
}

TEST(StandardEffectiveTemperature, RefusesInputsOutsideTheModelsRanges)
{
    const SetInput base{25, 25, 0.1, 50, 1, 0.5};
    struct Case {
        const char* what;
        SetInput in;
        SetRange range;
    };
    const auto with = [&base](auto change) {
        SetInput in = base;
        change(in);
        return in;
    };
    const Case cases[] = {
        {"met low end", with([](SetInput& i) { i.met = 0.8; }), SetRange::Ok},
        {"met high end", with([](SetInput& i) { i.met = 4; }), SetRange::Ok},
        {"met below", with([](SetInput& i) { i.met = 0.79; }), SetRange::MetabolicRate},
        {"met above", with([](SetInput& i) { i.met = 4.01; }), SetRange::MetabolicRate},
        {"no clothes", with([](SetInput& i) { i.clo = 0; }), SetRange::Ok},
        {"clo high end", with([](SetInput& i) { i.clo = 4; }), SetRange::Ok},
        {"clo below", with([](SetInput& i) { i.clo = -0.01; }), SetRange::Clothing},
        {"clo above", with([](SetInput& i) { i.clo = 4.01; }), SetRange::Clothing},
        {"air low end", with([](SetInput& i) { i.airTempC = 0; }), SetRange::Ok},
        {"air high end", with([](SetInput& i) { i.airTempC = 40; }), SetRange::Ok},
        {"air below", with([](SetInput& i) { i.airTempC = -0.01; }), SetRange::AirTemperature},
        {"air above", with([](SetInput& i) { i.airTempC = 40.01; }), SetRange::AirTemperature},
        {"radiant low end", with([](SetInput& i) { i.radiantTempC = 0; }), SetRange::Ok},
        {"radiant high end", with([](SetInput& i) { i.radiantTempC = 40; }), SetRange::Ok},
        {"radiant below", with([](SetInput& i) { i.radiantTempC = -0.01; }), SetRange::RadiantTemperature},
        {"radiant above", with([](SetInput& i) { i.radiantTempC = 40.01; }), SetRange::RadiantTemperature},
        {"speed high end", with([](SetInput& i) { i.airSpeedMS = 3; }), SetRange::Ok},
        {"speed below", with([](SetInput& i) { i.airSpeedMS = -0.01; }), SetRange::AirSpeed},
        {"speed above", with([](SetInput& i) { i.airSpeedMS = 3.01; }), SetRange::AirSpeed},
        {"dry air", with([](SetInput& i) { i.relativeHumidityPercent = 0; }), SetRange::Ok},
        {"saturated", with([](SetInput& i) { i.relativeHumidityPercent = 100; }), SetRange::Ok},
        {"humidity below", with([](SetInput& i) { i.relativeHumidityPercent = -1; }), SetRange::RelativeHumidity},
        {"humidity above", with([](SetInput& i) { i.relativeHumidityPercent = 101; }), SetRange::RelativeHumidity},
        {"pressure low end", with([](SetInput& i) { i.pressureKPa = 54; }), SetRange::Ok},
        {"pressure high end", with([](SetInput& i) { i.pressureKPa = 108; }), SetRange::Ok},
        {"pressure below", with([](SetInput& i) { i.pressureKPa = 53.9; }), SetRange::Pressure},
        {"pressure above", with([](SetInput& i) { i.pressureKPa = 108.1; }), SetRange::Pressure},
        {"pressure in pascals", with([](SetInput& i) { i.pressureKPa = 101325; }), SetRange::Pressure},
        // The first failing input in the order of the enumeration is named.
        {"met and air", with([](SetInput& i) { i.met = 5, i.airTempC = 50; }), SetRange::MetabolicRate},
        {"speed and pressure", with([](SetInput& i) { i.airSpeedMS = 5, i.pressureKPa = 0; }), SetRange::AirSpeed},
        // Not a number is outside every range.
        {"met NaN", with([](SetInput& i) { i.met = NaN; }), SetRange::MetabolicRate},
        {"clo NaN", with([](SetInput& i) { i.clo = NaN; }), SetRange::Clothing},
        {"air NaN", with([](SetInput& i) { i.airTempC = NaN; }), SetRange::AirTemperature},
        {"radiant NaN", with([](SetInput& i) { i.radiantTempC = NaN; }), SetRange::RadiantTemperature},
        {"speed NaN", with([](SetInput& i) { i.airSpeedMS = NaN; }), SetRange::AirSpeed},
        {"humidity NaN", with([](SetInput& i) { i.relativeHumidityPercent = NaN; }), SetRange::RelativeHumidity},
        {"pressure NaN", with([](SetInput& i) { i.pressureKPa = NaN; }), SetRange::Pressure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SetResult r = ComputeSet(c.in);
        EXPECT_EQ(r.range, c.range);
        EXPECT_EQ(r.ok(), c.range == SetRange::Ok);
        if (r.ok()) {
            EXPECT_TRUE(std::isfinite(r.setC));
        }
    }
}

TEST(StandardEffectiveTemperature, UncheckedAnswersOutsideTheRangesAndSaysWhenItCannot)
{
    // A frosty hour below the range still has a SET, colder than at 0 degC.
    const std::optional<SetState> frost = SetUnchecked({-10, -10, 1, 80, 1.2, 1});
    const SetResult zero = ComputeSet({0, 0, 1, 80, 1.2, 1});
    ASSERT_TRUE(frost.has_value());
    ASSERT_TRUE(zero.ok());
    EXPECT_LT(frost->setC, zero.setC);
    EXPECT_EQ(ComputeSet({-10, -10, 1, 80, 1.2, 1}).range, SetRange::AirTemperature);
    // Not a number gives no answer rather than a NaN.
    EXPECT_FALSE(SetUnchecked({NaN, 25, 0.1, 50, 1, 0.5}).has_value());
    EXPECT_FALSE(SetUnchecked({25, 25, 0.1, 50, NaN, 0.5}).has_value());
}

TEST(StandardEffectiveTemperature, RefusalWordsNameTheInputOutsideTheRange)
{
    struct Case {
        SetInput in;
        const char* says;
    };
    const Case cases[] = {
        {{25, 25, 0.1, 50, 0.7, 0.5}, "taxa metabólica fora de 0,8 a 4 met"},
        {{25, 25, 0.1, 50, 1.0, 4.1}, "vestimenta fora de 0 a 4 clo"},
        {{-1, 25, 0.1, 50, 1.0, 0.5}, "temperatura do ar fora de 0 a 40 °C"},
        {{25, 41, 0.1, 50, 1.0, 0.5}, "temperatura radiante média fora de 0 a 40 °C"},
        {{25, 25, 3.1, 50, 1.0, 0.5}, "velocidade do ar fora de 0 a 3 m/s"},
        {{25, 25, 0.1, -1, 1.0, 0.5}, "umidade relativa fora de 0 a 100 %"},
        {{25, 25, 0.1, 50, 1.0, 0.5, 109}, "pressão atmosférica fora de 54 a 108 kPa"},
        {{25, 25, 0.1, 50, 1.0, 0.5}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        EXPECT_STREQ(SetRangeText(ComputeSet(c.in).range), c.says);
    }
}

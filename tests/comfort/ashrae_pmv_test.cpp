#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "comfort/ashrae_pmv.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(AshraePmv, StillAirReproducesTheAshrae55ValidationRows)
{
    // The PMV/PPD rows the CBE comfort-model validation data give for
    // ASHRAE 55-2017 (1.1 met, 0.1 m/s relative air speed, PMV printed to
    // 0.1 and PPD to 0.1 %): the edges of the comfort zone at -0.5 and +0.5.
    // At 1.1 met the relative speed adds 0.03 m/s, so the air speed given is
    // 0.07 m/s; in still air no cooling effect applies and the clothing is
    // worn as given (below 1.2 met). Tolerances: half the printed digit,
    // 0.05 PMV, and 0.1 % PPD (the table's PPD comes from its unrounded PMV).
    struct Case {
        double ta, rh, clo;
        double pmv, ppd;
    };
    const Case cases[] = {
        {19.6, 86, 1.0, -0.5, 9.7}, {23.9, 66, 1.0, 0.5, 9.8},  {25.7, 15, 1.0, 0.5, 10.8}, {21.2, 20, 1.0, -0.5, 9.7},
        {23.6, 67, 0.5, -0.5, 9.7}, {26.8, 56, 0.5, 0.5, 10.6}, {27.9, 13, 0.5, 0.5, 10.2}, {24.7, 16, 0.5, -0.5, 9.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ta << " degC " << c.rh << " % " << c.clo << " clo");
        const AshraePmvResult r = ComputeAshraePmv({c.ta, c.ta, 0.07, c.rh, 1.1, c.clo});
        ASSERT_TRUE(r.ok());
        EXPECT_NEAR(r.pmv, c.pmv, 0.05);
        EXPECT_NEAR(r.ppd, c.ppd, 0.1);
        EXPECT_NEAR(r.relativeAirSpeedMS, 0.1, 1e-12);
        EXPECT_EQ(r.cloDynamic, c.clo);
        EXPECT_NEAR(r.coolingEffectK, 0.0, 1e-3);
        // In still air the procedure is ISO 7730's formula itself.
        EXPECT_NEAR(r.pmv, *PmvUnchecked({c.ta, c.ta, 0.1, c.rh, 1.1, c.clo}), 1e-3);
    }
}

TEST(AshraePmv, CoolingEffectAndPmvAtElevatedAirSpeedAgreeWithTheCbeValidationData)
{
    // The CBE comfort-model validation data for the ASHRAE 55 procedure at
    // elevated air speed (its cooling effect rows and its PMV rows with the
    // relative air speed and clothing given as they act): cooling effect
    // printed to 0.01 K with the data's tolerance of 0.1 K; PMV printed to
    // 0.01, taken to half its digit (0.005); PPD printed to 0.1 % from the
    // rounded PMV (the PPD of -0.57 is 11.8 %, of -0.567 11.7 %), so 0.1 %.
    struct CoolingCase {
        double ta, v, rh, met, clo;
        double ce;
    };
    const CoolingCase cooling[] = {
        {25, 0.5, 50, 1.0, 0.6, 2.17},
        {25, 0.5, 60, 1.3, 0.6, 2.84},
        {10, 0.1, 10, 1.0, 0.5, 0.0},
        {25, 0.05, 50, 1.0, 0.6, 0.0},
    };
    for (const CoolingCase& c : cooling) {
        SCOPED_TRACE(testing::Message() << c.ta << " degC " << c.v << " m/s " << c.rh << " % " << c.met << " met "
                                        << c.clo << " clo");
        const CoolingEffect ce = CoolingEffectOfAirSpeed({c.ta, c.ta, c.v, c.rh, c.met, c.clo});
        ASSERT_TRUE(ce.ok());
        EXPECT_NEAR(ce.coolingEffectK, c.ce, 0.1);
    }

    struct PmvCase {
        double t, vr, met, clo;
        double pmv, ppd;
    };
    const PmvCase pmvs[] = {
        {26, 0.9, 1.3, 0.7, -0.14, 5.4},
        {24, 0.6, 1.3, 0.7, -0.43, 8.8},
        {22, 0.3, 1.3, 0.7, -0.57, 11.8},
    };
    for (const PmvCase& c : pmvs) {
        SCOPED_TRACE(testing::Message() << c.t << " degC " << c.vr << " m/s");
        const CoolingEffect ce = CoolingEffectOfAirSpeed({c.t, c.t, c.vr, 50, c.met, c.clo});
        ASSERT_TRUE(ce.ok());
        const std::optional<double> pmv =
            PmvUnchecked({c.t - ce.coolingEffectK, c.t - ce.coolingEffectK, 0.1, 50, c.met, c.clo});
        ASSERT_TRUE(pmv.has_value());
        EXPECT_NEAR(*pmv, c.pmv, 0.005);
        EXPECT_NEAR(PpdOfPmv(*pmv), c.ppd, 0.1);
    }
}

TEST(AshraePmv, CoolingEffectComparesSetsWithoutTheActivityBound)
{
    // The standard's code (pierceSET in the CBE comfort tool, with its switch
    // for the cooling effect) finds the cooling effect with the activity's
    // convective coefficient left out of both SETs it compares. At 4 met and
    // 1 m/s the drop found makes those two SETs agree; the SETs proper, with
    // the bound, stay about 6.7 K apart at the same drop, so a search that
    // used them would find another cooling effect.
    const SetInput moving{30, 30, 1.0, 50, 4, 0.5};
    const CoolingEffect ce = CoolingEffectOfAirSpeed(moving);
    ASSERT_TRUE(ce.ok());
    const double drop = ce.coolingEffectK;
    const SetInput still{30 - drop, 30 - drop, 0.1, 50, 4, 0.5};
    const std::optional<SetState> searchMoving = SetUnchecked(moving, SetConvection::NoActivityBound);
    const std::optional<SetState> searchStill = SetUnchecked(still, SetConvection::NoActivityBound);
    ASSERT_TRUE(searchMoving.has_value());
    ASSERT_TRUE(searchStill.has_value());
    EXPECT_NEAR(searchStill->setC, searchMoving->setC, 1e-3);
    EXPECT_NEAR(ce.setC, searchMoving->setC, 1e-9);
    const std::optional<SetState> properMoving = SetUnchecked(moving);
    const std::optional<SetState> properStill = SetUnchecked(still);
    ASSERT_TRUE(properMoving.has_value());
    ASSERT_TRUE(properStill.has_value());
    EXPECT_GT(std::fabs(properStill->setC - properMoving->setC), 1.0);
}

TEST(AshraePmv, ReportedSetIsTheSetOfTheInputsWithTheActivityBound)
{
    // The SET beside the PMV is the SET proper of the air speed and clothing
    // as given (the relative speed and dynamic clothing are the PMV's), with
    // the activity's bound on the convective coefficient that the cooling
    // effect's search leaves out. Validation rows of SET (CBE validation data,
    // ts_set.json; tolerance 0.1 K, the table's rounding): 25 degC, 50 %,
    // 0.15 m/s, 0.5 clo at 4 met, SET 30.5 degC (the program once gave 27.7);
    // at 2 met, 25.9 degC.
    struct Case {
        double met;
        double setC;
    };
    for (const Case& c : {Case{4, 30.5}, Case{2, 25.9}}) {
        SCOPED_TRACE(c.met);
        const AshraePmvResult r = ComputeAshraePmv({25, 25, 0.15, 50, c.met, 0.5});
        ASSERT_TRUE(r.ok());
        EXPECT_NEAR(r.setC, c.setC, 0.1);
    }
}

TEST(AshraePmv, RelativeAirSpeedAndDynamicClothing)
{
    // ASHRAE 55 section 5.3: v_ar = v + 0.3 (met - 1) above 1 met; clo_d =
    // clo (0.6 + 0.4 / met) above 1.2 met. Worked by hand.
    struct Case {
        double v, clo, met;
        double var, clod;
    };
    const Case cases[] = {
        {0.1, 0.5, 1.0, 0.1, 0.5},       {0.1, 0.5, 0.8, 0.1, 0.5},   {0.2, 0.5, 1.2, 0.26, 0.5},
        {0.2, 1.0, 1.5, 0.35, 0.8666667}, {0.0, 0.6, 2.0, 0.3, 0.48}, {1.0, 0.0, 3.0, 1.6, 0.0},
        {0.5, 1.0, 4.0, 1.4, 0.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " m/s " << c.clo << " clo " << c.met << " met");
        EXPECT_NEAR(RelativeAirSpeedMS(c.v, c.met), c.var, 1e-12);
        EXPECT_NEAR(DynamicClothingClo(c.clo, c.met), c.clod, 1e-7);
    }
}

TEST(AshraePmv, MovingAirCoolsWhereIsoWouldNot)
{
    // 25 degC air, 35 degC radiant, 30 %, 3 met, unclothed: ISO 7730's formula
    // at 1 m/s gives about +1.33, the ASHRAE procedure a cool vote. A figure
    // of -1.19 is quoted for this case without a table we could find: with
    // 1 m/s as the relative air speed (air speed 0.4 m/s at 3 met) this code
    // gives -1.20 (cooling effect about 13 K); with 1 m/s as the measured
    // speed (relative 1.6 m/s) about -1.92. The SET of the moving air is
    // reported beside it.
    const std::optional<double> iso = PmvUnchecked({25, 35, 1.0, 30, 3, 0});
    ASSERT_TRUE(iso.has_value());
    EXPECT_NEAR(*iso, 1.33, 0.005);
    const AshraePmvResult relative = ComputeAshraePmv({25, 35, 0.4, 30, 3, 0});
    ASSERT_TRUE(relative.ok());
    EXPECT_NEAR(relative.relativeAirSpeedMS, 1.0, 1e-12);
    EXPECT_NEAR(relative.pmv, -1.19, 0.02);
    EXPECT_GT(relative.coolingEffectK, 12.0);
    const AshraePmvResult measured = ComputeAshraePmv({25, 35, 1.0, 30, 3, 0});
    ASSERT_TRUE(measured.ok());
    EXPECT_LT(measured.pmv, relative.pmv);
    EXPECT_GT(measured.coolingEffectK, relative.coolingEffectK);
}

TEST(AshraePmv, CoolingEffectGrowsWithAirSpeed)
{
    // Warm office (28 degC, 50 %, 1.2 met, 0.5 clo): each faster air speed
    // cools more and lowers the PMV; the SET falls with it once the air's
    // convection passes the activity's (below about 0.2 m/s at 1.2 met the
    // activity's coefficient holds, and the SET stays).
    double previousCe = -1;
    double previousPmv = 10;
    double previousSet = 100;
    for (double v : {0.1, 0.2, 0.4, 0.8, 1.2, 1.6, 2.0}) {
        SCOPED_TRACE(v);
        const AshraePmvResult r = ComputeAshraePmv({28, 28, v, 50, 1.2, 0.5});
        ASSERT_TRUE(r.ok());
        EXPECT_GT(r.coolingEffectK, previousCe);
        EXPECT_LT(r.pmv, previousPmv);
        if (v > 0.2)
            EXPECT_LT(r.setC, previousSet);
        else
            EXPECT_LE(r.setC, previousSet);
        previousCe = r.coolingEffectK;
        previousPmv = r.pmv;
        previousSet = r.setC;
    }
}

TEST(AshraePmv, RefusesInputsOutsideTheStandardsRanges)
{
    // ASHRAE 55-2020's ranges of the PMV method: 1-4 met, 0-1.5 clo, air and
    // radiant 10-40 degC, 0-2 m/s; humidity 0-100 %, pressure 54-108 kPa as
    // the SET.
    const AshraePmvInput base{24, 24, 0.1, 50, 1.2, 0.5};
    struct Case {
        const char* what;
        AshraePmvInput in;
        AshraePmvRange range;
    };
    const auto with = [&base](auto change) {
        AshraePmvInput in = base;
        change(in);
        return in;
    };
    const Case cases[] = {
        {"met low end", with([](AshraePmvInput& i) { i.met = 1; }), AshraePmvRange::Ok},
        {"met high end", with([](AshraePmvInput& i) { i.met = 4; }), AshraePmvRange::Ok},
        {"met below", with([](AshraePmvInput& i) { i.met = 0.99; }), AshraePmvRange::MetabolicRate},
        {"met above", with([](AshraePmvInput& i) { i.met = 4.01; }), AshraePmvRange::MetabolicRate},
        {"clo low end", with([](AshraePmvInput& i) { i.clo = 0; }), AshraePmvRange::Ok},
        {"clo high end", with([](AshraePmvInput& i) { i.clo = 1.5; }), AshraePmvRange::Ok},
        {"clo below", with([](AshraePmvInput& i) { i.clo = -0.01; }), AshraePmvRange::Clothing},
        {"clo above", with([](AshraePmvInput& i) { i.clo = 1.51; }), AshraePmvRange::Clothing},
        {"air low end", with([](AshraePmvInput& i) { i.airTempC = 10; }), AshraePmvRange::Ok},
        {"air high end", with([](AshraePmvInput& i) { i.airTempC = 40; }), AshraePmvRange::Ok},
        {"air below", with([](AshraePmvInput& i) { i.airTempC = 9.99; }), AshraePmvRange::AirTemperature},
        {"air above", with([](AshraePmvInput& i) { i.airTempC = 40.01; }), AshraePmvRange::AirTemperature},
        {"radiant low end", with([](AshraePmvInput& i) { i.radiantTempC = 10; }), AshraePmvRange::Ok},
        {"radiant high end", with([](AshraePmvInput& i) { i.radiantTempC = 40; }), AshraePmvRange::Ok},
        {"radiant below", with([](AshraePmvInput& i) { i.radiantTempC = 9.99; }), AshraePmvRange::RadiantTemperature},
        {"radiant above", with([](AshraePmvInput& i) { i.radiantTempC = 40.01; }), AshraePmvRange::RadiantTemperature},
        {"speed low end", with([](AshraePmvInput& i) { i.airSpeedMS = 0; }), AshraePmvRange::Ok},
        {"speed high end", with([](AshraePmvInput& i) { i.airSpeedMS = 2; }), AshraePmvRange::Ok},
        {"speed below", with([](AshraePmvInput& i) { i.airSpeedMS = -0.01; }), AshraePmvRange::AirSpeed},
        {"speed above", with([](AshraePmvInput& i) { i.airSpeedMS = 2.01; }), AshraePmvRange::AirSpeed},
        {"dry air", with([](AshraePmvInput& i) { i.relativeHumidityPercent = 0; }), AshraePmvRange::Ok},
        {"saturated", with([](AshraePmvInput& i) { i.relativeHumidityPercent = 100; }), AshraePmvRange::Ok},
        {"humidity below", with([](AshraePmvInput& i) { i.relativeHumidityPercent = -1; }),
         AshraePmvRange::RelativeHumidity},
        {"humidity above", with([](AshraePmvInput& i) { i.relativeHumidityPercent = 101; }),
         AshraePmvRange::RelativeHumidity},
        {"pressure below", with([](AshraePmvInput& i) { i.pressureKPa = 53; }), AshraePmvRange::Pressure},
        {"pressure above", with([](AshraePmvInput& i) { i.pressureKPa = 109; }), AshraePmvRange::Pressure},
        // The first failing input in the order of the enumeration is named.
        {"met and clo", with([](AshraePmvInput& i) { i.met = 0.5, i.clo = 3; }), AshraePmvRange::MetabolicRate},
        {"radiant and speed", with([](AshraePmvInput& i) { i.radiantTempC = 50, i.airSpeedMS = 3; }),
         AshraePmvRange::RadiantTemperature},
        // Not a number is outside every range.
        {"met NaN", with([](AshraePmvInput& i) { i.met = NaN; }), AshraePmvRange::MetabolicRate},
        {"clo NaN", with([](AshraePmvInput& i) { i.clo = NaN; }), AshraePmvRange::Clothing},
        {"air NaN", with([](AshraePmvInput& i) { i.airTempC = NaN; }), AshraePmvRange::AirTemperature},
        {"radiant NaN", with([](AshraePmvInput& i) { i.radiantTempC = NaN; }), AshraePmvRange::RadiantTemperature},
        {"speed NaN", with([](AshraePmvInput& i) { i.airSpeedMS = NaN; }), AshraePmvRange::AirSpeed},
        {"humidity NaN", with([](AshraePmvInput& i) { i.relativeHumidityPercent = NaN; }),
         AshraePmvRange::RelativeHumidity},
        {"pressure NaN", with([](AshraePmvInput& i) { i.pressureKPa = NaN; }), AshraePmvRange::Pressure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AshraePmvResult r = ComputeAshraePmv(c.in);
        EXPECT_EQ(r.range, c.range);
        EXPECT_EQ(r.ok(), c.range == AshraePmvRange::Ok);
        if (r.ok()) {
            EXPECT_TRUE(std::isfinite(r.pmv));
            EXPECT_GE(r.ppd, 5.0);
        }
    }
}

TEST(AshraePmv, IsoPmvIsUnchanged)
{
    // The ISO 7730 procedure stays as it was: at 0.3 m/s, 1.2 met it uses the
    // air speed as given, no cooling effect (ISO 7730 Annex D, 0.44).
    const PmvResult iso = ComputePmv({27, 27, 0.3, 60, 1.2, 0.5});
    ASSERT_TRUE(iso.ok());
    EXPECT_NEAR(iso.pmv, 0.44, 0.011);
    const AshraePmvResult ashrae = ComputeAshraePmv({27, 27, 0.3, 60, 1.2, 0.5});
    ASSERT_TRUE(ashrae.ok());
    EXPECT_GT(ashrae.coolingEffectK, 0.5);
    EXPECT_NE(ashrae.pmv, iso.pmv);
}

TEST(AshraePmv, RefusalWordsNameTheInputOutsideTheRange)
{
    // One input past each end the standard gives (the others an office in
    // still air), and the words the command line prints for it.
    struct Case {
        AshraePmvInput in;
        const char* says;
    };
    const Case cases[] = {
        {{25, 25, 0.1, 50, 0.9, 0.5}, "taxa metabólica fora de 1 a 4 met"},
        {{25, 25, 0.1, 50, 1.2, 1.6}, "vestimenta fora de 0 a 1,5 clo"},
        {{41, 25, 0.1, 50, 1.2, 0.5}, "temperatura do ar fora de 10 a 40 °C"},
        {{25, 9, 0.1, 50, 1.2, 0.5}, "temperatura radiante média fora de 10 a 40 °C"},
        {{25, 25, 2.1, 50, 1.2, 0.5}, "velocidade do ar fora de 0 a 2 m/s"},
        {{25, 25, 0.1, 101, 1.2, 0.5}, "umidade relativa fora de 0 a 100 %"},
        {{25, 25, 0.1, 50, 1.2, 0.5, 50}, "pressão atmosférica fora de 54 a 108 kPa"},
        {{25, 25, 0.1, 50, 1.2, 0.5}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        EXPECT_STREQ(AshraePmvRangeText(ComputeAshraePmv(c.in).range), c.says);
    }
}

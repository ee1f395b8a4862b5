#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>

#include "comfort/utci.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(Utci, ReproducesTheLadybugComfortCheckValues)
{
    // ladybug-comfort (Ladybug Tools), tests/utci_test.py: its
    // universal_thermal_climate_index, a transcription of the reference code
    // UTCI_approx a 0.002 with the same saturation relation, checked there at
    // these points. Inputs: air and radiant temperature (degC), wind at 10 m
    // (m/s), relative humidity (%). The last row is its collection's default
    // calm hour: 0.1 m/s, which both take as 0.5 m/s. Tolerance: half a unit
    // of the last digit it prints.
    struct Case {
        double ta, tr, va, rh;
        double utci, tol;
    };
    const Case cases[] = {
        {20, 20, 3, 50, 16.24224, 5e-6},
        {30, 30, 0.5, 90, 35.511294, 5e-7},
        {24, 24, 0.1, 50, 23.8110341, 5e-8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ta << "/" << c.tr << " degC " << c.va << " m/s " << c.rh << " %");
        const UtciResult r = ComputeUtciFromRelativeHumidity(c.ta, c.tr, c.va, c.rh);
        ASSERT_TRUE(r.ok());
        EXPECT_NEAR(r.utciC, c.utci, c.tol);
    }
}

TEST(Utci, ReachesTheTargetsOfLadybugComfortsInverseSearch)
{
    // ladybug-comfort, tests/utci_test.py, calc_missing_utci_input: the input
    // it found (printed here) for a target UTCI with the other three given,
    // searched to 0.001 degC of UTCI; these points lie off the diagonal
    // (radiant -7 K and +16 K from the air, a strong wind, humid air).
    // Tolerance: the search's own 0.001 degC.
    struct Case {
        double ta, tr, va, rh;
        double target;
    };
    const Case cases[] = {
        {26.9827, 20, 0.5, 50, 25},
        {20, 36.3803, 0.5, 50, 25},
        {22, 22, 5.77514, 50, 15},
        {20, 20, 0.5, 90.388989, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ta << "/" << c.tr << " degC " << c.va << " m/s " << c.rh << " %");
        const UtciResult r = ComputeUtciFromRelativeHumidity(c.ta, c.tr, c.va, c.rh);
        ASSERT_TRUE(r.ok());
        EXPECT_NEAR(r.utciC, c.target, 0.001);
    }
}

TEST(Utci, ReproducesTheComfortModelsValidationTable)
{
    // validation-data-comfort-models (CBE, Berkeley), ts_utci.json: the
    // shared validation table of pythermalcomfort's utci() and its JavaScript
    // and R ports, which implement the reference polynomial; UTCI printed to
    // one decimal, the table's own tolerance 0.1 degC. Its categories are
    // given where the table gives one.
    struct Case {
        double ta, tr, va, rh;
        double utci;
        bool hasStress;
        UtciStress stress;
    };
    const Case cases[] = {
        {25, 27, 1, 50, 25.2, true, UtciStress::NoThermalStress},
        {25, 25, 1, 50, 24.6, true, UtciStress::NoThermalStress},
        {19, 24, 1, 50, 20.0, false, {}},
        {19, 14, 1, 50, 16.8, false, {}},
        {27, 22, 1, 50, 25.5, false, {}},
        {27, 22, 10, 50, 20.0, false, {}},
        {27, 22, 16, 50, 15.8, false, {}},
        {30, 27, 1, 50, 29.6, true, UtciStress::ModerateHeat},
        {9, 9, 1, 50, 8.7, true, UtciStress::SlightCold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ta << "/" << c.tr << " degC " << c.va << " m/s " << c.rh << " %");
        const UtciResult r = ComputeUtciFromRelativeHumidity(c.ta, c.tr, c.va, c.rh);
        ASSERT_TRUE(r.ok());
        EXPECT_NEAR(r.utciC, c.utci, 0.1);
        if (c.hasStress) {
            EXPECT_EQ(r.stress, c.stress);
        }
    }
}

TEST(Utci, PolynomialMatchesAnIndependentTranscriptionAtTheCornersOfItsRange)
{
    // The reference polynomial as transcribed in VTUF-3D (Nice et al., the
    // urban climate model's UTCI.f90, "full formula from utci.org"), evaluated
    // in double precision at the ends of the ranges, where every term weighs
    // in: a digit wrong in any coefficient shows here. Inputs: air and radiant
    // temperature (degC), wind at 10 m (m/s), vapour pressure (hPa).
    // Tolerance 1e-9 degC: the two differ only in the order of summation.
    struct Case {
        double ta, tr, va, eHPa;
        double utci;
    };
    const Case cases[] = {
        {-50, -80, 17, 0.5, -88.5706361255441},
        {-50, 20, 0.5, 0.5, -31.4197717536178},
        {50, 20, 0.5, 50, 53.7868030732757},
        {50, 120, 17, 50, 70.8083284132418},
        {-20, 20, 10, 1.2, -42.7801931016762},
        {40, 100, 3, 45, 59.5629847712911},
        {35, 15, 12, 30, 32.4058883925017},
        {10, 15, 1, 12, 12.7695265232762},
        {0, 70, 17, 6, -15.3306085849157},
        {45, 45, 0.5, 50, 54.8704429747027},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ta << "/" << c.tr << " degC " << c.va << " m/s " << c.eHPa << " hPa");
        const UtciResult r = ComputeUtci({c.ta, c.tr, c.va, c.eHPa});
        ASSERT_TRUE(r.ok());
        EXPECT_NEAR(r.utciC, c.utci, 1e-9);
        EXPECT_EQ(UtciUnchecked({c.ta, c.tr, c.va, c.eHPa}), r.utciC);
    }
}

TEST(Utci, SaturationRelationMatchesTheSteamTables)
{
    // Hardy's ITS-90 line against IAPWS-95 saturation pressures over water
    // (Wagner and Pruss 2002): triple point 611.657 Pa, 2339.3 Pa at 20 degC,
    // 12352 Pa at 50 degC, 101418 Pa at 100 degC. Hardy claims agreement to
    // 0.05 % or better; tolerance 0.02 %.
    struct Case {
        double tC, esHPa;
    };
    const Case cases[] = {{0.01, 6.11657}, {20, 23.393}, {50, 123.52}, {100, 1014.18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tC);
        EXPECT_NEAR(UtciSaturationVapourPressureHPa(c.tC), c.esHPa, 2e-4 * c.esHPa);
    }
    EXPECT_NEAR(UtciVapourPressureHPa(20, 50), 0.5 * UtciSaturationVapourPressureHPa(20), 1e-12);
}

TEST(Utci, ComputeUtciTakesTheVapourPressureInHectopascals)
{
    // The humidity form and the vapour-pressure form agree, so the polynomial
    // is fed kPa from the hPa it is given (a factor of 10 off would move the
    // answer by degrees at 30 degC, 90 %).
    const double ehPa = UtciVapourPressureHPa(30, 90);
    const UtciResult fromRh = ComputeUtciFromRelativeHumidity(30, 30, 0.5, 90);
    const UtciResult fromPa = ComputeUtci({30, 30, 0.5, ehPa});
    ASSERT_TRUE(fromRh.ok());
    ASSERT_TRUE(fromPa.ok());
    EXPECT_EQ(fromPa.utciC, fromRh.utciC);
    EXPECT_NEAR(fromPa.utciC, 35.511294, 5e-7);  // ladybug-comfort, as above
}

TEST(Utci, TakesACalmerWindThanHalfAMetrePerSecondAsHalf)
{
    // The reference code raises a wind speed below 0.5 m/s to 0.5 m/s; the
    // result says so. 0.5 itself is not raised.
    const UtciResult atHalf = ComputeUtci({20, 25, 0.5, 12});
    ASSERT_TRUE(atHalf.ok());
    EXPECT_FALSE(atHalf.windRaisedToMinimum);
    for (double va : {0.0, 0.1, 0.49}) {
        SCOPED_TRACE(va);
        const UtciResult r = ComputeUtci({20, 25, va, 12});
        ASSERT_TRUE(r.ok());
        EXPECT_TRUE(r.windRaisedToMinimum);
        EXPECT_EQ(r.utciC, atHalf.utciC);
    }
    // The polynomial itself, unchecked, is not raised: a calm hour differs.
    EXPECT_NE(UtciUnchecked({20, 25, 0.0, 12}), atHalf.utciC);
}

TEST(Utci, RefusesInputsOutsideThePolynomialsRanges)
{
    // Broede et al. (2012): Ta -50 to +50 degC, Tmrt - Ta -30 to +70 K, wind
    // at 10 m 0.5 to 17 m/s (below 0.5 taken as 0.5, negative refused),
    // vapour pressure up to 5 kPa; relative humidity 0-100 %. Ends included.
    struct Case {
        double ta, tr, va, eHPa;
        UtciRange range;
    };
    const Case cases[] = {
        {-50, -50, 1, 0.5, UtciRange::Ok},
        {50, 50, 1, 10, UtciRange::Ok},
        {-50.01, -50.01, 1, 0.5, UtciRange::AirTemperature},
        {50.01, 50.01, 1, 10, UtciRange::AirTemperature},
        {NaN, 20, 1, 10, UtciRange::AirTemperature},
        {20, -10, 1, 10, UtciRange::Ok},
        {20, 90, 1, 10, UtciRange::Ok},
        {20, -10.01, 1, 10, UtciRange::RadiantTemperature},
        {20, 90.01, 1, 10, UtciRange::RadiantTemperature},
        {20, NaN, 1, 10, UtciRange::RadiantTemperature},
        {20, 20, 17, 10, UtciRange::Ok},
        {20, 20, 17.01, 10, UtciRange::WindSpeed},
        {20, 20, -0.01, 10, UtciRange::WindSpeed},
        {20, 20, NaN, 10, UtciRange::WindSpeed},
        {20, 20, 1, 0, UtciRange::Ok},
        {40, 40, 1, 50, UtciRange::Ok},
        {40, 40, 1, 50.01, UtciRange::VapourPressure},
        {20, 20, 1, -0.01, UtciRange::VapourPressure},
        {20, 20, 1, NaN, UtciRange::VapourPressure},
        // The first input out of range is the one named.
        {60, 200, 30, 90, UtciRange::AirTemperature},
        {20, 100, 30, 90, UtciRange::RadiantTemperature},
        {20, 20, 30, 90, UtciRange::WindSpeed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ta << "/" << c.tr << " degC " << c.va << " m/s " << c.eHPa << " hPa");
        const UtciResult r = ComputeUtci({c.ta, c.tr, c.va, c.eHPa});
        EXPECT_EQ(r.range, c.range);
        EXPECT_EQ(r.ok(), c.range == UtciRange::Ok);
        if (r.ok()) {
            EXPECT_TRUE(std::isfinite(r.utciC));
        }
    }
}

TEST(Utci, RefusesARelativeHumidityOutsideItsRangeOrTooMuchVapour)
{
    struct Case {
        double ta, tr, va, rh;
        UtciRange range;
    };
    const Case cases[] = {
        {20, 20, 1, 0, UtciRange::Ok},
        {20, 20, 1, 100, UtciRange::Ok},
        {20, 20, 1, 100.01, UtciRange::RelativeHumidity},
        {20, 20, 1, -0.01, UtciRange::RelativeHumidity},
        {20, 20, 1, NaN, UtciRange::RelativeHumidity},
        // Saturated air above about 33 degC holds more than 5 kPa of vapour.
        {32, 32, 1, 100, UtciRange::Ok},
        {34, 34, 1, 100, UtciRange::VapourPressure},
        {50, 50, 1, 40, UtciRange::Ok},
        {50, 50, 1, 41, UtciRange::VapourPressure},
        // Temperatures and wind are checked before the humidity.
        {51, 51, 1, 120, UtciRange::AirTemperature},
        {20, -20, 1, 120, UtciRange::RadiantTemperature},
        {20, 20, 18, 120, UtciRange::WindSpeed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ta << "/" << c.tr << " degC " << c.va << " m/s " << c.rh << " %");
        EXPECT_EQ(ComputeUtciFromRelativeHumidity(c.ta, c.tr, c.va, c.rh).range, c.range);
    }
}

TEST(Utci, StressCategoriesKeepTheirThresholdsOnTheMilderSide)
{
    // UTCI assessment scale (Blazejczyk et al. 2013): extreme cold below -40,
    // very strong cold -40 to -27, strong cold -27 to -13, moderate cold -13
    // to 0, slight cold 0 to 9, no thermal stress 9 to 26, moderate heat 26
    // to 32, strong heat 32 to 38, very strong heat 38 to 46, extreme heat
    // above 46. A threshold itself goes to the milder category.
    struct Case {
        double utci;
        UtciStress stress;
    };
    const Case cases[] = {
        {-70, UtciStress::ExtremeCold},       {-40.01, UtciStress::ExtremeCold},
        {-40, UtciStress::VeryStrongCold},    {-27.01, UtciStress::VeryStrongCold},
        {-27, UtciStress::StrongCold},        {-13.01, UtciStress::StrongCold},
        {-13, UtciStress::ModerateCold},      {-0.01, UtciStress::ModerateCold},
        {0, UtciStress::SlightCold},          {8.99, UtciStress::SlightCold},
        {9, UtciStress::NoThermalStress},     {26, UtciStress::NoThermalStress},
        {26.01, UtciStress::ModerateHeat},    {32, UtciStress::ModerateHeat},
        {32.01, UtciStress::StrongHeat},      {38, UtciStress::StrongHeat},
        {38.01, UtciStress::VeryStrongHeat},  {46, UtciStress::VeryStrongHeat},
        {46.01, UtciStress::ExtremeHeat},     {60, UtciStress::ExtremeHeat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utci);
        EXPECT_EQ(UtciStressOf(c.utci), c.stress);
    }
}

TEST(Utci, ResultCarriesTheCategoryOfItsIndex)
{
    // Hours from cold to hot; each result's category is that of its index.
    const UtciInput hours[] = {{-45, -45, 15, 0.1}, {-10, -10, 5, 2}, {20, 20, 1, 12}, {35, 60, 0.5, 30},
                               {45, 100, 0.5, 20}};
    for (const UtciInput& in : hours) {
        SCOPED_TRACE(in.airTempC);
        const UtciResult r = ComputeUtci(in);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.stress, UtciStressOf(r.utciC));
    }
    EXPECT_EQ(ComputeUtci({-45, -45, 15, 0.1}).stress, UtciStress::ExtremeCold);
    EXPECT_EQ(ComputeUtci({45, 100, 0.5, 20}).stress, UtciStress::ExtremeHeat);
}

TEST(Utci, StressNamesInPortuguese)
{
    struct Case {
        UtciStress stress;
        const char* name;
    };
    const Case cases[] = {
        {UtciStress::ExtremeCold, "estresse por frio extremo"},
        {UtciStress::VeryStrongCold, "estresse por frio muito forte"},
        {UtciStress::StrongCold, "estresse por frio forte"},
        {UtciStress::ModerateCold, "estresse por frio moderado"},
        {UtciStress::SlightCold, "estresse por frio leve"},
        {UtciStress::NoThermalStress, "sem estresse térmico"},
        {UtciStress::ModerateHeat, "estresse por calor moderado"},
        {UtciStress::StrongHeat, "estresse por calor forte"},
        {UtciStress::VeryStrongHeat, "estresse por calor muito forte"},
        {UtciStress::ExtremeHeat, "estresse por calor extremo"},
    };
    static_assert(std::size(cases) == UtciStressCount);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UtciStressName(c.stress), c.name);
    }
}

TEST(Utci, RefusalWordsNameTheInputOutsideTheRange)
{
    struct Case {
        double airC, radiantC, wind10MS, rhPercent;
        const char* says;
    };
    const Case cases[] = {
        {51, 51, 1, 10, "temperatura do ar fora de -50 a 50 °C"},
        {20, -11, 1, 50, "temperatura radiante média menos a do ar fora de -30 a 70 K"},
        {20, 20, 17.1, 50, "velocidade do vento a 10 m fora de 0 a 17 m/s"},
        {20, 20, -0.1, 50, "velocidade do vento a 10 m fora de 0 a 17 m/s"},
        {20, 20, 1, 101, "umidade relativa fora de 0 a 100 %"},
        {45, 45, 1, 100, "pressão de vapor fora de 0 a 50 hPa"},  // about 96 hPa at saturation
        {20, 20, 1, 50, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        EXPECT_STREQ(UtciRangeText(ComputeUtciFromRelativeHumidity(c.airC, c.radiantC, c.wind10MS, c.rhPercent).range),
                     c.says);
    }
}

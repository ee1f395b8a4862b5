// The settings of "Análise climática" turned into a reading of the file.

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/analysis_request.h"

namespace {

TEST(AnalysisRequest, TheKindOfAFileThatIsNotEpwComesFromItsName)
{
    using K = AnalysisRequest::OtherKind;
    struct Case {
        const char* path;
        K expected;
    };
    const Case cases[] = {
        {"site.TRY", K::Try},
        {"/a/b/site.try", K::Try},
        {"site.txt", K::Try},
        {"site", K::Try},
        {"site.wb.raw", K::RawWetBulb},
        {"site.RAW", K::RawWetBulb},
        {"site.rh.raw", K::RawHumidity},
        {"/x.rh.dir/site.raw", K::RawWetBulb},  // only the file's own name counts
        {"SITE.RH.RAW", K::RawHumidity},
        {"raw", K::Try},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(OtherKindOfName(c.path), c.expected);
    }
}

TEST(AnalysisRequest, ThePressureSourceGoesIntoTheEntries)
{
    AnalysisRequest r;
    ConversionEntries e = AnalysisEntries(r, "site.epw");
    EXPECT_EQ(e.pressureSource, PressureSource::FileElevation);  // the command line's default
    EXPECT_EQ(e.kind, ConversionKind::Properties);

    r.pressure = AnalysisRequest::Pressure::TypedPressure;
    r.pressureKPa = 92.5;
    e = AnalysisEntries(r, "site.epw");
    EXPECT_EQ(e.pressureSource, PressureSource::Entered);
    EXPECT_TRUE(e.pressureGiven);
    float value = 0;
    ASSERT_TRUE(ParseEnvironmentValue(e.valueText, true, value));
    EXPECT_EQ(value, 92.5f);

    r.pressure = AnalysisRequest::Pressure::TypedAltitude;
    r.altitudeM = 1650;
    e = AnalysisEntries(r, "site.epw");
    EXPECT_FALSE(e.pressureGiven);
    ASSERT_TRUE(ParseEnvironmentValue(e.valueText, false, value));
    EXPECT_EQ(value, 1650.0f);

    r.pressure = AnalysisRequest::Pressure::StationHourly;
    EXPECT_EQ(AnalysisEntries(r, "site.epw").pressureSource, PressureSource::StationHourly);
}

TEST(AnalysisRequest, ATypedPressureReachesTheEngineAsTyped)
{
    // Values a spin box gives with three decimals, across the program's range
    // of pressures (50 to 110 kPa); the engine keeps floats.
    for (double kpa : {101.325, 83.067, 50.0, 50.001, 99.999, 110.0}) {
        SCOPED_TRACE(kpa);
        AnalysisRequest r;
        r.pressure = AnalysisRequest::Pressure::TypedPressure;
        r.pressureKPa = kpa;
        float value = 0;
        ASSERT_TRUE(ParseEnvironmentValue(AnalysisEntries(r, "x").valueText, true, value));
        EXPECT_EQ(value, static_cast<float>(kpa));
    }
}

TEST(AnalysisRequest, RawDataIsReadFromItsDataStartWithItsColumn)
{
    AnalysisRequest r;
    r.otherKind = AnalysisRequest::OtherKind::RawHumidity;
    r.dataStart = {15, 2, 6};
    ConversionEntries e = AnalysisEntries(r, "site.rh.raw");
    EXPECT_EQ(e.kind, ConversionKind::Try);
    EXPECT_TRUE(e.rhInput);
    EXPECT_EQ(e.dataStart, (ConversionDate{15, 2, 6}));
    r.otherKind = AnalysisRequest::OtherKind::RawWetBulb;
    EXPECT_FALSE(AnalysisEntries(r, "site.wb.raw").rhInput);
}

TEST(AnalysisRequest, OnlyTheComfortSettingsChangeWithoutReadingAgain)
{
    const AnalysisRequest base;
    AnalysisRequest comfort = base;
    comfort.comfort.met = 2;
    comfort.comfort.clo = 1;
    comfort.comfort.airSpeedMS = 0.8;
    comfort.comfort.model = PmvModel::Iso7730;
    EXPECT_TRUE(base.SameReading(comfort));
    EXPECT_FALSE(base == comfort);
    AnalysisRequest period = base;
    period.end = {28, 2, 23};
    EXPECT_FALSE(base.SameReading(period));
    AnalysisRequest humidity = base;
    humidity.humidity = HumiditySource::RelativeHumidity;
    EXPECT_FALSE(base.SameReading(humidity));
}

}  // namespace

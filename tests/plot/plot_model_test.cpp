#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include <fstream>

#include "comfort/ashrae_pmv.h"
#include "comfort/pmv.h"
#include "engine/moist_air_relations.h"
#include "plot/plot_loader.h"
#include "plot/draw_plot.h"
#include "plot/plot_model.h"
#include "plot_fixtures.h"

namespace {

// The humidity ratio of a line at dry bulb t, by linear interpolation
// between its points; NaN when the line does not reach t.
double LineAt(const PlotLine& line, double t)
{
    for (size_t i = 1; i < line.points.size(); ++i) {
        const PlotValue a = line.points[i - 1];
        const PlotValue b = line.points[i];
        if ((a.dryBulbC <= t && t <= b.dryBulbC) || (b.dryBulbC <= t && t <= a.dryBulbC)) {
            if (a.dryBulbC == b.dryBulbC)
                return a.humidityGPerKg;
            return a.humidityGPerKg + (t - a.dryBulbC) / (b.dryBulbC - a.dryBulbC) * (b.humidityGPerKg - a.humidityGPerKg);
        }
    }
    return std::numeric_limits<double>::quiet_NaN();
}

const PlotLine* FindLine(const PlotModel& model, PlotLine::Kind kind, double value)
{
    for (const PlotLine& line : model.Lines())
        if (line.kind == kind && std::fabs(line.value - value) < 1e-9)
            return &line;
    return nullptr;
}

// Axes fixed by the options, so the mapping is known by hand.
PlotOptions FixedAxes(double tMin, double tMax, double wMax)
{
    PlotOptions o;
    o.dryBulbMinC = tMin;
    o.dryBulbMaxC = tMax;
    o.humidityMaxGPerKg = wMax;
    return o;
}

}  // namespace

TEST(PlotModel, MapsValuesToPictureAndBack)
{
    // A 1000 x 1000 picture: unit 10 px, the box of the axes from x = 40
    // (4 units) to 1000 - 100, and from y = 110 (11 units) to 1000 - 90.
    // -10..50 degC over 860 px, 0..30 g/kg over 800 px.
    PlotModel model(PlotData{}, FixedAxes(-10, 50, 30));
    model.SetPictureSize(1000, 1000);
    struct Case {
        double t, w, x, y;
    };
    const Case cases[] = {
        {-10, 0, 40, 910},
        {50, 30, 900, 110},
        {20, 15, 470, 510},
        {5, 7.5, 255, 710},
        {-16, 33, -46, 30},  // outside the box maps outside the box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t << " degC " << c.w << " g/kg");
        const PlotPoint p = model.ToPicture({c.t, c.w});
        EXPECT_NEAR(p.x, c.x, 1e-9);
        EXPECT_NEAR(p.y, c.y, 1e-9);
        const PlotValue v = model.ToValue({c.x, c.y});
        EXPECT_NEAR(v.dryBulbC, c.t, 1e-9);
        EXPECT_NEAR(v.humidityGPerKg, c.w, 1e-9);
    }
    // Any point comes back to itself, at any size.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> any(-50, 3000);
    for (const auto& [w, h] : {std::pair{640.0, 480.0}, {3000.0, 1800.0}, {333.0, 1200.0}}) {
        model.SetPictureSize(w, h);
        EXPECT_DOUBLE_EQ(model.Unit(), std::min(w, h) / 100);
        for (int i = 0; i < 100; ++i) {
            const PlotPoint p{any(random), any(random)};
            const PlotPoint back = model.ToPicture(model.ToValue(p));
            EXPECT_NEAR(back.x, p.x, 1e-9);
            EXPECT_NEAR(back.y, p.y, 1e-9);
        }
    }
}

TEST(PlotModel, FitsRoundLimitsAroundTheData)
{
    struct Case {
        double tLow, tHigh, wHigh;
        double tMin, tMax, wMax;
    };
    // Multiples of 5 degC and 5 g/kg with at least 1 degC and 1 g/kg to
    // spare; never less than 10 g/kg.
    const Case cases[] = {
        {7.3, 33.2, 21.4, 5, 35, 25},
        {-12.0, 30.0, 14.0, -15, 35, 15},
        {-0.5, 5.0, 2.0, -5, 10, 10},
        {20.0, 24.0, 24.0, 15, 25, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tLow << ".." << c.tHigh);
        PlotData data;
        data.hours = {TestHour(1, 1, 0, c.tLow, 1.0), TestHour(1, 1, 1, c.tHigh, c.wHigh)};
        const PlotModel model(data, PlotOptions{});
        EXPECT_EQ(model.Axes().dryBulbMinC, c.tMin);
        EXPECT_EQ(model.Axes().dryBulbMaxC, c.tMax);
        EXPECT_EQ(model.Axes().humidityMinGPerKg, 0);
        EXPECT_EQ(model.Axes().humidityMaxGPerKg, c.wMax);
    }
    // Limits given by the user win.
    PlotData data;
    data.hours = {TestHour(1, 1, 0, 7.3, 3.0), TestHour(1, 1, 1, 33.2, 21.4)};
    const PlotModel fixed(data, FixedAxes(-20, 45, 35));
    EXPECT_EQ(fixed.Axes().dryBulbMinC, -20);
    EXPECT_EQ(fixed.Axes().dryBulbMaxC, 45);
    EXPECT_EQ(fixed.Axes().humidityMaxGPerKg, 35);
}

// The saturation line is over liquid water at every temperature, as the
// weather files' relative humidities and dew points are: above 0 degC the
// humidity ratios at 101.325 kPa of the ASHRAE Handbook - Fundamentals
// (2017), chapter 1, table 2 (the chart leaves out the enhancement factor,
// about 1.004 to 1.005, hence 0.6 %); below 0 degC those of the vapour
// pressures over supercooled water of Murphy and Koop (2005, Q. J. R.
// Meteorol. Soc. 131): 50.94, 125.5, 286.5 and 421.8 Pa at -30, -20, -10
// and -5 degC, as 621.98 pv / (101325 - pv). The line over ice lies beside
// it below 0 degC: ASHRAE table 2 over ice.
TEST(PlotModel, SaturationLineOverWaterWithTheIceLineBesideIt)
{
    PlotModel model(PlotData{}, FixedAxes(-30, 40, 50));
    const PlotLine* water = FindLine(model, PlotLine::Saturation, 100);
    const PlotLine* ice = FindLine(model, PlotLine::IceSaturation, 100);
    ASSERT_NE(water, nullptr);
    ASSERT_NE(ice, nullptr);
    struct Case {
        double t, wsGPerKg, tol;
    };
    const Case overWater[] = {
        {-30, 0.3128, 0.005}, {-20, 0.7714, 0.005}, {-10, 1.7634, 0.005}, {-5, 2.5998, 0.005},
        {0, 3.7895, 0.006},   {10, 7.6597, 0.006},  {20, 14.7635, 0.006}, {30, 27.3311, 0.006},
    };
    for (const Case& c : overWater) {
        SCOPED_TRACE(testing::Message() << "over water " << c.t << " degC");
        EXPECT_NEAR(SaturationHumidityGPerKg(c.t, 101.325), c.wsGPerKg, c.tol * c.wsGPerKg);
        EXPECT_NEAR(LineAt(*water, c.t), c.wsGPerKg, c.tol * c.wsGPerKg);
    }
    const Case overIce[] = {{-20, 0.6373, 0.006}, {-10, 1.6062, 0.006}};
    for (const Case& c : overIce) {
        SCOPED_TRACE(testing::Message() << "over ice " << c.t << " degC");
        EXPECT_NEAR(LineAt(*ice, c.t), c.wsGPerKg, c.tol * c.wsGPerKg);
    }
    // The ice line ends at 0 degC, where the two meet.
    for (const PlotValue& v : ice->points)
        EXPECT_LE(v.dryBulbC, 0.0);
    EXPECT_NEAR(ice->points.back().humidityGPerKg, LineAt(*water, 0), 0.002);
    // Above 0 degC no ice line at all.
    EXPECT_EQ(FindLine(PlotModel(PlotData{}, FixedAxes(5, 40, 30)), PlotLine::IceSaturation, 100), nullptr);
}

// A frosty hour at 96 % (over water, as a weather file gives it) sat above
// the saturation line when the line was drawn over ice, and the readout
// called it beyond saturation. Its humidity comes from the conversions' own
// relation, as a real hour's does.
TEST(PlotModel, SubZeroHourAt96PercentLiesUnderTheSaturationLine)
{
    PlotModel model(PlotData{}, FixedAxes(-30, 20, 10));
    const PlotLine* saturation = FindLine(model, PlotLine::Saturation, 100);
    ASSERT_NE(saturation, nullptr);
    for (const double t : {-25.0, -15.0, -10.0, -5.0}) {
        SCOPED_TRACE(testing::Message() << t << " degC");
        const MoistAirState air = StateFromRelativeHumidity(static_cast<float>(t), 0.96f, 101.325f);
        const double w = 1000.0 * air.humidityRatio;
        EXPECT_LT(w, LineAt(*saturation, t));
        const PlotState s = model.StateAt({t, w});
        EXPECT_FALSE(s.saturatedOrBeyond);
        EXPECT_NEAR(s.relativeHumidityPercent, 96, 0.2);
        EXPECT_NEAR(s.dewPointC, air.dewPointC, 0.05);
        // Between the ice line and the water line: saturated over ice only.
        EXPECT_GT(w, LineAt(*FindLine(model, PlotLine::IceSaturation, 100), t));
    }
}

// Every hour of a real cold year (Chicago, TMY3: 1788 hours below 0 degC)
// lies on or under the saturation line; none at less than 100 % is called
// saturated. Read when the shared weather data lie beside the project.
TEST(PlotModel, NoHourOfAColdYearBeyondSaturation)
{
    for (const char* name : {"chicago.epw", "denver.epw"}) {
        for (HumiditySource humidity : {HumiditySource::DewPoint, HumiditySource::RelativeHumidity}) {
            SCOPED_TRACE(testing::Message() << name << (humidity == HumiditySource::DewPoint ? " dp" : " rh"));
            const std::string path = std::string(HYGROVIA_SHARED_DATA) + "/" + name;
            if (!std::ifstream(path))
                GTEST_SKIP() << path << " is not here";
            ConversionEntries entries;
            entries.inputPath = path;
            entries.pressureSource = PressureSource::FileElevation;
            entries.humidity = humidity;
            PlotData data;
            std::string error;
            ASSERT_TRUE(LoadPlotData(entries, data, error)) << error;
            const PlotModel model(std::move(data), PlotOptions{});
            const double p = model.Data().chartPressureKPa;
            int subZero = 0, beyond = 0, calledSaturated = 0;
            for (const PlotHour& h : model.Data().hours) {
                subZero += h.dryBulbC < 0;
                // Single-precision hours at 100 % may sit a hair above.
                beyond += h.humidityRatioGPerKg > SaturationHumidityGPerKg(h.dryBulbC, p) * (1 + 1e-4);
                calledSaturated += h.relativeHumidityPercent < 99.5 &&
                                   model.StateAt({h.dryBulbC, h.humidityRatioGPerKg}).saturatedOrBeyond;
            }
            EXPECT_GT(subZero, 500);
            EXPECT_EQ(beyond, 0);
            EXPECT_EQ(calledSaturated, 0);
        }
    }
}

// A line that only touches the box (the enthalpy line of the lowest dry
// bulb passes through the lower-left corner) was kept as a line of one
// point, drawn as an empty path. Every line kept has a length.
TEST(PlotModel, NoLineWithoutLength)
{
    struct Case {
        double tMin, tMax, wMax;
    };
    const Case cases[] = {{0, 40, 25}, {-10, 50, 30}, {5, 35, 20}, {-20, 30, 10}};
    for (const Case& c : cases) {
        for (PlotSlantedLines slanted : {PlotSlantedLines::WetBulb, PlotSlantedLines::Enthalpy}) {
            SCOPED_TRACE(testing::Message() << c.tMin << " to " << c.tMax << " degC, slanted "
                                            << static_cast<int>(slanted));
            PlotOptions o = FixedAxes(c.tMin, c.tMax, c.wMax);
            o.slanted = slanted;
            const PlotModel model(PlotData{}, o);
            for (const PlotLine& line : model.Lines()) {
                ASSERT_GE(line.points.size(), 2u);
                double length = 0;
                for (size_t i = 1; i < line.points.size(); ++i)
                    length += std::hypot(line.points[i].dryBulbC - line.points[i - 1].dryBulbC,
                                         line.points[i].humidityGPerKg - line.points[i - 1].humidityGPerKg);
                EXPECT_GT(length, 1e-6) << "line kind " << line.kind << " value " << line.value;
            }
        }
    }
}

// Zoom keeps the value under the pointer where it is; pan moves the values
// with the pointer; a rectangle fills the box; ResetZoom fits again.
TEST(PlotModel, ZoomAroundThePointerAndPan)
{
    PlotModel model(RandomYear(8760, 3), PlotOptions{});
    model.SetPictureSize(1200, 800);
    const PlotAxes fitted = model.Axes();
    EXPECT_FALSE(model.Zoomed());
    struct Case {
        double x, y, factor;
    };
    const Case cases[] = {{600, 400, 2.0}, {300, 250, 1.2}, {900, 600, 1 / 1.2}, {700, 300, 3.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " x" << c.factor);
        const PlotValue before = model.ToValue({c.x, c.y});
        const double tRange = model.Axes().dryBulbMaxC - model.Axes().dryBulbMinC;
        model.ZoomAround({c.x, c.y}, c.factor);
        const PlotValue after = model.ToValue({c.x, c.y});
        EXPECT_NEAR(after.dryBulbC, before.dryBulbC, 1e-9);
        EXPECT_NEAR(after.humidityGPerKg, before.humidityGPerKg, 1e-9);
        EXPECT_NEAR(model.Axes().dryBulbMaxC - model.Axes().dryBulbMinC, tRange / c.factor, 1e-9);
    }
    EXPECT_TRUE(model.Zoomed());

    const PlotValue held = model.ToValue({500, 500});
    model.Pan(120, -80);
    const PlotPoint moved = model.ToPicture(held);
    EXPECT_NEAR(moved.x, 620, 1e-6);
    EXPECT_NEAR(moved.y, 420, 1e-6);

    const PlotValue corner1 = model.ToValue({400, 300});
    const PlotValue corner2 = model.ToValue({700, 500});
    ASSERT_TRUE(model.ZoomTo({400, 300, 300, 200}));
    EXPECT_NEAR(model.Axes().dryBulbMinC, corner1.dryBulbC, 1e-9);
    EXPECT_NEAR(model.Axes().dryBulbMaxC, corner2.dryBulbC, 1e-9);
    EXPECT_NEAR(model.Axes().humidityMaxGPerKg, corner1.humidityGPerKg, 1e-9);
    EXPECT_NEAR(model.Axes().humidityMinGPerKg, corner2.humidityGPerKg, 1e-9);
    EXPECT_FALSE(model.ZoomTo({400, 300, 2, 200}));  // a click, not a rectangle

    model.ResetZoom();
    EXPECT_FALSE(model.Zoomed());
    EXPECT_EQ(model.Axes().dryBulbMinC, fitted.dryBulbMinC);
    EXPECT_EQ(model.Axes().humidityMaxGPerKg, fitted.humidityMaxGPerKg);
    EXPECT_EQ(model.Axes().humidityMinGPerKg, 0);

    // No humidity below 0 g/kg: a pan down stops at it.
    model.Pan(0, -5000);
    EXPECT_EQ(model.Axes().humidityMinGPerKg, 0);
}

// The PMV and PPD of an hour by the zone's model and settings (radiant
// temperature equal to the dry bulb, ASHRAE 55 at the chart's pressure); an
// hour out of the model's range says why, in the model's words.
TEST(PlotModel, HourComfortByTheZonesModel)
{
    PlotData data;
    data.chartPressureKPa = 90.0;
    PlotHour warm = TestHour(1, 1, 0, 29, 10);
    warm.relativeHumidityPercent = 50;
    data.hours = {warm, TestHour(1, 1, 1, 5, 3)};
    PlotOptions o;
    PlotModel model(data, o);
    EXPECT_FALSE(model.HourComfort(0));
    o.comfort.show = true;
    o.comfort.met = 1.2;
    o.comfort.clo = 0.5;
    o.comfort.airSpeedMS = 0.8;
    struct Case {
        PmvModel model;
        double pmv, ppd;
        const char* coldRefusal;
    };
    const PmvResult iso = ComputePmv({29, 29, 0.8, 50, 1.2, 0.5});
    const AshraePmvResult ashrae = ComputeAshraePmv({29, 29, 0.8, 50, 1.2, 0.5, 90.0});
    ASSERT_TRUE(iso.ok());
    ASSERT_TRUE(ashrae.ok());
    const Case cases[] = {
        {PmvModel::Iso7730, iso.pmv, iso.ppd, "temperatura do ar fora de 10 a 30 °C"},
        {PmvModel::Ashrae55, ashrae.pmv, ashrae.ppd, "temperatura do ar fora de 10 a 40 °C"},
    };
    // The two models part at 0.8 m/s: in warm air ASHRAE's cooling effect
    // cools more than ISO's convection.
    EXPECT_LT(ashrae.pmv, iso.pmv - 0.2);
    for (const Case& c : cases) {
        SCOPED_TRACE(PmvModelName(c.model));
        o.comfort.model = c.model;
        model.SetOptions(o);
        const std::optional<PlotHourComfort> r = model.HourComfort(0);
        ASSERT_TRUE(r);
        ASSERT_TRUE(r->ok);
        EXPECT_EQ(r->model, c.model);
        EXPECT_DOUBLE_EQ(r->pmv, c.pmv);
        EXPECT_DOUBLE_EQ(r->ppd, c.ppd);
        EXPECT_EQ(r->refusal, "");
        ASSERT_TRUE(model.HourComfort(1));
        EXPECT_FALSE(model.HourComfort(1)->ok);
        EXPECT_EQ(model.HourComfort(1)->refusal, c.coldRefusal);
        EXPECT_FALSE(model.HourComfort(2));
    }
}

// The density view's count under a point is the count of its cell.
TEST(PlotModel, DensityCountUnderAPoint)
{
    PlotData data;
    data.hours = {TestHour(1, 1, 0, 20.2, 8.1), TestHour(1, 1, 1, 20.7, 8.9), TestHour(1, 1, 2, 21.1, 8.5),
                  TestHour(1, 1, 3, 20.5, 8.5)};
    const PlotModel model(data, FixedAxes(-10, 50, 30));
    EXPECT_EQ(model.DensityCountAt({20.9, 8.0}), 3);
    EXPECT_EQ(model.DensityCountAt({21.0, 8.0}), 1);
    EXPECT_EQ(model.DensityCountAt({30, 20}), 0);
    EXPECT_EQ(model.DensityCountAt({-40, 20}), -1);
}

TEST(PlotModel, LinesAtLowerPressureHoldMoreWater)
{
    PlotData sea;
    sea.chartPressureKPa = 101.325;
    PlotData high = sea;
    high.chartPressureKPa = 84.556;  // standard atmosphere at 1500 m
    const PlotModel atSea(sea, FixedAxes(-10, 40, 40));
    const PlotModel atAltitude(high, FixedAxes(-10, 40, 40));

    // By hand: 0.621945 pws / (p - pws), pws(20 degC) = 2.3392 kPa and
    // pws(25 degC) = 3.1699 kPa (ASHRAE table 3).
    const PlotLine* saturation = FindLine(atAltitude, PlotLine::Saturation, 100);
    ASSERT_NE(saturation, nullptr);
    EXPECT_NEAR(LineAt(*saturation, 20), 1000 * 0.621945 * 2.3392 / (84.556 - 2.3392), 0.006 * 17.70);
    const PlotLine* half = FindLine(atAltitude, PlotLine::RelativeHumidity, 50);
    ASSERT_NE(half, nullptr);
    const double pv = 0.5 * 3.1699;
    EXPECT_NEAR(LineAt(*half, 25), 1000 * 0.621945 * pv / (84.556 - pv), 0.006 * 11.9);

    for (PlotLine::Kind kind : {PlotLine::Saturation, PlotLine::RelativeHumidity}) {
        const double value = kind == PlotLine::Saturation ? 100 : 50;
        for (double t : {-5.0, 5.0, 15.0, 25.0}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " at " << t);
            const double w0 = LineAt(*FindLine(atSea, kind, value), t);
            const double w1 = LineAt(*FindLine(atAltitude, kind, value), t);
            // Nearly the ratio of the dry-air pressures, 1.20.
            EXPECT_GT(w1, w0 * 1.18);
            EXPECT_LT(w1, w0 * 1.22);
        }
    }
    // Thinner air takes more room: the volume lines move to lower dry bulbs.
    const PlotLine* v86 = FindLine(atSea, PlotLine::Volume, 0.86);
    ASSERT_NE(v86, nullptr);
    // Beyond the box at 84.556 kPa: every volume in it is above 0.89 m3/kg.
    EXPECT_EQ(FindLine(atAltitude, PlotLine::Volume, 0.86), nullptr);
}

// Lines at 101.325 kPa against values worked out by hand from the ASHRAE
// relations.
TEST(PlotModel, LinesPassThroughHandValues)
{
    PlotData data;
    data.chartPressureKPa = 101.325;
    PlotModel model(data, FixedAxes(-10, 50, 30));
    struct Case {
        PlotLine::Kind kind;
        double value, t, w, tol;
    };
    const Case cases[] = {
        // 50 %: pv = 0.5 x 3.1699 kPa at 25 degC.
        {PlotLine::RelativeHumidity, 50, 25, 1000 * 0.621945 * 1.58495 / (101.325 - 1.58495), 0.05},
        // Wet bulb 20 degC at 30 degC: (2454.5 x 0.014763 - 1.006 x 10) / (2501 + 1.86 x 30 - 4.186 x 20)
        // = 10.58 g/kg (ASHRAE 2017 eq. 33); without the enhancement factor and with the program's
        // older constants about 0.5 % less.
        {PlotLine::WetBulb, 20, 30, 10.58, 0.065},
        // 0.86 m3/kg at 25 degC: (0.86 x 101.325 / (0.287042 x 298.15) - 1) / 1.607858.
        {PlotLine::Volume, 0.86, 25, 11.30, 0.06},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " value " << c.value);
        const PlotLine* line = FindLine(model, c.kind, c.value);
        ASSERT_NE(line, nullptr);
        EXPECT_NEAR(LineAt(*line, c.t), c.w, c.tol);
    }
    // Enthalpy 50 kJ/kg at 25 degC: (50 - 25) / (2501 + 1.805 x 25) = 9.818 g/kg.
    PlotOptions o = FixedAxes(-10, 50, 30);
    o.slanted = PlotSlantedLines::Enthalpy;
    model.SetOptions(o);
    EXPECT_EQ(FindLine(model, PlotLine::WetBulb, 20), nullptr);
    const PlotLine* h50 = FindLine(model, PlotLine::Enthalpy, 50);
    ASSERT_NE(h50, nullptr);
    EXPECT_NEAR(LineAt(*h50, 25), 9.818, 0.01);
    // Every line stays within the box and under the saturation line.
    for (const PlotLine& line : model.Lines()) {
        for (const PlotValue& v : line.points) {
            EXPECT_GE(v.dryBulbC, -10 - 1e-9);
            EXPECT_LE(v.dryBulbC, 50 + 1e-9);
            EXPECT_GE(v.humidityGPerKg, -1e-9);
            EXPECT_LE(v.humidityGPerKg, 30 + 1e-9);
            if (line.kind != PlotLine::Saturation && line.kind != PlotLine::RelativeHumidity) {
                EXPECT_LE(v.humidityGPerKg, SaturationHumidityGPerKg(v.dryBulbC, 101.325) + 1e-6);
            }
        }
    }
}

// Two days in each of January, June and December, every hour of them.
TEST(PlotModel, FiltersByMonthHourAndInterval)
{
    PlotData data;
    for (int month : {1, 6, 12})
        for (int day : {1, 2})
            for (int hour = 0; hour < 24; ++hour)
                data.hours.push_back(TestHour(month, day, hour, 10 + hour * 0.5, 5 + month * 0.5));
    PlotModel model(data, PlotOptions{});
    EXPECT_EQ(model.Visible().size(), 144u);

    struct Case {
        const char* name;
        std::bitset<12> months;
        std::bitset<24> hours;
        PlotDate start, end;
        int perMonth[3];  // January, June, December
        int perHour8;     // visible hours at 8 h
    };
    const std::bitset<24> all24 = std::bitset<24>().set();
    std::bitset<24> eightToEighteen;
    for (int h = 8; h <= 18; ++h)
        eightToEighteen.set(static_cast<size_t>(h));
    std::bitset<24> night;
    for (int h : {20, 21, 22, 23, 0, 1, 2, 3, 4, 5})
        night.set(static_cast<size_t>(h));
    const Case cases[] = {
        {"June only", std::bitset<12>().set(5), all24, {1, 1, 0}, {12, 31, 23}, {0, 48, 0}, 2},
        {"8-18 h", std::bitset<12>().set(), eightToEighteen, {1, 1, 0}, {12, 31, 23}, {22, 22, 22}, 6},
        {"20-5 h", std::bitset<12>().set(), night, {1, 1, 0}, {12, 31, 23}, {20, 20, 20}, 0},
        {"January 2 12 h to June 1 23 h", std::bitset<12>().set(), all24, {1, 2, 12}, {6, 1, 23}, {12, 24, 0}, 1},
        {"wrapping: December 2 to January 1", std::bitset<12>().set(), all24, {12, 2, 0}, {1, 1, 23}, {24, 0, 24}, 2},
        {"Dec and Jan, 8-18 h", std::bitset<12>().set(0).set(11), eightToEighteen, {1, 1, 0}, {12, 31, 23}, {22, 0, 22}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlotOptions o;
        o.months = c.months;
        o.hours = c.hours;
        o.start = c.start;
        o.end = c.end;
        model.SetOptions(o);
        int perMonth[13] = {};
        int at8 = 0;
        for (int i : model.Visible()) {
            ++perMonth[data.hours[static_cast<size_t>(i)].month];
            at8 += data.hours[static_cast<size_t>(i)].hour == 8;
        }
        EXPECT_EQ(perMonth[1], c.perMonth[0]);
        EXPECT_EQ(perMonth[6], c.perMonth[1]);
        EXPECT_EQ(perMonth[12], c.perMonth[2]);
        EXPECT_EQ(at8, c.perHour8);
        // The density view counts exactly the visible hours.
        int cells = 0;
        for (int n : model.Density().count)
            cells += n;
        EXPECT_EQ(cells, static_cast<int>(model.Visible().size()));
    }
}

TEST(PlotModel, DensityCountsHoursPerCell)
{
    PlotData data;
    // Three hours in the cell 20-21 degC x 8-9 g/kg, one in 21-22 x 8-9.
    data.hours = {TestHour(1, 1, 0, 20.1, 8.2), TestHour(1, 1, 1, 20.9, 8.9), TestHour(1, 1, 2, 20.5, 8.5),
                  TestHour(1, 1, 3, 21.5, 8.5)};
    PlotOptions o = FixedAxes(0, 40, 20);
    o.colouring = PlotColouring::Density;
    const PlotModel model(data, o);
    const PlotDensity& d = model.Density();
    EXPECT_EQ(d.columns, 40);
    EXPECT_EQ(d.rows, 20);
    EXPECT_EQ(d.maxCount, 3);
    EXPECT_EQ(d.count[8 * 40 + 20], 3);
    EXPECT_EQ(d.count[8 * 40 + 21], 1);
}

// The bucket lookup against a brute-force search written here, at random
// points over a random year, at several picture sizes and reaches.
TEST(PlotModel, NearestHourMatchesBruteForce)
{
    const PlotData data = RandomYear(8784, 11);
    PlotModel model(data, PlotOptions{});
    std::mt19937 random(3);
    for (const auto& [w, h] : {std::pair{800.0, 600.0}, {1920.0, 1080.0}, {300.0, 900.0}}) {
        model.SetPictureSize(w, h);
        std::uniform_real_distribution<double> xs(-20, w + 20), ys(-20, h + 20);
        for (double reach : {5.0, 25.0, 1e9}) {
            for (int i = 0; i < 300; ++i) {
                const PlotPoint p{xs(random), ys(random)};
                int expected = -1;
                double best = reach * reach;
                for (size_t k = 0; k < data.hours.size(); ++k) {
                    const PlotPoint q = model.ToPicture({data.hours[k].dryBulbC, data.hours[k].humidityRatioGPerKg});
                    if (!model.Area().Contains(q))
                        continue;
                    const double d = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
                    if (d < best) {
                        best = d;
                        expected = static_cast<int>(k);
                    }
                }
                SCOPED_TRACE(testing::Message() << w << "x" << h << " reach " << reach << " at " << p.x << ","
                                                << p.y);
                const int got = model.NearestHour(p, reach);
                if (expected < 0 || got < 0) {
                    EXPECT_EQ(got, expected);
                    continue;
                }
                // Equal distances may pick either hour.
                const PlotPoint g = model.ToPicture({data.hours[static_cast<size_t>(got)].dryBulbC,
                                                     data.hours[static_cast<size_t>(got)].humidityRatioGPerKg});
                EXPECT_DOUBLE_EQ((g.x - p.x) * (g.x - p.x) + (g.y - p.y) * (g.y - p.y), best);
                EXPECT_EQ(model.NearestHourByScan(p, reach), expected);
            }
        }
    }
    // Hours filtered out are never found.
    PlotOptions o;
    o.months = std::bitset<12>().set(6);
    model.SetOptions(o);
    for (int i = 0; i < 200; ++i) {
        const int got = model.NearestHour({model.Area().left + i * 3.0, model.Area().top + i * 2.0}, 1e9);
        ASSERT_GE(got, 0);
        EXPECT_EQ(data.hours[static_cast<size_t>(got)].month, 7);
    }
}

// Air of 40 degC dry bulb and 20 degC wet bulb at 101.325 kPa (ASHRAE
// Handbook - Fundamentals, chapter 1, worked example): W = 6.52 g/kg. By hand
// from the ASHRAE tables and relations: pv = 1.0512 kPa, so the relative
// humidity is 1.0512 / 7.3851 = 14.2 % and the dew point 7.69 degC (between
// pws(7 degC) = 1.0021 and pws(8 degC) = 1.0730 kPa); v = 0.287042 x 313.15
// x (1 + 1.607858 x 0.00652) / 101.325 = 0.8964 m3/kg; h = 40 + 0.00652 x
// (2501 + 1.805 x 40) = 56.78 kJ/kg (57.0 with ASHRAE's newer constants).
TEST(PlotModel, StateUnderAPoint)
{
    PlotData data;
    data.chartPressureKPa = 101.325;
    const PlotModel model(data, FixedAxes(-10, 50, 30));
    const PlotState s = model.StateAt({40, 6.52});
    EXPECT_NEAR(s.wetBulbC, 20.0, 0.15);
    EXPECT_NEAR(s.relativeHumidityPercent, 14.2, 0.1);
    EXPECT_NEAR(s.specificVolumeM3PerKg, 0.8964, 0.0005);
    EXPECT_NEAR(s.enthalpyKJPerKg, 56.78, 0.05);
    EXPECT_NEAR(s.dewPointC, 7.69, 0.05);
    EXPECT_FALSE(s.saturatedOrBeyond);

    // Saturated air at 20 degC: 100 %, wet bulb and dew point 20 degC.
    const PlotState sat = model.StateAt({20, SaturationHumidityGPerKg(20, 101.325)});
    EXPECT_NEAR(sat.relativeHumidityPercent, 100, 0.01);
    EXPECT_NEAR(sat.dewPointC, 20, 0.01);
    EXPECT_NEAR(sat.wetBulbC, 20, 0.01);
    // Dew point over water below 0 degC, as the weather files give it:
    // 1.0 g/kg holds pv = 0.1626 kPa, saturated over supercooled water at
    // -16.95 degC (Murphy and Koop 2005: 162.0 Pa at -17 degC, 176.1 Pa at
    // -16 degC); over ice it would be -15.3 degC.
    EXPECT_NEAR(model.StateAt({5, 1.0}).dewPointC, -16.95, 0.1);
    EXPECT_TRUE(model.StateAt({10, 20}).saturatedOrBeyond);
}

TEST(PlotModel, TitleNamesStationPressurePeriodAndFilters)
{
    PlotData data;
    data.station = "Miami Intl AP";
    data.pressureKPa = 101.325;
    data.chartPressureKPa = 101.325;
    for (int hour = 0; hour < 24; ++hour)
        data.hours.push_back(TestHour(6, 15, hour, 25, 15));
    PlotModel model(data, PlotOptions{});
    EXPECT_EQ(model.TitleText(), "Miami Intl AP");
    EXPECT_EQ(model.SubtitleText(), "Pressão 101,325 kPa  ·  15/6 0 h a 15/6 23 h  ·  24 horas");
    PlotOptions o;
    o.months = std::bitset<12>().set(5).set(6).set(7).set(0);
    o.hours.reset();
    for (int h = 8; h <= 18; ++h)
        o.hours.set(static_cast<size_t>(h));
    model.SetOptions(o);
    EXPECT_EQ(model.SubtitleText(),
              "Pressão 101,325 kPa  ·  15/6 8 h a 15/6 18 h  ·  11 horas  ·  meses jan, jun–ago  ·  horas 8–18 h");
    data.pressureKPa.reset();
    data.chartPressureKPa = 98.2;
    const PlotModel station(data, PlotOptions{});
    EXPECT_EQ(station.SubtitleText(),
              "Pressão da estação hora a hora; linhas a 98,200 kPa  ·  15/6 0 h a 15/6 23 h  ·  24 horas");
}

TEST(PlotModel, PortugueseNumbers)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {{101.325, 3, "101,325"}, {-5, 0, "−5"}, {-0.04, 1, "0,0"}, {0.86, 2, "0,86"}, {12.46, 1, "12,5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PlotNumber(c.value, c.decimals), c.text);
    }
}

TEST(PlotModel, ComfortZoneLiesOnThePmvEdgesAtTheChartsPressure)
{
    // Each corner of the outline, read back from the chart as a dry bulb and
    // a relative humidity (the state under the point), has PMV -0.5 on the
    // first half and +0.5 on the second (ISO 7730, mean radiant temperature
    // equal to the dry bulb). At 80 kPa the same relative humidity holds more
    // water, so the chart's pressure must be the one used.
    struct Case {
        double pressureKPa;
        double met, clo, airSpeedMS;
    };
    const Case cases[] = {
        {101.325, 1.1, 0.5, 0.1},
        {101.325, 1.0, 1.0, 0.1},
        {80.0, 1.2, 0.5, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pressureKPa << " kPa, " << c.met << " met, " << c.clo << " clo, "
                                        << c.airSpeedMS << " m/s");
        PlotData data;
        data.pressureKPa = c.pressureKPa;
        data.chartPressureKPa = c.pressureKPa;
        PlotOptions o = FixedAxes(0, 40, 30);
        o.comfort = {{c.met, c.clo, c.airSpeedMS, PmvModel::Iso7730}, true, 40};
        const PlotModel model(data, o);
        const std::vector<PlotValue>& outline = model.ComfortOutline();
        // Every humidity from 0 to 100 % in steps of 2.5 % has both edges
        // between -10 and 50 degC.
        ASSERT_EQ(outline.size(), 82u);
        for (size_t i = 0; i < outline.size(); ++i) {
            SCOPED_TRACE(i);
            const PlotState state = model.StateAt(outline[i]);
            const double rh = 2.5 * static_cast<double>(i < 41 ? i : 81 - i);
            EXPECT_NEAR(state.relativeHumidityPercent, rh, 1e-6);
            const PmvInput in{outline[i].dryBulbC, outline[i].dryBulbC, c.airSpeedMS, rh, c.met, c.clo};
            // ComputePmv refuses vapour pressures above 2700 Pa (humid
            // corners over about 22 degC); there the same balance unchecked.
            const PmvResult checked = ComputePmv(in);
            ASSERT_TRUE(checked.ok() || checked.range == PmvRange::VapourPressure);
            const double pmv = checked.ok() ? checked.pmv : PmvUnchecked(in).value_or(99);
            // The bisection stops within 1e-4 degC; the PMV rises by about
            // 0.3 per degC.
            EXPECT_NEAR(pmv, i < 41 ? -0.5 : 0.5, 1e-3);
        }
        // The corners at 20 %, 50 % and 80 % lie on the chart's own lines of
        // those humidities (sampled every 0.1 degC, so to 1e-3 g/kg).
        for (const size_t i : {size_t{8}, size_t{20}, size_t{32}, size_t{49}, size_t{61}, size_t{73}}) {
            const double rh = 2.5 * static_cast<double>(i < 41 ? i : 81 - i);
            SCOPED_TRACE(testing::Message() << rh << " %");
            const PlotLine* line = FindLine(model, PlotLine::RelativeHumidity, rh);
            ASSERT_NE(line, nullptr);
            EXPECT_NEAR(LineAt(*line, outline[i].dryBulbC), outline[i].humidityGPerKg, 1e-3);
        }
        // Dry air: the edge lies on w = 0.
        EXPECT_EQ(outline.front().humidityGPerKg, 0.0);
        EXPECT_EQ(outline.back().humidityGPerKg, 0.0);
    }
}

TEST(PlotModel, AshraeZoneAtElevatedAirSpeedFollowsTheModelAndThePressure)
{
    // 1.1 met, 0.5 clo, 0.8 m/s at about 2000 m (80 kPa): every corner of the
    // outline votes -0.5 or +0.5 by the whole ASHRAE 55 procedure at the
    // chart's pressure; its warm edge lies warmer than ISO 7730's (whose
    // convection at 0.8 m/s moves it less), and hours are counted by the
    // same model: at 50 % an hour of 29.5 degC is in ASHRAE's zone (about
    // 27.3-30.6 degC) and out of ISO's (about 26.5-28.7 degC), one of 26.8
    // degC the other way round.
    PlotData data;
    data.pressureKPa = 80.0;
    data.chartPressureKPa = 80.0;
    PlotHour warm = TestHour(1, 10, 12, 29.5, 10.0);
    warm.relativeHumidityPercent = 50;
    PlotHour neutral = TestHour(1, 10, 13, 26.8, 10.0);
    neutral.relativeHumidityPercent = 50;
    data.hours = {warm, neutral};
    PlotOptions o = FixedAxes(0, 40, 30);
    o.comfort = {{1.1, 0.5, 0.8, PmvModel::Ashrae55}, true, 40};
    PlotModel model(data, o);
    const std::vector<PlotValue> ashrae = model.ComfortOutline();
    ASSERT_EQ(ashrae.size(), 82u);
    for (size_t i = 0; i < ashrae.size(); ++i) {
        SCOPED_TRACE(i);
        const PlotState state = model.StateAt(ashrae[i]);
        // The saturated corner maps back to 100 % give or take the last bit,
        // and the standard's procedure refuses anything above 100 %.
        const AshraePmvResult r = ComputeAshraePmv(
            {state.dryBulbC, state.dryBulbC, 0.8, std::min(state.relativeHumidityPercent, 100.0), 1.1, 0.5, 80.0});
        ASSERT_TRUE(r.ok());
        EXPECT_NEAR(r.pmv, i < 41 ? -0.5 : 0.5, 2e-3);
    }
    EXPECT_TRUE(model.InComfortZone(0));
    EXPECT_FALSE(model.InComfortZone(1));
    EXPECT_EQ(model.ComfortHours(), 1);

    o.comfort.model = PmvModel::Iso7730;
    model.SetOptions(o);
    const std::vector<PlotValue>& iso = model.ComfortOutline();
    ASSERT_EQ(iso.size(), 82u);
    for (size_t i = 41; i < iso.size(); ++i)
        EXPECT_GT(ashrae[i].dryBulbC, iso[i].dryBulbC + 0.5) << i;
    EXPECT_FALSE(model.InComfortZone(0));
    EXPECT_TRUE(model.InComfortZone(1));
    EXPECT_EQ(model.ComfortHours(), 1);
}

TEST(PlotModel, AshraeHoursPlacedByTheEdgesAsByTheirOwnPmv)
{
    // ASHRAE 55's hours away from the zone's edges are placed by the edges,
    // the rest by their own PMV: over a grid of hours across both edges (dry
    // bulbs 0.07 K apart, humidities off the outline's steps) every hour is
    // in the zone exactly when its own PMV lies within +-0.5. At 3 met and
    // 1.5 clo the PMV dips as the air warms past about 18 degC (the cooling
    // effect jumps where sweating starts), so a band between two edges would
    // misplace hours there.
    struct Case {
        double met, clo, airSpeedMS, lowestC;
    };
    for (const Case& c : {Case{1.1, 0.5, 0.1, 21.0}, Case{1.1, 0.5, 0.8, 21.0}, Case{3.0, 1.5, 0.8, 8.0}}) {
        SCOPED_TRACE(testing::Message() << c.met << " met " << c.clo << " clo " << c.airSpeedMS << " m/s");
        const double airSpeedMS = c.airSpeedMS;
        PlotData data;
        data.pressureKPa = 95.0;
        data.chartPressureKPa = 95.0;
        for (double rh = 3.3; rh < 100; rh += 13.7)
            for (double t = c.lowestC; t < c.lowestC + 12.0; t += 0.07) {
                PlotHour h = TestHour(1, 1, 0, t, 10.0);
                h.relativeHumidityPercent = rh;
                data.hours.push_back(h);
            }
        PlotOptions o = FixedAxes(0, 40, 30);
        o.comfort = {{c.met, c.clo, airSpeedMS, PmvModel::Ashrae55}, true, 40};
        const PlotModel model(data, o);
        int inside = 0;
        for (size_t i = 0; i < data.hours.size(); ++i) {
            const PlotHour& h = data.hours[i];
            const std::optional<double> pmv =
                AshraePmvUnchecked({h.dryBulbC, h.dryBulbC, airSpeedMS, h.relativeHumidityPercent, c.met, c.clo, 95.0});
            ASSERT_TRUE(pmv.has_value());
            const bool expected = std::fabs(*pmv) <= 0.5;
            inside += expected ? 1 : 0;
            EXPECT_EQ(model.InComfortZone(static_cast<int>(i)), expected)
                << h.dryBulbC << " degC " << h.relativeHumidityPercent << " %, PMV " << *pmv;
        }
        EXPECT_GT(inside, 100);
        EXPECT_EQ(model.ComfortHours(), inside);
    }
}

TEST(PlotModel, ComfortZoneMovesWithItsSettings)
{
    // The edges at 50 % (degC), worked out by bisection on an independent
    // transcription of the ISO 7730 annex D program (checked against its
    // table D.1: -0.75 at 22 degC, +0.77 at 27 degC). Warmer clothing and
    // more activity move the zone to cooler air, more air speed to warmer.
    struct Case {
        double met, clo, airSpeedMS;
        double coolC, warmC;  // PMV -0.5 and +0.5
    };
    const Case cases[] = {
        {1.1, 0.5, 0.1, 23.88, 26.91},
        {1.1, 1.0, 0.1, 20.34, 24.47},
        {1.6, 0.5, 0.1, 19.82, 24.29},
        {1.1, 0.5, 0.5, 25.94, 28.31},
    };
    PlotOptions o = FixedAxes(0, 40, 30);
    o.comfort.show = true;
    o.comfort.model = PmvModel::Iso7730;
    PlotModel model(RandomYear(200, 3), o);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.met << " met, " << c.clo << " clo, " << c.airSpeedMS << " m/s");
        o.comfort.met = c.met;
        o.comfort.clo = c.clo;
        o.comfort.airSpeedMS = c.airSpeedMS;
        model.SetOptions(o);
        ASSERT_EQ(model.ComfortOutline().size(), 82u);
        EXPECT_NEAR(model.ComfortOutline()[20].dryBulbC, c.coolC, 0.01);
        EXPECT_NEAR(model.ComfortOutline()[61].dryBulbC, c.warmC, 0.01);
    }
    const double cool = cases[0].coolC;
    o.comfort = PlotComfortZone{};
    o.comfort.show = true;
    // Fewer humidities: the same edges at 50 %, fewer corners.
    o.comfort.airSpeedMS = 0.1;
    o.comfort.rhSteps = 10;
    model.SetOptions(o);
    ASSERT_EQ(model.ComfortOutline().size(), 22u);
    EXPECT_NEAR(model.ComfortOutline()[5].dryBulbC, cool, 0.01);
    // Hidden: no outline, no count.
    o.comfort.show = false;
    model.SetOptions(o);
    EXPECT_TRUE(model.ComfortOutline().empty());
    EXPECT_EQ(model.ComfortHours(), 0);
    EXPECT_TRUE(std::isnan(model.ComfortSharePercent()));
    EXPECT_EQ(model.ComfortText(), "");
}

TEST(PlotModel, ComfortShareCountsHoursByTheirOwnPmv)
{
    // Hours at their own dry bulb and relative humidity, PMV worked out with
    // the ISO 7730 annex D program (1.1 met, 0.5 clo, 0.1 m/s; at 1.0 clo in
    // brackets), chosen well inside or outside +-0.5. The humidity ratios are
    // of no account: the zone reads the hour's relative humidity.
    struct Hour {
        int month;
        double dryBulbC, rh;
        bool inside;  // PMV
    };
    const Hour hours[] = {
        {1, 25.5, 50, true},    // +0.03  (+0.75)
        {1, 26.0, 60, true},    // +0.28  (+0.96)
        {1, 18.0, 50, false},   // -2.50  (-1.05)
        {1, 33.0, 60, false},   // +2.71  (+2.79)
        {7, 25.0, 50, true},    // -0.13  (+0.63)
        {7, 10.0, 80, false},   // -5.15  (-2.90)
        {7, 30.0, 40, false},   // +1.45  (+1.79)
        {7, 24.0, 50, true},    // -0.46  (+0.39)
    };
    PlotData data;
    data.pressureKPa = 101.325;
    for (int i = 0; i < 8; ++i) {
        PlotHour h = TestHour(hours[i].month, 10, i, hours[i].dryBulbC, 8.0);
        h.relativeHumidityPercent = hours[i].rh;
        data.hours.push_back(h);
    }
    PlotOptions o;
    o.comfort.show = true;
    o.comfort.model = PmvModel::Iso7730;
    PlotModel model(data, o);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(model.InComfortZone(i), hours[i].inside);
    }
    EXPECT_EQ(model.ComfortHours(), 4);
    EXPECT_NEAR(model.ComfortSharePercent(), 50.0, 1e-12);
    EXPECT_EQ(model.ComfortText(), "Zona de conforto (PMV ±0,5): 50,0 % das horas mostradas");

    struct Case {
        std::bitset<12> months;
        double clo;
        int inside;
        const char* text;
    };
    const Case cases[] = {
        {std::bitset<12>().set(0), 0.5, 2, "Zona de conforto (PMV ±0,5): 50,0 % das horas mostradas"},
        {std::bitset<12>().set(6), 0.5, 2, "Zona de conforto (PMV ±0,5): 50,0 % das horas mostradas"},
        {std::bitset<12>().set(6), 1.0, 1, "Zona de conforto (PMV ±0,5): 25,0 % das horas mostradas"},
        {std::bitset<12>().set(0), 1.0, 0, "Zona de conforto (PMV ±0,5): 0,0 % das horas mostradas"},
        {std::bitset<12>().set(), 1.0, 1, "Zona de conforto (PMV ±0,5): 12,5 % das horas mostradas"},
        {std::bitset<12>().set(1), 1.0, 0, "Zona de conforto (PMV ±0,5): nenhuma hora mostrada"},
        {std::bitset<12>().set(), 0.5, 4, "Zona de conforto (PMV ±0,5): 50,0 % das horas mostradas"},
    };
    // In turn, so that answers kept from the previous settings are put to
    // the test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        o.months = c.months;
        o.comfort.clo = c.clo;
        model.SetOptions(o);
        EXPECT_EQ(model.ComfortHours(), c.inside);
        EXPECT_EQ(model.ComfortText(), c.text);
    }
    EXPECT_EQ(PlotComfortSettings(o.comfort), "ISO 7730 · 1,1 met · 0,5 clo · 0,1 m/s");
    EXPECT_EQ(PlotComfortSettings(PlotComfortZone{}), "ASHRAE 55 · 1,1 met · 0,5 clo · 0,1 m/s");
    EXPECT_EQ(PlotComfortSettings({{2.0, 0.0, 0.25, PmvModel::Iso7730}, true, 40}),
              "ISO 7730 · 2,0 met · 0,0 clo · 0,25 m/s");
}

TEST(PlotModel, ComfortChangeLeavesTheRestOfTheChart)
{
    // A change of the zone's settings alone keeps the lines and hours; a
    // filter change with the zone on redoes both.
    PlotOptions o;
    PlotModel model(RandomYear(8760, 9), o);
    const size_t lines = model.Lines().size();
    o.comfort.show = true;
    model.SetOptions(o);
    EXPECT_EQ(model.Lines().size(), lines);
    EXPECT_EQ(model.Visible().size(), 8760u);
    int inside = 0;
    for (int i : model.Visible())
        inside += model.InComfortZone(i) ? 1 : 0;
    EXPECT_EQ(model.ComfortHours(), inside);
    EXPECT_GT(inside, 0);
    o.months.reset(6);  // July, the warmest
    model.SetOptions(o);
    inside = 0;
    for (int i : model.Visible())
        inside += model.InComfortZone(i) ? 1 : 0;
    EXPECT_LT(model.Visible().size(), 8760u);
    EXPECT_EQ(model.ComfortHours(), inside);
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "comfort/pmv.h"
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

// Saturation humidity ratios at 101.325 kPa from the ASHRAE Handbook -
// Fundamentals (2017), chapter 1, table 2: over ice below 0 degC, over
// liquid water above. The chart's relations leave out the enhancement
// factor (about 1.004 to 1.005), hence 0.6 %.
TEST(PlotModel, SaturationLineOverIceAndWater)
{
    PlotModel model(PlotData{}, FixedAxes(-20, 40, 50));
    const PlotLine* saturation = FindLine(model, PlotLine::Saturation, 100);
    ASSERT_NE(saturation, nullptr);
    struct Case {
        double t, wsGPerKg;
    };
    const Case cases[] = {
        {-20, 0.6373}, {-10, 1.6062}, {0, 3.7895}, {10, 7.6597}, {20, 14.7635}, {30, 27.3311},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t << " degC");
        EXPECT_NEAR(SaturationHumidityGPerKg(c.t, 101.325), c.wsGPerKg, 0.006 * c.wsGPerKg);
        EXPECT_NEAR(LineAt(*saturation, c.t), c.wsGPerKg, 0.006 * c.wsGPerKg);
    }
    // Over supercooled water at -10 degC (2.6 % more: 1.7479 g/kg) the line
    // would be well off: the ice branch is the one drawn.
    EXPECT_LT(LineAt(*saturation, -10), 1.6062 * 1.006);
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
    // Frost point below 0 degC: 1.0 g/kg is saturated over ice at about
    // -15.3 degC (pv = 0.1626 kPa; ASHRAE table 3: 0.1652 kPa at -15 degC).
    EXPECT_NEAR(model.StateAt({5, 1.0}).dewPointC, -15.2, 0.2);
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
        o.comfort = {true, c.met, c.clo, c.airSpeedMS, 40};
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
    EXPECT_EQ(PlotComfortSettings(o.comfort), "1,1 met · 0,5 clo · 0,1 m/s");
    EXPECT_EQ(PlotComfortSettings({true, 2.0, 0.0, 0.25, 40}), "2,0 met · 0,0 clo · 0,25 m/s");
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

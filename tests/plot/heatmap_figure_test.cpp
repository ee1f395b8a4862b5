#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "plot/draw_plot.h"
#include "plot/heatmap_figure.h"
#include "plot/plot_loader.h"
#include "plot_fixtures.h"
#include "figure_text_floor.h"
#include "recording_plot_painter.h"

// The heatmap of the year drawn on a recording canvas: what is drawn where,
// and its lookup of the hour under a point.

namespace {

// Three days of hours, 1 to 3 January, without 2 January 5 h. The dry bulb
// lies between 12 and 28 degC but for the coldest hour (1/1 4 h, 10 degC)
// and the warmest (3/1 15 h, 30 degC): round ends, so the colour scale runs
// from the one to the other.
PlotData ThreeDays()
{
    PlotData data;
    data.station = "Teste";
    for (int day = 1; day <= 3; ++day)
        for (int hour = 0; hour < 24; ++hour) {
            if (day == 2 && hour == 5)
                continue;
            double t = 20 + 8 * std::sin(hour / 24.0 * 6.283) * (day == 2 ? -1 : 1);
            if (day == 1 && hour == 4)
                t = 10;
            if (day == 3 && hour == 15)
                t = 30;
            data.hours.push_back(TestHour(1, day, hour, t, 8));
        }
    return data;
}

// The index in ThreeDays' hours of a day and hour.
int IndexOf(const PlotData& data, int day, int hour)
{
    for (size_t i = 0; i < data.hours.size(); ++i)
        if (data.hours[i].day == day && data.hours[i].hour == hour)
            return static_cast<int>(i);
    return -1;
}

constexpr double Width = 1000, Height = 600, Floor = 12;

}  // namespace

TEST(HeatmapFigure, QuantitiesByTheirCommandLineNames)
{
    for (HeatmapQuantity q : HeatmapQuantities)
        EXPECT_EQ(HeatmapQuantityOfName(HeatmapQuantityName(q)), q);
    EXPECT_EQ(HeatmapQuantityOfName("rh"), HeatmapQuantity::RelativeHumidity);
    for (const char* bad : {"", "DB", "t", "db "})
        EXPECT_FALSE(HeatmapQuantityOfName(bad)) << bad;
    EXPECT_EQ(HeatmapQuantityText(HeatmapQuantity::HumidityRatio), "Umidade absoluta (g/kg)");
    EXPECT_EQ(HeatmapQuantityOfName("pmv"), HeatmapQuantity::PmvClass);
    EXPECT_EQ(HeatmapQuantityOfName("strategy"), HeatmapQuantity::StrategyClass);
    EXPECT_EQ(HeatmapQuantityText(HeatmapQuantity::PmvClass), "Conforto pelo PMV");
    EXPECT_EQ(HeatmapQuantityText(HeatmapQuantity::StrategyClass), "Estratégia bioclimática");
    for (HeatmapQuantity q : HeatmapQuantities)
        EXPECT_EQ(HeatmapQuantityIsClass(q), q == HeatmapQuantity::PmvClass || q == HeatmapQuantity::StrategyClass);
}

TEST(HeatmapFigure, OneCellPerHourColouredBetweenTheScalesEnds)
{
    const PlotData data = ThreeDays();
    const HeatmapFigure figure(data, HeatmapQuantity::DryBulb);
    EXPECT_EQ(figure.Days(), 365);
    EXPECT_DOUBLE_EQ(figure.ScaleLow(), 10);
    EXPECT_DOUBLE_EQ(figure.ScaleHigh(), 30);
    EXPECT_EQ(figure.ScaleTicks(), (std::vector<double>{10, 15, 20, 25, 30}));

    RecordingPainter painter;
    figure.Draw(painter, Width, Height, Floor);
    const std::vector<RecordingPainter::Rect> cells = painter.Cells();
    ASSERT_EQ(cells.size(), 71u);  // 72 hours, one missing
    // Each cell lies in the box of the cells, and the cell of each hour,
    // found by HourAt at its centre, has that hour's colour.
    ASSERT_TRUE(painter.firstClip);
    const PlotRect area = *painter.firstClip;
    std::set<int> seen;
    for (const auto& cell : cells) {
        const PlotPoint centre{cell.rect.left + cell.rect.width / 2, cell.rect.top + cell.rect.height / 2};
        ASSERT_TRUE(area.Contains(centre));
        const std::optional<int> hour = figure.HourAt(centre, Width, Height, Floor);
        ASSERT_TRUE(hour);
        seen.insert(*hour);
        EXPECT_TRUE(SameColor(cell.fill, figure.ColorOf(data.hours[static_cast<size_t>(*hour)].dryBulbC)));
    }
    EXPECT_EQ(seen.size(), 71u);

    // The coldest and warmest hours take the two ends of the scale, which the
    // colour bar beside the cells shows at its bottom and top.
    const auto cellOf = [&](int index) {
        for (const auto& cell : cells)
            if (figure.HourAt({cell.rect.left + cell.rect.width / 2, cell.rect.top + cell.rect.height / 2}, Width,
                              Height, Floor) == index)
                return cell.fill;
        return PlotColor{};
    };
    const PlotColor coldest = cellOf(IndexOf(data, 1, 4));
    const PlotColor warmest = cellOf(IndexOf(data, 3, 15));
    EXPECT_TRUE(SameColor(coldest, figure.ColorOf(10)));
    EXPECT_TRUE(SameColor(warmest, figure.ColorOf(30)));
    EXPECT_TRUE(SameColor(figure.ColorOf(-5), coldest));  // clamped to the ends
    EXPECT_TRUE(SameColor(figure.ColorOf(45), warmest));
    std::vector<RecordingPainter::Rect> bar;
    for (const auto& r : painter.rects)
        if (!r.clip && !r.outlined && r.rect.left > area.Right())
            bar.push_back(r);
    ASSERT_GE(bar.size(), 20u);
    const auto lowest = std::max_element(bar.begin(), bar.end(),
                                         [](const auto& a, const auto& b) { return a.rect.top < b.rect.top; });
    const auto highest = std::min_element(bar.begin(), bar.end(),
                                          [](const auto& a, const auto& b) { return a.rect.top < b.rect.top; });
    // The bar's end steps are half a step (of 96) from the ends.
    EXPECT_TRUE(SameColor(lowest->fill, coldest, 12));
    EXPECT_TRUE(SameColor(highest->fill, warmest, 12));
    EXPECT_FALSE(SameColor(coldest, warmest, 60));

    // The labels of the scale, the months and the hours.
    for (const char* text : {"10", "15", "20", "25", "30", "jan", "fev", "dez", "0", "6", "12", "18", "24",
                             "Teste: Temperatura de bulbo seco (°C)"})
        EXPECT_TRUE(painter.HasText(text)) << text;
}

// Each file coloured by its own range gave Miami's 25 °C the colour of
// Denver's 35 °C: on the fixed scale a temperature has one colour in every
// file, whatever the file's range.
TEST(HeatmapFigure, FixedScaleColoursAValueAlikeInEveryFile)
{
    PlotData warm = ThreeDays();  // 10 to 30 degC
    PlotData cold = ThreeDays();
    for (PlotHour& h : cold.hours)
        h.dryBulbC -= 25;  // -15 to 5 degC
    const HeatmapFigure ownWarm(warm, HeatmapQuantity::DryBulb);
    const HeatmapFigure ownCold(cold, HeatmapQuantity::DryBulb);
    EXPECT_FALSE(SameColor(ownWarm.ColorOf(5), ownCold.ColorOf(5)));
    const HeatmapFigure fixedWarm(warm, HeatmapQuantity::DryBulb, {}, true);
    const HeatmapFigure fixedCold(cold, HeatmapQuantity::DryBulb, {}, true);
    EXPECT_DOUBLE_EQ(fixedWarm.ScaleLow(), -40);
    EXPECT_DOUBLE_EQ(fixedWarm.ScaleHigh(), 50);
    for (double t : {-15.0, 0.0, 5.0})
        EXPECT_TRUE(SameColor(fixedWarm.ColorOf(t), fixedCold.ColorOf(t))) << t;
    EXPECT_DOUBLE_EQ(HeatmapFigure(warm, HeatmapQuantity::RelativeHumidity, {}, true).ScaleHigh(), 100);
    EXPECT_DOUBLE_EQ(HeatmapFigure(warm, HeatmapQuantity::HumidityRatio, {}, true).ScaleLow(), 0);
}

TEST(HeatmapFigure, HourUnderAPoint)
{
    const PlotData data = ThreeDays();
    const HeatmapFigure figure(data, HeatmapQuantity::DryBulb);
    RecordingPainter painter;
    figure.Draw(painter, Width, Height, Floor);
    ASSERT_TRUE(painter.firstClip);
    const PlotRect a = *painter.firstClip;
    const double column = a.width / 365, row = a.height / 24;
    struct Case {
        const char* where;
        PlotPoint p;
        int day, hour;  // 0: no hour
    };
    const Case cases[] = {
        {"bottom-left corner: 1/1 0 h", {a.left + 0.1, a.Bottom() - 0.1}, 1, 0},
        {"top-left corner: 1/1 23 h", {a.left + 0.1, a.top + 0.1}, 1, 23},
        {"third column, bottom: 3/1 0 h", {a.left + 2.9 * column, a.Bottom() - 0.1}, 3, 0},
        {"third column, top: 3/1 23 h", {a.left + 2.5 * column, a.top + 0.2}, 3, 23},
        {"second column, sixth row: 2/1 5 h, missing", {a.left + 1.5 * column, a.Bottom() - 5.5 * row}, 0, 0},
        {"second column, seventh row: 2/1 6 h", {a.left + 1.5 * column, a.Bottom() - 6.5 * row}, 2, 6},
        {"fourth column: no data", {a.left + 3.5 * column, a.Bottom() - 0.5 * row}, 0, 0},
        {"bottom-right corner: 31/12, no data", {a.Right() - 0.1, a.Bottom() - 0.1}, 0, 0},
        {"left of the cells", {a.left - 1, a.Bottom() - 0.5 * row}, 0, 0},
        {"under the cells", {a.left + 0.5 * column, a.Bottom() + 1}, 0, 0},
        {"above the cells", {a.left + 0.5 * column, a.top - 1}, 0, 0},
        {"on the colour bar", {a.Right() + 40, a.top + a.height / 2}, 0, 0},
        {"outside the picture", {-10, -10}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const std::optional<int> hour = figure.HourAt(c.p, Width, Height, Floor);
        if (c.day == 0) {
            EXPECT_FALSE(hour);
        } else {
            ASSERT_TRUE(hour);
            EXPECT_EQ(*hour, IndexOf(data, c.day, c.hour));
        }
    }
}

TEST(HeatmapFigure, LeapYearAndBlankYear)
{
    PlotData data;
    data.station = "Bissexto";
    data.hours.push_back(TestHour(2, 29, 12, 20, 8));
    data.hours.push_back(TestHour(12, 31, 23, 25, 8));
    const HeatmapFigure leap(data, HeatmapQuantity::DryBulb);
    EXPECT_EQ(leap.Days(), 366);
    // 31/12 23 h at the top of the last of 366 columns.
    RecordingPainter painter;
    leap.Draw(painter, Width, Height, Floor);
    const PlotRect a = *painter.firstClip;
    EXPECT_EQ(leap.HourAt({a.Right() - 0.1, a.top + 0.1}, Width, Height, Floor), 1);

    RecordingPainter empty;
    HeatmapFigure(PlotData{}, HeatmapQuantity::RelativeHumidity).Draw(empty, Width, Height, Floor);
    EXPECT_TRUE(empty.Cells().empty());
    EXPECT_TRUE(empty.HasText("Nenhuma hora para mostrar"));
}

TEST(HeatmapFigure, ReadoutOfAnHour)
{
    PlotData data;
    PlotHour h = TestHour(7, 15, 14, 31.24, 15.26);
    h.relativeHumidityPercent = 54.6;
    h.enthalpyKJPerKg = 70.36;
    h.wetBulbC = 24.05;
    data.hours = {TestHour(1, 1, 0, 5, 3), h};
    const HeatmapFigure figure(data, HeatmapQuantity::Enthalpy);
    EXPECT_EQ(figure.HourText(1), "15/7 14 h: TBS 31,2 °C, UR 55 %, w 15,3 g/kg, h 70,4 kJ/kg, TBU 24,1 °C");
    EXPECT_EQ(figure.HourText(2), "");
    EXPECT_EQ(figure.HourText(-1), "");
}

TEST(HeatmapFigure, RealYearFillsEveryCell)
{
    // Miami's typical year, read by the chart's loader, when it is present.
    const std::string path = std::string(HYGROVIA_SHARED_DATA) + "/miami.epw";
    if (!std::ifstream(path))
        GTEST_SKIP() << path << " absent";
    ConversionEntries entries;
    entries.inputPath = path;
    PlotData data;
    std::string error;
    ASSERT_TRUE(LoadPlotData(entries, data, error)) << error;
    ASSERT_EQ(data.hours.size(), 8760u);
    const HeatmapFigure figure(data, HeatmapQuantity::DryBulb);
    RecordingPainter painter;
    figure.Draw(painter, 1600, 1000, Floor);
    EXPECT_EQ(painter.Cells().size(), 8760u);
    // The year's dry bulbs lie between 5.0 and 35.6 degC (the EPW's own
    // values): the scale rounds them out to 2 degC, its labels every 5.
    EXPECT_DOUBLE_EQ(figure.ScaleLow(), 4);
    EXPECT_DOUBLE_EQ(figure.ScaleHigh(), 36);
    EXPECT_EQ(figure.ScaleTicks(), (std::vector<double>{5, 10, 15, 20, 25, 30, 35}));
}

namespace {

// The colour of the cell of each hour of a drawn heatmap, found by HourAt
// at the cell's centre (-1 for a cell of no hour).
std::vector<std::pair<int, PlotColor>> CellColours(const HeatmapFigure& figure, const RecordingPainter& painter)
{
    std::vector<std::pair<int, PlotColor>> cells;
    for (const auto& cell : painter.Cells()) {
        const PlotPoint centre{cell.rect.left + cell.rect.width / 2, cell.rect.top + cell.rect.height / 2};
        cells.emplace_back(figure.HourAt(centre, Width, Height, Floor).value_or(-1), cell.fill);
    }
    return cells;
}

int RoundedSum(const std::vector<HeatmapClass>& classes)
{
    int sum = 0;
    for (const HeatmapClass& c : classes)
        sum += c.roundedPercent;
    return sum;
}

}  // namespace

TEST(HeatmapFigure, PmvClassesOfPublishedStates)
{
    // ISO 7730 table D.1, the radiant temperature equal to the air's, 60 %:
    // 22 degC gives PMV -0.75 and 27 degC +0.77 at 1.2 met, 0.5 clo and
    // 0.1 m/s; at 0.3 m/s 27 degC gives +0.44 (and 22 degC is colder still
    // than at 0.1); at 1.6 met 22 degC gives +0.05 and 27 degC +1.17. The
    // model takes air temperatures of 10 to 30 degC only: 35 degC is outside it.
    PlotData data;
    data.station = "Teste";
    const double temperatures[] = {22, 22, 27, 35};
    for (int hour = 0; hour < 4; ++hour) {
        PlotHour h = TestHour(1, 1, hour, temperatures[hour], 10);
        h.relativeHumidityPercent = 60;
        data.hours.push_back(h);
    }
    enum { Cold, Comfortable, Warm, Outside };
    struct Case {
        double met, airSpeed;
        std::array<int, 4> classes;     // of the four hours
        std::array<int, 4> percents;    // of the four classes
    };
    const Case cases[] = {
        {1.2, 0.1, {Cold, Cold, Warm, Outside}, {50, 0, 25, 25}},
        {1.2, 0.3, {Cold, Cold, Comfortable, Outside}, {50, 25, 0, 25}},
        {1.6, 0.1, {Comfortable, Comfortable, Warm, Outside}, {0, 50, 25, 25}},
    };
    const PlotColor colours[] = {PlotRgb(ThermalClassColourRgb(ThermalClass::Cold)),
                                 PlotRgb(ThermalClassColourRgb(ThermalClass::Neutral)),
                                 PlotRgb(ThermalClassColourRgb(ThermalClass::Warm))};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.met << " met, " << c.airSpeed << " m/s");
        HeatmapClassSettings settings;
        settings.comfort.model = PmvModel::Iso7730;
        settings.comfort.met = c.met;
        settings.comfort.clo = 0.5;
        settings.comfort.airSpeedMS = c.airSpeed;
        const HeatmapFigure figure(data, HeatmapQuantity::PmvClass, settings);
        ASSERT_EQ(figure.Classes().size(), 4u);
        for (int hour = 0; hour < 4; ++hour)
            EXPECT_EQ(figure.ClassOf(hour), c.classes[static_cast<size_t>(hour)]) << hour;
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(figure.Classes()[k].roundedPercent, c.percents[k]) << k;
            EXPECT_DOUBLE_EQ(figure.Classes()[k].sharePercent, c.percents[k]) << k;
        }
        EXPECT_EQ(RoundedSum(figure.Classes()), 100);

        RecordingPainter painter;
        figure.Draw(painter, Width, Height, Floor);
        const auto cells = CellColours(figure, painter);
        ASSERT_EQ(cells.size(), 4u);
        for (const auto& [hour, fill] : cells) {
            ASSERT_GE(hour, 0);
            const int k = c.classes[static_cast<size_t>(hour)];
            EXPECT_TRUE(SameColor(fill, figure.Classes()[static_cast<size_t>(k)].color)) << hour;
            if (k != Outside) {
                EXPECT_TRUE(SameColor(fill, colours[k])) << hour;
            }
        }
        // The legend in place of the colour bar: cold, comfortable and warm
        // always, with their shares, and the hour outside the model.
        for (const char* text : {"Conforto pelo PMV", "Frio", "Confortável", "Quente", "Fora do modelo",
                                 "PMV < −0,5", "|PMV| ≤ 0,5", "PMV > +0,5", "faixas da ISO 7730", "50 %",
                                 "25 %", "0 %", "Teste: Conforto pelo PMV"})
            EXPECT_TRUE(painter.HasText(text)) << text;
        EXPECT_FALSE(painter.HasText("100 %"));
    }

    // ASHRAE 55 by the CBE validation rows at 1.1 met and 0.5 clo in still
    // air (0.07 m/s, 0.1 m/s relative): the zone's cold edge is 23.6 degC at
    // 67 %, its warm edge 26.8 degC at 56 %, so 22 degC at 67 % is cold,
    // 28.5 degC at 56 % warm and 25 degC at 60 % between the edges; the
    // model takes air of 10 to 40 degC only.
    PlotData ashrae;
    const std::array<std::pair<double, double>, 4> states = {{{22, 67}, {25, 60}, {28.5, 56}, {8, 50}}};
    for (int hour = 0; hour < 4; ++hour) {
        PlotHour h = TestHour(1, 1, hour, states[static_cast<size_t>(hour)].first, 8);
        h.relativeHumidityPercent = states[static_cast<size_t>(hour)].second;
        ashrae.hours.push_back(h);
    }
    const HeatmapFigure byAshrae(ashrae, HeatmapQuantity::PmvClass,
                                 {PlotComfortZone{{1.1, 0.5, 0.07, PmvModel::Ashrae55}, false}, nullptr});
    for (int hour = 0; hour < 4; ++hour)
        EXPECT_EQ(byAshrae.ClassOf(hour), hour) << hour;  // cold, comfortable, warm, outside
    for (const HeatmapClass& c : byAshrae.Classes())
        EXPECT_EQ(c.roundedPercent, 25) << c.name;
    EXPECT_EQ(byAshrae.Classes()[3].detail, "faixas da ASHRAE 55");

    // The readout adds the hour's PMV and class, or why the model has none.
    const HeatmapFigure figure(data, HeatmapQuantity::PmvClass,
                               {PlotComfortZone{{1.2, 0.5, 0.1, PmvModel::Iso7730}, false}, nullptr});
    EXPECT_TRUE(figure.HourText(0).starts_with("1/1 00 h: TBS 22,0 °C, UR 60 %")) << figure.HourText(0);
    EXPECT_NE(figure.HourText(0).find("; PMV −0,7"), std::string::npos) << figure.HourText(0);
    EXPECT_TRUE(figure.HourText(0).ends_with(": Frio")) << figure.HourText(0);
    EXPECT_NE(figure.HourText(2).find("; PMV 0,7"), std::string::npos) << figure.HourText(2);
    EXPECT_TRUE(figure.HourText(2).ends_with(": Quente")) << figure.HourText(2);
    EXPECT_NE(figure.HourText(3).find("; fora do modelo: "), std::string::npos) << figure.HourText(3);
    // The quantities of values keep their readout.
    EXPECT_TRUE(HeatmapFigure(data, HeatmapQuantity::DryBulb).HourText(0).ends_with("TBU 19,0 °C"));
}

TEST(HeatmapFigure, StrategyClassesOfAnAnalysis)
{
    // Seven hours of 1 January and their first strategies by hand: three
    // of ventilation, two of comfort, one of heating and one without any.
    PlotData data;
    data.station = "Teste";
    for (int hour = 0; hour < 7; ++hour)
        data.hours.push_back(TestHour(1, 1, hour, 20 + hour, 10));
    const int V = static_cast<int>(Strategy::Ventilation), C = static_cast<int>(Strategy::Comfort),
              H = static_cast<int>(Strategy::Heating);
    const std::vector<signed char> first = {static_cast<signed char>(V), static_cast<signed char>(C),
                                            static_cast<signed char>(V), -1, static_cast<signed char>(H),
                                            static_cast<signed char>(C), static_cast<signed char>(V)};
    auto layer = std::make_shared<PlotStrategyLayer>();
    layer->firstByHour = first;
    const HeatmapFigure figure(data, HeatmapQuantity::StrategyClass, {PlotComfortZone{}, layer});
    ASSERT_EQ(figure.Classes().size(), static_cast<size_t>(StrategyCount + 1));
    for (int hour = 0; hour < 7; ++hour) {
        const int s = first[static_cast<size_t>(hour)];
        EXPECT_EQ(figure.ClassOf(hour), s < 0 ? StrategyCount : s);  // none last
    }
    // 3/7, 2/7, 1/7 and 1/7: 42.9, 28.6, 14.3 and 14.3 %, whole percents 43,
    // 29, 14 and 14 adding to 100.
    const auto share = [&](int k) { return figure.Classes()[static_cast<size_t>(k)]; };
    EXPECT_EQ(share(V).hours, 3);
    EXPECT_NEAR(share(V).sharePercent, 42.857, 1e-3);
    EXPECT_EQ(share(V).roundedPercent, 43);
    EXPECT_EQ(share(C).roundedPercent, 29);
    EXPECT_EQ(share(H).roundedPercent, 14);
    EXPECT_EQ(share(StrategyCount).roundedPercent, 14);
    EXPECT_EQ(RoundedSum(figure.Classes()), 100);

    RecordingPainter painter;
    figure.Draw(painter, Width, Height, Floor);
    const auto cells = CellColours(figure, painter);
    ASSERT_EQ(cells.size(), 7u);
    for (const auto& [hour, fill] : cells) {
        ASSERT_GE(hour, 0);
        EXPECT_TRUE(SameColor(fill, StrategyColor(first[static_cast<size_t>(hour)]))) << hour;
    }
    // The legend holds the strategies with hours only.
    for (const char* text : {"Estratégia bioclimática", "Ventilação", "Conforto", "Aquecimento", "Nenhuma", "43 %",
                             "29 %", "14 %"})
        EXPECT_TRUE(painter.HasText(text)) << text;
    for (const char* text : {"Ar condicionado", "Evaporativo", "0 %"})
        EXPECT_FALSE(painter.HasText(text)) << text;
    EXPECT_TRUE(figure.HourText(3).ends_with("; Nenhuma")) << figure.HourText(3);
    EXPECT_TRUE(figure.HourText(0).ends_with("; Ventilação")) << figure.HourText(0);

    // Without an analysis of these hours (none, or of other hours) the
    // figure draws no cells and says why.
    auto shorter = std::make_shared<PlotStrategyLayer>();
    shorter->firstByHour = {static_cast<signed char>(C)};
    for (const std::shared_ptr<const PlotStrategyLayer>& none :
         {std::shared_ptr<const PlotStrategyLayer>(), std::shared_ptr<const PlotStrategyLayer>(shorter)}) {
        const HeatmapFigure without(data, HeatmapQuantity::StrategyClass, {PlotComfortZone{}, none});
        EXPECT_TRUE(without.Classes().empty());
        EXPECT_EQ(without.ClassOf(0), -1);
        RecordingPainter blank;
        without.Draw(blank, Width, Height, Floor);
        EXPECT_TRUE(blank.Cells().empty());
        EXPECT_TRUE(blank.HasText("Sem análise das estratégias destas horas"));
    }
}

TEST(HeatmapFigure, TextsNeverBelowTheFloor)
{
    const HeatmapFigure heatmap(ThreeDays(), HeatmapQuantity::DryBulb);
    const HeatmapFigure byPmv(ThreeDays(), HeatmapQuantity::PmvClass);
    auto layer = std::make_shared<PlotStrategyLayer>();
    layer->firstByHour.assign(ThreeDays().hours.size(),
                              static_cast<signed char>(Strategy::ThermalMassNightVentilation));
    const HeatmapFigure byStrategy(ThreeDays(), HeatmapQuantity::StrategyClass, {PlotComfortZone{}, layer});
    for (const PlotFigure* figure : std::initializer_list<const PlotFigure*>{&heatmap, &byPmv, &byStrategy})
        ExpectTextsNotBelowTheFloor(*figure);
}

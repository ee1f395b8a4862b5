#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "draw/month_color.h"
#include "figure_text_floor.h"
#include "recording_plot_painter.h"
#include "summary/average_day_figure.h"
#include "summary/degree_days_figure.h"
#include "summary/design_day_figure.h"

// The figures of the days (average days, degree-days, design day) drawn on
// a recording canvas: what is drawn where.

namespace {

constexpr double Floor = 12;

}  // namespace

TEST(AverageDayFigure, TwelveCurvesInEachPanelInTheMonthsColours)
{
    std::array<AverageDayMonth, 12> months{};
    for (int m = 0; m < 12; ++m)
        for (int h = 0; h < 24; ++h) {
            months[static_cast<size_t>(m)].dryBulbC[static_cast<size_t>(h)] = 10 + m + std::sin(h / 4.0);
            months[static_cast<size_t>(m)].humidityGPerKg[static_cast<size_t>(h)] = 5 + m * 0.5;
        }
    // A gap in March's dry bulb splits its curve in two.
    months[2].dryBulbC[10].reset();
    RecordingPainter painter;
    AverageDayFigure("Estação", months).Draw(painter, 1200, 800, Floor);
    ASSERT_EQ(painter.polylines.size(), 25u);
    std::set<int> colours;
    for (const auto& p : painter.polylines)
        for (int m = 1; m <= 12; ++m)
            if (SameColor(p.pen.color, MonthColor(m)))
                colours.insert(m);
    EXPECT_EQ(colours.size(), 12u);
    for (const char* text : {"Estação: dia médio de cada mês", "Mês", "jan", "dez", "Bulbo seco (°C)",
                             "Umidade absoluta (g/kg)", "Hora do dia (h)", "0", "21"})
        EXPECT_TRUE(painter.HasText(text)) << text;
}

TEST(DegreeDaysFigure, BarsOfEachMonthAtTheFirstBases)
{
    DailyClimate days;
    days.wholeDays = 365;
    DegreeSums heating{18, 0, {}, 0}, cooling{18, 0, {}, 0}, second{20, 0, {}, 0};
    for (int m = 0; m < 12; ++m) {
        heating.months[static_cast<size_t>(m)] = m < 3 ? 100 : 0;
        cooling.months[static_cast<size_t>(m)] = m >= 5 ? 50 * (m - 4) : 0;
    }
    days.heatingDegreeDays = {heating, second};
    days.coolingDegreeDays = {cooling};
    RecordingPainter painter;
    DegreeDaysFigure(days).Draw(painter, 1200, 800, Floor);
    EXPECT_TRUE(painter.HasText("Aquecimento (base 18 °C)"));
    EXPECT_TRUE(painter.HasText("Resfriamento (base 18 °C)"));
    EXPECT_TRUE(painter.HasText("Graus-dia (°C·dia)"));
    EXPECT_FALSE(painter.HasText("Aquecimento (base 20 °C)"));
    // The bars (the key's squares left out) stand on one base line;
    // December's cooling (350) is 3.5 times as tall as January's heating (100).
    std::vector<PlotRect> heatingBars, coolingBars;
    for (const auto& r : painter.rects) {
        if (r.outlined || r.rect.width > 200 || std::fabs(r.rect.width - r.rect.height) < 1e-9)
            continue;
        if (SameColor(r.fill, PlotRgb(0x2F6DB5)) && r.rect.height > 5)
            heatingBars.push_back(r.rect);
        if (SameColor(r.fill, PlotRgb(0xD8452B)) && r.rect.height > 5)
            coolingBars.push_back(r.rect);
    }
    ASSERT_EQ(heatingBars.size(), 3u);
    ASSERT_EQ(coolingBars.size(), 7u);
    EXPECT_NEAR(coolingBars.back().height, 3.5 * heatingBars.front().height, 1e-6);
    EXPECT_NEAR(coolingBars.back().Bottom(), heatingBars.front().Bottom(), 1e-6);
    EXPECT_LT(heatingBars.front().left, coolingBars.front().left);
}

TEST(DesignDayFigure, CurvesWithTheirWetBulbsOrAMessage)
{
    RecordingPainter empty;
    DesignDayFigure(DesignDayProfile{}).Draw(empty, 1000, 700, Floor);
    EXPECT_TRUE(empty.HasText("Sem dias inteiros para o dia de projeto"));
    EXPECT_TRUE(empty.polylines.empty());

    DesignDayProfile profile;
    profile.hottestMonth = 7;
    profile.rangeC = 10;
    const double design[3] = {34, 33, 32}, wetBulb[3] = {24, 23.5, 23};
    for (int k = 0; k < 3; ++k) {
        std::array<double, 24> t{};
        for (int h = 0; h < 24; ++h)
            t[static_cast<size_t>(h)] = design[k] - kDesignDayRangeFractions[static_cast<size_t>(h)] * 10;
        profile.dryBulbC[static_cast<size_t>(k)] = t;
        profile.mcwbC[static_cast<size_t>(k)] = wetBulb[k];
    }
    RecordingPainter painter;
    DesignDayFigure(profile).Draw(painter, 1000, 700, Floor);
    ASSERT_EQ(painter.polylines.size(), 3u);
    for (const auto& p : painter.polylines)
        EXPECT_EQ(p.points.size(), 24u);
    // Each wet bulb a dashed level line in its curve's colour.
    int levels = 0;
    for (const auto& l : painter.lines)
        if (l.pen.dashed && std::fabs(l.points[0].y - l.points[1].y) < 1e-9 && l.points[1].x - l.points[0].x > 500)
            for (const auto& p : painter.polylines)
                levels += SameColor(p.pen.color, l.pen.color);
    EXPECT_EQ(levels, 3);
    for (const char* text : {"0,4 %: TBS 34,0 °C / TBU 24,0 °C", "2 %: TBS 32,0 °C / TBU 23,0 °C",
                             "TBU coincidente médio, o dia todo", "Mês mais quente: jul  ·  amplitude diária média 10,0 °C",
                             "1", "24", "Temperatura (°C)"})
        EXPECT_TRUE(painter.HasText(text)) << text;
}

TEST(DayFigures, TextsNeverBelowTheFloor)
{
    std::array<AverageDayMonth, 12> months{};
    months[0].dryBulbC[0] = 20;
    months[0].humidityGPerKg[0] = 8;
    DailyClimate days;
    days.wholeDays = 1;
    days.heatingDegreeDays = {DegreeSums{18, 5, {5}, 0}};
    DesignDayProfile profile;
    profile.dryBulbC[0] = std::array<double, 24>{};
    const AverageDayFigure average("A", months);
    const DegreeDaysFigure degree(days);
    const DesignDayFigure design(profile);
    for (const PlotFigure* figure : std::initializer_list<const PlotFigure*>{&average, &degree, &design})
        ExpectTextsNotBelowTheFloor(*figure);
}

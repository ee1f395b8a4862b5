#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chart/cartas_psicrometricas.h"
#include "recording_canvas.h"

// The chart window's case: a 497 x 273 surface at 101125 Pa. The expected
// pixels follow from the layout and the mapping (margins 10 %, 10 %, 5 % and
// 20 % of the surface, values truncated toward zero).

namespace {

constexpr int W = 497;
constexpr int H = 273;

struct Drawn {
    RecordingCanvas canvas;
    CartasPsicrometricas chart{W, H, canvas, 101125};
    Drawn()
    {
        canvas.SetBrushColor(CanvasButtonFace);
        chart.Draw();
    }
};

bool HasLine(const std::vector<CanvasCall>& calls, int x1, int y1, int x2, int y2, CanvasColor pen, int width)
{
    return std::any_of(calls.begin(), calls.end(), [&](const CanvasCall& c) {
        return c.kind == CanvasCall::Line && c.x1 == x1 && c.y1 == y1 && c.x2 == x2 && c.y2 == y2 && c.pen == pen &&
               c.penWidth == width;
    });
}

const CanvasCall* FindText(const std::vector<CanvasCall>& calls, CanvasCall::Kind kind, const std::string& text)
{
    for (const CanvasCall& c : calls)
        if (c.kind == kind && c.text == text)
            return &c;
    return nullptr;
}

std::vector<CanvasCall> LinesIn(const std::vector<CanvasCall>& calls, CanvasColor pen)
{
    std::vector<CanvasCall> lines;
    for (const CanvasCall& c : calls)
        if (c.kind == CanvasCall::Line && c.pen == pen)
            lines.push_back(c);
    return lines;
}

}  // namespace

TEST(ChartModel, LayoutOfTheWindowSurface)
{
    RecordingCanvas canvas;
    const CartasPsicrometricas c(W, H, canvas, 101125);
    EXPECT_EQ(c.MarginLeft, 49);
    EXPECT_EQ(c.MarginRight, 49);
    EXPECT_EQ(c.MarginTop, 13);
    EXPECT_EQ(c.MarginBottom, 54);
    EXPECT_EQ(c.PlotLeft, 49);
    EXPECT_EQ(c.PlotRight, 448);
    EXPECT_EQ(c.PlotTop, 13);
    EXPECT_EQ(c.PlotBottom, 219);
    EXPECT_EQ(c.PlotWidth, 399);
    EXPECT_EQ(c.PlotHeight, 206);
    EXPECT_EQ(c.TempMin, -20.0f);
    EXPECT_EQ(c.TempMax, 50.0f);
    EXPECT_EQ(c.WetBulbStart, -20.0f);
    EXPECT_EQ(c.TempSpan, 70);
    EXPECT_EQ(c.CurveCount, 15);
    EXPECT_EQ(c.TempOffset, 20);
    EXPECT_EQ(c.GridColor, CanvasWhite);
    EXPECT_EQ(static_cast<double>(c.PressurePa), 101125.0);
    EXPECT_EQ(&c.Canvas, &canvas);
}

TEST(ChartModel, MappingTruncatesWholeValuesToThemselves)
{
    RecordingCanvas canvas;
    const CartasPsicrometricas c(W, H, canvas, 101125);
    struct Case {
        double value;
        bool temperature;
        int pixel;
    };
    const Case cases[] = {
        {-20, true, 49}, {0, true, 163}, {50, true, 448}, {-15, true, 77},
        {0, false, 219}, {15, false, 116}, {30, false, 13}, {5, false, 184},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.value);
        const double mapped = k.temperature ? c.TempToX(k.value) : c.HumidityToY(k.value);
        EXPECT_EQ(static_cast<int>(mapped), k.pixel);
    }
}

TEST(ChartModel, SaturationLimitAt101125PaIsExactly32)
{
    RecordingCanvas canvas;
    const CartasPsicrometricas c(W, H, canvas, 101125);
    EXPECT_EQ(static_cast<double>(c.SatLimitTemp), 32.0);
}

TEST(ChartModel, SaturationLimitRefinedInHundredthsWhenTheWholeDegreeStopsBelow30)
{
    // At 99 kPa saturation passes 29 g/kg at 31 degC (29.56 g/kg), still
    // below 30 g/kg, and the fine walk goes on in steps of 0.01 degC to the
    // first temperature above 30 g/kg.
    RecordingCanvas canvas;
    const CartasPsicrometricas c(W, H, canvas, 99000);
    const double limit = static_cast<double>(c.SatLimitTemp);
    EXPECT_GT(limit, 31.0);
    EXPECT_LT(limit, 32.0);
    EXPECT_GT(1000 * static_cast<double>(MoistAir::HumidityRatioAtRh(static_cast<float>(limit), 100, 99000)), 30.0);
    EXPECT_LE(1000 * static_cast<double>(MoistAir::HumidityRatioAtRh(static_cast<float>(limit - 0.01), 100, 99000)),
              30.0);
}

TEST(ChartModel, TablesEmptyUntilDrawn)
{
    RecordingCanvas canvas;
    const CartasPsicrometricas c(W, H, canvas, 101125);
    EXPECT_EQ(static_cast<double>(c.RhTable[9][0]), 0.0);
    EXPECT_EQ(static_cast<double>(c.DewTable[0]), 0.0);
    EXPECT_EQ(static_cast<double>(c.WetBulbEnds[0].SatW), 0.0);
    EXPECT_TRUE(canvas.calls.empty());
}

TEST(ChartModel, RhTableHoldsTenCurvesOverTheAxis)
{
    RecordingCanvas canvas;
    CartasPsicrometricas c(W, H, canvas, 101125);
    c.FillRhTable();
    for (int r = 0; r <= 9; ++r)
        for (int col : {0, 20, 45, 70}) {
            SCOPED_TRACE(std::to_string(r) + "/" + std::to_string(col));
            EXPECT_EQ(c.RhTable[r][col], MoistAir::HumidityRatioAtRh(-20.0f + col, 10.0f * (r + 1), 101125));
        }
    EXPECT_NEAR(1000 * static_cast<double>(c.RhTable[9][52]), 30.7, 0.05);  // saturation at 32 degC
    EXPECT_EQ(static_cast<double>(c.RhTable[10][0]), 0.0);                  // spare rows stay empty
    EXPECT_EQ(static_cast<double>(c.RhTable[0][71]), 0.0);                  // and spare columns
}

TEST(ChartModel, DewTableOnTheStepGridBelowEachStart)
{
    RecordingCanvas canvas;
    CartasPsicrometricas c(W, H, canvas, 101125);
    c.ComputeDewTable();
    struct Case {
        int gPerKg;
        double t;
    };
    const Case cases[] = {{1, -15.2}, {2, -7.4}, {10, 13.9}, {20, 25.0}, {30, 31.6}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.gPerKg);
        EXPECT_NEAR(static_cast<double>(c.DewTable[k.gPerKg - 1]), k.t, 1e-4);
    }
    // Each entry rises with the humidity ratio.
    for (int k = 1; k < 30; ++k)
        EXPECT_GT(c.DewTable[k], c.DewTable[k - 1]);
}

TEST(ChartModel, WetBulbLinesEndOnTheAxisOrAtTheRightEdge)
{
    RecordingCanvas canvas;
    CartasPsicrometricas c(W, H, canvas, 101125);
    c.ComputeWetBulbLines();
    // Line i belongs to the wet bulb -20 + 5 i degC.
    EXPECT_NEAR(static_cast<double>(c.WetBulbEnds[4].EndTemp), 9.45, 0.005);   // 0 degC
    EXPECT_NEAR(static_cast<double>(c.WetBulbEnds[7].EndTemp), 41.29, 0.005);   // 15 degC
    for (int i = 8; i < 15; ++i)
        EXPECT_EQ(static_cast<double>(c.WetBulbEnds[i].EndTemp), 100.0) << i;
    EXPECT_NEAR(1000 * static_cast<double>(c.WetBulbEdgeW[8]), 2.43, 0.005);   // 20 degC
    EXPECT_NEAR(1000 * static_cast<double>(c.WetBulbEdgeW[10]), 18.72, 0.005); // 30 degC
    EXPECT_NEAR(1000 * static_cast<double>(c.WetBulbEdgeW[14]), 86.41, 0.005); // 50 degC
    for (int i = 0; i < 15; ++i) {
        const float twb = -20.0f + 5 * i;
        EXPECT_EQ(c.WetBulbEnds[i].SatW, MoistAir::HumidityRatioAtWetBulb(twb, twb, 101125)) << i;
    }
    EXPECT_EQ(static_cast<double>(c.WetBulbEdgeW[7]), 0.0);  // not written for a line ending on the axis
}

TEST(ChartModel, ContainsFromZeroDegreesUnderSaturationAnd30GPerKg)
{
    RecordingCanvas canvas;
    CartasPsicrometricas c(W, H, canvas, 101125);
    struct Case {
        float t, w;
        bool inside;
    };
    const Case cases[] = {
        {-5, 1, false}, {25, 10, true}, {40, 31, false}, {40, 29, true},
        {0, 0, true},   {50, 30, true}, {50.5f, 1, false}, {25, -0.1f, false},
        {20, 14.75f, true}, {20, 14.85f, false},  // 14.79 g/kg at 100.5 % and 20 degC
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.t) + ", " + std::to_string(k.w));
        EXPECT_EQ(c.Contains(k.t, k.w), k.inside);
    }
}

TEST(ChartModel, LabelAndTextHelpersWriteBlackAndRestoreTheFontSize)
{
    RecordingCanvas canvas;
    CartasPsicrometricas c(W, H, canvas, 101125);
    canvas.SetPenColor(CanvasRed);
    canvas.SetFontSize(7);
    c.DrawLabelAt(25, 15, "a");    // half of the 0-50 scale, half the plot height
    c.DrawTextAt(10.7f, 20.9f, "b");
    ASSERT_EQ(canvas.calls.size(), 2u);
    const CanvasCall& label = canvas.calls[0];
    EXPECT_EQ(label.x1, 248);      // 49 + 399 x 0.5
    EXPECT_EQ(label.y1, 116);      // 219 - 206 x 0.5
    EXPECT_EQ(label.fontSize, 6);
    EXPECT_EQ(label.pen, CanvasBlack);
    const CanvasCall& text = canvas.calls[1];
    EXPECT_EQ(text.x1, 10);
    EXPECT_EQ(text.y1, 20);
    EXPECT_EQ(text.fontSize, 8);
    EXPECT_EQ(canvas.FontSize(), 7);
}

TEST(ChartDrawing, TempGridRunsUpToSaturationOrTheTop)
{
    Drawn d;
    const auto& calls = d.canvas.calls;
    EXPECT_TRUE(HasLine(calls, 49, 219, 49, 214, CanvasWhite, 1));
    for (int t = -19; t <= 49; ++t) {
        SCOPED_TRACE(t);
        const int x = static_cast<int>(d.chart.TempToX(t));
        const double ys = d.chart.HumidityToY(1000 * d.chart.RhTable[9][t + 20]);
        const int top = t >= 32 ? 13 : static_cast<int>(ys);
        EXPECT_TRUE(HasLine(calls, x, 219, x, top, CanvasWhite, 1));
    }
    // No grid line at 50 degC: the axis stands there.
    EXPECT_FALSE(HasLine(calls, 448, 219, 448, 13, CanvasWhite, 1));
    EXPECT_TRUE(HasLine(calls, 391, 219, 391, 13, CanvasWhite, 1));  // 40 degC
}

TEST(ChartDrawing, HumidityGridRunsLeftToSaturation)
{
    Drawn d;
    const auto& calls = d.canvas.calls;
    EXPECT_TRUE(HasLine(calls, 448, 212, 76, 212, CanvasWhite, 1));  // 1 g/kg
    EXPECT_TRUE(HasLine(calls, 448, 13, 343, 13, CanvasWhite, 1));   // 30 g/kg on the top
    EXPECT_TRUE(HasLine(calls, 448, 116, static_cast<int>(d.chart.TempToX(d.chart.DewTable[14])), 116, CanvasWhite, 1));
    EXPECT_EQ(LinesIn(calls, CanvasWhite).size(), 1u + 69u + 30u);
}

TEST(ChartDrawing, AxesOnTheRightAndAtTheBottomTwoPixelsWide)
{
    Drawn d;
    EXPECT_TRUE(HasLine(d.canvas.calls, 448, 13, 448, 219, CanvasBlack, 2));
    EXPECT_TRUE(HasLine(d.canvas.calls, 448, 219, 49, 219, CanvasBlack, 2));
}

TEST(ChartDrawing, TenRedCurvesOfSeventySegmentsUnclipped)
{
    Drawn d;
    const std::vector<CanvasCall> red = LinesIn(d.canvas.calls, CanvasRed);
    ASSERT_EQ(red.size(), 700u);
    for (int r = 0; r < 10; ++r) {
        SCOPED_TRACE(r);
        const CanvasCall& first = red[r * 70];
        EXPECT_EQ(first.x1, 49);
        EXPECT_EQ(first.y1, static_cast<int>(d.chart.HumidityToY(1000 * d.chart.RhTable[r][0])));
        EXPECT_EQ(red[r * 70 + 69].x2, 448);
        for (int c = 0; c < 70; ++c)
            EXPECT_EQ(red[r * 70 + c].penWidth, 1);
    }
    // Saturation at 50 degC (86 g/kg) lies far above the surface.
    EXPECT_LT(red[9 * 70 + 69].y2, -300);
}

TEST(ChartDrawing, WetBulbLinesLabelsAndLeaders)
{
    Drawn d;
    const auto& calls = d.canvas.calls;
    const CanvasCall* label = FindText(calls, CanvasCall::Text, "25");
    ASSERT_NE(label, nullptr);
    // The wet-bulb label comes before the scale label of the same text.
    EXPECT_EQ(label->x1, 285);
    EXPECT_EQ(label->y1, 65);
    EXPECT_EQ(label->fontSize, 7);
    EXPECT_TRUE(HasLine(calls, 299, 78, 305, 80, CanvasBlack, 2));   // leader of 25 degC
    EXPECT_TRUE(HasLine(calls, 163 - 6, 193 - 3, 163, 193, CanvasBlack, 2));
    EXPECT_TRUE(HasLine(calls, 163, 193, 216, 219, CanvasBlack, 1));  // 0 degC to the axis
    EXPECT_TRUE(HasLine(calls, 334, 32, 448, 90, CanvasBlack, 1));    // 30 degC to the right edge
    // The first fifteen texts are the wet-bulb labels -20 ... 50, each 20
    // pixels left of and 15 above its point on the saturation curve.
    std::vector<CanvasCall> texts;
    for (const CanvasCall& c : calls)
        if (c.kind == CanvasCall::Text)
            texts.push_back(c);
    ASSERT_GE(texts.size(), 15u);
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        const int twb = -20 + 5 * i;
        EXPECT_EQ(texts[i].text, std::to_string(twb));
        EXPECT_EQ(texts[i].x1, static_cast<int>(d.chart.TempToX(twb) - 20));
        EXPECT_EQ(texts[i].y1, static_cast<int>(d.chart.HumidityToY(1000 * d.chart.WetBulbEnds[i].SatW) - 15));
    }
}

TEST(ChartDrawing, MaskBlanksTheTopMarginRightOfTheMiddle)
{
    Drawn d;
    const auto it = std::find_if(d.canvas.calls.begin(), d.canvas.calls.end(),
                                 [](const CanvasCall& c) { return c.kind == CanvasCall::Rectangle; });
    ASSERT_NE(it, d.canvas.calls.end());
    EXPECT_EQ(it->x1, 248);
    EXPECT_EQ(it->y1, 0);
    EXPECT_EQ(it->x2, 448);
    EXPECT_EQ(it->y2, 13);
    EXPECT_EQ(it->pen, CanvasButtonFace);
    EXPECT_EQ(it->brush, CanvasButtonFace);
    // It comes after every wet-bulb line (the only thin black lines).
    for (auto c = it; c != d.canvas.calls.end(); ++c)
        EXPECT_FALSE(c->kind == CanvasCall::Line && c->pen == CanvasBlack && c->penWidth == 1);
}

TEST(ChartDrawing, ScalesTicksAndLabels)
{
    Drawn d;
    const auto& calls = d.canvas.calls;
    const int xs[] = {49, 77, 106, 134, 163, 191, 220, 248, 277, 305, 334, 362, 391, 419, 448};
    for (int x : xs)
        EXPECT_TRUE(HasLine(calls, x, 219, x, 223, CanvasBlack, 2)) << x;
    const int ys[] = {219, 184, 150, 116, 81, 47, 13};
    for (int y : ys)
        EXPECT_TRUE(HasLine(calls, 448, y, 453, y, CanvasBlack, 2)) << y;

    auto textAt = [&](const std::string& text, int x, int y) {
        return std::any_of(calls.begin(), calls.end(), [&](const CanvasCall& c) {
            return c.kind == CanvasCall::Text && c.text == text && c.x1 == x && c.y1 == y && c.fontSize == 7;
        });
    };
    EXPECT_TRUE(textAt("0", 157, 224));
    EXPECT_TRUE(textAt("50", 442, 224));
    EXPECT_TRUE(textAt("-20", 43, 224));
    EXPECT_TRUE(textAt("15", 456, 111));
    EXPECT_TRUE(textAt("0", 456, 214));
    EXPECT_TRUE(textAt("30", 456, 8));
}

TEST(ChartDrawing, TitlesInBoldSerifFontsAtTheirAngles)
{
    Drawn d;
    struct Case {
        const char* text;
        int x, y, height, width, escapement;
    };
    const Case cases[] = {
        {"TBS[°C]", 228, 239, 12, 6, 0},
        {"TBU[°C]", 128, 139, 11, 6, 450},
        {"W[g/Kg]", 473, 136, 10, 5, 900},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        const CanvasCall* title = FindText(d.canvas.calls, CanvasCall::Title, k.text);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->x1, k.x);
        EXPECT_EQ(title->y1, k.y);
        EXPECT_EQ(title->title.cellHeight, k.height);
        EXPECT_EQ(title->title.averageWidth, k.width);
        EXPECT_EQ(title->title.escapementTenths, k.escapement);
    }
    // The titles end the drawing.
    ASSERT_GE(d.canvas.calls.size(), 3u);
    for (size_t i = d.canvas.calls.size() - 3; i < d.canvas.calls.size(); ++i)
        EXPECT_EQ(d.canvas.calls[i].kind, CanvasCall::Title);
}

TEST(ChartDrawing, StepsInOrder)
{
    Drawn d;
    // First call of each kind of element, in drawing order: white grid,
    // black axis, red curves, wet-bulb label, mask, scale tick, title.
    const auto& calls = d.canvas.calls;
    auto first = [&](auto pred) {
        return std::distance(calls.begin(), std::find_if(calls.begin(), calls.end(), pred));
    };
    const auto grid = first([](const CanvasCall& c) { return c.pen == CanvasWhite; });
    const auto axis = first([](const CanvasCall& c) { return c.kind == CanvasCall::Line && c.pen == CanvasBlack; });
    const auto red = first([](const CanvasCall& c) { return c.pen == CanvasRed; });
    const auto label = first([](const CanvasCall& c) { return c.kind == CanvasCall::Text; });
    const auto mask = first([](const CanvasCall& c) { return c.kind == CanvasCall::Rectangle; });
    const auto tick = first([](const CanvasCall& c) { return c.kind == CanvasCall::Line && c.y1 == 219 && c.y2 == 223; });
    const auto title = first([](const CanvasCall& c) { return c.kind == CanvasCall::Title; });
    EXPECT_EQ(grid, 0);
    EXPECT_LT(grid, axis);
    EXPECT_LT(axis, red);
    EXPECT_LT(red, label);
    EXPECT_LT(label, mask);
    EXPECT_LT(mask, tick);
    EXPECT_LT(tick, title);
}

TEST(ChartDrawing, LeavesBlackThinPenAndFontSize7AndTheBrush)
{
    Drawn d;
    EXPECT_EQ(d.canvas.PenColor(), CanvasBlack);
    EXPECT_EQ(d.canvas.PenWidth(), 1);
    EXPECT_EQ(d.canvas.FontSize(), 7);
    EXPECT_EQ(d.canvas.BrushColor(), CanvasButtonFace);
    for (const CanvasCall& c : d.canvas.calls)
        EXPECT_EQ(c.brush, CanvasButtonFace);
}

TEST(ChartDrawing, DrawingTwiceGivesTheSamePicture)
{
    Drawn d;
    const std::vector<CanvasCall> once = d.canvas.calls;
    d.canvas.calls.clear();
    d.chart.Draw();
    ASSERT_EQ(d.canvas.calls.size(), once.size());
    for (size_t i = 0; i < once.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.canvas.calls[i].kind, once[i].kind);
        EXPECT_EQ(d.canvas.calls[i].x1, once[i].x1);
        EXPECT_EQ(d.canvas.calls[i].y1, once[i].y1);
        EXPECT_EQ(d.canvas.calls[i].x2, once[i].x2);
        EXPECT_EQ(d.canvas.calls[i].y2, once[i].y2);
        EXPECT_EQ(d.canvas.calls[i].text, once[i].text);
    }
}

TEST(ChartDrawing, PlotPointDrawsAFourPixelCircleWhereverItMaps)
{
    Drawn d;
    struct Case {
        float t, w;
        int x1, y1, x2, y2;
    };
    const Case cases[] = {
        {25, 10, 303, 148, 307, 152},      // x 305.5, y 150.33
        {25, 10.0495f, 303, 147, 307, 151},
        {55, 10, 474, 148, 478, 152},      // right margin, x 476.5
        {25, 31, 303, 4, 307, 8},          // top margin, y 6.13
        {-25, 0, 18, 217, 22, 221},        // left of the axis
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.t) + ", " + std::to_string(k.w));
        d.canvas.calls.clear();
        d.chart.PlotPoint(k.t, k.w);
        ASSERT_EQ(d.canvas.calls.size(), 1u);
        const CanvasCall& e = d.canvas.calls[0];
        EXPECT_EQ(e.kind, CanvasCall::Ellipse);
        EXPECT_EQ(e.x1, k.x1);
        EXPECT_EQ(e.y1, k.y1);
        EXPECT_EQ(e.x2, k.x2);
        EXPECT_EQ(e.y2, k.y2);
        EXPECT_EQ(e.pen, CanvasBlack);
        EXPECT_EQ(e.brush, CanvasButtonFace);
    }
}

TEST(ChartDrawing, LargerSurfaceScalesTheLayout)
{
    RecordingCanvas canvas;
    CartasPsicrometricas c(994, 546, canvas, 101125);
    c.Draw();
    EXPECT_EQ(c.PlotLeft, 99);
    EXPECT_EQ(c.PlotRight, 895);
    EXPECT_EQ(c.PlotTop, 27);
    EXPECT_EQ(c.PlotBottom, 437);
    EXPECT_TRUE(HasLine(canvas.calls, 895, 27, 895, 437, CanvasBlack, 2));
    EXPECT_TRUE(HasLine(canvas.calls, 895, 437, 99, 437, CanvasBlack, 2));
}

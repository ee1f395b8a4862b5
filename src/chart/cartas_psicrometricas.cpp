// The psychrometric chart: layout, scales, curve tables and drawing.

#include "cartas_psicrometricas.h"

namespace {

// Humidity ratio at the top of the plot, g/kg.
constexpr int TopHumidityGPerKg = 30;

}  // namespace

CartasPsicrometricas::CartasPsicrometricas(std::int32_t width, std::int32_t height, ::Canvas& canvas, float pressurePa)
    : GridColor(CanvasWhite),
      PressurePa(pressurePa),
      SatLimitTemp(0),
      Canvas(canvas),
      TempMin(-20),
      TempMax(50),
      WetBulbStart(-20),
      TempSpan(static_cast<std::int32_t>(TempMax - TempMin)),
      CurveCount(15),
      TempOffset(static_cast<std::int32_t>(TempSpan - TempMax)),
      Width(width),
      Height(height),
      MarginLeft(static_cast<std::int32_t>(width * 0.1)),
      MarginRight(static_cast<std::int32_t>(width * 0.1)),
      MarginTop(static_cast<std::int32_t>(height * 0.05)),
      MarginBottom(static_cast<std::int32_t>(height * 0.2)),
      PlotLeft(MarginLeft),
      PlotRight(width - MarginRight),
      PlotTop(MarginTop),
      PlotBottom(height - MarginBottom),
      PlotWidth(width - (MarginRight + MarginLeft)),
      PlotHeight(height - (MarginTop + MarginBottom))
{
    // First whole degree from 10 degC whose saturation reaches 29 g/kg, then
    // on in hundredths while it stays at or below 30 g/kg. The whole-degree
    // walk may already pass 30 g/kg (at 101125 Pa it stops at 32 degC with
    // 30.7 g/kg), and then the fine walk does not move.
    Extended x = 10.0;
    while (1000 * Air.HumidityRatioAtRh(static_cast<float>(x), 100, static_cast<float>(PressurePa)) < 29)
        x = x + 1;
    while (1000 * Air.HumidityRatioAtRh(static_cast<float>(x), 100, static_cast<float>(PressurePa)) <= 30)
        x = x + 0.01;
    SatLimitTemp = x;
}

bool CartasPsicrometricas::Contains(float t, float w)
{
    if (t >= 0 && t <= SatLimitTemp)
        return w >= 0 && w <= 1000 * Air.HumidityRatioAtRh(t, 100.5f, static_cast<float>(PressurePa));
    if (t > SatLimitTemp && t <= 50)
        return w >= 0 && w <= 30;
    return false;
}

void CartasPsicrometricas::DrawLabelAt(float a, float w, const std::string& text)
{
    Canvas.SetPenColor(CanvasBlack);
    const int size = Canvas.FontSize();
    Canvas.SetFontSize(6);
    TextAtPoint(PlotLeft + PlotWidth * (0.02 * a), PlotBottom - PlotHeight * (w / 30.0), text);
    Canvas.SetFontSize(size);
}

void CartasPsicrometricas::DrawTextAt(float x, float y, const std::string& text)
{
    Canvas.SetPenColor(CanvasBlack);
    const int size = Canvas.FontSize();
    Canvas.SetFontSize(8);
    TextAtPoint(x, y, text);
    Canvas.SetFontSize(size);
}

// Multiplying before dividing keeps whole results whole (the axis ends, the
// ticks, 15 g/kg on a 206-pixel plot), so that truncation does not drop them
// to the pixel below.
double CartasPsicrometricas::TempToX(Extended t) const
{
    return static_cast<double>(PlotLeft + PlotWidth * (TempOffset + t) / TempSpan);
}

double CartasPsicrometricas::HumidityToY(Extended w) const
{
    return static_cast<double>(PlotBottom - PlotHeight * w / TopHumidityGPerKg);
}

void CartasPsicrometricas::FillRhTable()
{
    for (int r = 0; r <= 9; ++r)
        for (int c = 0; c <= TempSpan; ++c)
            RhTable[r][c] = Air.HumidityRatioAtRh(TempMin + c, 10.0f * (r + 1), static_cast<float>(PressurePa));
}

// The start temperature climbs 1.5 degC per g/kg so that it always lies
// above the answer, as the downward search needs.
void CartasPsicrometricas::ComputeDewTable()
{
    for (int k = 1; k <= 30; ++k)
        DewTable[k - 1] = Air.DewPointOfHumidityRatio(static_cast<float>(k * 0.001),
                                                      static_cast<float>(PressurePa),
                                                      static_cast<float>(10 + 1.5 * (k - 1)));
}

void CartasPsicrometricas::ComputeWetBulbLines()
{
    const float p = static_cast<float>(PressurePa);
    for (int i = 0; i < CurveCount; ++i) {
        const float twb = WetBulbStart + 5.0f * i;
        WetBulbEnds[i].SatW = Air.HumidityRatioAtWetBulb(twb, twb, p);
        // Dry bulb at W = 0 by the wet-bulb relation; its coefficient here
        // is 2.301 where the relation itself has 2.381.
        const Extended ws = Air.SatHumidityRatio(twb, p);
        const Extended e = twb + ws * (2501.0 - 2.301 * twb);
        if (e > TempMax) {
            WetBulbEnds[i].EndTemp = 100.0;
            WetBulbEdgeW[i] = Air.HumidityRatioAtWetBulb(TempMax, twb, p);
        } else {
            WetBulbEnds[i].EndTemp = e;
        }
    }
}

void CartasPsicrometricas::Draw()
{
    FillRhTable();
    ComputeWetBulbLines();
    DrawTempGrid();
    DrawHumidityGrid();
    DrawAxes();
    DrawRhCurves();
    DrawWetBulbLines();
    DrawTempScale();
    DrawHumidityScale();
    DrawTitles();
}

void CartasPsicrometricas::PlotPoint(float t, float w)
{
    const double x = TempToX(t);
    const double y = HumidityToY(w);
    PenX = x;
    PenY = y;
    Canvas.Ellipse(static_cast<int>(x - 2), static_cast<int>(y - 2), static_cast<int>(x + 2), static_cast<int>(y + 2));
}

// One white line per whole degree from the dry-bulb axis up to the
// saturation curve, cut at the top of the plot; none at TempMax, where the
// humidity-ratio axis stands.
void CartasPsicrometricas::DrawTempGrid()
{
    Canvas.SetPenColor(GridColor);
    MoveToPoint(PlotLeft, PlotBottom);
    LineToPoint(PlotLeft, HumidityToY(1000 * RhTable[9][0]));
    for (float t = TempMin + 1; t <= TempMax - 1; t += 1) {
        MoveToPoint(TempToX(t), PlotBottom);
        const double ys = HumidityToY(1000 * RhTable[9][static_cast<int>(t - TempMin)]);
        if (ys < PlotTop)
            LineToPoint(TempToX(t), PlotTop);
        else
            LineToPoint(TempToX(t), ys);
    }
}

// One white line per g/kg from the humidity-ratio axis left to the
// saturation curve, cut at the left of the plot.
void CartasPsicrometricas::DrawHumidityGrid()
{
    ComputeDewTable();
    Canvas.SetPenColor(GridColor);
    for (int k = 1; k <= 30; ++k) {
        const double yk = HumidityToY(k);
        MoveToPoint(PlotRight, yk);
        const double xd = TempToX(DewTable[k - 1]);
        if (xd < PlotLeft)
            LineToPoint(PlotLeft, yk);
        else
            LineToPoint(xd, yk);
    }
}

// The humidity-ratio axis on the right and the dry-bulb axis at the bottom;
// there is no left or top axis line.
void CartasPsicrometricas::DrawAxes()
{
    Canvas.SetPenColor(CanvasBlack);
    DoublePenWidth();
    MoveToPoint(PlotRight, PlotTop);
    LineToPoint(PlotRight, PlotBottom);
    LineToPoint(PlotLeft, PlotBottom);
    HalvePenWidth();
}

// 10 % to 100 %, one segment per degree; not clipped at the top.
void CartasPsicrometricas::DrawRhCurves()
{
    Canvas.SetPenColor(CanvasRed);
    for (int r = 0; r <= 9; ++r) {
        MoveToPoint(PlotLeft, HumidityToY(1000 * RhTable[r][0]));
        for (int c = 1; c <= TempSpan; ++c)
            LineToPoint(TempToX(TempMin + c), HumidityToY(1000 * RhTable[r][c]));
    }
}

// Each wet-bulb line from its point on the saturation curve down to W = 0,
// or to the right edge when it leaves the plot there, with its label and a
// short leader above-left of the curve. Lines whose saturation point lies
// above the plot start in the top margin; the button-face mask from the
// middle of the surface to the axis then hides what lies above the plot.
void CartasPsicrometricas::DrawWetBulbLines()
{
    Canvas.SetPenColor(CanvasBlack);
    Canvas.SetFontSize(7);
    float twb = WetBulbStart;
    for (int i = 0; i < CurveCount; ++i) {
        const double xs = TempToX(twb);
        const double ys = HumidityToY(1000 * WetBulbEnds[i].SatW);
        TextAtPoint(xs - 20, ys - 15, std::to_string(static_cast<int>(5 * i + WetBulbStart)));
        DoublePenWidth();
        MoveToPoint(xs - 6, ys - 2.5);
        LineToPoint(xs, ys);
        HalvePenWidth();
        const double xe = TempToX(WetBulbEnds[i].EndTemp);
        if (PlotRight < xe)
            LineToPoint(PlotRight, HumidityToY(1000 * WetBulbEdgeW[i]));
        else
            LineToPoint(xe, PlotBottom);
        twb += 5;
    }
    Canvas.SetPenColor(CanvasButtonFace);
    Canvas.Rectangle(Width / 2, 0, PlotRight, PlotTop);
}

// Ticks and labels every 5 degC under the dry-bulb axis.
void CartasPsicrometricas::DrawTempScale()
{
    Canvas.SetPenColor(CanvasBlack);
    Canvas.SetFontSize(7);
    DoublePenWidth();
    const int n = static_cast<int>(TempSpan * 0.2 + 1);
    float t = TempMin;
    for (int j = 1; j <= n; ++j) {
        const double x = TempToX(t);
        MoveToPoint(x, PlotBottom);
        LineToPoint(x, PlotBottom + 4);
        TextAtPoint(x - 6, PlotBottom + 5, std::to_string(static_cast<int>(5 * (j - 1) + TempMin)));
        t += 5;
    }
    HalvePenWidth();
}

// Ticks and labels every 5 g/kg right of the humidity-ratio axis.
void CartasPsicrometricas::DrawHumidityScale()
{
    Canvas.SetPenColor(CanvasBlack);
    Canvas.SetFontSize(7);
    DoublePenWidth();
    for (int k = 0; k <= 6; ++k) {
        const double yk = HumidityToY(5 * k);
        MoveToPoint(PlotRight, yk);
        LineToPoint(PlotRight + 5, yk);
        TextAtPoint(PlotRight + 8, yk - 5, std::to_string(5 * k));
    }
    HalvePenWidth();
}

// Dry bulb under its axis; wet bulb at 45 degrees left of the saturation
// curve; humidity ratio upright beside its axis.
void CartasPsicrometricas::DrawTitles()
{
    const double ya = HumidityToY(1000 * RhTable[9][0]);
    struct Title {
        const char* text;
        TitleFont font;
        double x, y;
    };
    const Title titles[] = {
        {"TBS[°C]", {12, 6, 0}, PlotLeft + 0.45 * PlotWidth, PlotBottom + 20.0},
        {"TBU[°C]", {11, 6, 450}, PlotLeft + 0.2 * PlotWidth, ya - 0.35 * ya},
        {"W[g/Kg]", {10, 5, 900}, PlotRight + 25.0, PlotBottom - 0.4 * PlotHeight},
    };
    for (const Title& title : titles)
        Canvas.TitleTextOut(PixelX(title.x), PixelY(title.y), title.text, title.font);
}

void CartasPsicrometricas::MoveToPoint(double x, double y)
{
    Canvas.MoveTo(PixelX(x), PixelY(y));
}

void CartasPsicrometricas::LineToPoint(double x, double y)
{
    Canvas.LineTo(PixelX(x), PixelY(y));
}

void CartasPsicrometricas::TextAtPoint(double x, double y, const std::string& text)
{
    Canvas.TextOut(PixelX(x), PixelY(y), text);
}

// Truncation toward zero, also for negative values.
int CartasPsicrometricas::PixelX(double x)
{
    PenX = x;
    return static_cast<int>(x);
}

int CartasPsicrometricas::PixelY(double y)
{
    PenY = y;
    return static_cast<int>(y);
}

void CartasPsicrometricas::DoublePenWidth()
{
    Canvas.SetPenWidth(Canvas.PenWidth() * 2);
}

void CartasPsicrometricas::HalvePenWidth()
{
    Canvas.SetPenWidth(Canvas.PenWidth() / 2);
}

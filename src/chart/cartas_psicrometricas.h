#pragma once

#include <cstdint>
#include <string>

#include "canvas.h"
#include "moist_air.h"

// The psychrometric chart: dry bulb from -20 to 50 degC across, humidity
// ratio from 0 to 30 g/kg up the right-hand axis, laid out on a surface of
// a given pixel size for one barometric pressure. Draw paints it on the
// canvas; PlotPoint marks one (dry bulb, humidity ratio) point on it.
class CartasPsicrometricas {
public:
    // The point of one wet-bulb line on the saturation curve and its end.
    struct WetBulbEnd {
        Extended SatW = 0;     // humidity ratio (kg/kg) on the saturation curve
        Extended EndTemp = 0;  // dry bulb (degC) at W = 0, or 100.0 past TempMax
    };

    CanvasColor GridColor;     // the dry-bulb and humidity-ratio grid
    Extended PressurePa;       // barometric pressure
    Extended SatLimitTemp;     // dry bulb where saturation first passes 30 g/kg
    ::Canvas& Canvas;          // the drawing surface, not owned
    float TempMin;             // left end of the dry-bulb axis, degC
    float TempMax;             // right end, degC
    float WetBulbStart;        // first wet-bulb line, degC
    std::int32_t TempSpan;     // TempMax - TempMin
    std::int32_t CurveCount;   // wet-bulb lines
    std::int32_t TempOffset;   // moves TempMin to 0
    std::int32_t Width;
    std::int32_t Height;
    std::int32_t MarginLeft;
    std::int32_t MarginRight;
    std::int32_t MarginTop;
    std::int32_t MarginBottom;
    std::int32_t PlotLeft;     // x of TempMin
    std::int32_t PlotRight;    // x of TempMax; the humidity-ratio axis
    std::int32_t PlotTop;      // y of 30 g/kg
    std::int32_t PlotBottom;   // y of 0 g/kg; the dry-bulb axis
    std::int32_t PlotWidth;
    std::int32_t PlotHeight;
    double PenX = 0;           // the last mapped x, before truncation
    double PenY = 0;           // the last mapped y, before truncation
    // Humidity ratio (kg/kg) at 10 (r + 1) % and TempMin + c degC; rows
    // 0-9 and columns 0-TempSpan are used, the rest is spare.
    Extended RhTable[20][100] = {};
    // Entry k - 1: saturation temperature (degC) of air holding k g/kg.
    Extended DewTable[30] = {};
    // Humidity ratio (kg/kg) at TempMax of the wet-bulb lines that leave
    // through the right edge.
    Extended WetBulbEdgeW[20] = {};
    WetBulbEnd WetBulbEnds[20] = {};
    MoistAir Air;

    // A chart for a width x height pixel surface under pressurePa; finds
    // SatLimitTemp. The tables stay empty until Draw.
    CartasPsicrometricas(std::int32_t width, std::int32_t height, ::Canvas& canvas, float pressurePa);
    CartasPsicrometricas(const CartasPsicrometricas&) = delete;
    CartasPsicrometricas& operator=(const CartasPsicrometricas&) = delete;

    // Whether (t degC, w g/kg) lies in the chart's region: from 0 degC up,
    // under the saturation curve (100.5 %) up to SatLimitTemp and under
    // 30 g/kg from there to 50 degC.
    virtual bool Contains(float t, float w);
    // Small black text (6 points) at a on a 0-50 scale across the plot and
    // w g/kg up it; the font size is restored afterwards.
    virtual void DrawLabelAt(float a, float w, const std::string& text);
    // Black text (8 points) at pixel (x, y); the font size is restored.
    virtual void DrawTextAt(float x, float y, const std::string& text);
    virtual ~CartasPsicrometricas() = default;

    // Pixel x (not truncated) of dry bulb t degC.
    double TempToX(Extended t) const;
    // Pixel y (not truncated) of humidity ratio w g/kg.
    double HumidityToY(Extended w) const;

    void FillRhTable();
    void ComputeDewTable();
    void ComputeWetBulbLines();

    // The whole chart: grid, axes, relative-humidity curves, wet-bulb lines,
    // scales and titles. Leaves the pen black and 1 pixel wide and the font
    // at 7 points.
    void Draw();
    // A 4-pixel circle at (t degC, w g/kg), wherever it maps.
    void PlotPoint(float t, float w);

private:
    void DrawTempGrid();
    void DrawHumidityGrid();
    void DrawAxes();
    void DrawRhCurves();
    void DrawWetBulbLines();
    void DrawTempScale();
    void DrawHumidityScale();
    void DrawTitles();

    // Store a mapped point in PenX / PenY and use its truncated pixels.
    void MoveToPoint(double x, double y);
    void LineToPoint(double x, double y);
    void TextAtPoint(double x, double y, const std::string& text);
    int PixelX(double x);
    int PixelY(double y);
    void DoublePenWidth();
    void HalvePenWidth();
};

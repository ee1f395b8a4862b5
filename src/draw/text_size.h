#pragma once

// The smallest text of the chart and the figures, in points; PlotTextFloorPx
// gives it in pixels at a resolution of dpi dots per inch.
inline constexpr double PlotMinimumTextPt = 9.0;
inline double PlotTextFloorPx(double dpi) { return PlotMinimumTextPt * dpi / 72.0; }
// The size unit of texts (pixels) of a picture whose unit of lines is unit:
// unit, but never so small that the smallest text (1.25 units) falls below
// textFloorPx. The chart and the figures of the year size their texts by it.
inline double PlotTextUnit(double unit, double textFloorPx) { return unit > textFloorPx / 1.25 ? unit : textFloorPx / 1.25; }

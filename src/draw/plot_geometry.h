#pragma once

// A point of the picture, pixels from the top-left corner, y down.
struct PlotPoint {
    double x = 0;
    double y = 0;
};

// A box of the picture in pixels: its top-left corner and its size.
struct PlotRect {
    double left = 0, top = 0, width = 0, height = 0;
    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
    bool Contains(PlotPoint p) const { return p.x >= left && p.x <= Right() && p.y >= top && p.y <= Bottom(); }
};

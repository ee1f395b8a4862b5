#pragma once

#include <algorithm>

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

// Liang-Barsky: the part of the segment from (ax, ay) to (bx, by) within
// [xMin, xMax] x [yMin, yMax], as the fractions t0 <= t1 of the way from the
// first end to the second; false when nothing of it is within.
inline bool ClipSegmentFractions(double ax, double ay, double bx, double by, double xMin, double xMax, double yMin,
                                 double yMax, double& t0, double& t1)
{
    const double dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - xMin, xMax - ax, ay - yMin, yMax - ay};
    t0 = 0;
    t1 = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    return true;
}

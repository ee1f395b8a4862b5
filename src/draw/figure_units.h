#pragma once

#include <algorithm>

#include "text_size.h"

namespace figure {

// The size units of a figure: lines and marks by u, texts and the margins
// that hold them by t, as the chart sizes its own.
struct Units {
    double u, t;
    Units(double width, double height, double textFloorPx)
        : u(std::min(width, height) / 100.0), t(PlotTextUnit(u, textFloorPx))
    {
    }
};

}  // namespace figure

#pragma once

#include <string>

#include "daily_climate.h"
#include "draw/plot_figure.h"

// The cooling design day: the dry bulb of the hours 1 to 24 at 0.4 %, 1 %
// and 2 %, each with its mean coincident wet bulb held as a dashed line.
class DesignDayFigure : public PlotFigure {
public:
    explicit DesignDayFigure(DesignDayProfile profile);
    void Draw(PlotPainter& painter, double width, double height, double textFloorPx) const override;
    std::string Title() const override;

private:
    DesignDayProfile profile_;
};

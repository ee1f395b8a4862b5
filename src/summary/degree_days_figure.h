#pragma once

#include <string>

#include "daily_climate.h"
#include "draw/plot_figure.h"

// Heating and cooling degree-days of each month at the first base of each
// (bars side by side, heating blue, cooling red), the bases in the legend.
class DegreeDaysFigure : public PlotFigure {
public:
    explicit DegreeDaysFigure(DailyClimate days);
    void Draw(PlotPainter& painter, double width, double height, double textFloorPx) const override;
    std::string Title() const override;

private:
    DailyClimate days_;
};

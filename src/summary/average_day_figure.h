#pragma once

#include <array>
#include <string>

#include "daily_climate.h"
#include "draw/plot_figure.h"

// The twelve average days of a summary's days (DailyClimate::averageDay):
// dry bulb against the hour of the day, one curve per month in its month's
// colour (MonthColor), with the humidity ratio in a second panel below.
class AverageDayFigure : public PlotFigure {
public:
    AverageDayFigure(std::string station, std::array<AverageDayMonth, 12> months);
    void Draw(PlotPainter& painter, double width, double height, double textFloorPx) const override;
    std::string Title() const override;

private:
    std::string station_;
    std::array<AverageDayMonth, 12> months_;
};

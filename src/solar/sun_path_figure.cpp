#include "sun_path_figure.h"

std::optional<SunPathQuantity> SunPathQuantityOfName(const std::string&) { return std::nullopt; }
std::string SunPathQuantityName(SunPathQuantity) { return {}; }
std::string SunPathQuantityText(SunPathQuantity) { return {}; }

struct SunPathFigure::Impl {};

SunPathFigure::SunPathFigure(PlotData data, SiteLocation site, SunPathSettings settings)
    : data_(std::move(data)), site_(site), settings_(std::move(settings))
{
}
void SunPathFigure::Draw(PlotPainter&, double, double, double) const {}
std::string SunPathFigure::Title() const { return {}; }
std::optional<int> SunPathFigure::HourAt(PlotPoint, double, double, double) const { return std::nullopt; }
std::string SunPathFigure::HourText(int) const { return {}; }
PlotPoint SunPathFigure::PointOfSky(double, double, double, double, double) const { return {}; }
std::optional<std::pair<double, double>> SunPathFigure::SkyOfPoint(PlotPoint, double, double, double) const
{
    return std::nullopt;
}

RadiationRoseFigure::RadiationRoseFigure(FacadeRadiation radiation, std::string station)
    : radiation_(std::move(radiation)), station_(std::move(station))
{
}
void RadiationRoseFigure::Draw(PlotPainter&, double, double, double) const {}
std::string RadiationRoseFigure::Title() const { return {}; }

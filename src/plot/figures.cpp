#include "figures.h"

// Placeholder drawings until the figures are drawn for real.

std::optional<HeatmapQuantity> HeatmapQuantityOfName(const std::string& name)
{
    if (name == "db")
        return HeatmapQuantity::DryBulb;
    if (name == "rh")
        return HeatmapQuantity::RelativeHumidity;
    if (name == "w")
        return HeatmapQuantity::HumidityRatio;
    if (name == "h")
        return HeatmapQuantity::Enthalpy;
    if (name == "wb")
        return HeatmapQuantity::WetBulb;
    return std::nullopt;
}

std::string HeatmapQuantityText(HeatmapQuantity quantity)
{
    switch (quantity) {
    case HeatmapQuantity::DryBulb: return "Temperatura de bulbo seco (°C)";
    case HeatmapQuantity::RelativeHumidity: return "Umidade relativa (%)";
    case HeatmapQuantity::HumidityRatio: return "Umidade absoluta (g/kg)";
    case HeatmapQuantity::Enthalpy: return "Entalpia (kJ/kg)";
    case HeatmapQuantity::WetBulb: return "Temperatura de bulbo úmido (°C)";
    }
    return {};
}

namespace {

void Placeholder(PlotPainter& painter, double width, double height, const std::string& title)
{
    painter.Rectangle({0, 0, width, height}, PlotRgb(0xffffff), PlotPen{PlotRgb(0x999999), 1, false});
    PlotTextStyle style;
    style.anchor = PlotAnchor::Center;
    painter.Text(title, {width / 2, height / 2}, style);
}

}  // namespace

HeatmapFigure::HeatmapFigure(PlotData data, HeatmapQuantity quantity) : data_(std::move(data)), quantity_(quantity) {}
void HeatmapFigure::Draw(PlotPainter& painter, double width, double height, double) const
{
    Placeholder(painter, width, height, Title());
}
std::string HeatmapFigure::Title() const { return data_.station + ": " + HeatmapQuantityText(quantity_); }
std::optional<int> HeatmapFigure::HourAt(PlotPoint, double, double) const { return std::nullopt; }
std::string HeatmapFigure::HourText(int) const { return {}; }

AverageDayFigure::AverageDayFigure(std::string station, std::array<AverageDayMonth, 12> months)
    : station_(std::move(station)), months_(months) {}
void AverageDayFigure::Draw(PlotPainter& painter, double width, double height, double) const
{
    Placeholder(painter, width, height, Title());
}
std::string AverageDayFigure::Title() const { return station_ + ": dia médio de cada mês"; }

DegreeDaysFigure::DegreeDaysFigure(DailyClimate days) : days_(std::move(days)) {}
void DegreeDaysFigure::Draw(PlotPainter& painter, double width, double height, double) const
{
    Placeholder(painter, width, height, Title());
}
std::string DegreeDaysFigure::Title() const { return "Graus-dia por mês"; }

DesignDayFigure::DesignDayFigure(DesignDayProfile profile) : profile_(std::move(profile)) {}
void DesignDayFigure::Draw(PlotPainter& painter, double width, double height, double) const
{
    Placeholder(painter, width, height, Title());
}
std::string DesignDayFigure::Title() const { return "Dia de projeto de resfriamento"; }

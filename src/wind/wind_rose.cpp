#include "wind_rose.h"

#include <cmath>

namespace {

const char* const Names16[] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                               "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};

}  // namespace

WindRoseProblem CheckWindRoseSettings(const WindRoseSettings& settings)
{
    if (settings.sectors != 8 && settings.sectors != 12 && settings.sectors != 16)
        return WindRoseProblem::BadSectors;
    const std::vector<double>& e = settings.speedEdges;
    if (e.empty())
        return WindRoseProblem::NoEdges;
    if (e.size() > MaxWindSpeedEdges)
        return WindRoseProblem::TooManyEdges;
    if (!(e.front() > 0))
        return WindRoseProblem::FirstEdgeNotAboveZero;
    for (std::size_t i = 1; i < e.size(); ++i)
        if (!(e[i] > e[i - 1]))
            return WindRoseProblem::EdgesNotIncreasing;
    if (!(e.back() <= MaxWindSpeedMS))
        return WindRoseProblem::EdgeAboveLimit;
    return WindRoseProblem::None;
}

int WindSectorOf(double directionDeg, int sectors)
{
    // The widths (22.5, 30, 45) and their halves are exact in binary, so a
    // direction on an edge falls in the sector that starts there.
    const double width = 360.0 / sectors;
    const int sector = static_cast<int>(std::floor((directionDeg + width / 2) / width));
    return sector % sectors;
}

double WindSectorAzimuthDeg(int sector, int sectors) { return sector * 360.0 / sectors; }

std::string WindSectorName(int sector, int sectors)
{
    if (sectors == 16)
        return Names16[sector];
    if (sectors == 8)
        return Names16[2 * sector];
    return std::to_string(sector * 360 / sectors) + "°";
}

int WindSpeedClassOf(double speedMS, const std::vector<double>& edges)
{
    int c = 0;
    while (c + 1 < static_cast<int>(edges.size()) && speedMS >= edges[static_cast<std::size_t>(c) + 1])
        ++c;
    return c;
}

bool WindHourValid(const WindHour& hour)
{
    return hour.directionDeg >= 0 && hour.directionDeg <= 360 && hour.speedMS >= 0 &&
           hour.speedMS <= MaxWindSpeedMS;
}

WindRose CountWindRose(const std::vector<WindHour>& hours, const WindRoseSettings& settings)
{
    WindRose rose;
    rose.settings = settings;
    const std::vector<double>& edges = settings.speedEdges;
    rose.sectors.resize(static_cast<std::size_t>(settings.sectors));
    std::vector<double> sectorSpeedSums(rose.sectors.size(), 0.0);
    for (std::size_t s = 0; s < rose.sectors.size(); ++s) {
        rose.sectors[s].azimuthDeg = WindSectorAzimuthDeg(static_cast<int>(s), settings.sectors);
        rose.sectors[s].counts.assign(edges.size(), 0);
    }
    std::array<double, 12> monthSpeedSums{};
    std::array<std::vector<int>, 12> monthSectors;
    for (std::vector<int>& m : monthSectors)
        m.assign(rose.sectors.size(), 0);

    for (const WindHour& h : hours) {
        if (!WindHourValid(h)) {
            ++rose.missing;
            continue;
        }
        ++rose.hours;
        const bool inMonth = h.month >= 1 && h.month <= 12;
        const std::size_t m = inMonth ? static_cast<std::size_t>(h.month - 1) : 0;
        if (inMonth) {
            ++rose.months[m].hours;
            monthSpeedSums[m] += h.speedMS;
        }
        if (h.speedMS < edges.front()) {
            ++rose.calm;
            if (inMonth)
                ++rose.months[m].calm;
            continue;
        }
        const std::size_t s = static_cast<std::size_t>(WindSectorOf(h.directionDeg, settings.sectors));
        WindSector& sector = rose.sectors[s];
        ++sector.counts[static_cast<std::size_t>(WindSpeedClassOf(h.speedMS, edges))];
        ++sector.hours;
        sectorSpeedSums[s] += h.speedMS;
        if (inMonth)
            ++monthSectors[m][s];
    }

    for (std::size_t s = 0; s < rose.sectors.size(); ++s)
        if (rose.sectors[s].hours > 0)
            rose.sectors[s].meanSpeedMS = sectorSpeedSums[s] / rose.sectors[s].hours;
    for (std::size_t m = 0; m < 12; ++m) {
        WindMonth& month = rose.months[m];
        if (month.hours > 0)
            month.meanSpeedMS = monthSpeedSums[m] / month.hours;
        int most = 0;
        for (std::size_t s = 0; s < rose.sectors.size(); ++s) {
            if (monthSectors[m][s] > most) {
                most = monthSectors[m][s];
                month.prevailingSector = static_cast<int>(s);
            }
        }
    }
    return rose;
}

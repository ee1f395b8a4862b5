#include "try_points.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/moist_air_relations.h"
#include "formats/epw_file.h"
#include "formats/try_record.h"
#include "moist_air.h"

namespace {

// A directory opens for reading but holds no records; it is refused like a
// name that does not exist.
std::FILE* OpenForReading(const std::string& fileName)
{
    std::error_code error;
    if (std::filesystem::is_directory(fileName, error))
        return nullptr;
    return std::fopen(fileName.c_str(), "r");
}

int ReadTryRecords(std::FILE* in, HourPointArray& points)
{
    int count = 0;
    float dryBulb = 0;
    float wetBulb = 0;
    while (count < HoursPerYear && ReadTryRecord(in, dryBulb, wetBulb)) {
        const float w = static_cast<float>(MoistAir::HumidityRatioAtWetBulb(dryBulb, wetBulb, ChartPressurePa));
        points[count].DryBulb = dryBulb;
        points[count].Humidity = static_cast<float>(1000.0 * w);
        ++count;
    }
    return count;
}

// The valid range of an EPW dry bulb (EnergyPlus Auxiliary Programs, weather
// file format): beyond it a number is no air temperature, and the chart's
// pixel arithmetic would leave its range.
constexpr double EpwDryBulbMinC = -70;
constexpr double EpwDryBulbMaxC = 70;

int ReadEpwRecords(std::FILE* in, HourPointArray& points, std::string& station)
{
    EpwReader reader(in, EpwNeeds{});
    EpwHeader header;
    EpwProblem problem;
    if (!reader.ReadHeader(header, problem))
        return 0;
    station = header.station;
    const float pressureKPa = ChartPressurePa / 1000.0f;
    int count = 0;
    EpwRecord r;
    while (count < MaxChartHours && reader.ReadRecord(r, problem) == EpwReader::Next::Record) {
        if (!(r.dryBulbC >= EpwDryBulbMinC && r.dryBulbC <= EpwDryBulbMaxC))
            break;
        const float t = static_cast<float>(r.dryBulbC);
        const float dewPoint = std::fmin(static_cast<float>(r.dewPointC), t);
        const float pv = static_cast<float>(TFuncoes::SaturationPressure(dewPoint));
        const float w = HumidityRatioFromVapourPressure(pv, pressureKPa);
        if (!(w >= 0) || !std::isfinite(w))
            break;
        points[count].DryBulb = t;
        points[count].Humidity = static_cast<float>(1000.0 * w);
        ++count;
    }
    return count;
}

}  // namespace

int ReadTryPoints(const std::string& fileName, HourPointArray& points, int& lastHourIndex)
{
    std::FILE* in = OpenForReading(fileName);
    if (!in)
        return 1;
    const int count = ReadTryRecords(in, points);
    std::fclose(in);
    lastHourIndex = count - 1;
    return 0;
}

int ReadChartPoints(const std::string& fileName, HourPointArray& points, int& lastHourIndex, ChartFileInfo& info)
{
    std::FILE* in = OpenForReading(fileName);
    if (!in)
        return 1;
    ChartFileInfo read;
    read.epw = LooksLikeEpw(in);
    const int count = read.epw ? ReadEpwRecords(in, points, read.station) : ReadTryRecords(in, points);
    std::fclose(in);
    lastHourIndex = count - 1;
    info = read;
    return 0;
}

#include "try_points.h"

#include <cstdio>
#include <filesystem>

#include "formats/try_record.h"
#include "moist_air.h"

int ReadTryPoints(const std::string& fileName, HourPointArray& points, int& lastHourIndex)
{
    // A directory opens for reading here but holds no records; it is
    // refused like a name that does not exist.
    std::error_code error;
    if (std::filesystem::is_directory(fileName, error))
        return 1;
    std::FILE* in = std::fopen(fileName.c_str(), "r");
    if (!in)
        return 1;
    int count = 0;
    float dryBulb = 0;
    float wetBulb = 0;
    while (count < HoursPerYear && ReadTryRecord(in, dryBulb, wetBulb)) {
        const float w = static_cast<float>(MoistAir::HumidityRatioAtWetBulb(dryBulb, wetBulb, ChartPressurePa));
        points[count].DryBulb = dryBulb;
        points[count].Humidity = static_cast<float>(1000.0 * w);
        ++count;
    }
    std::fclose(in);
    lastHourIndex = count - 1;
    return 0;
}

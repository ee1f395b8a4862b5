#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "chart/moist_air.h"
#include "chart/try_points.h"
#include "formats/try_record.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder per test, removed afterwards.
class TryPointsTest : public ::testing::Test {
protected:
    fs::path dir;
    HourPointArray points{};
    int last = -2;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("hygrovia_try_points_" + std::string(info->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A TRY file of n records with the given temperatures, in the writer's
    // form; finalLineEnd false drops the last line feed.
    std::string WriteTry(const std::string& name, int n, float dryBulb, float wetBulb, bool finalLineEnd = true)
    {
        const std::string path = (dir / name).string();
        std::FILE* out = std::fopen(path.c_str(), "w");
        for (int k = 0; k < n; ++k)
            WriteTryRecord(out, dryBulb, wetBulb, 1, 1, k % 24);
        std::fclose(out);
        if (!finalLineEnd && n > 0)
            fs::resize_file(path, fs::file_size(path) - 1);
        return path;
    }
};

}  // namespace

TEST_F(TryPointsTest, FirstRecordGivesDryBulbAndHumidityRatioInGramsPerKilogram)
{
    const std::string path = WriteTry("a.TRY", 1, 25.0f, 18.0f);
    ASSERT_EQ(ReadTryPoints(path, points, last), 0);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(points[0].DryBulb, 25.0f);
    EXPECT_NEAR(points[0].Humidity, 10.05f, 0.005f);
    // Stored in single precision before and after the product.
    const float w = static_cast<float>(MoistAir::HumidityRatioAtWetBulb(25.0f, 18.0f, 101125));
    EXPECT_EQ(points[0].Humidity, static_cast<float>(1000.0 * w));
}

TEST_F(TryPointsTest, RecordCounts)
{
    struct Case {
        int records;
        bool finalLineEnd;
        int lastIndex;
    };
    const Case cases[] = {
        {0, true, -1},        // empty file: the bare chart
        {3, true, 2},
        {3, false, 2},        // a last line without its line end still counts
        {8760, true, 8759},
        {9000, true, 8759},   // at most one year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.records) + (c.finalLineEnd ? "" : " no final line end"));
        const std::string path = WriteTry("n.TRY", c.records, 20.0f, 15.0f, c.finalLineEnd);
        last = -2;
        ASSERT_EQ(ReadTryPoints(path, points, last), 0);
        EXPECT_EQ(last, c.lastIndex);
    }
}

TEST_F(TryPointsTest, RecordsAreTakenInFileOrderWhateverTheirDates)
{
    const std::string path = (dir / "order.TRY").string();
    std::ofstream out(path, std::ios::binary);
    // Carriage-return line ends, dates out of order, short tail.
    out << "82599250180 rest of the line\r\n"
        << "82599 -5 -9 59 12 31 23\r\n"
        << "82599  7  7\n"
        << "82599\n";
    out.close();
    ASSERT_EQ(ReadTryPoints(path, points, last), 0);
    ASSERT_EQ(last, 2);
    EXPECT_EQ(points[0].DryBulb, 25.0f);
    EXPECT_FLOAT_EQ(points[1].DryBulb, -0.5f);
    EXPECT_FLOAT_EQ(points[2].DryBulb, 0.7f);
    EXPECT_EQ(points[2].Humidity,
              static_cast<float>(1000.0 * static_cast<float>(MoistAir::HumidityRatioAtWetBulb(0.7f, 0.7f, 101125))));
}

TEST_F(TryPointsTest, FileThatCannotBeOpenedLeavesEverythingUntouched)
{
    points[0].DryBulb = 99;
    last = 41;
    const std::string names[] = {(dir / "missing.TRY").string(), (dir / "*.TRY").string(), dir.string()};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadTryPoints(name, points, last), 1);
        EXPECT_EQ(last, 41);
        EXPECT_EQ(points[0].DryBulb, 99.0f);
    }
}

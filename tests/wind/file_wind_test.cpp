// The wind of a weather file: the rose of the ventilation, warm and cold
// hours against the strategies' own analysis of the same hours, the filters,
// and a file without wind refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "strategies/file_strategies.h"
#include "wind/file_wind.h"

namespace fs = std::filesystem;

namespace {

ConversionEntries EntriesOf(const fs::path& file)
{
    ConversionEntries e;
    e.kind = ConversionKind::Properties;
    e.inputPath = file.string();
    return e;
}

// The hours of the strategies' analysis of the file that the choice keeps,
// counted from the analysis itself.
struct ChosenHours {
    int ventilation = 0;
    int warm = 0;
    int cold = 0;
};
ChosenHours CountOfStrategies(const fs::path& file)
{
    const FileStrategies s = StrategiesOfFile(EntriesOf(file), StrategySettings{});
    ChosenHours out;
    if (!s.analysis)
        return out;
    for (const HourStrategies& h : s.analysis->hours) {
        out.ventilation += h.First() == Strategy::Ventilation;
        out.warm += h.thermalClass == ThermalClass::Warm;
        out.cold += h.thermalClass == ThermalClass::Cold;
    }
    return out;
}

void ExpectRoseOfChosenHours(const fs::path& file)
{
    SCOPED_TRACE(file.filename().string());
    const ChosenHours expected = CountOfStrategies(file);
    ASSERT_GT(expected.ventilation + expected.warm + expected.cold, 0);
    const struct {
        WindWhen when;
        int hours;
    } cases[] = {{WindWhen::Ventilation, expected.ventilation},
                 {WindWhen::Warm, expected.warm},
                 {WindWhen::Cold, expected.cold}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.when));
        WindRequest request;
        request.when = c.when;
        const FileWind w = WindOfFile(EntriesOf(file), request);
        ASSERT_TRUE(w.ok());
        ASSERT_TRUE(w.rose);
        EXPECT_EQ(w.hoursSelected, static_cast<std::size_t>(c.hours));
        EXPECT_EQ(w.rose->hours + w.rose->missing, c.hours);
    }
}

}  // namespace

TEST(FileWind, TheChosenHoursAreThoseOfTheStrategiesAnalysis)
{
    ExpectRoseOfChosenHours(fs::path(HYGROVIA_EXAMPLES) / "synthetic.epw");
}

TEST(FileWind, TheChosenHoursOfARealYear)
{
    const fs::path file = fs::path(HYGROVIA_SHARED_DATA) / "miami.epw";
    if (!fs::exists(file))
        GTEST_SKIP() << "the real weather years are not beside the project";
    ExpectRoseOfChosenHours(file);
}

TEST(FileWind, EveryHourOfTheYearIsCountedOnce)
{
    const FileWind w = WindOfFile(EntriesOf(fs::path(HYGROVIA_EXAMPLES) / "synthetic.epw"), WindRequest{});
    ASSERT_TRUE(w.ok());
    EXPECT_EQ(w.hoursRead, 8760u);
    EXPECT_EQ(w.hoursSelected, 8760u);
    int inSectors = 0;
    for (const WindSector& s : w.rose->sectors)
        inSectors += s.hours;
    EXPECT_EQ(inSectors + w.rose->calm + w.rose->missing, 8760);
    int inMonths = 0;
    for (const WindMonth& m : w.rose->months)
        inMonths += m.hours;
    EXPECT_EQ(inMonths, w.rose->hours);
}

TEST(FileWind, MonthsHoursAndDryBulbsFilterTheHours)
{
    const fs::path file = fs::path(HYGROVIA_EXAMPLES) / "synthetic.epw";
    WindRequest request;
    request.months.reset();
    request.months.set(0);  // January: 31 days
    request.hours.reset();
    request.hours.set(12);
    FileWind w = WindOfFile(EntriesOf(file), request);
    ASSERT_TRUE(w.ok());
    EXPECT_EQ(w.hoursSelected, 31u);
    EXPECT_EQ(w.rose->months[0].hours + w.rose->missing, 31);

    // A dry-bulb range that holds every hour and one that holds none.
    request = WindRequest{};
    request.when = WindWhen::DryBulbRange;
    request.dbMinC = -70;
    request.dbMaxC = 70;
    w = WindOfFile(EntriesOf(file), request);
    EXPECT_EQ(w.hoursSelected, 8760u);
    request.dbMinC = 69;
    w = WindOfFile(EntriesOf(file), request);
    ASSERT_TRUE(w.ok());
    EXPECT_EQ(w.hoursSelected, 0u);
    EXPECT_EQ(w.rose->hours, 0);
}

TEST(FileWind, FilesWithoutWindAreRefused)
{
    for (const char* name : {"synthetic.TRY"}) {
        SCOPED_TRACE(name);
        const FileWind w = WindOfFile(EntriesOf(fs::path(HYGROVIA_EXAMPLES) / name), WindRequest{});
        EXPECT_TRUE(w.result.ok());
        EXPECT_EQ(w.problem, WindProblem::NoWind);
        EXPECT_FALSE(w.ok());
        EXPECT_FALSE(w.rose);
    }
    const FileWind missing = WindOfFile(EntriesOf(fs::path(HYGROVIA_EXAMPLES) / "no-such-file.epw"), WindRequest{});
    EXPECT_FALSE(missing.result.ok());
    EXPECT_FALSE(missing.ok());
}

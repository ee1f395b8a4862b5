// The wind's tables and JSON of a hand-made set of hours: the columns of
// the speed classes, the Portuguese compass letters, the shares and the
// months.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wind/wind_report.h"

namespace {

// Four hours of January: two from the east at 3 and 5 m/s, one from the
// west at 9 m/s, one calm; one hour of February without data.
FileWind HandMade()
{
    FileWind w;
    w.file = "a.epw";
    w.station = "Estação";
    w.hoursRead = 5;
    w.hoursSelected = 5;
    w.rose = CountWindRose({{1, 90, 3}, {1, 90, 5}, {1, 270, 9}, {1, 0, 0.2}, {2, 999, 999}}, WindRoseSettings{});
    return w;
}

}  // namespace

TEST(WindReport, SpeedClassesAndSectorsAreLabelled)
{
    EXPECT_EQ(WindSpeedClassLabels({0.5, 2, 4, 6, 8}),
              (std::vector<std::string>{"0,5–2 m/s", "2–4 m/s", "4–6 m/s", "6–8 m/s", "≥ 8 m/s"}));
    EXPECT_EQ(WindSpeedClassLabels({1.5}), (std::vector<std::string>{"≥ 1,5 m/s"}));
    EXPECT_EQ(WindSectorLabel(4, 16), "L");
    EXPECT_EQ(WindSectorLabel(9, 16), "SSO");
    EXPECT_EQ(WindSectorLabel(6, 8), "O");
    EXPECT_EQ(WindSectorLabel(3, 12), "90°");
}

TEST(WindReport, TheRoseTableCountsAndSharesTheHours)
{
    const ReportTable t = WindRoseTable(HandMade());
    ASSERT_EQ(t.columns.size(), 9u);  // direction, 5 classes, total, %, mean speed
    ASSERT_EQ(t.rows.size(), 17u);    // 16 sectors and all of them
    EXPECT_EQ(t.rows[4], (std::vector<std::string>{"L", "0", "1", "1", "0", "0", "2", "50,0 %", "4,0"}));
    EXPECT_EQ(t.rows[12], (std::vector<std::string>{"O", "0", "0", "0", "0", "1", "1", "25,0 %", "9,0"}));
    EXPECT_EQ(t.rows[0][8], "—");
    EXPECT_EQ(t.rows[16], (std::vector<std::string>{"Todas", "0", "1", "1", "0", "1", "3", "75,0 %", "5,7"}));
    EXPECT_NE(t.note.find("calmaria (abaixo de 0,5 m/s, em nenhuma direção): 1 (25,0 %)"), std::string::npos)
        << t.note;
    EXPECT_NE(t.note.find("com dados de vento (4)"), std::string::npos) << t.note;
    EXPECT_NE(t.note.find("deixadas de fora: 1."), std::string::npos) << t.note;

    const ReportTable m = WindMonthTable(HandMade());
    ASSERT_EQ(m.rows.size(), 12u);
    EXPECT_EQ(m.rows[0], (std::vector<std::string>{"Jan", "L", "4,3", "1", "4"}));
    EXPECT_EQ(m.rows[1], (std::vector<std::string>{"Fev", "—", "—", "0", "0"}));
}

TEST(WindReport, JsonNamesDirectionsInEnglish)
{
    const nlohmann::json j = WindJson(HandMade());
    EXPECT_EQ(j["hours"], 4);
    EXPECT_EQ(j["calm"], 1);
    EXPECT_EQ(j["missing"], 1);
    EXPECT_EQ(j["when"], "all");
    ASSERT_EQ(j["sectors"].size(), 16u);
    EXPECT_EQ(j["sectors"][4]["direction"], "E");
    EXPECT_EQ(j["sectors"][4]["azimuth"], 90.0);
    EXPECT_EQ(j["sectors"][4]["counts"], (std::vector<int>{0, 1, 1, 0, 0}));
    EXPECT_EQ(j["sectors"][4]["mean_speed"], 4.0);
    EXPECT_TRUE(j["sectors"][0]["mean_speed"].is_null());
    ASSERT_EQ(j["months"].size(), 12u);
    EXPECT_EQ(j["months"][0]["prevailing"], "E");
    EXPECT_EQ(j["months"][0]["mean_speed"], 4.3);
    EXPECT_TRUE(j["months"][1]["prevailing"].is_null());
}

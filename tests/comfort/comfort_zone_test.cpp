#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "comfort/comfort_zone.h"
#include "comfort/pmv.h"

namespace {

// PMV at a zone point: the checked model where the point lies in its ranges,
// otherwise the unchecked one.
double PmvAt(const ZonePoint& p, double met, double clo, double v)
{
    const PmvInput in{p.dryBulbC, p.dryBulbC, v, p.relativeHumidityPercent, met, clo};
    const PmvResult r = ComputePmv(in);
    if (r.ok())
        return r.pmv;
    const std::optional<double> u = PmvUnchecked(in);
    return u ? *u : NAN;
}

}  // namespace

TEST(ComfortZone, OutlineRunsUpTheColdEdgeAndDownTheWarmEdge)
{
    struct Case {
        double met, clo, v;
    };
    const Case cases[] = {{1.1, 0.5, 0.1}, {1.1, 1.0, 0.1}, {1.2, 0.5, 0.3}, {1.0, 0.7, 0.15}, {1.6, 0.5, 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.met << " met " << c.clo << " clo " << c.v << " m/s");
        const std::vector<ZonePoint> outline = ComfortZoneOutline(c.met, c.clo, c.v, 20);
        ASSERT_EQ(outline.size(), 42u);
        for (int k = 0; k <= 20; ++k) {
            SCOPED_TRACE(5 * k);
            const ZonePoint& cold = outline[k];
            const ZonePoint& warm = outline[41 - k];
            EXPECT_DOUBLE_EQ(cold.relativeHumidityPercent, 5.0 * k);
            EXPECT_DOUBLE_EQ(warm.relativeHumidityPercent, 5.0 * k);
            EXPECT_NEAR(PmvAt(cold, c.met, c.clo, c.v), -0.5, 1e-3);
            EXPECT_NEAR(PmvAt(warm, c.met, c.clo, c.v), 0.5, 1e-3);
            EXPECT_LT(cold.dryBulbC, warm.dryBulbC);
            // Inside the edge the PMV is within +-0.5, a little outside it is not.
            const double middle = PmvAt({(cold.dryBulbC + warm.dryBulbC) / 2, cold.relativeHumidityPercent},
                                        c.met, c.clo, c.v);
            EXPECT_LT(std::fabs(middle), 0.5);
            EXPECT_LT(PmvAt({cold.dryBulbC - 0.01, cold.relativeHumidityPercent}, c.met, c.clo, c.v), -0.5);
            EXPECT_GT(PmvAt({warm.dryBulbC + 0.01, warm.relativeHumidityPercent}, c.met, c.clo, c.v), 0.5);
            // Moister air feels warmer: both edges lean to cooler dry bulbs.
            if (k > 0) {
                EXPECT_LT(cold.dryBulbC, outline[k - 1].dryBulbC);
                EXPECT_LT(warm.dryBulbC, outline[42 - k].dryBulbC);
            }
        }
    }
}

TEST(ComfortZone, EdgesPassThroughTheAshrae55ZoneCorners)
{
    // ASHRAE 55-2017 comfort zone corners for 1.1 met and 0.1 m/s (dry bulb
    // to 0.1 degC, RH to 1 %). Its PMV uses its own saturation line and
    // 273.15 K, which moves the edges by up to 0.11 degC against ISO 7730's.
    struct Case {
        double clo, rh, pmv, dryBulb;
    };
    const Case cases[] = {
        {1.0, 86, -0.5, 19.6}, {1.0, 66, 0.5, 23.9}, {1.0, 15, 0.5, 25.7}, {1.0, 20, -0.5, 21.2},
        {0.5, 67, -0.5, 23.6}, {0.5, 56, 0.5, 26.8}, {0.5, 13, 0.5, 27.9}, {0.5, 16, -0.5, 24.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clo << " clo " << c.rh << " % PMV " << c.pmv);
        EXPECT_NEAR(DryBulbOfPmv(c.pmv, c.rh, 1.1, c.clo, 0.1), c.dryBulb, 0.15);
    }
}

TEST(ComfortZone, LighterClothingMovesTheZoneWarmer)
{
    const std::vector<ZonePoint> winter = ComfortZoneOutline(1.1, 1.0, 0.1, 10);
    const std::vector<ZonePoint> summer = ComfortZoneOutline(1.1, 0.5, 0.1, 10);
    const std::vector<ZonePoint> bare = ComfortZoneOutline(1.1, 0.0, 0.1, 10);
    ASSERT_EQ(winter.size(), 22u);
    ASSERT_EQ(summer.size(), 22u);
    ASSERT_EQ(bare.size(), 22u);
    for (std::size_t i = 0; i < winter.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(summer[i].relativeHumidityPercent, winter[i].relativeHumidityPercent);
        EXPECT_GT(summer[i].dryBulbC, winter[i].dryBulbC + 1.0);
        EXPECT_GT(bare[i].dryBulbC, summer[i].dryBulbC + 1.0);
    }
}

TEST(ComfortZone, StepsAndMissingCrossings)
{
    EXPECT_TRUE(ComfortZoneOutline(1.1, 0.5, 0.1, 0).empty());
    EXPECT_TRUE(ComfortZoneOutline(1.1, 0.5, 0.1, -3).empty());
    // One step: the corners at 0 % and 100 % only.
    const std::vector<ZonePoint> corners = ComfortZoneOutline(1.1, 0.5, 0.1, 1);
    ASSERT_EQ(corners.size(), 4u);
    const double rh[] = {0, 100, 100, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(corners[i].relativeHumidityPercent, rh[i]) << i;
    // At 1.1 met, 0.5 clo the PMV runs from about -12 at -10 degC to +9 at
    // 50 degC: +-20 is not reached.
    EXPECT_TRUE(std::isnan(DryBulbOfPmv(20, 50, 1.1, 0.5, 0.1)));
    EXPECT_TRUE(std::isnan(DryBulbOfPmv(-20, 50, 1.1, 0.5, 0.1)));
    // Hard work (3.5 met) in heavy clothing (2 clo) in still air is already
    // near neutral at -10 degC, at every humidity: there is no cold edge and
    // the outline holds only the warm one, coming down in humidity.
    EXPECT_TRUE(std::isnan(DryBulbOfPmv(-0.5, 50, 3.5, 2.0, 0.0)));
    const std::vector<ZonePoint> warmOnly = ComfortZoneOutline(3.5, 2.0, 0.0, 4);
    ASSERT_EQ(warmOnly.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(warmOnly[i].relativeHumidityPercent, 100 - 25 * i) << i;
        EXPECT_NEAR(PmvAt(warmOnly[i], 3.5, 2.0, 0.0), 0.5, 1e-3) << i;
    }
}

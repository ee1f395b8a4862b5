#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "comfort/ashrae_pmv.h"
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

namespace {

ComfortSettings Ashrae(double met, double clo, double v, double pressureKPa = 101.325)
{
    ComfortSettings s;
    s.met = met;
    s.clo = clo;
    s.airSpeedMS = v;
    s.model = PmvModel::Ashrae55;
    s.pressureKPa = pressureKPa;
    return s;
}

}  // namespace

TEST(ComfortZone, AshraeDryBulbOfPmvReproducesTheCbeRowsAtElevatedAirSpeed)
{
    // The CBE comfort-model validation data's PMV rows for the ASHRAE 55
    // procedure at elevated air speed (50 %, 1.3 met, relative air speed and
    // clothing given as they act, PMV printed to 0.01): the dry bulb found for
    // the printed PMV is the row's. The settings give the measured speed
    // (v_ar - 0.3 x 0.3 m/s) and the clothing as worn (clo_d / (0.6 + 0.4 /
    // 1.3)). Tolerance: half the printed PMV digit over the PMV's rise of
    // about 0.25 per kelvin, 0.02 K, doubled.
    struct Case {
        double dryBulb, relativeSpeed, pmv;
    };
    const Case cases[] = {{26, 0.9, -0.14}, {24, 0.6, -0.43}, {22, 0.3, -0.57}};
    const double met = 1.3;
    const double clo = 0.7 / (0.6 + 0.4 / met);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dryBulb << " degC " << c.relativeSpeed << " m/s");
        EXPECT_NEAR(DryBulbOfPmv(c.pmv, 50, Ashrae(met, clo, c.relativeSpeed - 0.09)), c.dryBulb, 0.04);
    }
}

TEST(ComfortZone, AshraeOutlineAtElevatedAirSpeedGrowsWarmerByTheCoolingEffect)
{
    // 1.1 met, 0.5 clo as the chart starts, air at 0.8 m/s (relative 0.83 m/s)
    // and at sea level and about 2000 m up: every corner is where the whole
    // ASHRAE 55 procedure (its ranges met) votes -0.5 or +0.5, and lies warmer
    // than the still-air corner by the cooling effect found there (the
    // procedure's PMV is the still-air PMV 0.1 m/s at the dry bulb less the
    // cooling effect). The cooling effect of 0.8 m/s near neutral is some
    // 2-4 K (the CBE rows give 2.2 K at 0.5 m/s and 25 degC).
    for (double pressureKPa : {101.325, 79.5}) {
        SCOPED_TRACE(pressureKPa);
        const ComfortSettings moving = Ashrae(1.1, 0.5, 0.8, pressureKPa);
        const ComfortSettings still = Ashrae(1.1, 0.5, 0.07, pressureKPa);
        const std::vector<ZonePoint> outline = ComfortZoneOutline(moving, 40);
        const std::vector<ZonePoint> stillOutline = ComfortZoneOutline(still, 40);
        ASSERT_EQ(outline.size(), 82u);
        ASSERT_EQ(stillOutline.size(), 82u);
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const ZonePoint& p = outline[i];
            SCOPED_TRACE(testing::Message() << p.relativeHumidityPercent << " % " << (i <= 40 ? "cold" : "warm"));
            EXPECT_DOUBLE_EQ(p.relativeHumidityPercent, stillOutline[i].relativeHumidityPercent);
            const AshraePmvResult r =
                ComputeAshraePmv({p.dryBulbC, p.dryBulbC, 0.8, p.relativeHumidityPercent, 1.1, 0.5, pressureKPa});
            ASSERT_TRUE(r.ok());
            EXPECT_NEAR(r.pmv, i <= 40 ? -0.5 : 0.5, 1e-3);
            EXPECT_GT(r.coolingEffectK, 1.5);
            EXPECT_LT(r.coolingEffectK, 4.5);
            EXPECT_NEAR(p.dryBulbC - stillOutline[i].dryBulbC, r.coolingEffectK, 5e-3);
        }
    }
}

TEST(ComfortZone, ModelsAgreeInStillAirAndPartAtElevatedAirSpeed)
{
    // In still air (0.07 m/s measured, 0.1 m/s relative at 1.1 met) ASHRAE
    // 55 is ISO 7730's formula at 0.1 m/s; at 0.8 m/s ISO 7730's stronger
    // convection moves its warm edge too, but less than ASHRAE's cooling
    // effect does, and its edges are no longer where ASHRAE's are.
    ComfortSettings iso = Ashrae(1.1, 0.5, 0.1);
    iso.model = PmvModel::Iso7730;
    const std::vector<ZonePoint> isoStill = ComfortZoneOutline(iso, 10);
    const std::vector<ZonePoint> ashraeStill = ComfortZoneOutline(Ashrae(1.1, 0.5, 0.07), 10);
    ASSERT_EQ(isoStill.size(), ashraeStill.size());
    for (std::size_t i = 0; i < isoStill.size(); ++i)
        EXPECT_NEAR(isoStill[i].dryBulbC, ashraeStill[i].dryBulbC, 2e-4) << i;

    iso.airSpeedMS = 0.8;
    const std::vector<ZonePoint> isoMoving = ComfortZoneOutline(iso, 10);
    const std::vector<ZonePoint> ashraeMoving = ComfortZoneOutline(Ashrae(1.1, 0.5, 0.8), 10);
    ASSERT_EQ(isoMoving.size(), 22u);
    ASSERT_EQ(ashraeMoving.size(), 22u);
    for (std::size_t i = 11; i < 22; ++i) {
        SCOPED_TRACE(ashraeMoving[i].relativeHumidityPercent);
        EXPECT_GT(isoMoving[i].dryBulbC, isoStill[i].dryBulbC + 0.5);
        EXPECT_GT(ashraeMoving[i].dryBulbC, isoMoving[i].dryBulbC + 0.3);
    }
    // The ISO overload is the ISO 7730 model.
    const std::vector<ZonePoint> overload = ComfortZoneOutline(1.1, 0.5, 0.8, 10);
    ASSERT_EQ(overload.size(), isoMoving.size());
    for (std::size_t i = 0; i < overload.size(); ++i)
        EXPECT_EQ(overload[i].dryBulbC, isoMoving[i].dryBulbC) << i;
}

TEST(ComfortZone, AshraeColdEdgeWhereStillAirHasNone)
{
    // Hard work (4 met) in 3 clo, outside the standard's ranges as the
    // chart's outdoor hours are: in still air even -10 degC is too warm for
    // PMV -0.5, so there is no cold edge; at 1 m/s the cooling effect brings
    // one a little above -10 degC, found on the whole procedure.
    ComfortSettings still = Ashrae(4.0, 3.0, 0.2);
    EXPECT_TRUE(std::isnan(DryBulbOfPmv(-0.5, 50, still)));
    still.airSpeedMS = 0.0;
    EXPECT_TRUE(std::isnan(DryBulbOfPmv(-0.5, 50, still)));
    const ComfortSettings moving = Ashrae(4.0, 3.0, 1.0);
    const double cold = DryBulbOfPmv(-0.5, 50, moving);
    ASSERT_FALSE(std::isnan(cold));
    EXPECT_GT(cold, -10.0);
    const std::optional<double> pmv = AshraePmvUnchecked({cold, cold, 1.0, 50, 4.0, 3.0});
    ASSERT_TRUE(pmv.has_value());
    EXPECT_NEAR(*pmv, -0.5, 1e-3);
}

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "solar/shading_mask.h"

TEST(ShadingMask, ShadowAnglesByHand)
{
    // HSA = sun azimuth - façade azimuth in (-180, 180]; VSA =
    // atan(tan(altitude) / cos(HSA)). By hand: tan 30 / cos 60 = 1.1547,
    // atan = 49.1066 deg; tan 10 / cos 29 = 0.20161, atan = 11.3983 deg.
    struct Case {
        double altitude, sunAzimuth, facade;
        bool faces;
        double hsa, vsa;
    };
    const Case cases[] = {
        {30, 60, 0, true, 60, 49.1066},     {10, 29, 0, true, 29, 11.3983},  {45, 0, 0, true, 0, 45},
        {20, 10, 350, true, 20, 0},         {20, 350, 10, true, -20, 0},     {20, 0, 180, false, 180, 0},
        {20, 180, 0, false, 180, 0},        {20, 90, 0, false, 90, 0},       {20, 270, 0, false, -90, 0},
        {0, 0, 0, false, 0, 0},             {-5, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.altitude << " " << c.sunAzimuth << " " << c.facade);
        const ShadowAngles a = ShadowAnglesOf(c.altitude, c.sunAzimuth, c.facade);
        EXPECT_EQ(a.facesSun, c.faces);
        EXPECT_NEAR(a.hsaDeg, c.hsa, 1e-12);
        if (c.faces && c.vsa != 0) {
            EXPECT_NEAR(a.vsaDeg, c.vsa, 1e-4);
        }
    }
}

TEST(ShadingMask, BoundaryCasesByHand)
{
    // A north façade (Brazil's sunny side) with an overhang of 45 deg and
    // fins of 30 deg (clockwise, east side) and 60 deg (counter-clockwise,
    // west side). The ends are inclusive: VSA = alpha and HSA = +/-beta
    // shade. VSA by hand as in ShadowAnglesByHand: tan 10 / cos 59 = 0.34237,
    // atan = 18.9 deg.
    const ShadingMask mask{0, 45, 30, 60};
    struct Case {
        const char* what;
        double altitude, sunAzimuth;
        WindowSun expected;
    };
    const Case cases[] = {
        {"VSA = alpha", 45, 0, WindowSun::Shaded},
        {"VSA just below alpha", 44.9, 0, WindowSun::Sunlit},
        {"HSA = beta_cw", 10, 30, WindowSun::Shaded},
        {"HSA just below beta_cw", 10, 29, WindowSun::Sunlit},
        {"-HSA = beta_ccw", 10, 300, WindowSun::Shaded},
        {"-HSA just below beta_ccw", 10, 301, WindowSun::Sunlit},
        {"sun along the façade (HSA 90)", 10, 90, WindowSun::NotReached},
        {"sun along the façade (HSA -90)", 10, 270, WindowSun::NotReached},
        {"sun behind the façade", 40, 180, WindowSun::NotReached},
        {"sun on the horizon", 0, 0, WindowSun::NotReached},
        {"sun below the horizon", -3, 10, WindowSun::NotReached},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WindowSunOf(mask, c.altitude, c.sunAzimuth), c.expected);
    }
    // No devices (all at 90 deg) never shade, even a sun near the zenith or
    // grazing the façade: VSA = atan(tan 80 / cos 80) = 88.25 deg.
    const ShadingMask none{0, 90, 90, 90};
    EXPECT_EQ(WindowSunOf(none, 80, 80), WindowSun::Sunlit);
    EXPECT_EQ(WindowSunOf(none, 89.999, 0), WindowSun::Sunlit);
    EXPECT_EQ(WindowSunOf(none, 5, 89.999), WindowSun::Sunlit);
    // An overhang at 0 deg shades every sun that faces the façade.
    const ShadingMask full{0, 0, 90, 90};
    EXPECT_EQ(WindowSunOf(full, 0.01, 0), WindowSun::Shaded);
    EXPECT_EQ(WindowSunOf(full, 0.01, 100), WindowSun::NotReached);
}

namespace {

// São Paulo, and the hours of the June solstice and of a December day.
const SiteLocation SaoPaulo{-23.55, -46.63, -3, 760};

std::vector<MaskHour> DaysOfHours(double dryBulbC)
{
    std::vector<MaskHour> hours;
    for (int day = 19; day <= 23; ++day) {
        for (int hour = 1; hour <= 24; ++hour) {
            hours.push_back({2023, 6, day, hour, dryBulbC, 600});
        }
    }
    return hours;
}

}  // namespace

TEST(ShadingMask, JudgementCountsHotAndColdSunHours)
{
    // Around the June solstice the sun at São Paulo stands in the north all
    // day (declination +23.4, latitude -23.55: it rises and sets north of
    // east and west; the day lasts about 10.6 h), so a north façade sees it from sunrise to sunset;
    // nights never count. Without devices nothing is shaded; with an
    // overhang at 0 deg everything is, and the blocked beam is all of it.
    const std::vector<MaskHour> hot = DaysOfHours(30);
    const MaskJudgement open = JudgeShadingMask(SaoPaulo, hot, {0, 90, 90, 90});
    EXPECT_GE(open.sunHours, 5u * 10u);
    EXPECT_LE(open.sunHours, 5u * 12u);
    EXPECT_EQ(open.overheatedSunHours, open.sunHours);
    EXPECT_EQ(open.overheatedShaded, 0u);
    EXPECT_EQ(open.underheatedSunHours, 0u);
    EXPECT_EQ(open.beamBlockedKWhM2, 0);
    // The beam on the façade: at most 0.6 kWh/m2 in each of at most 12 sun
    // hours a day; at least the four hours round noon, where the altitude
    // is near 43 deg (90 - |-23.55 - 23.44|) and |HSA| within 35 deg:
    // 4 x 0.6 cos(43) cos(35) = 1.4 kWh/m2 a day.
    EXPECT_GT(open.beamOnFacadeKWhM2, 5 * 1.4);
    EXPECT_LT(open.beamOnFacadeKWhM2, 5 * 12 * 0.6);

    const MaskJudgement closed = JudgeShadingMask(SaoPaulo, hot, {0, 0, 90, 90});
    EXPECT_EQ(closed.sunHours, open.sunHours);
    EXPECT_EQ(closed.overheatedShaded, closed.overheatedSunHours);
    EXPECT_NEAR(closed.beamBlockedKWhM2, closed.beamOnFacadeKWhM2, 1e-12);

    const std::vector<MaskHour> cold = DaysOfHours(15);
    const MaskJudgement winter = JudgeShadingMask(SaoPaulo, cold, {0, 0, 90, 90});
    EXPECT_EQ(winter.overheatedSunHours, 0u);
    EXPECT_EQ(winter.underheatedSunHours, winter.sunHours);
    EXPECT_EQ(winter.underheatedShaded, winter.sunHours);

    // A south façade sees no sun in these days.
    const MaskJudgement south = JudgeShadingMask(SaoPaulo, hot, {180, 90, 90, 90});
    EXPECT_EQ(south.sunHours, 0u);
}

TEST(ShadingMask, MissingValuesAreCountedNotUsed)
{
    std::vector<MaskHour> hours = DaysOfHours(30);
    for (MaskHour& h : hours) {
        if (h.day == 21) {
            h.dryBulbC = std::nan("");
            h.dniWm2 = 9999;
        }
    }
    hours.push_back({2023, 13, 1, 12, 30, 600});
    const MaskJudgement j = JudgeShadingMask(SaoPaulo, hours, {0, 90, 90, 90});
    EXPECT_EQ(j.hoursOutOfRange, 1u);
    EXPECT_EQ(j.dryBulbMissing, j.dniMissing);
    EXPECT_GE(j.dryBulbMissing, 10u);
    EXPECT_EQ(j.overheatedSunHours + j.dryBulbMissing, j.sunHours);
}

TEST(ShadingMask, ProposedOverhangIsTheShallowestThatShadesNinetyPercent)
{
    // The proposal must shade at least 90 % of the overheated sun hours and
    // one degree more (a shorter overhang) must not: checked by counting the
    // hours at both angles through the mask itself.
    const std::vector<MaskHour> hot = DaysOfHours(30);
    for (const ShadingMask& base : {ShadingMask{0, 90, 90, 90}, ShadingMask{30, 90, 40, 40}}) {
        SCOPED_TRACE(base.facadeAzimuthDeg);
        const std::optional<int> alpha = ProposeOverhangCutoffDeg(SaoPaulo, hot, base);
        ASSERT_TRUE(alpha.has_value());
        ShadingMask at = base;
        at.overhangCutoffDeg = *alpha;
        const MaskJudgement j = JudgeShadingMask(SaoPaulo, hot, at);
        EXPECT_GE(j.overheatedShaded * 10, j.overheatedSunHours * 9);
        if (*alpha < 90) {
            ShadingMask shorter = base;
            shorter.overhangCutoffDeg = *alpha + 1;
            const MaskJudgement k = JudgeShadingMask(SaoPaulo, hot, shorter);
            EXPECT_LT(k.overheatedShaded * 10, k.overheatedSunHours * 9);
        }
    }
    // No overheated hour: nothing to propose.
    EXPECT_FALSE(ProposeOverhangCutoffDeg(SaoPaulo, DaysOfHours(20), {0, 90, 90, 90}).has_value());
}

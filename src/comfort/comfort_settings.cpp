#include "comfort_settings.h"

#include <algorithm>

bool ModelPmv::PmvOk() const { return model == PmvModel::Iso7730 ? iso.ok() : ashrae.ok(); }

double ModelPmv::Pmv() const { return model == PmvModel::Iso7730 ? iso.pmv : ashrae.pmv; }

double ModelPmv::Ppd() const { return model == PmvModel::Iso7730 ? iso.ppd : ashrae.ppd; }

bool ModelPmv::PmvInRecommendedRange() const
{
    return model == PmvModel::Iso7730 ? iso.pmvInRecommendedRange : ashrae.pmvInRecommendedRange;
}

const char* ModelPmv::PmvReason() const
{
    if (PmvOk())
        return "";
    return model == PmvModel::Iso7730 ? PmvRangeText(iso.range) : AshraePmvRangeText(ashrae.range);
}

ModelPmv PmvBySettings(const ComfortSettings& s, double airC, double radiantC, double relativeHumidityPercent)
{
    ModelPmv r;
    r.model = s.model;
    if (s.model == PmvModel::Iso7730)
        r.iso = ComputePmv({airC, radiantC, s.airSpeedMS, relativeHumidityPercent, s.met, s.clo});
    else
        r.ashrae = ComputeAshraePmv({airC, radiantC, s.airSpeedMS, relativeHumidityPercent, s.met, s.clo, s.pressureKPa});
    return r;
}

std::optional<double> PmvForClass(const ComfortSettings& settings, double dryBulbC, double relativeHumidityPercent)
{
    const AshraePmvInput in{dryBulbC, dryBulbC, settings.airSpeedMS, relativeHumidityPercent,
                            settings.met, settings.clo, settings.pressureKPa};
    if (settings.model == PmvModel::Ashrae55) {
        const double speed = std::min(RelativeAirSpeedMS(in.airSpeedMS, in.met), StillAirSpeedMS);
        const std::optional<double> bound = PmvUnchecked(
            {dryBulbC, dryBulbC, speed, relativeHumidityPercent, in.met, DynamicClothingClo(in.clo, in.met)});
        if (bound && *bound < -0.5)
            return bound;
    }
    return PmvUncheckedByModel(settings.model, in);
}

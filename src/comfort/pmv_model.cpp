#include "pmv_model.h"

const char* PmvModelKey(PmvModel model) { return model == PmvModel::Iso7730 ? "iso" : "ashrae"; }

const char* PmvModelName(PmvModel model) { return model == PmvModel::Iso7730 ? "ISO 7730" : "ASHRAE 55"; }

std::optional<PmvModel> PmvModelOfKey(std::string_view key)
{
    if (key == "iso")
        return PmvModel::Iso7730;
    if (key == "ashrae")
        return PmvModel::Ashrae55;
    return std::nullopt;
}

std::optional<double> PmvUncheckedByModel(PmvModel model, const AshraePmvInput& in)
{
    if (model == PmvModel::Iso7730)
        return PmvUnchecked({in.airTempC, in.radiantTempC, in.airSpeedMS, in.relativeHumidityPercent, in.met, in.clo});
    return AshraePmvUnchecked(in);
}

PmvModelLimits LimitsOfModel(PmvModel model)
{
    if (model == PmvModel::Iso7730)
        return {PmvMetLimits, PmvCloLimits, PmvAirSpeedLimitsMS};
    return {AshraePmvMetLimits, AshraePmvCloLimits, AshraePmvAirSpeedLimitsMS};
}

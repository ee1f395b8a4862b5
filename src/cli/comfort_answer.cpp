#include "comfort_answer.h"

bool ComfortAnswer::PmvOk() const
{
    return model == PmvModel::Iso7730 ? iso.ok() : ashrae.ok();
}

double ComfortAnswer::Pmv() const
{
    return model == PmvModel::Iso7730 ? iso.pmv : ashrae.pmv;
}

double ComfortAnswer::Ppd() const
{
    return model == PmvModel::Iso7730 ? iso.ppd : ashrae.ppd;
}

bool ComfortAnswer::PmvInRecommendedRange() const
{
    return model == PmvModel::Iso7730 ? iso.pmvInRecommendedRange : ashrae.pmvInRecommendedRange;
}

const char* ComfortAnswer::PmvReason() const
{
    return model == PmvModel::Iso7730 ? PmvRangeText(iso.range) : AshraePmvRangeText(ashrae.range);
}

bool ComfortAnswer::Answered() const
{
    return PmvOk() && set.ok() && (!adaptiveAshrae || adaptiveAshrae->ok()) && (!adaptiveEn || adaptiveEn->ok()) &&
           (!utci || utci->ok());
}

ComfortAnswer AnswerComfortCase(const ComfortCase& c)
{
    ComfortAnswer a;
    a.model = c.model;
    a.radiantC = c.trC ? *c.trC : c.tdbC;
    if (c.model == PmvModel::Iso7730) {
        a.iso = ComputePmv({c.tdbC, a.radiantC, c.airSpeedMS, c.rhPercent, c.met, c.clo});
        a.set = ComputeSet({c.tdbC, a.radiantC, c.airSpeedMS, c.rhPercent, c.met, c.clo, c.pressureKPa});
    } else {
        a.ashrae = ComputeAshraePmv({c.tdbC, a.radiantC, c.airSpeedMS, c.rhPercent, c.met, c.clo, c.pressureKPa});
        if (a.ashrae.ok()) {
            a.set.range = SetRange::Ok;
            a.set.setC = a.ashrae.setC;
        } else {
            a.set = ComputeSet({c.tdbC, a.radiantC, c.airSpeedMS, c.rhPercent, c.met, c.clo, c.pressureKPa});
        }
    }
    a.operativeC = OperativeTemperatureAshrae55C(c.tdbC, a.radiantC, c.airSpeedMS);
    if (c.tpmaC)
        a.adaptiveAshrae = AdaptiveComfortAshrae55AtAirSpeed(*c.tpmaC, c.tdbC, a.radiantC, c.airSpeedMS);
    if (c.trmC)
        a.adaptiveEn = AdaptiveComfortEn16798(*c.trmC, a.operativeC, c.airSpeedMS);
    if (c.wind10MS)
        a.utci = ComputeUtciFromRelativeHumidity(c.tdbC, a.radiantC, *c.wind10MS, c.rhPercent);
    return a;
}

std::optional<int> En16798CategoryOf(const En16798Comfort& comfort)
{
    for (int i = 0; i < En16798Categories; ++i)
        if (comfort.acceptable[static_cast<size_t>(i)])
            return i;
    return std::nullopt;
}

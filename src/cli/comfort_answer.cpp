#include "comfort_answer.h"

bool ComfortAnswer::Answered() const
{
    return PmvOk() && set.ok() && (!adaptiveAshrae || adaptiveAshrae->ok()) && (!adaptiveEn || adaptiveEn->ok()) &&
           (!utci || utci->ok());
}

ComfortAnswer AnswerComfortCase(const ComfortCase& c)
{
    ComfortAnswer a;
    const ComfortSettings& s = c.settings;
    a.radiantC = c.trC ? *c.trC : c.tdbC;
    static_cast<ModelPmv&>(a) = PmvBySettings(s, c.tdbC, a.radiantC, c.rhPercent);
    if (s.model == PmvModel::Iso7730) {
        a.set = ComputeSet({c.tdbC, a.radiantC, s.airSpeedMS, c.rhPercent, s.met, s.clo, s.pressureKPa});
    } else {
        if (a.ashrae.ok()) {
            a.set.range = SetRange::Ok;
            a.set.setC = a.ashrae.setC;
        } else {
            a.set = ComputeSet({c.tdbC, a.radiantC, s.airSpeedMS, c.rhPercent, s.met, s.clo, s.pressureKPa});
        }
    }
    a.operativeC = OperativeTemperatureAshrae55C(c.tdbC, a.radiantC, s.airSpeedMS);
    if (c.tpmaC)
        a.adaptiveAshrae = AdaptiveComfortAshrae55AtAirSpeed(*c.tpmaC, c.tdbC, a.radiantC, s.airSpeedMS);
    if (c.trmC)
        a.adaptiveEn = AdaptiveComfortEn16798(*c.trmC, a.operativeC, s.airSpeedMS);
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

#include "moist_air_relations.h"

#include "funcoes.h"

float DewPointFromVapourPressure(float tC, float pvKPa)
{
    return static_cast<float>(TFuncoes::DewPoint(tC, pvKPa, 5000, 1e-7f));
}

MoistAirState StateFromVapourPressure(float tC, float pvKPa, float pKPa)
{
    MoistAirState s;
    s.dryBulbC = tC;
    s.saturationKPa = static_cast<float>(TFuncoes::SaturationPressure(tC));
    s.vapourKPa = pvKPa;
    s.relativeHumidity = static_cast<float>(static_cast<double>(pvKPa) / s.saturationKPa);
    s.dewPointC = DewPointFromVapourPressure(tC, pvKPa);
    s.humidityRatio = HumidityRatioFromVapourPressure(pvKPa, pKPa);
    return s;
}

MoistAirState StateFromDewPoint(float tC, float dewPointC, float pKPa)
{
    MoistAirState s;
    s.dryBulbC = tC;
    s.saturationKPa = static_cast<float>(TFuncoes::SaturationPressure(tC));
    s.vapourKPa = static_cast<float>(TFuncoes::SaturationPressure(dewPointC));
    s.relativeHumidity = static_cast<float>(static_cast<double>(s.vapourKPa) / s.saturationKPa);
    s.dewPointC = dewPointC;
    s.humidityRatio = HumidityRatioFromVapourPressure(s.vapourKPa, pKPa);
    return s;
}

MoistAirState StateFromRelativeHumidity(float tC, float relativeHumidity, float pKPa)
{
    MoistAirState s;
    s.dryBulbC = tC;
    s.relativeHumidity = relativeHumidity;
    s.saturationKPa = static_cast<float>(TFuncoes::SaturationPressure(tC));
    s.vapourKPa = static_cast<float>(static_cast<double>(s.saturationKPa) * relativeHumidity);
    s.dewPointC = DewPointFromVapourPressure(tC, s.vapourKPa);
    s.humidityRatio = HumidityRatioFromVapourPressure(s.vapourKPa, pKPa);
    return s;
}

MoistAirState StateFromWetBulb(float tC, float twbC, float pKPa)
{
    return StateFromRelativeHumidity(tC, TFuncoes::RelativeHumidity(tC, twbC, pKPa), pKPa);
}

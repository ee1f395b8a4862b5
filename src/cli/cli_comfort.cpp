// hygrovia-cli comfort: PMV and PPD (ISO 7730) of one state of the air and,
// with a prevailing mean outdoor temperature, the adaptive model of ASHRAE 55.

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "cli_common.h"
#include "command_options.h"
#include "comfort/adaptive_comfort.h"
#include "comfort/pmv.h"
#include "convert/conversion_messages.h"

namespace {

const char* const ComfortUsage =
    "Uso: hygrovia-cli comfort --tdb T --rh UR [--tr T] [--air-speed V] [--met M] [--clo C]\n"
    "                          [--t-pma T] [--format text|json]\n"
    "\n"
    "Calcula o PMV e o PPD (ISO 7730, modelo de Fanger) e, com --t-pma, o conforto\n"
    "adaptativo da ASHRAE 55 para ambientes ventilados naturalmente.\n"
    "  --tdb T          temperatura do ar (bulbo seco), °C\n"
    "  --rh UR          umidade relativa, %\n"
    "  --tr T           temperatura radiante média, °C (padrão: a do ar)\n"
    "  --air-speed V    velocidade relativa do ar, m/s, de 0 a 1 (padrão: 0,1)\n"
    "  --met M          taxa metabólica, met, de 0,8 a 4 (padrão: 1,1)\n"
    "  --clo C          isolamento da vestimenta, clo, de 0 a 2 (padrão: 0,5)\n"
    "  --t-pma T        temperatura externa média predominante, °C (média dos 7 dias anteriores)\n"
    "  --format         text (padrão) ou json\n"
    "Com o ar fora dos limites do modelo (ISO 7730: 10-30 °C do ar, 10-40 °C radiante,\n"
    "pressão de vapor até 2700 Pa; adaptativo: t_pma de 10 a 33,5 °C) não há resposta,\n"
    "e a saída diz por quê.\n";


// The program's words for a prevailing mean outdoor temperature outside the
// adaptive model.
std::string AdaptiveOutsideText()
{
    return "temperatura externa média predominante fora de " + DecimalComma(AdaptiveMinPrevailingC, "%g") + " a " +
           DecimalComma(AdaptiveMaxPrevailingC, "%g") + " °C";
}

// A value of the JSON answer, to 0.01 as the text gives it.
double Hundredths(double value) { return std::round(value * 100) / 100; }

}  // namespace

int RunComfort(const std::vector<std::string>& args)
{
    ComfortOptions options;
    std::string error;
    if (!ParseComfortOptions(args, options, error))
        return UsageError(error, ComfortUsage);
    if (options.help) {
        std::fputs(ComfortUsage, stdout);
        return ExitOk;
    }
    const double tdb = *options.tdb;
    const double rh = *options.rh;
    const std::optional<double>& tpma = options.tpma;
    const ComfortSettings& settings = options.settings;

    const double radiant = options.tr ? *options.tr : tdb;
    const PmvResult pmv = ComputePmv({tdb, radiant, settings.airSpeedMS, rh, settings.met, settings.clo});
    // ASHRAE 55's adaptive model at the air speed given: the operative
    // temperature weighted by it, the upper limits raised above 0.6 m/s.
    std::optional<AdaptiveComfort> adaptive;
    double operativeC = 0;
    if (tpma) {
        const AdaptiveAirSpeedComfort a = AdaptiveComfortAshrae55AtAirSpeed(*tpma, tdb, radiant, settings.airSpeedMS);
        operativeC = a.operativeTempC;
        if (a.ok())
            adaptive = a.comfort;
    }
    const bool answered = pmv.ok() && (!tpma || adaptive);

    if (options.json) {
        nlohmann::json j;
        j["pmv"] = pmv.ok() ? nlohmann::json(Hundredths(pmv.pmv)) : nlohmann::json(nullptr);
        j["ppd"] = pmv.ok() ? nlohmann::json(std::round(pmv.ppd * 10) / 10) : nlohmann::json(nullptr);
        if (!pmv.ok())
            j["pmv_outside_model"] = PmvRangeText(pmv.range);
        if (tpma) {
            if (adaptive) {
                const AdaptiveComfort& c = *adaptive;
                j["adaptive"] = {{"operative_temperature", Hundredths(operativeC)},
                                 {"comfort_temperature", Hundredths(c.comfortTempC)},
                                 {"limits_80", {Hundredths(c.limits80.lowC), Hundredths(c.limits80.highC)}},
                                 {"limits_90", {Hundredths(c.limits90.lowC), Hundredths(c.limits90.highC)}},
                                 {"acceptable_80", c.acceptable80},
                                 {"acceptable_90", c.acceptable90}};
            } else {
                j["adaptive"] = {{"reason", AdaptiveOutsideText()}};
            }
        }
        std::printf("%s\n", j.dump(2).c_str());
    } else {
        if (pmv.ok()) {
            std::printf("PMV: %s\nPPD: %s %%\n", DecimalComma(pmv.pmv, "%.2f").c_str(), DecimalComma(pmv.ppd, "%.1f").c_str());
            if (!pmv.pmvInRecommendedRange)
                std::printf("(a ISO 7730 recomenda o PMV só entre -2 e +2)\n");
        } else {
            std::printf("PMV: fora do domínio do modelo (%s)\n", PmvRangeText(pmv.range));
        }
        if (tpma && adaptive) {
            const AdaptiveComfort& c = *adaptive;
            std::printf("Temperatura operativa de conforto: %s °C\n", DecimalComma(c.comfortTempC, "%.2f").c_str());
            std::printf("Aceitável 80 %%: %s a %s °C (%s)\n", DecimalComma(c.limits80.lowC, "%.2f").c_str(),
                        DecimalComma(c.limits80.highC, "%.2f").c_str(), c.acceptable80 ? "sim" : "não");
            std::printf("Aceitável 90 %%: %s a %s °C (%s)\n", DecimalComma(c.limits90.lowC, "%.2f").c_str(),
                        DecimalComma(c.limits90.highC, "%.2f").c_str(), c.acceptable90 ? "sim" : "não");
        } else if (tpma) {
            std::printf("Modelo adaptativo: fora do domínio (t_pma de 10 a 33,5 °C)\n");
        }
    }
    return answered ? ExitOk : ExitRefused;
}

// hygrovia-cli comfort: PMV and PPD (ISO 7730) of one state of the air and,
// with a prevailing mean outdoor temperature, the adaptive model of ASHRAE 55.

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "cli_common.h"
#include "convert/conversion_messages.h"
#include "comfort/adaptive_comfort.h"
#include "comfort/pmv.h"
#include "convert/conversion_job.h"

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
    "  --air-speed V    velocidade relativa do ar, m/s (padrão: 0,1)\n"
    "  --met M          taxa metabólica, met (padrão: 1,1)\n"
    "  --clo C          isolamento da vestimenta, clo (padrão: 0,5)\n"
    "  --t-pma T        temperatura externa média predominante, °C (média dos 7 dias anteriores)\n"
    "  --format         text (padrão) ou json\n"
    "Fora dos limites do modelo (ISO 7730: 10-30 °C do ar, 10-40 °C radiante, 0-1 m/s,\n"
    "0,8-4 met, 0-2 clo, pressão de vapor até 2700 Pa; adaptativo: t_pma de 10 a 33,5 °C)\n"
    "não há resposta, e a saída diz por quê.\n";

// The program's words for a state outside the PMV model.
const char* PmvRangeText(PmvRange range)
{
    switch (range) {
    case PmvRange::Ok:
        return "";
    case PmvRange::MetabolicRate:
        return "taxa metabólica fora de 0,8 a 4 met";
    case PmvRange::Clothing:
        return "vestimenta fora de 0 a 2 clo";
    case PmvRange::AirTemperature:
        return "temperatura do ar fora de 10 a 30 °C";
    case PmvRange::RadiantTemperature:
        return "temperatura radiante média fora de 10 a 40 °C";
    case PmvRange::AirSpeed:
        return "velocidade do ar fora de 0 a 1 m/s";
    case PmvRange::VapourPressure:
        return "umidade fora de 0 a 100 % ou pressão de vapor acima de 2700 Pa";
    case PmvRange::NoConvergence:
        return "temperatura da superfície da vestimenta não encontrada";
    }
    return "";
}

}  // namespace

int RunComfort(const std::vector<std::string>& args)
{
    std::optional<double> tdb, rh, tr, tpma;
    double airSpeed = 0.1, met = 1.1, clo = 0.5;
    bool json = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::fputs(ComfortUsage, stdout);
            return ExitOk;
        }
        if (i + 1 >= args.size())
            return UsageError(a.rfind("--", 0) == 0 ? "falta o valor de " + a : "argumento inesperado: " + a,
                              ComfortUsage);
        const std::string& value = args[++i];
        if (a == "--format") {
            if (value != "text" && value != "json")
                return UsageError("formato inválido em --format: " + value + " (use text ou json)", ComfortUsage);
            json = value == "json";
            continue;
        }
        double number = 0;
        // Temperatures may be negative; the rest may not.
        if (!ParseDecimal(value, number))
            return UsageError("número inválido em " + a + ": " + value, ComfortUsage);
        if (a == "--tdb")
            tdb = number;
        else if (a == "--rh")
            rh = number;
        else if (a == "--tr")
            tr = number;
        else if (a == "--t-pma")
            tpma = number;
        else if (a == "--air-speed")
            airSpeed = number;
        else if (a == "--met")
            met = number;
        else if (a == "--clo")
            clo = number;
        else
            return UsageError("opção desconhecida: " + a, ComfortUsage);
    }
    if (!tdb || !rh)
        return UsageError("faltam --tdb e --rh", ComfortUsage);

    const double radiant = tr ? *tr : *tdb;
    const PmvResult pmv = ComputePmv({*tdb, radiant, airSpeed, *rh, met, clo});
    std::optional<AdaptiveComfort> adaptive;
    if (tpma)
        adaptive = AdaptiveComfortAshrae55(*tpma, OperativeTemperatureC(*tdb, radiant));
    const bool answered = pmv.ok() && (!tpma || adaptive);

    if (json) {
        nlohmann::json j;
        j["pmv"] = pmv.ok() ? nlohmann::json(std::round(pmv.pmv * 100) / 100) : nlohmann::json(nullptr);
        j["ppd"] = pmv.ok() ? nlohmann::json(std::round(pmv.ppd * 10) / 10) : nlohmann::json(nullptr);
        if (!pmv.ok())
            j["pmv_outside_model"] = PmvRangeText(pmv.range);
        if (tpma) {
            if (adaptive) {
                const AdaptiveComfort& c = *adaptive;
                j["adaptive"] = {{"comfort_temperature", std::round(c.comfortTempC * 100) / 100},
                                 {"limits_80", {c.limits80.lowC, c.limits80.highC}},
                                 {"limits_90", {c.limits90.lowC, c.limits90.highC}},
                                 {"acceptable_80", c.acceptable80},
                                 {"acceptable_90", c.acceptable90}};
            } else {
                j["adaptive"] = nullptr;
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

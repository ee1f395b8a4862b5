// hygrovia-cli strategies: the passive design strategies of one or more
// weather files, hour by hour, as a report, a spreadsheet row per file or
// JSON.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_common.h"
#include "engine/text_utf8.h"
#include "command_options.h"
#include "convert/conversion_messages.h"
#include "strategies/file_strategies.h"
#include "strategies/strategies_report.h"

namespace {

const char* const StrategiesUsage =
    "Uso: hygrovia-cli strategies ENTRADA... [--format text|csv|json] [--jobs N]\n"
    "                             [--pressure KPA | --altitude M | --station-pressure] [--humidity dp|rh]\n"
    "                             [--start D/M/H] [--end D/M/H] [parâmetros]\n"
    "\n"
    "Estratégias bioclimáticas hora a hora: quantas horas são confortáveis como estão\n"
    "e quantas ficam confortáveis com ventilação, resfriamento evaporativo, massa\n"
    "térmica com ventilação noturna, ganhos internos ou aquecimento solar passivo;\n"
    "as demais pedem ar condicionado ou aquecimento. Cada hora é julgada pelo PMV da\n"
    "ASHRAE 55 (temperatura radiante igual à do ar), à umidade absoluta W da hora:\n"
    "  T_baixa(W): bulbo seco do PMV -0,5 com a vestimenta de inverno, ar parado\n"
    "  (0,1 m/s); T_alta(W): do PMV +0,5 com a de verão. Abaixo de T_baixa a hora é\n"
    "  fria, acima de T_alta quente, entre elas neutra.\n"
    "  Conforto: neutra com W <= --w-max; Desumidificação: neutra com W > --w-max.\n"
    "  Ventilação: quente, com PMV <= +0,5 à velocidade --vent-speed (efeito de\n"
    "  resfriamento do ar em movimento pela SET).\n"
    "  Resfriamento evaporativo: quente, e algum estado na linha de bulbo úmido\n"
    "  constante entre TBS e TBS - efetividade (TBS - TBU) está em Conforto.\n"
    "  Massa térmica com ventilação noturna: quente, até --mass-delta acima de\n"
    "  T_alta, e a hora --mass-lag horas antes esteve --mass-drop abaixo da sua T_alta.\n"
    "  Ganhos internos: fria com TBS >= --balance-point.\n"
    "  Aquecimento solar passivo (EPW): fria, com TBS + R / --solar-capacity >= T_baixa,\n"
    "  R a radiação global horizontal média desta hora e das anteriores (--solar-hours\n"
    "  horas ao todo); sem radiação no arquivo: sem dados.\n"
    "  Ar condicionado: quente sem ventilação, evaporativo nem massa térmica.\n"
    "  Aquecimento: fria sem ganhos internos nem solar passivo.\n"
    "  Total passivo: conforto e as horas frias ou quentes com alguma estratégia passiva.\n"
    "Parâmetros (padrão; faixa):\n"
    "  --met M                  taxa metabólica (1,1; 1 a 4 met)\n"
    "  --clo-summer C           vestimenta de verão (0,5; 0 a 1,5 clo)\n"
    "  --clo-winter C           vestimenta de inverno (1,0; 0 a 1,5 clo)\n"
    "  --w-max G                umidade absoluta máxima de conforto (12; 1 a 30 g/kg)\n"
    "  --vent-speed V           velocidade do ar na ventilação (1,0; 0,1 a 2 m/s)\n"
    "  --evap-effectiveness E   efetividade do resfriamento evaporativo (0,8; 0 a 1)\n"
    "  --mass-delta K           excesso máximo sobre T_alta (12; 0 a 30 °C)\n"
    "  --mass-lag H             horas até a noite que resfria a massa (8; 1 a 24)\n"
    "  --mass-drop K            quanto a noite fica abaixo de T_alta (3; 0 a 20 °C)\n"
    "  --balance-point T        ponto de equilíbrio dos ganhos internos (12,8; -10 a 30 °C)\n"
    "  --solar-capacity C       W/m² de radiação por °C de ganho (50; 1 a 1000)\n"
    "  --solar-hours H          horas de radiação na média (8; 1 a 24)\n"
    "  --format text|csv|json   relatório em texto (padrão), uma linha CSV por arquivo\n"
    "                           ou JSON (uma lista, um elemento por arquivo)\n"
    "  --jobs N                 arquivos analisados ao mesmo tempo (de 1 a 64; padrão: um\n"
    "                           por núcleo; nunca mais que os arquivos)\n"
    "  --pressure, --altitude, --station-pressure, --humidity, --start, --end: como em props\n"
    "As horas antes do período (massa térmica, solar) vêm do próprio arquivo; um ano\n"
    "inteiro dá a volta do fim para o começo.\n";

std::vector<FileStrategies> AnalyseAll(const StrategiesOptions& options)
{
    std::vector<FileStrategies> results(options.inputs.size());
    ForEachIndex(results.size(), options.jobs, [&](size_t i) {
        ConversionEntries e = options.entries;
        e.inputPath = options.inputs[i];
        results[i] = StrategiesOfFile(e, options.settings);
    });
    return results;
}

}  // namespace

int RunStrategies(const std::vector<std::string>& args)
{
    StrategiesOptions options;
    std::string error;
    if (!ParseStrategiesOptions(args, options, error))
        return UsageError(error, StrategiesUsage);
    if (options.help) {
        return PrintHelp(StrategiesUsage);
    }

    const std::vector<FileStrategies> results = AnalyseAll(options);
    bool failed = false;
    nlohmann::json array = nlohmann::json::array();
    std::string text;
    if (options.format == SummaryFormat::Csv)
        text = StrategiesCsvHeader() + "\n";
    for (size_t i = 0; i < results.size(); ++i) {
        const FileStrategies& r = results[i];
        if (!r.analysis) {
            failed = true;
            // Names are shown as UTF-8 whatever bytes they were given in.
            const std::string name = TextAsUtf8(options.inputs[i]);
            const std::string why = TextAsUtf8(DescribeConversionNamingFile(r.result, ConversionKind::Properties));
            Say(name + ": " + why);
            if (options.format == SummaryFormat::Csv)
                text += StrategiesCsvErrorRow(name, why) + "\n";
            else if (options.format == SummaryFormat::Json)
                array.push_back({{"file", name}, {"error", why}});
            continue;
        }
        switch (options.format) {
        case SummaryFormat::Text:
            text += (text.empty() ? "" : "\n") + StrategiesText(r);
            break;
        case SummaryFormat::Csv:
            text += StrategiesCsvRow(r) + "\n";
            break;
        case SummaryFormat::Json:
            array.push_back(StrategiesJson(r));
            break;
        case SummaryFormat::Pdf:
            break;  // not offered by strategies
        }
    }
    if (options.format == SummaryFormat::Json)
        text = array.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!WriteStandardOutput(text)) {
        Say(WriteFailedMessage);
        return ExitRefused;
    }
    return failed ? ExitRefused : ExitOk;
}

// hygrovia-cli summary: the climate summary and design conditions of one or
// more weather files, as a report, a spreadsheet row per file or JSON.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_common.h"
#include "engine/text_utf8.h"
#include "engine/atomic_file.h"
#include "command_options.h"
#include "convert/conversion_messages.h"
#include "summary/file_summary.h"
#include "summary/summary_report.h"

namespace {

const char* const SummaryUsage =
    "Uso: hygrovia-cli summary ENTRADA... [--format text|csv|json] [--jobs N] [--output SAIDA [--force]]\n"
    "     hygrovia-cli summary ENTRADA --format pdf --output SAIDA.pdf [--force]\n"
    "                          [--pressure KPA | --altitude M | --station-pressure] [--humidity dp|rh]\n"
    "                          [--start D/M/H] [--end D/M/H] [--model ashrae|iso]\n"
    "                          [--met M] [--clo C] [--air-speed V]\n"
    "                          [--hdd-base B[,B...]] [--cdd-base B[,B...]]\n"
    "\n"
    "Resume o clima de arquivos TRY ou EPW: condições de projeto, tabela mensal,\n"
    "horas por faixa de temperatura de bulbo seco (2 °C), graus-dia e graus-hora,\n"
    "amplitude diária, dia de projeto de resfriamento, dia médio de cada mês e\n"
    "horas de conforto por mês:\n"
    "PMV, modelos adaptativos da ASHRAE 55 e da EN 16798-1 e, em arquivos EPW, UTCI\n"
    "à sombra com o vento do arquivo e sem vento.\n"
    "  --format text|csv|json  relatório em texto (padrão), uma linha CSV por arquivo\n"
    "                          com as condições de projeto, ou JSON com tudo (uma\n"
    "                          lista, um elemento por arquivo); um arquivo que falhou\n"
    "                          tem no CSV e no JSON o seu lugar com a mensagem do erro\n"
    "  --format pdf            o relatório completo de um arquivo em PDF (A4): tabelas,\n"
    "                          carta psicrométrica, gráfico mensal, mapa anual, graus-dia\n"
    "                          e dia de projeto; pede --output\n"
    "  --output SAIDA          grava num arquivo em vez da saída padrão (- é a saída\n"
    "                          padrão), inteiro ou nada: um arquivo que já existia só é\n"
    "                          trocado quando o novo foi gravado por completo\n"
    "  --force                 substitui um arquivo de saída existente (só com --output)\n"
    "  --jobs N                arquivos resumidos ao mesmo tempo (de 1 a 64; padrão: um\n"
    "                          por núcleo; nunca mais que os arquivos)\n"
    "  --hdd-base, --cdd-base  bases dos graus-dia e graus-hora de aquecimento e de\n"
    "                          resfriamento (padrão 18 °C; até 8, de -50 a 50, separadas\n"
    "                          por vírgula, decimais com ponto: --hdd-base 18,20.5)\n"
    "  --pressure, --altitude, --station-pressure, --humidity, --start, --end:\n"
    "                          como em props\n"
    "  --model ashrae|iso      modelo do PMV: ASHRAE 55 (padrão; efeito de resfriamento\n"
    "                          do ar em movimento pela SET, à pressão das horas) ou ISO 7730\n"
    "  --met, --clo, --air-speed  atividade, vestimenta e velocidade do ar das horas\n"
    "                          de conforto pelo PMV (padrão: 1,1 met, 0,5 clo, 0,1 m/s;\n"
    "                          ASHRAE 55: de 1 a 4 met, de 0 a 1,5 clo, de 0 a 2 m/s;\n"
    "                          ISO 7730: de 0,8 a 4 met, de 0 a 2 clo, de 0 a 1 m/s)\n"
    "\n"
    "Definições: um valor de p % é o quantil das horas, linear entre as duas\n"
    "estatísticas de ordem vizinhas (h = (N - 1) q); resfriamento e evaporação\n"
    "\"excedidos em p % das horas\" usam q = 1 - p/100, aquecimento 99,6 % e 99 % usam\n"
    "q = 0,004 e 0,01. Um valor coincidente médio é a média da outra grandeza nas horas\n"
    "em que a grandeza de projeto está a até 0,5 (°C ou kJ/kg) do valor de projeto.\n";

// Each file summarised on its own; `jobs` threads take the next file in
// turn, so every result is the same whatever the number of jobs.
std::vector<FileSummary> SummariseAll(const SummaryOptions& options)
{
    std::vector<FileSummary> results(options.inputs.size());
    ForEachIndex(results.size(), options.jobs, [&](size_t i) {
        ConversionEntries e = options.entries;
        e.inputPath = options.inputs[i];
        results[i] = SummariseFile(e, options.comfort, StrategySettings{}, options.bases);
    });
    return results;
}

}  // namespace

int RunSummary(const std::vector<std::string>& args)
{
    SummaryOptions options;
    std::string error;
    if (!ParseSummaryOptions(args, options, error))
        return UsageError(error, SummaryUsage);
    if (options.help) {
        return PrintHelp(SummaryUsage);
    }
    if (options.format == SummaryFormat::Pdf) {
        // hygrovia-cli gives the PDF to hygrovia-cli-pictures (main.cpp).
        Say("hygrovia-cli: o PDF é desenhado por hygrovia-cli-pictures");
        return ExitUsage;
    }
    if (!options.output.empty() &&
        !MayWriteOutput(options.inputs, options.output, options.force, "Arquivo do resumo já existente.", error)) {
        Say(error);
        return ExitRefused;
    }

    const std::vector<FileSummary> results = SummariseAll(options);
    bool failed = false;
    nlohmann::json array = nlohmann::json::array();
    std::string text;
    if (options.format == SummaryFormat::Csv)
        text = SummaryCsvHeader(options.bases) + "\n";
    // Every input has its place in the order given: a failed one is said on
    // standard error and, in CSV and JSON, stands in the output with its
    // message.
    for (size_t i = 0; i < results.size(); ++i) {
        const FileSummary& r = results[i];
        if (!r.summary) {
            failed = true;
            // Names are shown as UTF-8 whatever bytes they were given in.
            const std::string name = TextAsUtf8(options.inputs[i]);
            const std::string why = TextAsUtf8(DescribeConversionNamingFile(r.result, ConversionKind::Properties));
            Say(name + ": " + why);
            if (options.format == SummaryFormat::Csv)
                text += SummaryCsvErrorRow(options.inputs[i], why, options.bases) + "\n";
            else if (options.format == SummaryFormat::Json)
                array.push_back(SummaryErrorJson(name, why));
            continue;
        }
        switch (options.format) {
        case SummaryFormat::Text:
            text += (text.empty() ? "" : "\n") + SummaryText(*r.summary);
            break;
        case SummaryFormat::Csv:
            text += SummaryCsvRow(*r.summary) + "\n";
            break;
        case SummaryFormat::Json:
            array.push_back(SummaryJson(*r.summary));
            break;
        case SummaryFormat::Pdf:
            break;  // written by RunSummaryPdf
        }
    }
    if (options.format == SummaryFormat::Json)
        text = array.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";  // an array, also for one file
    int writeError = 0;
    if (!options.output.empty()) {
        if (!WriteFileAtomically(options.output, text, writeError)) {
            Say("Arquivo do resumo não pôde ser gravado: " + options.output + " (" + WriteErrorText(writeError) + ")");
            return ExitRefused;
        }
    } else if (!WriteStandardOutput(text)) {
        Say(WriteFailedMessage);
        return ExitRefused;
    }
    return failed ? ExitRefused : ExitOk;
}

// hygrovia-cli wind: the wind of one or more EPW files: the wind rose by
// direction and speed class and the prevailing wind of each month, of every
// hour or of the hours the passive strategies choose, as a report, CSV
// blocks or JSON.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_common.h"
#include "command_options.h"
#include "convert/conversion_messages.h"
#include "engine/text_utf8.h"
#include "report/report_table.h"
#include "wind/file_wind.h"
#include "wind/wind_report.h"

namespace {

const char* const WindUsage =
    "Uso: hygrovia-cli wind ENTRADA... [--format text|csv|json] [--jobs N]\n"
    "                       [--sectors 8|12|16] [--speeds 0.5,2,4,6,8]\n"
    "                       [--when all|ventilation|warm|cold | --db-min T --db-max T]\n"
    "                       [--months LISTA] [--hours LISTA]\n"
    "                       [--pressure KPA | --altitude M | --station-pressure] [--humidity dp|rh]\n"
    "                       [--start D/M/H] [--end D/M/H]\n"
    "\n"
    "A rosa dos ventos de cada arquivo EPW: quantas horas o vento soprou de cada\n"
    "direção em cada faixa de velocidade, e a direção predominante e a velocidade\n"
    "média de cada mês. Só arquivos EPW têm vento (campos 21 e 22); TRY e dados\n"
    "brutos são recusados.\n"
    "Contagem:\n"
    "  A direção é de onde o vento vem, em graus a partir do norte no sentido horário.\n"
    "  Os setores, de 360/N graus, são centrados nas direções, o norte primeiro; cada\n"
    "  um fica com a sua borda de baixo: com 16 setores o N vai de 348,75 a 11,25\n"
    "  (11,25 já é NNE); 360 é o norte. Com 12 setores eles se chamam pelo azimute\n"
    "  do centro (0°, 30°, ..., 330°).\n"
    "  Abaixo da primeira velocidade é calmaria: contada à parte, em nenhum setor.\n"
    "  Faixas de velocidade: [v0, v1), [v1, v2), ..., [vn, ∞), cada uma com a sua\n"
    "  borda de baixo.\n"
    "  Uma hora sem direção ou velocidade (999 no arquivo), com direção fora de 0 a\n"
    "  360 ou velocidade fora de 0 a 40 m/s fica de fora e é contada.\n"
    "  As porcentagens são das horas com dados de vento, calmarias incluídas.\n"
    "  Predominante: a direção com mais horas no mês, sem as calmarias (empate: a\n"
    "  primeira a partir do norte); a velocidade média do mês inclui as calmarias.\n"
    "Opções:\n"
    "  --format text|csv|json   relatório em texto (padrão); CSV: para cada arquivo uma\n"
    "                           linha \"arquivo,NOME\" e as tabelas (título, cabeçalho,\n"
    "                           linhas, nota; decimal com vírgula), arquivos separados por\n"
    "                           uma linha vazia; JSON: uma lista, um elemento por arquivo\n"
    "  --sectors 8|12|16        número de setores (padrão: 16)\n"
    "  --speeds LISTA           bordas das faixas de velocidade em m/s, crescentes,\n"
    "                           separadas por vírgula, decimais com ponto; a primeira\n"
    "                           (maior que 0) é o limite da calmaria (padrão: 0.5,2,4,6,8;\n"
    "                           até 10 valores, até 40 m/s)\n"
    "  --when all|ventilation|warm|cold\n"
    "                           horas contadas: todas (padrão); as de ventilação (a\n"
    "                           primeira estratégia da hora é a ventilação, como em\n"
    "                           strategies com os parâmetros padrão); as quentes ou as\n"
    "                           frias (a classe térmica de strategies)\n"
    "  --db-min T, --db-max T   só as horas com TBS de T_min a T_max °C (de -70 a 70;\n"
    "                           uma ponta só deixa a outra aberta); não combinam com --when\n"
    "  --months LISTA           meses contados: 6-8, 1,2,12 ou 11-2 (padrão: todos)\n"
    "  --hours LISTA            horas do dia contadas, de 0 a 23 (a hora h de um EPW é\n"
    "                           h-1): 8-18, 0,6,12 ou 20-5 (padrão: todas)\n"
    "  --jobs N                 arquivos analisados ao mesmo tempo (de 1 a 64; padrão: um\n"
    "                           por núcleo; nunca mais que os arquivos)\n"
    "  --pressure, --altitude, --station-pressure, --humidity, --start, --end: como em props\n";

// Why a file read well has no rose.
const char* const NoWindMessage = "sem dados de vento: só arquivos EPW têm vento";

std::vector<FileWind> AnalyseAll(const WindOptions& options)
{
    std::vector<FileWind> results(options.inputs.size());
    ForEachIndex(results.size(), options.jobs, [&](size_t i) {
        ConversionEntries e = options.entries;
        e.inputPath = options.inputs[i];
        results[i] = WindOfFile(e, options.request);
    });
    return results;
}

}  // namespace

int RunWind(const std::vector<std::string>& args)
{
    WindOptions options;
    std::string error;
    if (!ParseWindOptions(args, options, error))
        return UsageError(error, WindUsage);
    if (options.help)
        return PrintHelp(WindUsage);

    const std::vector<FileWind> results = AnalyseAll(options);
    bool failed = false;
    nlohmann::json array = nlohmann::json::array();
    std::string text;
    for (size_t i = 0; i < results.size(); ++i) {
        const FileWind& r = results[i];
        // Names are shown as UTF-8 whatever bytes they were given in.
        const std::string name = TextAsUtf8(options.inputs[i]);
        const std::string block = text.empty() ? "" : "\n";
        if (!r.ok()) {
            failed = true;
            const std::string why =
                r.result.ok() ? std::string(NoWindMessage)
                              : TextAsUtf8(DescribeConversionNamingFile(r.result, ConversionKind::Properties));
            Say(name + ": " + why);
            if (options.format == SummaryFormat::Csv)
                text += block + "arquivo," + CsvField(name) + "\nerro," + CsvField(why) + "\n";
            else if (options.format == SummaryFormat::Json)
                array.push_back({{"file", name}, {"error", why}});
            continue;
        }
        switch (options.format) {
        case SummaryFormat::Text:
            text += block + WindText(r);
            break;
        case SummaryFormat::Csv:
            text += block + "arquivo," + CsvField(name) + "\n" + ReportTablesCsv(WindTables(r));
            break;
        case SummaryFormat::Json:
            array.push_back(WindJson(r));
            break;
        case SummaryFormat::Pdf:
            break;  // not offered by wind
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

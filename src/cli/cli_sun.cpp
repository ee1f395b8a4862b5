// hygrovia-cli sun: the sun at the site of one or more weather files: the
// radiation on the horizontal and the façades by month, a window's shading
// mask and the sun's position hour by hour, as a report, CSV blocks or JSON.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_common.h"
#include "command_options.h"
#include "convert/conversion_messages.h"
#include "engine/text_utf8.h"
#include "report/report_table.h"
#include "solar/file_solar.h"
#include "solar/solar_report.h"

namespace {

const char* const SunUsage =
    "Uso: hygrovia-cli sun ENTRADA... [--format text|csv|json] [--jobs N]\n"
    "                      [--sky perez|isotropic] [--albedo R] [--surface AZ/INCL]...\n"
    "                      [--facade AZ [--overhang A] [--fin-cw B] [--fin-ccw B] [--hot T] [--cold T]]\n"
    "                      [--latitude G --longitude G --time-zone H] [--positions]\n"
    "                      [--pressure KPA | --altitude M | --station-pressure] [--humidity dp|rh]\n"
    "                      [--start D/M/H] [--end D/M/H]\n"
    "\n"
    "O sol no local de cada arquivo: a radiação incidente por mês no plano horizontal e\n"
    "nas fachadas N, NE, L, SE, S, SO, O e NO (kWh/m²), o julgamento da máscara de sombra\n"
    "de uma janela e, a pedido, a posição do sol em cada hora.\n"
    "Convenções:\n"
    "  O registro da hora h de um arquivo EPW cobre a hora de h-1 a h na hora legal\n"
    "  padrão do local (sem horário de verão); o sol é tomado no meio da hora, h-0,5.\n"
    "  As horas 0 a 23 de um arquivo TRY ou de dados brutos contam como as horas 1 a 24.\n"
    "  Posição geométrica do centro do sol vista do local (algoritmo SPA do NREL, com a\n"
    "  paralaxe), sem refração; azimute a partir do norte, no sentido horário (leste 90°).\n"
    "  Radiação numa superfície de inclinação β: direta DNI·cos θ (θ o ângulo de\n"
    "  incidência; nada com o sol atrás da superfície), difusa do céu pelo modelo de\n"
    "  Perez (1990) ou isotrópica DHI·(1 + cos β)/2, refletida pelo solo GHI·ρ·(1 - cos β)/2.\n"
    "  Uma hora sem radiação no arquivo fica fora das somas e é contada.\n"
    "  Máscara de sombra (--facade): HSA = azimute do sol - azimute da fachada (positivo\n"
    "  no sentido horário), VSA = atan(tan(altitude)/cos HSA). A janela está sombreada\n"
    "  quando VSA >= α (beiral), HSA >= β_cw ou -HSA >= β_ccw (aletas); 90° é nenhum\n"
    "  dispositivo. Só contam as horas em que o sol incide na fachada (|HSA| < 90°, sol\n"
    "  acima do horizonte): superaquecidas com TBS >= --hot, subaquecidas com TBS <= --cold.\n"
    "  O beiral proposto é o menor (o maior α, em graus inteiros) que sombreia 90 % das\n"
    "  horas superaquecidas, com as aletas dadas.\n"
    "  O local vem da linha LOCATION de um arquivo EPW; --latitude, --longitude e\n"
    "  --time-zone substituem as partes dele e são obrigatórios para TRY e dados brutos,\n"
    "  que não trazem radiação: só a posição do sol e a máscara (horas, sem energia).\n"
    "Opções:\n"
    "  --format text|csv|json   relatório em texto (padrão); CSV: para cada arquivo uma\n"
    "                           linha \"arquivo,NOME\" e as tabelas (título, cabeçalho,\n"
    "                           linhas, nota; decimal com vírgula), arquivos separados por\n"
    "                           uma linha vazia; JSON: uma lista, um elemento por arquivo\n"
    "  --sky perez|isotropic    modelo do céu (padrão: perez)\n"
    "  --albedo R               refletância do solo (0,2; de 0 a 1)\n"
    "  --surface AZ/INCL        mais uma superfície: azimute (0 a 360) e inclinação (0 a\n"
    "                           90°, 0 horizontal); até 8 vezes\n"
    "  --facade AZ              azimute da fachada da janela (0 a 360)\n"
    "  --overhang A             ângulo de corte do beiral, α (90; de 0 a 90)\n"
    "  --fin-cw B, --fin-ccw B  ângulos de corte das aletas, β_cw e β_ccw (90; de 0 a 90)\n"
    "  --hot T, --cold T        TBS das horas superaquecidas e subaquecidas (26 e 18 °C;\n"
    "                           de -70 a 70, --hot maior que --cold); pedem --facade\n"
    "  --latitude G             latitude (de -90 a 90, norte positivo)\n"
    "  --longitude G            longitude (de -180 a 180, leste positivo)\n"
    "  --time-zone H            fuso da hora do arquivo (de -12 a 14; Brasília -3)\n"
    "  --positions              a posição do sol em cada hora do período (altitude e\n"
    "                           azimute em graus): só com --format json ou csv\n"
    "  --jobs N                 arquivos analisados ao mesmo tempo (de 1 a 64; padrão: um\n"
    "                           por núcleo; nunca mais que os arquivos)\n"
    "  --pressure, --altitude, --station-pressure, --humidity, --start, --end: como em props\n";

// "sem local: dê --latitude, --longitude e --time-zone", naming only the parts missing.
std::string NoSiteMessage(const SolarSite::Missing& missing)
{
    std::vector<std::string> names;
    if (missing.latitude)
        names.push_back("--latitude");
    if (missing.longitude)
        names.push_back("--longitude");
    if (missing.timeZone)
        names.push_back("--time-zone");
    std::string list;
    for (size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? " e " : ", ") + names[i];
    return "sem local: dê " + list;
}

std::vector<FileSolar> AnalyseAll(const SunOptions& options)
{
    std::vector<FileSolar> results(options.inputs.size());
    ForEachIndex(results.size(), options.jobs, [&](size_t i) {
        ConversionEntries e = options.entries;
        e.inputPath = options.inputs[i];
        results[i] = SolarOfFile(e, options.request);
    });
    return results;
}

}  // namespace

int RunSun(const std::vector<std::string>& args)
{
    SunOptions options;
    std::string error;
    if (!ParseSunOptions(args, options, error))
        return UsageError(error, SunUsage);
    if (options.help)
        return PrintHelp(SunUsage);

    const std::vector<FileSolar> results = AnalyseAll(options);
    bool failed = false;
    nlohmann::json array = nlohmann::json::array();
    std::string text;
    for (size_t i = 0; i < results.size(); ++i) {
        const FileSolar& r = results[i];
        // Names are shown as UTF-8 whatever bytes they were given in.
        const std::string name = TextAsUtf8(options.inputs[i]);
        const std::string block = text.empty() ? "" : "\n";
        if (!r.ok()) {
            failed = true;
            const std::string why = r.result.ok() ? NoSiteMessage(r.site.missing)
                                                  : TextAsUtf8(DescribeConversionNamingFile(
                                                        r.result, ConversionKind::Properties));
            Say(name + ": " + why);
            if (options.format == SummaryFormat::Csv)
                text += block + "arquivo," + CsvField(name) + "\nerro," + CsvField(why) + "\n";
            else if (options.format == SummaryFormat::Json)
                array.push_back({{"file", name}, {"error", why}});
            continue;
        }
        switch (options.format) {
        case SummaryFormat::Text:
            text += block + SolarText(r);
            break;
        case SummaryFormat::Csv: {
            std::vector<ReportTable> tables = SolarTables(r);
            if (options.request.positions)
                tables.push_back(SolarPositionsTable(r));
            text += block + "arquivo," + CsvField(name) + "\n";
            if (r.problem == SolarProblem::NoRadiation)
                text += std::string("aviso,") + CsvField(kSolarNoRadiation) + "\n";
            text += ReportTablesCsv(tables);
            break;
        }
        case SummaryFormat::Json:
            array.push_back(SolarJson(r));
            break;
        case SummaryFormat::Pdf:
            break;  // not offered by sun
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

// hygrovia-cli summary: the climate summary and design conditions of one or
// more weather files, as a report, a spreadsheet row per file or JSON.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_common.h"
#include "conversion_options.h"
#include "convert/conversion_messages.h"
#include "summary/file_summary.h"
#include "summary/summary_report.h"

namespace {

const char* const SummaryUsage =
    "Uso: hygrovia-cli summary ENTRADA... [--format text|csv|json] [--jobs N]\n"
    "                          [--pressure KPA | --altitude M | --station-pressure] [--humidity dp|rh]\n"
    "                          [--start D/M/H] [--end D/M/H] [--met M] [--clo C] [--air-speed V]\n"
    "\n"
    "Resume o clima de arquivos TRY ou EPW: condições de projeto, tabela mensal e\n"
    "horas por faixa de temperatura de bulbo seco (2 °C).\n"
    "  --format text|csv|json  relatório em texto (padrão), uma linha CSV por arquivo\n"
    "                          com as condições de projeto, ou JSON com tudo\n"
    "  --jobs N                arquivos resumidos ao mesmo tempo (padrão: um por núcleo)\n"
    "  --pressure, --altitude, --station-pressure, --humidity, --start, --end:\n"
    "                          como em props\n"
    "  --met, --clo, --air-speed  atividade, vestimenta e velocidade do ar das horas\n"
    "                          de conforto pelo PMV (padrão: 1,1 met, 0,5 clo, 0,1 m/s)\n"
    "\n"
    "Definições: um valor de p % é o quantil das horas, linear entre as duas\n"
    "estatísticas de ordem vizinhas (h = (N - 1) q); resfriamento e evaporação\n"
    "\"excedidos em p % das horas\" usam q = 1 - p/100, aquecimento 99,6 % e 99 % usam\n"
    "q = 0,004 e 0,01. Um valor coincidente médio é a média da outra grandeza nas horas\n"
    "em que a grandeza de projeto está a até 0,5 (°C ou kJ/kg) do valor de projeto.\n";

enum class Format { Text, Csv, Json };

struct SummaryOptions : WeatherOptions {
    std::vector<std::string> inputs;
    Format format = Format::Text;
    unsigned jobs = 0;  // 0: one per core
    ComfortSettings comfort;
    bool help = false;
};

bool ParseSummaryOptions(const std::vector<std::string>& args, SummaryOptions& options, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const OptionParse shared = ParseWeatherOption(args, i, options, error);
        if (shared == OptionParse::Failed)
            return false;
        if (shared == OptionParse::Handled)
            continue;
        if (a == "--help" || a == "-h") {
            options.help = true;
            return true;
        }
        if (a == "--met" || a == "--clo" || a == "--air-speed") {
            std::string value;
            if (!TakeOptionValue(args, i, value, error))
                return false;
            double number = 0;
            if (!ParseDecimal(value, number) || number < 0) {
                error = "número inválido em " + a + ": " + value;
                return false;
            }
            (a == "--met" ? options.comfort.met : a == "--clo" ? options.comfort.clo : options.comfort.airSpeedMS) =
                number;
            continue;
        }
        if (a == "--format" || a == "--jobs") {
            std::string value;
            if (!TakeOptionValue(args, i, value, error))
                return false;
            if (a == "--format") {
                if (value == "text")
                    options.format = Format::Text;
                else if (value == "csv")
                    options.format = Format::Csv;
                else if (value == "json")
                    options.format = Format::Json;
                else {
                    error = "formato inválido em --format: " + value + " (use text, csv ou json)";
                    return false;
                }
            } else {
                int jobs = 0;
                if (!ParseWholeNumber(value, 4, jobs) || jobs < 1) {
                    error = "número inválido em --jobs: " + value;
                    return false;
                }
                options.jobs = static_cast<unsigned>(jobs);
            }
        } else if (a == "--") {
            options.inputs.insert(options.inputs.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        } else if (a.size() > 1 && a[0] == '-') {
            error = "opção desconhecida: " + a;
            return false;
        } else {
            options.inputs.push_back(a);
        }
    }
    if (!FinishWeatherOptions(options, error))
        return false;
    if (options.inputs.empty()) {
        error = "falta o arquivo de entrada";
        return false;
    }
    return true;
}

// Each file summarised on its own; `jobs` threads take the next file in
// turn, so every result is the same whatever the number of jobs.
std::vector<FileSummary> SummariseAll(const SummaryOptions& options)
{
    std::vector<FileSummary> results(options.inputs.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < results.size(); i = next++) {
            ConversionEntries e = options.entries;
            e.inputPath = options.inputs[i];
            results[i] = SummariseFile(e, options.comfort);
        }
    };
    unsigned jobs = options.jobs ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    jobs = static_cast<unsigned>(std::min<size_t>(jobs, results.size()));
    std::vector<std::thread> threads;
    for (unsigned j = 1; j < jobs; ++j)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
    return results;
}

}  // namespace

int RunSummary(const std::vector<std::string>& args)
{
    SummaryOptions options;
    options.entries.kind = ConversionKind::Properties;
    std::string error;
    if (!ParseSummaryOptions(args, options, error))
        return UsageError(error, SummaryUsage);
    if (options.help) {
        std::fputs(SummaryUsage, stdout);
        return ExitOk;
    }

    const std::vector<FileSummary> results = SummariseAll(options);
    bool failed = false;
    nlohmann::json array = nlohmann::json::array();
    std::string text;
    if (options.format == Format::Csv)
        text = SummaryCsvHeader() + "\n";
    for (size_t i = 0; i < results.size(); ++i) {
        const FileSummary& r = results[i];
        if (!r.summary) {
            failed = true;
            Say(options.inputs[i] + ": " + DescribeConversionNamingFile(r.result, ConversionKind::Properties));
            continue;
        }
        switch (options.format) {
        case Format::Text:
            text += (text.empty() ? "" : "\n") + SummaryText(*r.summary);
            break;
        case Format::Csv:
            text += SummaryCsvRow(*r.summary) + "\n";
            break;
        case Format::Json:
            array.push_back(SummaryJson(*r.summary));
            break;
        }
    }
    if (options.format == Format::Json) {
        // One object for one file, an array for several.
        const nlohmann::json& doc = options.inputs.size() == 1 && !array.empty() ? array[0] : array;
        text = doc.dump(2) + "\n";
    }
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        Say("Erro ao gravar o arquivo de saída");
        return ExitRefused;
    }
    return failed ? ExitRefused : ExitOk;
}

// hygrovia-cli summary --format pdf: the climate report of one weather file
// as a PDF, as the analysis window's "Salvar PDF..." writes it.

#include <memory>
#include <string>

#include <QFile>

#include "cli_common.h"
#include "engine/text_utf8.h"
#include "cli_qt.h"
#include "command_options.h"
#include "convert/conversion_messages.h"
#include "plot/plot_loader.h"
#include "summary/file_summary.h"
#include "summary/qt/climate_report.h"
#include "summary/qt/report_pdf.h"

namespace {

const char* const SummaryPdfUsage =
    "Uso: hygrovia-cli summary ENTRADA --format pdf --output SAIDA.pdf [--force] [opções do summary]\n"
    "\n"
    "hygrovia-cli summary --help mostra as opções.\n";

// The file's base name, as the report names it.
std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int RunSummaryPdf(const std::vector<std::string>& args)
{
    SummaryOptions options;
    std::string error;
    if (!ParseSummaryOptions(args, options, error))
        return UsageError(error, SummaryPdfUsage);
    if (options.help || options.format != SummaryFormat::Pdf)
        return UsageError("use hygrovia-cli summary ENTRADA --format pdf --output SAIDA.pdf", SummaryPdfUsage);
    const std::string& input = options.inputs.front();
    if (!MayWriteOutput({input}, options.output, options.force, "Arquivo do relatório já existente.", error)) {
        Say(error);
        return ExitRefused;
    }

    // The hours read once, as the analysis window reads them: with an EPW
    // file's sun and wind where its later fields are numbers.
    ConversionEntries entries = options.entries;
    entries.inputPath = input;
    WeatherHoursLimits limits;
    limits.solarAndWind = true;
    auto hours = std::make_shared<WeatherHours>(LoadWeatherHours(entries, limits));
    if (!hours->result.ok() && hours->result.epw)
        hours = std::make_shared<WeatherHours>(LoadWeatherHours(entries));
    if (!hours->result.ok()) {
        Say(input + ": " + DescribeConversionNamingFile(hours->result, ConversionKind::Properties));
        return ExitRefused;
    }
    FileSummary result = SummariseHours(*hours, entries, options.comfort, StrategySettings{}, options.bases);
    if (!result.summary) {
        Say(input + ": " + DescribeConversionNamingFile(result.result, ConversionKind::Properties));
        return ExitRefused;
    }
    result.summary->file = TextAsUtf8(BaseName(input));

    const auto gui = StartGui();
    const ReportDocument report =
        ClimateReportDocument(*result.summary, PlotDataOf(*hours, input), entries, hours->result.epw);
    int writeError = 0;
    if (!WriteReportPdf(QFile::decodeName(options.output.c_str()), report, &writeError)) {
        Say("Arquivo do relatório não pôde ser gravado: " + options.output + WriteReason(writeError));
        return ExitRefused;
    }
    Say("Relatório do clima gravado em " + options.output);
    return ExitOk;
}

// hygrovia-cli process: the air states and air-handling processes of one or
// more project files, with their loads, as a table, JSON or CSV.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cli_common.h"
#include "command_options.h"
#include "engine/text_utf8.h"
#include "processes/process_report.h"

namespace {

const char* const ProcessUsage =
    "Uso: hygrovia-cli process PROJETO.json... [--format text|json|csv]\n"
    "\n"
    "Estados do ar e processos de tratamento de ar com suas cargas: mistura, aquecimento,\n"
    "resfriamento sensível, serpentina de resfriamento (ADP e fator de by-pass, ou o\n"
    "estado de saída), umidificação evaporativa e a vapor. O projeto é um arquivo JSON:\n"
    "  {\"pressure_kPa\": 101.325 (ou \"altitude_m\": 760),\n"
    "   \"states\": [{\"name\": \"EXT\", \"db\": 32, \"wb\": 24}, {\"name\": \"RET\", \"db\": 24, \"rh\": 50}],\n"
    "   \"processes\": [\n"
    "     {\"type\": \"mix\", \"name\": \"MIS\", \"inputs\": [\"EXT\", \"RET\"], \"flows_m3h\": [1000, 3000]},\n"
    "     {\"type\": \"cool\", \"name\": \"INS\", \"input\": \"MIS\", \"adp\": 12, \"bypass_factor\": 0.1},\n"
    "     {\"type\": \"heat\", \"name\": \"SUP\", \"input\": \"INS\", \"db\": 18},\n"
    "     {\"type\": \"steam\", \"name\": \"UMI\", \"input\": \"SUP\", \"rh\": 50}]}\n"
    "Um estado é dado pela TBS com outra propriedade (db, wb, dp, rh em %, w em g/kg,\n"
    "h em kJ/kg) ou por w com h. Tipos: mix (inputs, flows_m3h), heat e sensible_cool\n"
    "(db ou power_kW), cool (adp com bypass_factor, ou leaving: {db, rh|wb}),\n"
    "evaporative (effectiveness, padrão 0,8), steam (w ou rh; steam_C, padrão 100).\n"
    "Cada processo recebe a vazão da sua entrada; dê flow_m3h (m³/h) quando a entrada\n"
    "ainda não tem vazão. O nome de um processo nomeia o estado que sai dele.\n"
    "Uma chave desconhecida ou repetida e um projeto sem estados são recusados.\n"
    "  --format text|json|csv   tabelas em texto (padrão), JSON ou CSV\n"
    "JSON: sempre uma lista, também para um projeto, com um elemento por projeto na\n"
    "ordem dada: {\"file\", \"pressure_kPa\", \"states\", \"processes\"}, ou\n"
    "{\"file\", \"error\"} no lugar de um projeto recusado.\n"
    "CSV: um bloco por projeto na ordem dada, com uma linha em branco entre os\n"
    "blocos: a linha \"Arquivo,NOME\" e as tabelas Estados e Processos (cada uma com\n"
    "a linha do título, o cabeçalho, as linhas e a nota, uma linha em branco entre\n"
    "elas; decimais com ponto), ou a linha \"Erro,MENSAGEM\" de um projeto recusado.\n"
    "\"-\" lê o projeto da entrada padrão. Saída 1 quando um projeto é recusado.\n";

constexpr const char* StandardInputName = "entrada padrão";

// One project file read and computed; a refused one says why on stderr.
ProjectAnswer Answer(const std::string& input)
{
    ProjectAnswer a;
    a.file = input == "-" ? StandardInputName : input;
    const std::string name = TextAsUtf8(a.file);
    std::string text;
    std::string why;
    if (!ReadWholeInput(input, text, why)) {
        a.error = "Arquivo de projeto não pode ser aberto: " + name + " (" + why + ")";
    } else {
        const ProjectReading reading = ReadProjectJson(text);
        if (!reading.ok) {
            a.error = "Projeto " + name + ": " + reading.reason;
        } else {
            ProjectResult result = ComputeProject(reading.project);
            if (result.ok())
                a.result = std::move(result);
            else
                a.error = "Projeto " + name + ": " + ProjectRefusalText(result.refusal);
        }
    }
    if (!a.result)
        Say(a.error);
    return a;
}

}  // namespace

int RunProcess(const std::vector<std::string>& args)
{
    ProcessOptions options;
    std::string error;
    if (!ParseProcessOptions(args, options, error))
        return UsageError(error, ProcessUsage);
    if (options.help) {
        if (!WriteStandardOutput(ProcessUsage)) {
            Say("Erro ao gravar o arquivo de saída");
            return ExitRefused;
        }
        return ExitOk;
    }
    std::vector<ProjectAnswer> answers;
    bool failed = false;
    for (const std::string& input : options.inputs) {
        answers.push_back(Answer(input));
        failed = failed || !answers.back().result;
    }
    std::string out;
    switch (options.format) {
    case ProcessFormat::Json:
        out = ProjectAnswersJson(answers);
        break;
    case ProcessFormat::Csv:
        out = ProjectAnswersCsv(answers);
        break;
    case ProcessFormat::Text:
        out = ProjectAnswersText(answers);
        break;
    }
    if (!WriteStandardOutput(out)) {
        Say("Erro ao gravar o arquivo de saída");
        return ExitRefused;
    }
    return failed ? ExitRefused : ExitOk;
}

// hygrovia-cli props: TRY file to psychrometric properties file, with the
// checks of the properties dialog in the same order.

#include <cstdio>
#include <string>

#include "cli_common.h"
#include "conversion_options.h"
#include "engine/funcoes.h"

namespace {

const char* const PropsUsage =
    "Uso: hygrovia-cli props ENTRADA.TRY SAIDA [--pressure KPA | --altitude M]\n"
    "                        [--start D/M/H] [--end D/M/H] [--force]\n"
    "\n"
    "Gera o arquivo de propriedades psicrométricas do ar das horas do intervalo.\n"
    "  --pressure KPA   pressão barométrica em kPa (\"101.325\" ou \"101,325\")\n"
    "  --altitude M     altitude do local em metros (padrão: 0)\n"
    "  --start D/M/H    início do intervalo (padrão: 1/1/0)\n"
    "  --end D/M/H      fim do intervalo (padrão: 31/12/23)\n"
    "  --force          substitui um arquivo de saída existente\n"
    "  SAIDA \"-\"        escreve na saída padrão\n";

}  // namespace

int RunProps(const std::vector<std::string>& args)
{
    ConversionOptions options;
    std::string error;
    if (!ParseConversionOptions(args, false, options, error))
        return UsageError(error, PropsUsage);
    if (options.help) {
        std::fputs(PropsUsage, stdout);
        return ExitOk;
    }

    float value = 0;
    if (!ParseEnvironmentValue(options, value)) {
        Say("Valor inválido em dados de entrada");
        return ExitRefused;
    }
    TFuncoes engine;
    Funcoes = &engine;
    const CliDate& s = options.start;
    const CliDate& e = options.end;
    if (!engine.SetInterval(s.day, s.month, s.hour, e.day, e.month, e.hour)) {
        Say("Intervalo de tempo nao adequado");
        return ExitRefused;
    }
    if (!CheckOutput(options, "Arquivo psicrométrico já existente."))
        return ExitRefused;
    if (!engine.OpenTryInput(options.input.c_str())) {
        Say("Arquivo TRY de entrada não pode ser aberto");
        return ExitRefused;
    }
    if (!OpenOutput(options.output, true, engine)) {
        engine.CloseTryInput();
        Say("Arquivo de saida não pode ser aberto");
        return ExitRefused;
    }
    SetEnvironment(options, value, engine);

    const int lines = engine.GenerateProperties();
    engine.CloseTryInput();
    if (!engine.ClosePropsOutput()) {
        Say("Erro ao gravar o arquivo de saída");
        return ExitRefused;
    }
    Say("Arquivo psicrométrico gerado");
    Say(std::to_string(lines) + " horas gravadas");
    return ExitOk;
}

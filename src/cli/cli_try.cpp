// hygrovia-cli try: raw hourly data to a TRY file, with the checks of the
// TRY generation dialog in the same order.

#include <cstdio>
#include <string>

#include "cli_common.h"
#include "conversion_options.h"
#include "convert/try_messages.h"
#include "engine/funcoes.h"

namespace {

const char* const TryUsage =
    "Uso: hygrovia-cli try ENTRADA SAIDA.TRY [--wet-bulb | --rh] [--pressure KPA | --altitude M]\n"
    "                      [--start D/M/H] [--end D/M/H] [--data-start D/M/H] [--force]\n"
    "\n"
    "Gera um arquivo TRY a partir de dados horários brutos (uma hora por linha:\n"
    "temperatura de bulbo seco em décimos de °C e a segunda coluna).\n"
    "  --wet-bulb         segunda coluna: temperatura de bulbo úmido em décimos de °C (padrão)\n"
    "  --rh               segunda coluna: umidade relativa do ar em %\n"
    "  --pressure KPA     pressão barométrica em kPa (\"101.325\" ou \"101,325\")\n"
    "  --altitude M       altitude do local em metros (padrão: 0)\n"
    "  --start D/M/H      início do intervalo (padrão: 1/1/0)\n"
    "  --end D/M/H        fim do intervalo (padrão: 31/12/23)\n"
    "  --data-start D/M/H data e hora da primeira linha do arquivo de entrada (padrão: 1/1/0)\n"
    "  --force            substitui um arquivo TRY existente\n"
    "  SAIDA.TRY \"-\"      escreve na saída padrão\n";

}  // namespace

int RunTry(const std::vector<std::string>& args)
{
    ConversionOptions options;
    std::string error;
    if (!ParseConversionOptions(args, true, options, error))
        return UsageError(error, TryUsage);
    if (options.help) {
        std::fputs(TryUsage, stdout);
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
    const CliDate& d = options.dataStart;
    if (!engine.SetInterval(s.day, s.month, s.hour, e.day, e.month, e.hour)) {
        Say("Intervalo de tempo nao adequado");
        return ExitRefused;
    }
    if (!engine.SetDataStart(d.day, d.month, d.hour)) {
        Say("Inicio dos dados no arquivo nao adequado");
        return ExitRefused;
    }
    if (!CheckOutput(options, "Arquivo TRY já existente."))
        return ExitRefused;
    if (!engine.OpenRawInput(options.input.c_str())) {
        Say("Arquivo Arq de entrada não pode ser aberto");
        return ExitRefused;
    }
    if (!OpenOutput(options.output, false, engine)) {
        engine.CloseRawInput();
        Say("Arquivo de saida não pode ser aberto");
        return ExitRefused;
    }
    SetEnvironment(options, value, engine);
    engine.SetRhInput(options.rhInput);

    const TryResult result = engine.GenerateTry();
    engine.CloseRawInput();
    const bool closed = engine.CloseTryOutput();
    const std::string records = std::to_string(result.records) + " registros gravados";
    if (!result.ok()) {
        Say(DescribeTryStop(result));
        Say(records);
        return ExitRefused;
    }
    if (!closed) {
        Say("Erro ao gravar o arquivo TRY");
        return ExitRefused;
    }
    Say("Arquivo TRY gerado");
    Say(records);
    return ExitOk;
}

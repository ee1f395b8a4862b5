// hygrovia-cli try: raw hourly data to a TRY file, with the checks of the
// TRY generation dialog in the same order.

#include <cstdio>
#include <string>

#include "cli_common.h"
#include "conversion_command.h"

namespace {

const char* const TryUsage =
    "Uso: hygrovia-cli try ENTRADA SAIDA.TRY [--wet-bulb | --rh]\n"
    "                      [--pressure KPA | --altitude M | --station-pressure] [--humidity dp|rh]\n"
    "                      [--start D/M/H] [--end D/M/H] [--data-start D/M/H] [--force]\n"
    "\n"
    "Gera um arquivo TRY a partir de dados horários brutos (uma hora por linha:\n"
    "temperatura de bulbo seco em décimos de °C e a segunda coluna) ou de um arquivo\n"
    "climático EPW (as datas são as do arquivo; as horas de 29 de fevereiro são omitidas).\n"
    "  --wet-bulb           segunda coluna: temperatura de bulbo úmido em décimos de °C (padrão,\n"
    "                       exceto num nome com \".rh.\")\n"
    "  --rh                 segunda coluna: umidade relativa do ar em % (padrão num nome com\n"
    "                       \".rh.\", como local.rh.raw)\n"
    "  --pressure KPA       pressão barométrica em kPa (\"101.325\" ou \"101,325\")\n"
    "  --altitude M         altitude do local em metros (padrão: 0; EPW: a do arquivo)\n"
    "  --station-pressure   EPW: a pressão da estação, hora a hora (campo 10)\n"
    "  --humidity dp|rh     EPW: umidade a partir do ponto de orvalho (dp, padrão) ou da\n"
    "                       umidade relativa (rh)\n"
    "  --start D/M/H        início do intervalo (padrão: 1/1/0)\n"
    "  --end D/M/H          fim do intervalo (padrão: 31/12/23)\n"
    "  --data-start D/M/H   data e hora da primeira linha dos dados brutos (padrão: 1/1/0)\n"
    "  --force              substitui um arquivo TRY existente\n"
    "  SAIDA.TRY \"-\"        escreve na saída padrão\n";

}  // namespace

int RunTry(const std::vector<std::string>& args)
{
    ConversionOptions options;
    std::string error;
    if (!ParseConversionOptions(args, ConversionKind::Try, options, error))
        return UsageError(error, TryUsage);
    if (options.help) {
        return PrintHelp(TryUsage);
    }

    return RunConversionCommand(options);
}

// hygrovia-cli props: TRY file to psychrometric properties file, with the
// checks of the properties dialog in the same order.

#include <cstdio>
#include <string>

#include "cli_common.h"
#include "conversion_command.h"

namespace {

const char* const PropsUsage =
    "Uso: hygrovia-cli props ENTRADA SAIDA [--pressure KPA | --altitude M | --station-pressure]\n"
    "                        [--humidity dp|rh] [--start D/M/H] [--end D/M/H] [--csv] [--force]\n"
    "\n"
    "Gera o arquivo de propriedades psicrométricas do ar das horas do intervalo. A\n"
    "ENTRADA é um arquivo TRY ou um arquivo climático EPW (reconhecido pelo conteúdo:\n"
    "a primeira linha começa com LOCATION).\n"
    "  --pressure KPA       pressão barométrica em kPa (\"101.325\" ou \"101,325\"; de 50 a 110)\n"
    "  --altitude M         altitude do local em metros (de -400 a 5500; padrão: 0; EPW: a do\n"
    "                       arquivo, que deve estar na mesma faixa)\n"
    "  --station-pressure   EPW: a pressão da estação, hora a hora (campo 10)\n"
    "  --humidity dp|rh     EPW: umidade a partir do ponto de orvalho (dp, campo 8,\n"
    "                       padrão) ou da umidade relativa (rh, campo 9)\n"
    "  --start D/M/H        início do intervalo (padrão: 1/1/0)\n"
    "  --end D/M/H          fim do intervalo (padrão: 31/12/23)\n"
    "  --csv                valores separados por vírgulas, com cabeçalho de nomes e unidades\n"
    "  --force              substitui um arquivo de saída existente\n"
    "  SAIDA \"-\"            escreve na saída padrão\n";

}  // namespace

int RunProps(const std::vector<std::string>& args)
{
    ConversionOptions options;
    std::string error;
    if (!ParseConversionOptions(args, ConversionKind::Properties, options, error))
        return UsageError(error, PropsUsage);
    if (options.help) {
        return PrintHelp(PropsUsage);
    }

    return RunConversionCommand(options);
}

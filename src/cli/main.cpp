// hygrovia-cli: the conversions and the chart without windows.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli_common.h"

namespace {

const char* const Usage =
    "Uso: hygrovia-cli COMANDO ARGUMENTOS...\n"
    "\n"
    "Comandos:\n"
    "  props  ENTRADA SAIDA       gera o arquivo de propriedades psicrométricas do ar\n"
    "  try    ENTRADA SAIDA.TRY   gera um arquivo TRY de dados brutos ou de um EPW\n"
    "  chart  ENTRADA.TRY SAIDA.bmp|SAIDA.png   desenha a carta psicrométrica\n"
    "  summary ENTRADA...         resume o clima: condições de projeto, meses e faixas\n"
    "  plot   ENTRADA SAIDA.png|SAIDA.svg|SAIDA.pdf   desenha a carta com filtros e cores\n"
    "\n"
    "hygrovia-cli COMANDO --help mostra as opções de cada comando.\n";

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return UsageError("falta o comando", Usage);
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(Usage, stdout);
        return ExitOk;
    }
    if (command == "props")
        return RunProps(args);
    if (command == "try")
        return RunTry(args);
    if (command == "summary")
        return RunSummary(args);
    if (command == "chart")
        return RunChart(args);
    if (command == "plot")
        return RunPlot(args);
    return UsageError("comando desconhecido: " + command, Usage);
}

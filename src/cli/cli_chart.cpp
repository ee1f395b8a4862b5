#include "cli_common.h"

int RunChart(const std::vector<std::string>&)
{
    Say("hygrovia-cli chart: ainda não disponível");
    return ExitRefused;
}

#include "cli_common.h"

int RunTry(const std::vector<std::string>&)
{
    Say("hygrovia-cli try: ainda não disponível");
    return ExitRefused;
}

// hygrovia-cli: the conversions, the summary and the comfort model without
// windows and without Qt; the picture commands and the summary's PDF run in
// hygrovia-cli-pictures, which this program starts, so that a command that
// draws nothing loads no graphics library.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli_common.h"
#include "command_options.h"
#include "hygrovia_version.h"

#ifndef HYGROVIA_PICTURES_RELATIVE
#error "HYGROVIA_PICTURES_RELATIVE: the installed picture program's folder relative to this program's folder"
#endif

namespace {

const char* const Usage =
    "Uso: hygrovia-cli COMANDO ARGUMENTOS...\n"
    "\n"
    "Comandos:\n"
    "  props  ENTRADA SAIDA       gera o arquivo de propriedades psicrométricas do ar\n"
    "  try    ENTRADA SAIDA.TRY   gera um arquivo TRY de dados brutos ou de um EPW\n"
    "  chart  ENTRADA SAIDA.bmp|SAIDA.png   desenha a carta psicrométrica\n"
    "  summary ENTRADA...         resume o clima: condições de projeto, meses, faixas e conforto\n"
    "  comfort --tdb T --rh UR    PMV/PPD (ISO 7730) e conforto adaptativo (ASHRAE 55)\n"
    "  plot   ENTRADA SAIDA.png|SAIDA.svg|SAIDA.pdf   carta com filtros, mapa anual ou dias médios\n"
    "  strategies ENTRADA...      estratégias bioclimáticas hora a hora (horas de cada uma)\n"
    "  process PROJETO.json...    estados do ar e processos de tratamento de ar, com cargas em kW\n"
    "  sun    ENTRADA...          o sol no local: radiação nas fachadas, máscara de sombra, posições\n"
    "  wind   ENTRADA...          rosa dos ventos e vento predominante por mês (EPW)\n"
    "\n"
    "hygrovia-cli COMANDO --help mostra as opções de cada comando. Uma opção com valor\n"
    "se escreve --opção valor ou --opção=valor; depois de -- tudo é arquivo.\n"
    "hygrovia-cli --version mostra a versão.\n";

// The picture program: beside this one in the build tree, in its own folder
// of the installed program (HYGROVIA_PICTURES_RELATIVE from this one's).
std::string PicturesProgram()
{
    const std::string name = "hygrovia-cli-pictures";
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return name;
    const std::string path(self, static_cast<size_t>(n));
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    const std::string beside = folder + name;
    if (::access(beside.c_str(), X_OK) == 0)
        return beside;
    return folder + HYGROVIA_PICTURES_RELATIVE "/" + name;
}

// Replaces this process with the picture program; returns only on failure.
int RunPictures(int argc, char** argv)
{
    const std::string program = PicturesProgram();
    std::vector<char*> args(argv, argv + argc);
    args.push_back(nullptr);
    args[0] = const_cast<char*>(program.c_str());
    std::fflush(nullptr);
    ::execv(program.c_str(), args.data());
    Say("hygrovia-cli: o programa das figuras não pôde ser iniciado: " + program + " (" + std::strerror(errno) + ")");
    return ExitRefused;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return UsageError("falta o comando", Usage);
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "--help" || command == "-h" || command == "help") {
        return PrintHelp(Usage);
    }
    if (command == "--version") {
        return PrintHelp(std::string("hygrovia-cli ") + HygroviaVersion + "\n");
    }
    if (command == "props")
        return RunProps(args);
    if (command == "try")
        return RunTry(args);
    if (command == "summary") {
        // The PDF is drawn: by the picture program.
        SummaryOptions options;
        std::string error;
        if (ParseSummaryOptions(args, options, error) && !options.help && options.format == SummaryFormat::Pdf)
            return RunPictures(argc, argv);
        return RunSummary(args);
    }
    if (command == "comfort")
        return RunComfort(args);
    if (command == "strategies")
        return RunStrategies(args);
    if (command == "process")
        return RunProcess(args);
    if (command == "sun")
        return RunSun(args);
    if (command == "wind")
        return RunWind(args);
    if (command == "chart" || command == "plot")
        return RunPictures(argc, argv);
    return UsageError("comando desconhecido: " + command, Usage);
}

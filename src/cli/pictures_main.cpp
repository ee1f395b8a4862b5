// hygrovia-cli-pictures: the picture commands of hygrovia-cli (chart, plot,
// summary --format pdf), which need Qt. hygrovia-cli starts it with its own arguments.

#include <string>
#include <vector>

#include "cli_common.h"

int main(int argc, char** argv)
{
    const std::string command = argc >= 2 ? argv[1] : "";
    const std::vector<std::string> args(argv + (argc >= 2 ? 2 : 1), argv + argc);
    if (command == "chart")
        return RunChart(args);
    if (command == "plot")
        return RunPlot(args);
    if (command == "summary")
        return RunSummaryPdf(args);
    Say("hygrovia-cli-pictures: use hygrovia-cli chart, hygrovia-cli plot ou hygrovia-cli summary --format pdf");
    return ExitUsage;
}

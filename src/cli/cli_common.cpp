#include "cli_common.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "convert/conversion_messages.h"
#include "engine/file_identity.h"

bool TakeTwoFiles(const std::vector<std::string>& positional, std::string& input, std::string& output,
                  std::string& error)
{
    if (positional.size() != 2) {
        error = positional.size() < 2 ? "faltam os arquivos de entrada e de saída" : "argumentos demais";
        return false;
    }
    input = positional[0];
    output = positional[1];
    return true;
}

bool MayWriteOutput(const std::vector<std::string>& inputs, const std::string& output, bool force,
                    const std::string& existsMessage, std::string& why)
{
    for (const std::string& input : inputs) {
        if (SameFile(input, output)) {
            ConversionResult same;
            same.outcome = ConversionOutcome::SameFile;
            why = DescribeConversion(same, ConversionKind::Properties);
            return false;
        }
    }
    struct stat info {};
    if (!force && ::stat(output.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
        why = existsMessage;
        return false;
    }
    return true;
}

int UsageError(const std::string& message, const char* usage)
{
    std::fprintf(stderr, "hygrovia-cli: %s\n%s", message.c_str(), usage);
    return ExitUsage;
}

void Say(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
}

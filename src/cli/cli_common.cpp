#include "cli_common.h"

#include <cstdio>
#include <cstdlib>

#include "engine/funcoes.h"

bool ParseWholeNumber(const std::string& text, size_t maxDigits, int& value)
{
    if (text.empty() || text.size() > maxDigits)
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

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

bool ParseDate(const std::string& text, ConversionDate& date)
{
    const size_t a = text.find('/');
    const size_t b = a == std::string::npos ? a : text.find('/', a + 1);
    if (b == std::string::npos)
        return false;
    ConversionDate d;
    if (!ParseWholeNumber(text.substr(0, a), 4, d.day) || !ParseWholeNumber(text.substr(a + 1, b - a - 1), 4, d.month) ||
        !ParseWholeNumber(text.substr(b + 1), 4, d.hour))
        return false;
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > TFuncoes::DaysInMonth(d.month) || d.hour > 23)
        return false;
    date = d;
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

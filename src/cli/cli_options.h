#pragma once

#include <bitset>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "convert/conversion_job.h"

// The grammar every hygrovia-cli command reads its arguments with: a table
// of the command's options and one loop over the arguments. The messages
// are the program's own, in Portuguese; a usage error makes the command
// print them with its usage and exit with ExitUsage.

// One option of a command: its name with the dashes ("--size"), whether a
// value follows it, and what taking it does. take gets the value ("" for an
// option without one) and returns false with the message in error.
struct OptionRule {
    std::string name;
    bool takesValue = false;
    std::function<bool(const std::string& value, std::string& error)> take;
};

using OptionTable = std::vector<OptionRule>;

// What the loop leaves for the command.
struct ParsedArguments {
    std::vector<std::string> positional;  // in the order given
    bool help = false;                    // --help or -h; the arguments after it were not read
};

// Reads args in order against table: "--name value" and "--name=value" for
// an option that takes a value, "--name" alone for one that does not; "--"
// makes every later argument positional; "--help" or "-h" stops the reading;
// "-" and anything not starting with '-' is positional. The value after an
// option is taken whatever it looks like ("--tdb -5"). False, with the
// message in error, at the first unknown option ("opção desconhecida: X"),
// missing value ("falta o valor de X"), value given to an option that takes
// none, or value its option refuses.
bool ParseOptions(const std::vector<std::string>& args, const OptionTable& table, ParsedArguments& parsed,
                  std::string& error);

// The readers of values, each refusing anything but the whole text in its
// form. Decimal numbers are read by ParseDecimal (convert/conversion_job.h):
// a point or a comma, an optional sign, no exponent.

// Digits only, at most maxDigits of them.
bool ParseWholeNumber(const std::string& text, size_t maxDigits, int& value);

// "D/M/H" with a day that exists in the month and an hour 0-23.
bool ParseDate(const std::string& text, ConversionDate& date);

// "WIDTHxHEIGHT" (or "X"), each side from the minimum given up to maxSide pixels.
bool ParseSize(const std::string& text, int minWidth, int minHeight, int maxSide, int& width, int& height);

// "a", "a-b" (wrapping from high back to low when a > b) or a comma list of
// them, each a whole number in [low, high]: bits gets high - low + 1
// entries, entry n - low true for each n given.
bool ParseNumberSet(const std::string& text, int low, int high, std::vector<bool>& bits);

// The options of the tables, each with its reader and its message.

// An option without a value that runs set.
OptionRule FlagOption(const std::string& name, std::function<void()> set);

// An option without a value that sets flag to true.
OptionRule FlagOption(const std::string& name, bool& flag);

// The value as typed, checked later by whoever uses it.
OptionRule TextOption(const std::string& name, std::string& into);

// A decimal number: "número inválido em NAME: VALUE".
OptionRule DecimalOption(const std::string& name, double& into);

// The same, for a value that has no default.
OptionRule OptionalDecimalOption(const std::string& name, std::optional<double>& into);

// A decimal number within [low, high], both included:
// "valor inválido em NAME: VALUE (use de LOW a HIGH)".
OptionRule BoundedDecimalOption(const std::string& name, double low, double high, double& into);

// A list of distinct decimal numbers separated by commas ("18,20"; a
// decimal in the list takes a point, "18.5,20"), each within low..high, at
// most maxCount: "valor inválido em NAME: VALUE (...)", "valor repetido em
// NAME: VALUE".
OptionRule DecimalListOption(const std::string& name, double low, double high, size_t maxCount,
                             std::vector<double>& into);

// A whole number of at most maxDigits digits, not below min:
// "número inválido em NAME: VALUE".
OptionRule WholeNumberOption(const std::string& name, size_t maxDigits, int min, int& into);

// A date D/M/H: "data inválida em NAME: VALUE (use DIA/MES/HORA)".
OptionRule DateOption(const std::string& name, ConversionDate& into);

// A picture size: "tamanho inválido em NAME: VALUE (use LARGURAxALTURA, de
// MINxMIN até MAXxMAX)".
OptionRule SizeOption(const std::string& name, int minWidth, int minHeight, int maxSide, int& width, int& height);

// Months 1-12 as a set (bit m - 1 for month m):
// "meses inválidos em NAME: VALUE (use por exemplo 6-8 ou 1,2,12)".
OptionRule MonthSetOption(const std::string& name, std::bitset<12>& months);

// Hours 0-23 as a set (bit h for hour h):
// "horas inválidas em NAME: VALUE (use por exemplo 8-18 ou 0,6,12)".
OptionRule HourSetOption(const std::string& name, std::bitset<24>& hours);

// "a, b ou c".
std::string ChoiceList(const std::vector<std::string>& words);

// One of a few words: "REFUSAL em NAME: VALUE (use A, B ou C)", refusal
// being the words of the kind ("formato inválido", "cor inválida").
template <typename T>
OptionRule ChoiceOption(const std::string& name, const std::string& refusal,
                        std::initializer_list<std::pair<const char*, T>> choices, T& into)
{
    const std::vector<std::pair<const char*, T>> table(choices);
    return {name, true, [name, refusal, table, &into](const std::string& value, std::string& error) {
                std::vector<std::string> words;
                for (const auto& [word, choice] : table) {
                    if (value == word) {
                        into = choice;
                        return true;
                    }
                    words.push_back(word);
                }
                error = refusal + " em " + name + ": " + value + " (use " + ChoiceList(words) + ")";
                return false;
            }};
}

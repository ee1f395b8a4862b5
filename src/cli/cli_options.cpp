#include "cli_options.h"

#include <algorithm>

#include "report/report_number.h"
#include "convert/conversion_messages.h"
#include "engine/funcoes.h"

namespace {

const OptionRule* FindOption(const OptionTable& table, const std::string& name)
{
    for (const OptionRule& rule : table)
        if (rule.name == name)
            return &rule;
    return nullptr;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, const OptionTable& table, ParsedArguments& parsed,
                  std::string& error)
{
    std::vector<const OptionRule*> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--") {
            parsed.positional.insert(parsed.positional.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            return true;
        }
        if (a.size() < 2 || a[0] != '-') {
            parsed.positional.push_back(a);
            continue;
        }
        // "--name=value": the name is everything before the first '='.
        const size_t equals = a.rfind("--", 0) == 0 ? a.find('=') : std::string::npos;
        const std::string name = a.substr(0, equals);
        const bool help = name == "--help" || name == "-h";
        const OptionRule* rule = help ? nullptr : FindOption(table, name);
        if (!help && !rule) {
            error = "opção desconhecida: " + name;
            return false;
        }
        // The second value of an option would silently win over the first.
        if (rule && std::find(seen.begin(), seen.end(), rule) != seen.end()) {
            error = "opção repetida: " + name;
            return false;
        }
        seen.push_back(rule);
        std::string value;
        if (equals != std::string::npos) {
            value = a.substr(equals + 1);
            if (help || !rule->takesValue) {
                error = "valor inesperado em " + name + ": " + value + " (a opção não leva valor)";
                return false;
            }
        } else if (help) {
            parsed.help = true;
            return true;
        } else if (rule->takesValue) {
            if (i + 1 >= args.size()) {
                error = "falta o valor de " + name;
                return false;
            }
            value = args[++i];
        }
        if (!rule->take(value, error))
            return false;
    }
    return true;
}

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

bool ParseSize(const std::string& text, int minWidth, int minHeight, int maxSide, int& width, int& height)
{
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    int w = 0;
    int h = 0;
    if (!ParseWholeNumber(text.substr(0, x), 5, w) || !ParseWholeNumber(text.substr(x + 1), 5, h))
        return false;
    if (w < minWidth || h < minHeight || w > maxSide || h > maxSide)
        return false;
    width = w;
    height = h;
    return true;
}

bool ParseNumberSet(const std::string& text, int low, int high, std::vector<bool>& bits)
{
    std::vector<bool> result(static_cast<size_t>(high - low + 1));
    size_t begin = 0;
    for (;;) {
        const size_t comma = text.find(',', begin);
        const std::string item = text.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
        const size_t dash = item.find('-');
        int a = 0;
        int b = 0;
        if (dash == std::string::npos) {
            if (!ParseWholeNumber(item, 2, a))
                return false;
            b = a;
        } else if (!ParseWholeNumber(item.substr(0, dash), 2, a) || !ParseWholeNumber(item.substr(dash + 1), 2, b)) {
            return false;
        }
        if (a < low || a > high || b < low || b > high)
            return false;
        for (int n = a;; n = n == high ? low : n + 1) {
            result[static_cast<size_t>(n - low)] = true;
            if (n == b)
                break;
        }
        if (comma == std::string::npos)
            break;
        begin = comma + 1;
    }
    bits = std::move(result);
    return true;
}

std::string ChoiceList(const std::vector<std::string>& words)
{
    std::string text;
    for (size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : i + 1 == words.size() ? " ou " : ", ") + words[i];
    return text;
}

OptionRule FlagOption(const std::string& name, std::function<void()> set)
{
    return {name, false, [set = std::move(set)](const std::string&, std::string&) {
                set();
                return true;
            }};
}

OptionRule FlagOption(const std::string& name, bool& flag)
{
    return FlagOption(name, [&flag] { flag = true; });
}

OptionRule TextOption(const std::string& name, std::string& into)
{
    return {name, true, [&into](const std::string& value, std::string&) {
                into = value;
                return true;
            }};
}

namespace {

// A decimal number into a double or an optional one.
template <typename Target>
OptionRule AnyDecimalOption(const std::string& name, Target& into)
{
    return {name, true, [name, &into](const std::string& value, std::string& error) {
                double number = 0;
                if (!ParseDecimal(value, number)) {
                    error = "número inválido em " + name + ": " + value;
                    return false;
                }
                into = number;
                return true;
            }};
}

}  // namespace

OptionRule DecimalOption(const std::string& name, double& into) { return AnyDecimalOption(name, into); }

OptionRule OptionalDecimalOption(const std::string& name, std::optional<double>& into)
{
    return AnyDecimalOption(name, into);
}

OptionRule BoundedDecimalOption(const std::string& name, double low, double high, double& into)
{
    return {name, true, [name, low, high, &into](const std::string& value, std::string& error) {
                double number = 0;
                if (!ParseDecimal(value, number) || !(number >= low && number <= high)) {
                    error = "valor inválido em " + name + ": " + value + " (use de " + DecimalComma(low, "%g") +
                            " a " + DecimalComma(high, "%g") + ")";
                    return false;
                }
                into = number;
                return true;
            }};
}

OptionRule DecimalListOption(const std::string& name, double low, double high, size_t maxCount,
                             std::vector<double>& into)
{
    return {name, true, [name, low, high, maxCount, &into](const std::string& value, std::string& error) {
                std::vector<double> numbers;
                size_t start = 0;
                while (true) {
                    const size_t comma = value.find(',', start);
                    const std::string part = value.substr(start, comma == std::string::npos ? comma : comma - start);
                    double number = 0;
                    if (!ParseDecimal(part, number) || !(number >= low && number <= high) ||
                        numbers.size() == maxCount) {
                        error = "valor inválido em " + name + ": " + value + " (use até " + std::to_string(maxCount) +
                                " valores de " + DecimalComma(low, "%g") + " a " + DecimalComma(high, "%g") +
                                " separados por vírgula, decimais com ponto)";
                        return false;
                    }
                    if (std::find(numbers.begin(), numbers.end(), number) != numbers.end()) {
                        error = "valor repetido em " + name + ": " + value;
                        return false;
                    }
                    numbers.push_back(number);
                    if (comma == std::string::npos)
                        break;
                    start = comma + 1;
                }
                into = std::move(numbers);
                return true;
            }};
}

OptionRule WholeNumberOption(const std::string& name, size_t maxDigits, int min, int& into)
{
    return {name, true, [name, maxDigits, min, &into](const std::string& value, std::string& error) {
                int number = 0;
                if (!ParseWholeNumber(value, maxDigits, number) || number < min) {
                    error = "número inválido em " + name + ": " + value;
                    return false;
                }
                into = number;
                return true;
            }};
}

OptionRule DateOption(const std::string& name, ConversionDate& into)
{
    return {name, true, [name, &into](const std::string& value, std::string& error) {
                if (!ParseDate(value, into)) {
                    error = "data inválida em " + name + ": " + value + " (use DIA/MES/HORA)";
                    return false;
                }
                return true;
            }};
}

OptionRule SizeOption(const std::string& name, int minWidth, int minHeight, int maxSide, int& width, int& height)
{
    return {name, true, [=, &width, &height](const std::string& value, std::string& error) {
                if (!ParseSize(value, minWidth, minHeight, maxSide, width, height)) {
                    const std::string max = std::to_string(maxSide);
                    error = "tamanho inválido em " + name + ": " + value + " (use LARGURAxALTURA, de " +
                            std::to_string(minWidth) + "x" + std::to_string(minHeight) + " até " + max + "x" + max +
                            ")";
                    return false;
                }
                return true;
            }};
}

namespace {

// A set option over [low, high] into a bitset of high - low + 1 bits.
template <size_t N>
OptionRule SetOption(const std::string& name, int low, int high, const char* refusal, const char* example,
                     std::bitset<N>& into)
{
    static_assert(N > 0);
    return {name, true, [=, &into](const std::string& value, std::string& error) {
                std::vector<bool> bits;
                if (!ParseNumberSet(value, low, high, bits)) {
                    error = std::string(refusal) + " em " + name + ": " + value + " (use por exemplo " + example + ")";
                    return false;
                }
                into.reset();
                for (size_t i = 0; i < N; ++i)
                    into[i] = bits[i];
                return true;
            }};
}

}  // namespace

OptionRule MonthSetOption(const std::string& name, std::bitset<12>& months)
{
    return SetOption(name, 1, 12, "meses inválidos", "6-8 ou 1,2,12", months);
}

OptionRule HourSetOption(const std::string& name, std::bitset<24>& hours)
{
    return SetOption(name, 0, 23, "horas inválidas", "8-18 ou 0,6,12", hours);
}

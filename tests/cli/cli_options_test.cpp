// The one grammar of hygrovia-cli's options and every command's table, read
// in process: nothing here opens a file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/command_options.h"

namespace {

// Words split at blanks ("" for no words).
std::vector<std::string> Args(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (char c : line) {
        if (c == ' ') {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

// A small table: a flag, a text and a decimal, and what the loop left.
struct Probe {
    bool flag = false;
    std::string text = "unset";
    double number = 0;
    ParsedArguments parsed;
    std::string error;

    bool Parse(const std::vector<std::string>& args)
    {
        const OptionTable table{FlagOption("--flag", flag), TextOption("--text", text),
                                DecimalOption("--number", number)};
        return ParseOptions(args, table, parsed, error);
    }
};

std::string Joined(const std::vector<std::string>& words)
{
    std::string line;
    for (const std::string& w : words)
        line += (line.empty() ? "" : "|") + w;
    return line;
}

}  // namespace

TEST(ParseOptions, NameValueEqualsSeparatorAndHelp)
{
    struct Case {
        std::vector<std::string> args;
        bool flag;
        std::string text;
        std::string positional;  // joined by '|'
        bool help;
    };
    const Case cases[] = {
        {{"a", "--flag", "b"}, true, "unset", "a|b", false},
        {{"--text", "x y", "a"}, false, "x y", "a", false},
        {{"--text=x=y", "a"}, false, "x=y", "a", false},
        {{"--text="}, false, "", "", false},
        {{"--text", "-5"}, false, "-5", "", false},          // a value is taken whatever it looks like
        {{"--text", "--flag"}, false, "--flag", "", false},
        {{"-", "a"}, false, "unset", "-|a", false},           // standard output is a file name
        {{"a", "--", "--flag", "-h", "--bogus"}, false, "unset", "a|--flag|-h|--bogus", false},
        {{"--flag", "--help", "--bogus"}, true, "unset", "", true},  // nothing after --help is read
        {{"-h", "--text"}, false, "unset", "", true},
        {{}, false, "unset", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        Probe p;
        ASSERT_TRUE(p.Parse(c.args)) << p.error;
        EXPECT_EQ(p.flag, c.flag);
        EXPECT_EQ(p.text, c.text);
        EXPECT_EQ(Joined(p.parsed.positional), c.positional);
        EXPECT_EQ(p.parsed.help, c.help);
    }
}

TEST(ParseOptions, RefusalsSayWhich)
{
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--bogus"}, "opção desconhecida: --bogus"},
        {{"a", "--bogus=1", "--flag"}, "opção desconhecida: --bogus"},
        {{"-x"}, "opção desconhecida: -x"},
        {{"--flag", "--text"}, "falta o valor de --text"},
        {{"--flag=yes"}, "valor inesperado em --flag: yes (a opção não leva valor)"},
        {{"--flag="}, "valor inesperado em --flag:  (a opção não leva valor)"},
        {{"--help=1"}, "valor inesperado em --help: 1 (a opção não leva valor)"},
        {{"--number", "1e3"}, "número inválido em --number: 1e3"},
        {{"--number=abc", "--bogus"}, "número inválido em --number: abc"},  // the first fault is said
        {{"--FLAG"}, "opção desconhecida: --FLAG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        Probe p;
        EXPECT_FALSE(p.Parse(c.args));
        EXPECT_EQ(p.error, c.error);
    }
}

// One reader of decimal numbers for every option: a point or a comma, an
// optional sign, digits on at least one side, the whole text.
TEST(DecimalOption, OneFormForEveryNumber)
{
    struct Case {
        std::string text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1.1", true, 1.1},   {"1,1", true, 1.1},   {"+1.1", true, 1.1}, {"-0,5", true, -0.5},
        {"3", true, 3},       {".5", true, 0.5},    {"5.", true, 5},     {"007", true, 7},
        {"", false, 0},       {"+", false, 0},      {".", false, 0},     {"1e3", false, 0},
        {"1E3", false, 0},    {"inf", false, 0},    {"nan", false, 0},   {"0x10", false, 0},
        {"1.1.1", false, 0},  {"1,1,1", false, 0},  {" 1", false, 0},    {"1 ", false, 0},
        {"--1", false, 0},    {"1.1m", false, 0},   {"1'000", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        double value = 0;
        std::string error;
        const bool ok = DecimalOption("--x", value).take(c.text, error);
        EXPECT_EQ(ok, c.ok);
        if (c.ok)
            EXPECT_DOUBLE_EQ(value, c.value);
        else
            EXPECT_EQ(error, "número inválido em --x: " + c.text);
    }
}

TEST(BoundedDecimalOption, EndsIncludedAndTheRangeInTheMessage)
{
    struct Case {
        std::string text;
        bool ok;
    };
    const Case cases[] = {{"0,8", true}, {"4", true}, {"+4.0", true}, {"0.79", false},
                          {"4.01", false}, {"-1", false}, {"abc", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -1;
        std::string error;
        EXPECT_EQ(BoundedDecimalOption("--met", 0.8, 4, value).take(c.text, error), c.ok);
        if (c.ok)
            EXPECT_GE(value, 0.8);
        else {
            EXPECT_EQ(value, -1);
            EXPECT_EQ(error, "valor inválido em --met: " + c.text + " (use de 0,8 a 4)");
        }
    }
}

TEST(ValueReaders, WholeNumbersDatesSizesAndSets)
{
    int n = 0;
    EXPECT_TRUE(ParseWholeNumber("0042", 4, n));
    EXPECT_EQ(n, 42);
    for (const char* bad : {"", "12345", "+1", "-1", "1.0", " 1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseWholeNumber(bad, 4, n));
    }

    struct DateCase {
        const char* text;
        bool ok;
    };
    for (const DateCase& c : {DateCase{"29/2/0", false}, DateCase{"28/2/23", true}, DateCase{"31/4/0", false},
                              DateCase{"31/12/23", true}, DateCase{"1/1/24", false}, DateCase{"1/13/0", false},
                              DateCase{"0/1/0", false}, DateCase{"1/1", false}, DateCase{"1/1/0/0", false},
                              DateCase{"1//0", false}, DateCase{"+1/1/0", false}}) {
        SCOPED_TRACE(c.text);
        ConversionDate d;
        EXPECT_EQ(ParseDate(c.text, d), c.ok);
    }

    struct SizeCase {
        const char* text;
        bool ok;
        int width, height;
    };
    for (const SizeCase& c : {SizeCase{"497x273", true, 497, 273}, SizeCase{"4000X4000", true, 4000, 4000},
                              SizeCase{"496x273", false, 0, 0}, SizeCase{"497x4001", false, 0, 0},
                              SizeCase{"600", false, 0, 0}, SizeCase{"600x", false, 0, 0},
                              SizeCase{"x400", false, 0, 0}, SizeCase{"600x400x2", false, 0, 0},
                              SizeCase{"600*400", false, 0, 0}, SizeCase{"0600x0400", true, 600, 400}}) {
        SCOPED_TRACE(c.text);
        int w = 0, h = 0;
        EXPECT_EQ(ParseSize(c.text, 497, 273, 4000, w, h), c.ok);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }

    // Months 1-12 as bits 0-11, wrapping from December to January.
    struct SetCase {
        const char* text;
        const char* bits;  // January first; "" when refused
    };
    for (const SetCase& c : {SetCase{"6-8", "000001110000"}, SetCase{"11-2", "110000000011"},
                             SetCase{"1,2,12", "110000000001"}, SetCase{"3", "001000000000"},
                             SetCase{"5-5", "000010000000"}, SetCase{"0", ""}, SetCase{"13", ""},
                             SetCase{"1,", ""}, SetCase{"", ""}, SetCase{"1-2-3", ""}, SetCase{"-2", ""}}) {
        SCOPED_TRACE(c.text);
        std::vector<bool> bits;
        const bool ok = ParseNumberSet(c.text, 1, 12, bits);
        EXPECT_EQ(ok, *c.bits != '\0');
        std::string seen;
        for (bool b : bits)
            seen += b ? '1' : '0';
        EXPECT_EQ(seen, ok ? c.bits : "");
    }
}

TEST(ChoiceOption, TheWordsOfTheChoiceInTheMessage)
{
    enum class Pick { A, B, C };
    Pick pick = Pick::A;
    std::string error;
    const OptionRule rule =
        ChoiceOption<Pick>("--pick", "escolha inválida", {{"a", Pick::A}, {"b", Pick::B}, {"c", Pick::C}}, pick);
    EXPECT_TRUE(rule.take("c", error));
    EXPECT_EQ(pick, Pick::C);
    EXPECT_FALSE(rule.take("C", error));
    EXPECT_EQ(error, "escolha inválida em --pick: C (use a, b ou c)");
    EXPECT_EQ(pick, Pick::C);
}

// Every command that has --met, --clo and --air-speed takes them within the
// PMV model's ranges of ISO 7730 (0.8-4 met, 0-2 clo, 0-1 m/s) and refuses
// them outside with the same message.
TEST(CommandOptions, ComfortSettingsRefusedOutsideTheModelByEveryCommand)
{
    const auto summary = [](const std::string& line, std::string& error) {
        SummaryOptions o;
        return ParseSummaryOptions(Args("a.epw " + line), o, error);
    };
    const auto plot = [](const std::string& line, std::string& error) {
        PlotCommandOptions o;
        return ParsePlotOptions(Args("a.epw c.png --comfort-zone " + line), o, error);
    };
    const auto comfort = [](const std::string& line, std::string& error) {
        ComfortOptions o;
        return ParseComfortOptions(Args("--tdb 25 --rh 50 " + line), o, error);
    };
    struct Case {
        std::string args;
        std::string error;  // "" when taken
    };
    const Case cases[] = {
        // ISO 7730's ranges with --model iso, ASHRAE 55's by default; the
        // model may come after the numbers it checks.
        {"--model iso --met 9", "valor inválido em --met: 9 (use de 0,8 a 4 com o modelo ISO 7730)"},
        {"--met 0.79 --model iso", "valor inválido em --met: 0.79 (use de 0,8 a 4 com o modelo ISO 7730)"},
        {"--met 0.9", "valor inválido em --met: 0.9 (use de 1 a 4 com o modelo ASHRAE 55)"},
        {"--model=iso --clo 2,1", "valor inválido em --clo: 2,1 (use de 0 a 2 com o modelo ISO 7730)"},
        {"--clo 1,6", "valor inválido em --clo: 1,6 (use de 0 a 1,5 com o modelo ASHRAE 55)"},
        {"--air-speed 3", "valor inválido em --air-speed: 3 (use de 0 a 2 com o modelo ASHRAE 55)"},
        {"--air-speed 1.5 --model iso", "valor inválido em --air-speed: 1.5 (use de 0 a 1 com o modelo ISO 7730)"},
        {"--air-speed -0.1", "valor inválido em --air-speed: -0.1 (use de 0 a 2 com o modelo ASHRAE 55)"},
        {"--met 1e0", "número inválido em --met: 1e0"},
        {"--model ISO", "modelo inválido em --model: ISO (use ashrae ou iso)"},
        {"--model iso --met 0.8 --clo 2 --air-speed 1", ""},
        {"--met=4 --clo=0 --air-speed=2", ""},
        {"--met=1 --clo=1,5 --air-speed=0 --model=ashrae", ""},
        {"--met +1.1", ""},
        {"--met=1,2", ""},
    };
    for (const Case& c : cases) {
        for (const auto& [name, parse] : {std::pair<const char*, bool (*)(const std::string&, std::string&)>{
                                              "summary", summary},
                                          {"plot", plot},
                                          {"comfort", comfort}}) {
            SCOPED_TRACE(std::string(name) + " " + c.args);
            std::string error;
            EXPECT_EQ(parse(c.args, error), c.error.empty());
            EXPECT_EQ(error, c.error);
        }
    }
}

TEST(CommandOptions, TheSameOptionsWithEqualsGiveTheSameSettings)
{
    PlotCommandOptions spaced, joined;
    std::string error;
    ASSERT_TRUE(ParsePlotOptions(Args("a.TRY c.png --size 600x400 --months 6-8 --hours 20-5 --colour hour "
                                      "--start 2/1/0 --end 3/1/5 --altitude 850 --comfort-zone --met 1,2"),
                                 spaced, error))
        << error;
    ASSERT_TRUE(ParsePlotOptions(Args("a.TRY c.png --size=600x400 --months=6-8 --hours=20-5 --colour=hour "
                                      "--start=2/1/0 --end=3/1/5 --altitude=850 --comfort-zone --met=1,2"),
                                 joined, error))
        << error;
    EXPECT_EQ(joined.width, 600);
    EXPECT_EQ(joined.height, 400);
    EXPECT_EQ(joined.plot, spaced.plot);
    EXPECT_EQ(joined.plot.start.month, 1);
    EXPECT_EQ(joined.plot.start.day, 2);
    EXPECT_EQ(joined.plot.end.hour, 5);
    EXPECT_EQ(joined.weather.entries.valueText, "850");
    EXPECT_EQ(joined.weather.entries.pressureSource, PressureSource::Entered);

    // The figures of the year: the kind and the heatmap's quantity.
    for (const char* line : {"a.epw m.svg --kind heatmap --quantity wb --station-pressure",
                             "a.epw m.svg --kind=heatmap --quantity=wb --station-pressure"}) {
        SCOPED_TRACE(line);
        PlotCommandOptions heatmap;
        ASSERT_TRUE(ParsePlotOptions(Args(line), heatmap, error)) << error;
        EXPECT_EQ(heatmap.kind, PlotKind::Heatmap);
        EXPECT_EQ(heatmap.quantity, HeatmapQuantity::WetBulb);
        EXPECT_EQ(heatmap.weather.entries.pressureSource, PressureSource::StationHourly);
        EXPECT_EQ(heatmap.plot, PlotOptions{});
    }
    PlotCommandOptions average;
    ASSERT_TRUE(ParsePlotOptions(Args("a.epw d.png --kind=average-day --pressure 95"), average, error)) << error;
    EXPECT_EQ(average.kind, PlotKind::AverageDay);
    PlotCommandOptions plain;
    ASSERT_TRUE(ParsePlotOptions(Args("a.epw c.png"), plain, error)) << error;
    EXPECT_EQ(plain.kind, PlotKind::Chart);
    EXPECT_EQ(plain.quantity, HeatmapQuantity::DryBulb);

    ChartOptions chart;
    ASSERT_TRUE(ParseChartOptions(Args("a.TRY c.png --size=600x400 --force"), chart, error)) << error;
    EXPECT_EQ(chart.width, 600);
    EXPECT_TRUE(chart.force);

    SummaryOptions summary;
    ASSERT_TRUE(ParseSummaryOptions(Args("--format=json a.epw --jobs=3 -- --b.epw"), summary, error)) << error;
    EXPECT_EQ(summary.format, SummaryFormat::Json);
    EXPECT_EQ(summary.jobs, 3u);
    EXPECT_EQ(Joined(summary.inputs), "a.epw|--b.epw");
}

// Each command's own options, and only its own.
TEST(CommandOptions, EachCommandKnowsItsOwnOptions)
{
    const auto props = [](const std::string& line, std::string& error) {
        ConversionOptions o;
        return ParseConversionOptions(Args(line), ConversionKind::Properties, o, error);
    };
    const auto try_ = [](const std::string& line, std::string& error) {
        ConversionOptions o;
        return ParseConversionOptions(Args(line), ConversionKind::Try, o, error);
    };
    const auto chart = [](const std::string& line, std::string& error) {
        ChartOptions o;
        return ParseChartOptions(Args(line), o, error);
    };
    const auto plot = [](const std::string& line, std::string& error) {
        PlotCommandOptions o;
        return ParsePlotOptions(Args(line), o, error);
    };
    const auto summary = [](const std::string& line, std::string& error) {
        SummaryOptions o;
        return ParseSummaryOptions(Args(line), o, error);
    };
    const auto comfort = [](const std::string& line, std::string& error) {
        ComfortOptions o;
        return ParseComfortOptions(Args(line), o, error);
    };
    using Parse = bool (*)(const std::string&, std::string&);
    struct Case {
        const char* command;
        Parse parse;
        std::string args;
        std::string error;  // "" when taken
    };
    const Case cases[] = {
        {"props", props, "a b --csv --force --start 1/1/0 --end=31/12/23 --humidity rh --station-pressure", ""},
        {"props", props, "a b --rh", "opção desconhecida: --rh"},
        {"props", props, "a b --data-start 1/1/0", "opção desconhecida: --data-start"},
        {"props", props, "a", "faltam os arquivos de entrada e de saída"},
        {"props", props, "a b c", "argumentos demais"},
        {"props", props, "a b --pressure 90 --altitude 10", "use só uma de --pressure, --altitude e --station-pressure"},
        {"props", props, "a b --humidity wet", "valor inválido em --humidity: wet (use dp ou rh)"},
        {"try", try_, "a b --rh --wet-bulb --data-start=3/2/4 --force", ""},
        {"try", try_, "a b --csv", "opção desconhecida: --csv"},
        {"chart", chart, "a b.png --size 600x400 --force", ""},
        {"chart", chart, "a b.png --pressure 90", "opção desconhecida: --pressure"},
        {"chart", chart, "a b.png --size 100x100",
         "tamanho inválido em --size: 100x100 (use LARGURAxALTURA, de 497x273 até 4000x4000)"},
        {"plot", plot, "a b.png --density --enthalpy --force --station-pressure --humidity dp", ""},
        {"plot", plot, "a b.png --csv", "opção desconhecida: --csv"},
        {"plot", plot, "a b.png --size 100x100",
         "tamanho inválido em --size: 100x100 (use LARGURAxALTURA, de 200x200 até 8000x8000)"},
        {"plot", plot, "a b.png --clo 1", "--model, --met, --clo e --air-speed valem só com --comfort-zone"},
        {"plot", plot, "a b.png --colour red", "cor inválida em --colour: red (use month ou hour)"},
        {"plot", plot, "a b.png --months 13", "meses inválidos em --months: 13 (use por exemplo 6-8 ou 1,2,12)"},
        {"plot", plot, "a b.png --hours 8-24", "horas inválidas em --hours: 8-24 (use por exemplo 8-18 ou 0,6,12)"},
        {"plot", plot, "a b.png --start 30/2/0", "data inválida em --start: 30/2/0 (use DIA/MES/HORA)"},
        {"summary", summary, "a b c --format csv --jobs 2 --start 1/2/0", ""},
        {"summary", summary, "", "falta o arquivo de entrada"},
        {"summary", summary, "a --jobs 0", "valor inválido em --jobs: 0 (use um número inteiro de 1 a 64)"},
        {"summary", summary, "a --jobs 65", "valor inválido em --jobs: 65 (use um número inteiro de 1 a 64)"},
        {"summary", summary, "a --jobs 64", ""},
        {"summary", summary, "a --format xml", "formato inválido em --format: xml (use text, csv, json ou pdf)"},
        {"summary", summary, "a --size 10x10", "opção desconhecida: --size"},
        {"summary", summary, "a --format pdf --output=r.pdf --force", ""},
        {"summary", summary, "a --format=pdf", "o PDF precisa de --output ARQUIVO.pdf"},
        {"summary", summary, "a b --format pdf --output r.pdf", "o PDF é o relatório de um só arquivo"},
        {"comfort", comfort, "--tdb -5 --rh 150 --tr 50 --t-pma 40 --format json", ""},  // outside the model: said by the command
        {"comfort", comfort, "--tdb 25 --rh 50 --bogus --format json", "opção desconhecida: --bogus"},
        {"comfort", comfort, "--tdb 25", "faltam --tdb e --rh (ou --cases)"},
        {"comfort", comfort, "--tdb 25 --rh abc", "número inválido em --rh: abc"},
        {"comfort", comfort, "--tdb 25 --rh 50 --format csv", "--format csv vale só com --cases"},
        {"comfort", comfort, "--tdb 25 --rh 50 --format xml", "formato inválido em --format: xml (use text, json ou csv)"},
        {"comfort", comfort, "--tdb 25 --rh 50 extra", "argumento inesperado: extra"},
        {"comfort", comfort, "--tdb 25 --rh", "falta o valor de --rh"},
        {"comfort", comfort, "--tdb 25 --rh 50 --t-pma 20 --t-rm 20 --wind10 1,5 --model iso --format json", ""},
        {"comfort", comfort, "--tdb 25 --rh 50 --wind10 x", "número inválido em --wind10: x"},
        {"comfort", comfort, "--tdb 25 --rh 50 --t-rm", "falta o valor de --t-rm"},
        {"comfort", comfort, "--cases c.csv --met 2 --t-rm 20 --format csv", ""},
        {"comfort", comfort, "--cases - --tdb 25", "--tdb e --rh vêm das colunas do arquivo de --cases"},
        {"comfort", comfort, "--rh 50 --cases -", "--tdb e --rh vêm das colunas do arquivo de --cases"},
        {"comfort", comfort, "--cases=", "falta o arquivo de --cases"},
        {"comfort", comfort, "--cases - --met 0.5", "valor inválido em --met: 0.5 (use de 1 a 4 com o modelo ASHRAE 55)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.args);
        std::string error;
        EXPECT_EQ(c.parse(c.args, error), c.error.empty());
        EXPECT_EQ(error, c.error);
    }
}

TEST(CommandOptions, ComfortOptionsFillTheirOwnFields)
{
    ComfortOptions o;
    std::string error;
    ASSERT_TRUE(ParseComfortOptions(Args("--tdb 25 --rh 50 --tr 30 --t-pma 21 --t-rm 19,5 --wind10 3 --model iso "
                                         "--met 1.3 --clo 0.7 --air-speed 0.2 --format json"),
                                    o, error))
        << error;
    EXPECT_EQ(*o.tdb, 25);
    EXPECT_EQ(*o.rh, 50);
    EXPECT_EQ(*o.tr, 30);
    EXPECT_EQ(*o.tpma, 21);
    EXPECT_EQ(*o.trm, 19.5);
    EXPECT_EQ(*o.wind10, 3);
    EXPECT_EQ(o.settings.model, PmvModel::Iso7730);
    EXPECT_EQ(o.settings.met, 1.3);
    EXPECT_EQ(o.settings.clo, 0.7);
    EXPECT_EQ(o.settings.airSpeedMS, 0.2);
    EXPECT_EQ(o.format, ComfortFormat::Json);
    EXPECT_FALSE(o.cases.has_value());

    ComfortOptions cases;
    ASSERT_TRUE(ParseComfortOptions(Args("--cases - --format csv"), cases, error)) << error;
    EXPECT_EQ(cases.cases, "-");
    EXPECT_EQ(cases.format, ComfortFormat::Csv);
    EXPECT_EQ(cases.settings.model, PmvModel::Ashrae55);  // the default
    EXPECT_FALSE(cases.tdb || cases.rh || cases.trm || cases.wind10);
}

// --hdd-base and --cdd-base: lists of distinct bases, decimals with a point
// (the comma separates them), within -50..50 degC, at most eight.
TEST(CommandOptions, DegreeDayBasesAreListsOfDistinctNumbers)
{
    struct Case {
        std::string args;
        std::vector<double> heating, cooling;
        std::string error;  // "" when taken
    };
    const std::string range = " (use até 8 valores de -50 a 50 separados por vírgula, decimais com ponto)";
    const Case cases[] = {
        {"", {18}, {18}, ""},
        {"--hdd-base 18,20 --cdd-base=18,26", {18, 20}, {18, 26}, ""},
        {"--hdd-base 15.5", {15.5}, {18}, ""},
        {"--cdd-base -50,50", {18}, {-50, 50}, ""},
        {"--hdd-base 1,2,3,4,5,6,7,8", {1, 2, 3, 4, 5, 6, 7, 8}, {18}, ""},
        {"--hdd-base 1,2,3,4,5,6,7,8,9", {}, {}, "valor inválido em --hdd-base: 1,2,3,4,5,6,7,8,9" + range},
        {"--hdd-base 18,", {}, {}, "valor inválido em --hdd-base: 18," + range},
        {"--hdd-base ,18", {}, {}, "valor inválido em --hdd-base: ,18" + range},
        {"--cdd-base 50.5", {}, {}, "valor inválido em --cdd-base: 50.5" + range},
        {"--cdd-base abc", {}, {}, "valor inválido em --cdd-base: abc" + range},
        {"--hdd-base 18,18.0", {}, {}, "valor repetido em --hdd-base: 18,18.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        SummaryOptions o;
        std::string error;
        EXPECT_EQ(ParseSummaryOptions(Args("a.epw " + c.args), o, error), c.error.empty());
        EXPECT_EQ(error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(o.bases.heatingC, c.heating);
            EXPECT_EQ(o.bases.coolingC, c.cooling);
        }
    }
}

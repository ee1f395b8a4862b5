// hygrovia-cli comfort: every comfort model of the library for one state of
// the air, or for each row of a table of cases: PMV and PPD (ASHRAE 55 or
// ISO 7730), SET, the adaptive models of ASHRAE 55 and EN 16798-1, and the
// UTCI.

#include <cstddef>
#include <string>

#include "cli_common.h"
#include "command_options.h"
#include "comfort_answer.h"
#include "comfort_cases.h"
#include "comfort_output.h"
#include "engine/text_utf8.h"

namespace {

const char* const ComfortUsage =
    "Uso: hygrovia-cli comfort --tdb T --rh UR [--tr T] [--air-speed V] [--met M] [--clo C]\n"
    "                          [--model ashrae|iso] [--t-pma T] [--t-rm T] [--wind10 V]\n"
    "                          [--format text|json]\n"
    "     hygrovia-cli comfort --cases ARQUIVO.csv|- [as mesmas opções] [--format text|json|csv]\n"
    "\n"
    "Avalia o conforto térmico de um estado do ar por todos os modelos que se aplicam.\n"
    "  --tdb T          temperatura do ar (bulbo seco), °C\n"
    "  --rh UR          umidade relativa, %\n"
    "  --tr T           temperatura radiante média, °C (padrão: a do ar)\n"
    "  --air-speed V    velocidade do ar, m/s (padrão: 0,1)\n"
    "  --met M          taxa metabólica, met (padrão: 1,1)\n"
    "  --clo C          isolamento da vestimenta, clo (padrão: 0,5)\n"
    "  --model M        ashrae (padrão) ou iso: como calcular o PMV e o PPD\n"
    "  --t-pma T        temperatura externa média predominante, °C (média dos 7 dias\n"
    "                   anteriores): pede o modelo adaptativo da ASHRAE 55\n"
    "  --t-rm T         temperatura externa média móvel, °C (média exponencial dos\n"
    "                   dias anteriores): pede o modelo adaptativo da EN 16798-1\n"
    "  --wind10 V       velocidade do vento a 10 m do chão, m/s: pede o UTCI\n"
    "  --cases ARQUIVO  uma tabela de casos (- lê a entrada padrão), um resultado por linha\n"
    "  --format         text (padrão), json ou, com --cases, csv\n"
    "\n"
    "Modelos:\n"
    "  PMV e PPD, ASHRAE 55 (--model ashrae, padrão): ambientes internos; velocidade\n"
    "    relativa do ar, vestimenta dinâmica e efeito de resfriamento do ar em movimento\n"
    "    pela SET. Limites: 1 a 4 met, 0 a 1,5 clo, ar e radiante de 10 a 40 °C,\n"
    "    ar de 0 a 2 m/s. Exemplo:\n"
    "      hygrovia-cli comfort --tdb 25 --tr 25 --rh 50 --air-speed 0.1 --met 1.2 --clo 0.5\n"
    "  PMV e PPD, ISO 7730 (--model iso): ambientes internos, fórmula de Fanger com a\n"
    "    velocidade e a vestimenta como dadas. Limites: 0,8 a 4 met, 0 a 2 clo, ar de\n"
    "    10 a 30 °C, radiante de 10 a 40 °C, ar de 0 a 1 m/s, pressão de vapor até\n"
    "    2700 Pa. Exemplo:\n"
    "      hygrovia-cli comfort --model iso --tdb 22 --rh 60 --met 1.2 --clo 0.5\n"
    "  SET (temperatura efetiva padrão), sempre, com o PMV, na velocidade e na vestimenta\n"
    "    como dadas (como a tabela de validação da SET da ASHRAE 55), por qualquer modelo.\n"
    "    Limites: 0,8 a 4 met, 0 a 4 clo, ar e radiante de 0 a 40 °C, ar de 0 a 3 m/s.\n"
    "  Adaptativo ASHRAE 55 (--t-pma): ambientes ventilados naturalmente, ocupantes\n"
    "    livres para ajustar a roupa. Limites: t_pma de 10 a 33,5 °C. Exemplo:\n"
    "      hygrovia-cli comfort --tdb 25 --rh 50 --t-pma 20\n"
    "  Adaptativo EN 16798-1 (--t-rm): edifícios sem resfriamento mecânico; categorias\n"
    "    I, II e III. Limites: t_rm de 10 a 30 °C (limites inferiores só de 15 °C).\n"
    "    Exemplo:\n"
    "      hygrovia-cli comfort --tdb 26 --rh 50 --t-rm 20\n"
    "  UTCI (--wind10): ao ar livre; categoria de estresse térmico. Limites: ar de -50\n"
    "    a 50 °C, radiante menos ar de -30 a 70 K, vento a 10 m de 0 a 17 m/s (abaixo\n"
    "    de 0,5 m/s tomado como 0,5), pressão de vapor até 50 hPa. Exemplo:\n"
    "      hygrovia-cli comfort --tdb 30 --tr 38 --rh 50 --wind10 2\n"
    "Fora dos limites de um modelo não há resposta dele, e a saída diz por quê\n"
    "(\"reason\" em JSON); a saída é 1 quando algum modelo pedido não respondeu\n"
    "ou quando a resposta não pôde ser gravada.\n"
    "\n"
    "Tabela de casos (--cases): a primeira linha dá os nomes das colunas, tdb e rh e\n"
    "quaisquer de tr, air_speed, met, clo, t_pma, t_rm e wind10; o que não tem coluna\n"
    "(ou tem a célula vazia) vem das opções. Separador vírgula, ou ponto e vírgula\n"
    "(então o decimal pode ser vírgula). Uma linha ilegível tem o seu motivo e não\n"
    "impede as outras; uma tabela com um byte nulo ou maior que 256 MiB é recusada.\n"
    "Exemplo:\n"
    "      printf 'tdb;rh;t_rm\\n25;50;20\\n28,5;60;22\\n' | hygrovia-cli comfort --cases - --format csv\n";

ComfortCase CaseOfOptions(const ComfortOptions& o)
{
    ComfortCase c;
    c.tdbC = o.tdb.value_or(0);
    c.rhPercent = o.rh.value_or(0);
    c.trC = o.tr;
    c.settings = o.settings;
    c.tpmaC = o.tpma;
    c.trmC = o.trm;
    c.wind10MS = o.wind10;
    return c;
}

// Standard output in pieces of about 64 KiB, each written whole and checked.
class ChunkedOutput {
public:
    bool Write(const std::string& text)
    {
        buffer_ += text;
        return buffer_.size() < ChunkBytes || Flush();
    }
    bool Flush()
    {
        const bool ok = WriteStandardOutput(buffer_);
        buffer_.clear();
        return ok;
    }

private:
    static constexpr std::size_t ChunkBytes = std::size_t{1} << 16;
    std::string buffer_;
};

int WriteFailed()
{
    Say("Erro ao gravar o arquivo de saída");
    return ExitRefused;
}

int RunCases(const ComfortOptions& options)
{
    std::string text;
    const std::string name = *options.cases == "-" ? "entrada padrão" : TextAsUtf8(*options.cases);
    std::string why;
    if (!ReadWholeInput(*options.cases, text, why)) {
        // A file that opened but is no table says so as a bad table does.
        if (why == NotTextReason || why == TooLongReason)
            Say("Arquivo de casos " + name + ": " + why);
        else
            Say("Arquivo de casos não pode ser aberto: " + name + " (" + why + ")");
        return ExitRefused;
    }
    const ComfortCaseTable table = ReadComfortCases(text, CaseOfOptions(options));
    if (!table.ok()) {
        Say("Arquivo de casos " + name + ": " + table.error);
        return ExitRefused;
    }
    text = std::string();  // the rows keep none of it
    ChunkedOutput out;
    bool answered = false;
    const bool written =
        WriteComfortCaseAnswers(table, options.settings.model, options.format,
                                [&out](const std::string& piece) { return out.Write(piece); }, answered) &&
        out.Flush();
    if (!written)
        return WriteFailed();
    return answered ? ExitOk : ExitRefused;
}

}  // namespace

int RunComfort(const std::vector<std::string>& args)
{
    ComfortOptions options;
    std::string error;
    if (!ParseComfortOptions(args, options, error))
        return UsageError(error, ComfortUsage);
    if (options.help)
        return WriteStandardOutput(ComfortUsage) ? ExitOk : WriteFailed();
    if (options.cases)
        return RunCases(options);
    const ComfortCase c = CaseOfOptions(options);
    const ComfortAnswer answer = AnswerComfortCase(c);
    const std::string text =
        options.format == ComfortFormat::Json ? ComfortAnswerJsonText(c, answer) : ComfortAnswerText(c, answer);
    if (!WriteStandardOutput(text))
        return WriteFailed();
    return answer.Answered() ? ExitOk : ExitRefused;
}

#include "conversion_messages.h"

#include <cstdio>

namespace {

std::string Number(double value, const char* format)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    std::string s = text;
    for (char& c : s) {
        if (c == '.')
            c = ',';
    }
    return s;
}

const char* ExistsMessage(ConversionKind kind)
{
    return kind == ConversionKind::Properties ? "Arquivo psicrométrico já existente." : "Arquivo TRY já existente.";
}

}  // namespace

std::string DescribeRunStop(const RunResult& r)
{
    const std::string line = std::to_string(r.line);
    const std::string fit = " não cabe no campo de 3 caracteres do registro TRY (de -9,9 a 99,9 °C). "
                            "Escolha um intervalo sem essa hora.";
    switch (r.stop) {
    case RunStop::None:
        return {};
    case RunStop::InvalidNumber:
        return "Valor inválido na linha " + line + " do arquivo de entrada: \"" + r.text + "\"";
    case RunStop::HumidityNotPositive:
        return "Umidade relativa de " + Number(r.value, "%g") + " % na linha " + line +
               " do arquivo de entrada: não existe ponto de orvalho";
    case RunStop::NoWetBulb:
        return "Temperatura de bulbo úmido não encontrada na linha " + line + " do arquivo de entrada";
    case RunStop::PressureTooLow:
        return "Pressão barométrica de " + Number(r.value, "%g") + " kPa abaixo da pressão de vapor do ar na linha " +
               line + " do arquivo de entrada";
    case RunStop::DryBulbOutOfRange:
        return "Temperatura de bulbo seco de " + Number(r.value, "%.1f") + " °C na linha " + line +
               " do arquivo de entrada" + fit;
    case RunStop::WetBulbOutOfRange:
        return "Temperatura de bulbo úmido de " + Number(r.value, "%.1f") + " °C na linha " + line +
               " do arquivo de entrada" + fit;
    case RunStop::WriteFailed:
        return {};  // said by DescribeConversion, which knows the output
    case RunStop::ReadFailed:
        return "Erro ao ler o arquivo de entrada na linha " + line;
    }
    return {};
}

std::string DescribeConversion(const ConversionResult& result, ConversionKind kind)
{
    const bool props = kind == ConversionKind::Properties;
    switch (result.outcome) {
    case ConversionOutcome::Done:
        return props ? "Arquivo psicrométrico gerado" : "Arquivo TRY gerado";
    case ConversionOutcome::InvalidValue:
        return "Valor inválido em dados de entrada";
    case ConversionOutcome::BadInterval:
        return "Intervalo de tempo nao adequado";
    case ConversionOutcome::BadDataStart:
        return "Inicio dos dados no arquivo nao adequado";
    case ConversionOutcome::SameFile:
        return "Arquivos iguais em entrada e saída";
    case ConversionOutcome::OutputExists:
        return ExistsMessage(kind);
    case ConversionOutcome::InputNotOpened:
        return props ? "Arquivo TRY de entrada não pode ser aberto" : "Arquivo Arq de entrada não pode ser aberto";
    case ConversionOutcome::OutputNotOpened:
        return "Arquivo de saida não pode ser aberto";
    case ConversionOutcome::Stopped:
        if (result.run.stop != RunStop::WriteFailed)
            return DescribeRunStop(result.run);
        [[fallthrough]];
    case ConversionOutcome::WriteFailed:
        return props ? "Erro ao gravar o arquivo de saída" : "Erro ao gravar o arquivo TRY";
    }
    return {};
}

std::string DescribeWritten(const ConversionResult& result, ConversionKind kind)
{
    const std::string n = std::to_string(result.run.records);
    return kind == ConversionKind::Properties ? n + " horas gravadas" : n + " registros gravados";
}

std::string OverwriteQuestion(ConversionKind kind) { return std::string(ExistsMessage(kind)) + "\nSubstituir?"; }

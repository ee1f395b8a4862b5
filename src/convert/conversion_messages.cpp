#include "conversion_messages.h"

#include <cstdio>

#include "formats/epw_file.h"

std::string DecimalComma(double value, const char* format)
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

namespace {

std::string Number(double value, const char* format) { return DecimalComma(value, format); }

// " (temperatura de bulbo seco)": the name of a weather-file field.
std::string FieldName(int field)
{
    const std::string name = EpwFieldName(field);
    return name.empty() ? std::string() : " (" + name + ")";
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
        if (r.field > 0)
            return "Valor inválido na linha " + line + " do arquivo de entrada, campo " + std::to_string(r.field) +
                   FieldName(r.field) + ": \"" + r.text + "\"";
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
    case RunStop::BadHeader:
        return "Cabeçalho EPW inválido na linha " + line + " do arquivo de entrada" +
               (r.field > 0 ? ", campo " + std::to_string(r.field) + ": \"" + r.text + "\"" : "") +
               " (são 8 linhas, a primeira LOCATION com a altitude no campo 10)";
    case RunStop::TooFewFields:
        return "Registro incompleto na linha " + line + " do arquivo de entrada: falta o campo " +
               std::to_string(r.field) + FieldName(r.field);
    case RunStop::MissingValue:
        return "Valor ausente na linha " + line + " do arquivo de entrada, campo " + std::to_string(r.field) +
               FieldName(r.field) + ": \"" + r.text + "\"";
    case RunStop::BadDate:
        return "Data inválida na linha " + line + " do arquivo de entrada, campo " + std::to_string(r.field) +
               FieldName(r.field) + ": \"" + r.text + "\"";
    case RunStop::NotConsecutive:
        return "Registro fora de sequência na linha " + line + " do arquivo de entrada, campo " +
               std::to_string(r.field) + FieldName(r.field) + ": a data \"" + r.text +
               "\" não segue a do registro anterior por uma hora";
    case RunStop::PressureNotPositive:
        return "Pressão atmosférica inválida na linha " + line + " do arquivo de entrada, campo " +
               std::to_string(r.field) + FieldName(r.field) + ": \"" + r.text + "\"";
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
    case ConversionOutcome::NoHours:
        return "Nenhuma hora do intervalo no arquivo de entrada";
    case ConversionOutcome::StationPressureNeedsEpw:
        return "A pressão horária da estação só existe em arquivos EPW";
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
    std::string text = kind == ConversionKind::Properties ? n + " horas gravadas" : n + " registros gravados";
    if (result.run.dropped > 0)
        text += "\n" + std::to_string(result.run.dropped) + " horas de 29 de fevereiro omitidas (o ano TRY tem 365 dias)";
    return text;
}

std::string DescribeWeatherFile(const ConversionResult& result)
{
    if (!result.epw)
        return {};
    std::string text = "Estação: " + result.station + "\n";
    if (result.pressureKPa)
        text += "Pressão: " + Number(*result.pressureKPa, "%.3f") + " kPa\n";
    else
        text += "Pressão: a da estação, hora a hora (campo 10)\n";
    text += result.humidity == HumiditySource::DewPoint ? "Umidade: do ponto de orvalho (campo 8)"
                                                         : "Umidade: da umidade relativa (campo 9)";
    return text;
}

std::string OverwriteQuestion(ConversionKind kind) { return std::string(ExistsMessage(kind)) + "\nSubstituir?"; }

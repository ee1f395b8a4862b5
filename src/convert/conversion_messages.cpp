#include "conversion_messages.h"

#include <cerrno>
#include <cstdio>

#include "engine/physical_ranges.h"
#include "report/report_number.h"
#include "formats/epw_file.h"
#include "formats/try_record.h"

namespace {

std::string Number(double value, const char* format) { return DecimalComma(value, format); }

// " (temperatura de bulbo seco)": the name of a weather-file field.
std::string FieldName(int field)
{
    const std::string name = EpwFieldName(field);
    return name.empty() ? std::string() : " (" + name + ")";
}

// "colunas 6-8 (temperatura de bulbo seco)": a temperature field of a TRY record.
std::string TryColumns(int field)
{
    return field == TryWetBulbField ? "colunas 9-11 (temperatura de bulbo úmido)"
                                    : "colunas 6-8 (temperatura de bulbo seco)";
}

// Whether a path names an EPW file by its extension (for a file that could
// not be opened, whose content is unknown).
bool NamedEpw(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return false;
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return ext == "epw";
}

const char* ExistsMessage(ConversionKind kind)
{
    return kind == ConversionKind::Properties ? "Arquivo psicrométrico já existente." : "Arquivo TRY já existente.";
}

}  // namespace

// Why a file could not be opened, in the program's words.
std::string OpenErrorText(int error)
{
    switch (error) {
    case ENOENT:
        return "arquivo inexistente";
    case EACCES:
    case EPERM:
        return "sem permissão de leitura";
    case EISDIR:
        return "é uma pasta";
    case ENOTDIR:
        return "caminho inválido";
    case ENAMETOOLONG:
        return "nome longo demais";
    case ELOOP:
        return "ligações simbólicas demais";
    case NotRegularFileError:
    case ENODEV:
    case ENXIO:
        return "não é um arquivo regular";
    case 0:
        return "erro de leitura";
    default:
        return "erro " + std::to_string(error) + " do sistema";
    }
}

std::string WriteErrorText(int error)
{
    switch (error) {
    case ENOSPC:
        return "disco cheio";
    case EDQUOT:
        return "cota de disco esgotada";
    case EFBIG:
        return "arquivo grande demais";
    case EACCES:
    case EPERM:
        return "sem permissão de escrita";
    case EROFS:
        return "sistema de arquivos só de leitura";
    case ENOENT:
        return "pasta inexistente";
    case ENOTDIR:
        return "caminho inválido";
    case EISDIR:
        return "é uma pasta";
    case ENAMETOOLONG:
        return "nome longo demais";
    case ELOOP:
        return "ligações simbólicas demais";
    case ENXIO:
        return "ninguém lê do FIFO";
    case EPIPE:
        return "a saída foi fechada";
    case EIO:
        return "erro de entrada e saída";
    default:
        return "erro " + std::to_string(error) + " do sistema";
    }
}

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
        if (r.field > 0)
            return "Temperatura de bulbo seco de " + Number(r.value, "%.1f") + " °C na linha " + line +
                   " do arquivo de entrada, campo " + std::to_string(r.field) + FieldName(r.field) +
                   ": fora da faixa de um arquivo EPW (de " + Number(EpwDryBulbMinC, "%g") + " a " +
                   Number(EpwDryBulbMaxC, "%g") + " °C)";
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
               " (a primeira linha é LOCATION, com a altitude no campo 10)";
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
    case RunStop::BadTryField:
        return "Valor inválido na linha " + line + " do arquivo de entrada, " + TryColumns(r.field) + ": \"" + r.text +
               "\"";
    case RunStop::CutTryRecord:
        return "Registro incompleto na linha " + line + " do arquivo de entrada: faltam as " + TryColumns(r.field);
    case RunStop::PressureNotPositive:
        return "Pressão atmosférica inválida na linha " + line + " do arquivo de entrada, campo " +
               std::to_string(r.field) + FieldName(r.field) + ": \"" + r.text + "\"";
    case RunStop::ElevationOutOfRange:
        return "Elevação de " + Number(r.value, "%g") + " m na linha " + line +
               " do arquivo de entrada (LOCATION, campo 10): fora da faixa de " + Number(AltitudeRangeM.low, "%g") +
               " a " + Number(AltitudeRangeM.high, "%g") + " m; dê a pressão ou a altitude do local";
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
        // A pipe or a FIFO is of no kind yet: nothing of it was read.
        if (result.inputError == NotRegularFileError)
            return "Arquivo de entrada não pode ser aberto";
        if (NamedEpw(result.inputPath))
            return "Arquivo EPW de entrada não pode ser aberto";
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

std::string DescribeConversionNamingFile(const ConversionResult& result, ConversionKind kind)
{
    // The conversion dialogs keep their own short words; everywhere else the
    // refusal says its reason.
    switch (result.outcome) {
    case ConversionOutcome::BadInterval:
        return "Intervalo de tempo não adequado: o fim vem antes do início";
    case ConversionOutcome::BadDataStart:
        return "Início dos dados no arquivo não adequado: a primeira linha vem depois do início do intervalo";
    case ConversionOutcome::OutputNotOpened:
        return "Arquivo de saída não pode ser aberto";
    default:
        break;
    }
    std::string text = DescribeConversion(result, kind);
    if (result.outcome == ConversionOutcome::InputNotOpened)
        text += ": " + result.inputPath + " (" + OpenErrorText(result.inputError) + ")";
    return text;
}

std::string DescribeEndedEarly(const RunResult& run)
{
    if (!run.endedEarly)
        return {};
    return "O arquivo de entrada terminou em " + std::to_string(run.lastDay) + "/" + std::to_string(run.lastMonth) +
           " às " + std::to_string(run.lastHour) + " h, antes do fim do intervalo";
}

std::string DescribeWritten(const ConversionResult& result, ConversionKind kind)
{
    const std::string n = std::to_string(result.run.records);
    std::string text = kind == ConversionKind::Properties ? n + " horas gravadas" : n + " registros gravados";
    if (result.run.dropped > 0)
        text += "\n" + std::to_string(result.run.dropped) + " horas de 29 de fevereiro omitidas (o ano TRY tem 365 dias)";
    if (result.run.endedEarly)
        text += "\n" + DescribeEndedEarly(result.run);
    return text;
}

std::string DescribePressure(const ConversionResult& result)
{
    if (!result.pressureKPa)
        return "Pressão: a da estação, hora a hora (campo 10)";
    std::string origin;
    switch (result.pressureOrigin) {
    case PressureOrigin::TypedPressure:
        origin = "pressão digitada";
        break;
    case PressureOrigin::TypedAltitude:
        origin = "altitude digitada, " + Number(result.altitudeM, "%g") + " m";
        break;
    case PressureOrigin::FileElevation:
        origin = "altitude do arquivo EPW, " + Number(result.altitudeM, "%g") + " m";
        break;
    case PressureOrigin::NoElevation:
        origin = "altitude 0 m: o arquivo não tem altitude";
        break;
    case PressureOrigin::StationHourly:
        break;
    }
    std::string text = "Pressão: " + Number(*result.pressureKPa, "%.3f") + " kPa";
    if (!origin.empty())
        text += " (" + origin + ")";
    return text;
}

std::string DescribeWeatherFile(const ConversionResult& result)
{
    if (!result.epw)
        return {};
    std::string text = "Estação: " + result.station + "\n" + DescribePressure(result) + "\n";
    text += result.humidity == HumiditySource::DewPoint ? "Umidade: do ponto de orvalho (campo 8)"
                                                         : "Umidade: da umidade relativa (campo 9)";
    return text;
}

std::string DescribeRawHumidity(bool rhInput)
{
    return rhInput ? "Umidade: da umidade relativa (2ª coluna)" : "Umidade: da temperatura de bulbo úmido (2ª coluna)";
}

std::string OverwriteQuestion(ConversionKind kind) { return std::string(ExistsMessage(kind)) + "\nSubstituir?"; }

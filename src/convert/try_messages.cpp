#include "try_messages.h"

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

}  // namespace

std::string DescribeTryStop(const TryResult& r)
{
    const std::string line = std::to_string(r.line);
    const std::string fit = " não cabe no campo de 3 caracteres do registro TRY (de -9,9 a 99,9 °C). "
                            "Escolha um intervalo sem essa hora.";
    switch (r.stop) {
    case TryStop::None:
        return {};
    case TryStop::InvalidNumber:
        return "Valor inválido na linha " + line + " do arquivo de entrada: \"" + r.text + "\"";
    case TryStop::HumidityNotPositive:
        return "Umidade relativa de " + Number(r.value, "%g") + " % na linha " + line +
               " do arquivo de entrada: não existe ponto de orvalho";
    case TryStop::NoWetBulb:
        return "Temperatura de bulbo úmido não encontrada na linha " + line + " do arquivo de entrada";
    case TryStop::PressureTooLow:
        return "Pressão barométrica de " + Number(r.value, "%g") + " kPa abaixo da pressão de vapor do ar na linha " +
               line + " do arquivo de entrada";
    case TryStop::DryBulbOutOfRange:
        return "Temperatura de bulbo seco de " + Number(r.value, "%.1f") + " °C na linha " + line +
               " do arquivo de entrada" + fit;
    case TryStop::WetBulbOutOfRange:
        return "Temperatura de bulbo úmido de " + Number(r.value, "%.1f") + " °C na linha " + line +
               " do arquivo de entrada" + fit;
    case TryStop::WriteFailed:
        return "Erro ao gravar o arquivo TRY (linha " + line + " do arquivo de entrada)";
    }
    return {};
}

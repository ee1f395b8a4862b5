#pragma once

#include <string>

#include "conversion_job.h"

// The program's messages (Portuguese) about conversions, each text in one
// place, for the dialogs and the command line alike.

// Why a run stopped early: the reason and the input file's line. Empty for a
// complete run.
std::string DescribeRunStop(const RunResult& result);

// The message for a conversion's outcome: the refusal, the stop, the failed
// write or the success ("Arquivo psicrométrico gerado"). Empty when there is
// nothing to say.
std::string DescribeConversion(const ConversionResult& result, ConversionKind kind);

// The same for the command line and the windows beyond the conversion
// dialogs: a file that could not be opened is named, with the reason
// ("...: clima.epw (arquivo inexistente)"), and a refused interval or data
// start says which end is wrong, with its accents.
std::string DescribeConversionNamingFile(const ConversionResult& result, ConversionKind kind);

// "O arquivo de entrada terminou em D/M às H h, antes do fim do intervalo"
// when the input ended before the interval; empty otherwise.
std::string DescribeEndedEarly(const RunResult& run);

// "N horas gravadas" or "N registros gravados", and where the input ended
// when it ended before the interval.
std::string DescribeWritten(const ConversionResult& result, ConversionKind kind);

// The pressure of the hours and where it came from: "Pressão: 83,067 kPa
// (altitude do arquivo EPW, 1650 m)", or the station's hour by hour.
std::string DescribePressure(const ConversionResult& result);

// What a weather file gave: its station, the pressure used and the humidity
// column, one per line. Empty for other files.
std::string DescribeWeatherFile(const ConversionResult& result);

// The question before an existing output is replaced.
// The column a raw file's second field was read as: "Umidade: da umidade
// relativa (2ª coluna)" or "Umidade: da temperatura de bulbo úmido (2ª coluna)".
std::string DescribeRawHumidity(bool rhInput);

std::string OverwriteQuestion(ConversionKind kind);

// Why a file could not be opened (an errno value), in the program's words:
// "arquivo inexistente", "é uma pasta"...
// Not an errno: the input exists but is no regular file (a FIFO, a pipe,
// a device).
inline constexpr int NotRegularFileError = -1;

std::string OpenErrorText(int error);

// Why a file could not be written (an errno value), in the program's words:
// "disco cheio", "sem permissão de escrita"...
std::string WriteErrorText(int error);

#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Exit codes of hygrovia-cli.
inline constexpr int ExitOk = 0;
inline constexpr int ExitRefused = 1;  // refused input or a failed file
inline constexpr int ExitUsage = 2;    // unknown option, missing argument, bad date

// The two file arguments of a command; false with a usage message otherwise.
bool TakeTwoFiles(const std::vector<std::string>& positional, std::string& input, std::string& output,
                  std::string& error);

// Whether a command may write output: never onto one of its inputs (the
// same file by any name or link), and onto an existing file only with force.
// False with the program's message in why: the conversions' for the same
// file, existsMessage for an existing output. A folder is left for the
// write to fail on.
bool MayWriteOutput(const std::vector<std::string>& inputs, const std::string& output, bool force,
                    const std::string& existsMessage, std::string& why);

// Prints "hygrovia-cli: <message>" and the usage of one command to stderr;
// returns ExitUsage.
int UsageError(const std::string& message, const char* usage);

// Runs work(i) for every i below count on `jobs` threads (0: one per core),
// each thread taking the next index in turn, so that each result is the
// same whatever the number of jobs.
void ForEachIndex(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work);

// The longest text file a command reads whole (projects, tables of cases).
inline constexpr std::size_t MaxTextInputBytes = std::size_t{256} << 20;
inline constexpr const char* NotTextReason = "não é um arquivo de texto (contém um byte nulo)";
inline constexpr const char* TooLongReason = "maior que 256 MiB";

// The whole text of a file, of a pipe or of standard input for "-"; false
// with the reason in why ("arquivo inexistente", "é uma pasta", "erro de
// leitura", NotTextReason, TooLongReason) when it cannot be opened or read,
// holds a NUL byte or is longer than MaxTextInputBytes. A FIFO without a
// writer reads as empty rather than waiting.
bool ReadWholeInput(const std::string& name, std::string& text, std::string& why);

// The words of a failed write to standard output.
inline constexpr const char* WriteFailedMessage = "Erro ao gravar o arquivo de saída";

// Writes the whole text (NUL bytes included) to standard output and flushes
// it; false when any of it could not be written.
bool WriteStandardOutput(const std::string& text);

// Prints a command's help on standard output: ExitOk, or ExitRefused with
// the message of a failed write when it could not be written.
int PrintHelp(const std::string& text);

// Flushes standard output; false when anything written to it was lost
// (a full disk, a closed pipe). Every command checks it before exit 0.
bool StandardOutputOk();

// " (disco cheio)": the words of a failed write's errno value for the end of
// a message; empty for 0.
std::string WriteReason(int error);

// Prints one of the program's messages to stderr, whole (NUL bytes of a
// name included).
void Say(const std::string& message);

// Subcommands: arguments after the command name.
int RunProps(const std::vector<std::string>& args);
int RunTry(const std::vector<std::string>& args);
int RunChart(const std::vector<std::string>& args);
int RunSummary(const std::vector<std::string>& args);
// summary --format pdf, in hygrovia-cli-pictures (Qt Gui): hygrovia-cli
// starts that program for it; RunSummary refuses it.
int RunSummaryPdf(const std::vector<std::string>& args);
int RunStrategies(const std::vector<std::string>& args);
int RunComfort(const std::vector<std::string>& args);
int RunPlot(const std::vector<std::string>& args);
int RunProcess(const std::vector<std::string>& args);
int RunSun(const std::vector<std::string>& args);
int RunWind(const std::vector<std::string>& args);

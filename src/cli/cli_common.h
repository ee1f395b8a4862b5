#pragma once

#include <string>
#include <vector>

#include "convert/conversion_job.h"

// Exit codes of hygrovia-cli.
inline constexpr int ExitOk = 0;
inline constexpr int ExitRefused = 1;  // refused input or a failed file
inline constexpr int ExitUsage = 2;    // unknown option, missing argument, bad date


// Digits only, at most maxDigits of them.
bool ParseWholeNumber(const std::string& text, size_t maxDigits, int& value);

// The two file arguments of a command; false with a usage message otherwise.
bool TakeTwoFiles(const std::vector<std::string>& positional, std::string& input, std::string& output,
                  std::string& error);

// "D/M/H" with a day that exists in the month and an hour 0-23.
bool ParseDate(const std::string& text, ConversionDate& date);

// Prints "hygrovia-cli: <message>" and the usage of one command to stderr;
// returns ExitUsage.
int UsageError(const std::string& message, const char* usage);

// Prints one of the program's messages to stderr.
void Say(const std::string& message);

// Subcommands: arguments after the command name.
int RunProps(const std::vector<std::string>& args);
int RunTry(const std::vector<std::string>& args);
int RunChart(const std::vector<std::string>& args);
int RunSummary(const std::vector<std::string>& args);
int RunPlot(const std::vector<std::string>& args);

#pragma once

#include <string>
#include <vector>

#include "cli_common.h"

class TFuncoes;

// What the two conversion commands share: files, pressure or altitude,
// interval, overwrite permission.
struct ConversionOptions {
    std::string input;
    std::string output;
    bool pressureGiven = false;  // --pressure (kPa) rather than --altitude (m)
    std::string value = "0";     // altitude 0 m by default, as the dialogs start
    CliDate start{1, 1, 0};
    CliDate end{31, 12, 23};
    CliDate dataStart{1, 1, 0};
    bool force = false;
    bool rhInput = false;
    bool help = false;
};

// Parses the arguments of one command. Options that only "try" knows are
// accepted when allowTryOptions is set. On a usage error returns false with
// the message in error.
bool ParseConversionOptions(const std::vector<std::string>& args, bool allowTryOptions, ConversionOptions& options,
                            std::string& error);

// The pressure or altitude typed by the user: a number, not negative, and a
// pressure above zero. False when refused.
bool ParseEnvironmentValue(const ConversionOptions& options, float& value);

// The output checks of the dialogs: not the input file, and not an existing
// file unless --force. False after saying why.
bool CheckOutput(const ConversionOptions& options, const char* existsMessage);

// Sets the pressure, typed in kPa or computed from the altitude.
void SetEnvironment(const ConversionOptions& options, float value, TFuncoes& engine);

// True when output is standard output ("-").
bool IsStdout(const std::string& output);

// Opens the output of a conversion: standard output for "-", else the file.
bool OpenOutput(const std::string& output, bool props, TFuncoes& engine);

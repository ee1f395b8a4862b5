#pragma once

#include <string>
#include <vector>

#include "cli_common.h"
#include "convert/conversion_job.h"

// What the two conversion commands share: files, pressure or altitude,
// interval, overwrite permission.
struct ConversionOptions {
    ConversionEntries entries;
    bool force = false;
    bool help = false;
};

// Parses the arguments of one command. Options that only "try" knows are
// accepted when kind is ConversionKind::Try. On a usage error returns false
// with the message in error.
bool ParseConversionOptions(const std::vector<std::string>& args, ConversionKind kind, ConversionOptions& options,
                            std::string& error);

// Runs the conversion of the options as the dialogs do, saying what happened
// on standard error; returns the exit code.
int RunConversionCommand(const ConversionOptions& options);

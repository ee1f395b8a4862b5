#pragma once

#include "command_options.h"

// Runs the conversion of the options as the dialogs do, saying what happened
// on standard error; returns the exit code.
int RunConversionCommand(const ConversionOptions& options);

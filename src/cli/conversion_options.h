#pragma once

#include <string>
#include <vector>

#include "cli_common.h"
#include "convert/conversion_job.h"

// The options every command that reads weather files shares: interval,
// pressure source, humidity column.
struct WeatherOptions {
    ConversionEntries entries;
    bool sawPressure = false;
    bool sawAltitude = false;
    bool sawStation = false;
};

// What the two conversion commands share: files, pressure or altitude,
// interval, overwrite permission.
struct ConversionOptions : WeatherOptions {
    bool force = false;
    bool help = false;
};

enum class OptionParse { Handled, NotMine, Failed };

// The value of the option at args[i], moving i on to it; false with
// "falta o valor de OPTION" in error when none follows.
bool TakeOptionValue(const std::vector<std::string>& args, size_t& i, std::string& value, std::string& error);

// The DIA/MES/HORA date after the option at args[i], moving i on to it;
// false with the usage message in error.
bool TakeOptionDate(const std::vector<std::string>& args, size_t& i, ConversionDate& date, std::string& error);

// Takes the shared option at args[i] (and its value, moving i on):
// --pressure, --altitude, --station-pressure, --humidity, --start, --end.
// Failed with the usage message in error.
OptionParse ParseWeatherOption(const std::vector<std::string>& args, size_t& i, WeatherOptions& options,
                               std::string& error);

// After the last argument: at most one pressure source, and the one that
// applies when none is given (an EPW file's own elevation).
bool FinishWeatherOptions(WeatherOptions& options, std::string& error);

// Parses the arguments of one command. Options that only "try" knows are
// accepted when kind is ConversionKind::Try. On a usage error returns false
// with the message in error.
bool ParseConversionOptions(const std::vector<std::string>& args, ConversionKind kind, ConversionOptions& options,
                            std::string& error);

// Runs the conversion of the options as the dialogs do, saying what happened
// on standard error; returns the exit code.
int RunConversionCommand(const ConversionOptions& options);

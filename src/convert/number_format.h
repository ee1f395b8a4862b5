#pragma once

#include <cstdio>

// Writes a value as "%*.*f" would, but an undefined value always as "nan"
// (never "-nan") and an infinite one as "inf" or "-inf", in the same width.
int PrintValue(std::FILE* out, int width, int precision, double value);

// The same text into out (room for at least 32 + precision characters
// beyond width), without the C library's formatted output: correctly
// rounded fixed notation, which gives printf's digits (ties of the binary
// value to even). Returns the end of the text written.
char* FormatFixed(char* out, double value, int width, int precision);

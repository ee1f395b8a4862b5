#pragma once

#include <cstdio>

// Writes a value as "%*.*f" would, but an undefined value always as "nan"
// (never "-nan") and an infinite one as "inf" or "-inf", in the same width.
int PrintValue(std::FILE* out, int width, int precision, double value);

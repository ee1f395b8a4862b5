#include "number_format.h"

#include <cmath>

int PrintValue(std::FILE* out, int width, int precision, double value)
{
    if (std::isnan(value))
        return std::fprintf(out, "%*s", width, "nan");
    if (std::isinf(value))
        return std::fprintf(out, "%*s", width, value < 0 ? "-inf" : "inf");
    return std::fprintf(out, "%*.*f", width, precision, value);
}

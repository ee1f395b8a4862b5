#pragma once

#include <string>

// Portuguese number with a decimal comma and the given decimals, a true
// minus sign and no sign on a value that rounds to zero; "—" when not finite.
std::string PlotNumber(double value, int decimals);

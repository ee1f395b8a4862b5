#pragma once

#include <string>

#include "engine/funcoes.h"

// The program's message (Portuguese) for a TRY generation that stopped
// early: the reason and the raw file's line. Empty for a complete run.
std::string DescribeTryStop(const TryResult& result);

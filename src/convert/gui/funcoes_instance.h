#pragma once

#include "engine/funcoes.h"

// The engine object of the conversion dialog that is open, if any: created
// when the main window opens a conversion dialog, destroyed when that dialog
// closes.
extern TFuncoes* Funcoes;

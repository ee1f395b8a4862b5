#include "funcoes_instance.h"

TFuncoes* Funcoes = nullptr;

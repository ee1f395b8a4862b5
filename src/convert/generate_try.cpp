#include "engine/funcoes.h"

TryResult TFuncoes::GenerateTry(ProgressSink&)
{
    return {};
}

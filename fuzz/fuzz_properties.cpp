// Arbitrary bytes as the TRY file of a properties conversion.

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    TFuncoes f;
    input.Settings(f);
    f.TryInFile = input.Rest();
    if (!f.TryInFile)
        return 0;
    f.PropsFile = NullOutput();
    f.GenerateProperties();
    f.CloseTryInput();
    f.PropsFile = nullptr;
    return 0;
}

// Arbitrary bytes as the raw file of a TRY generation, on wet-bulb and on
// relative-humidity input.

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    TFuncoes f;
    f.SetRhInput(input.Byte() & 1);
    input.Settings(f);
    int day, month, hour;
    input.Date(day, month, hour);
    if (!f.SetDataStart(day, month, hour))
        f.SetDataStart(1, 1, 0);
    f.RawFile = input.Rest();
    if (!f.RawFile)
        return 0;
    f.TryOutFile = NullOutput();
    const RunResult r = f.GenerateTry();
    if (r.records < 0 || r.records > HoursPerYear)
        __builtin_trap();
    f.CloseRawInput();
    f.TryOutFile = nullptr;
    return 0;
}

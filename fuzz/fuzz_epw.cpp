// Arbitrary bytes as an EnergyPlus weather file: the first byte chooses the
// columns used, the rest is the file, read to its end or first refusal.

#include "formats/epw_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const uint8_t choice = input.Byte();
    const EpwNeeds needs{(choice & 1) != 0, (choice & 2) != 0};
    std::FILE* in = input.Rest();
    if (!in)
        return 0;

    LooksLikeEpw(in);
    if (std::ftell(in) != 0)
        __builtin_trap();  // the check must leave the stream where it was

    EpwReader reader(in, needs);
    EpwHeader header;
    EpwProblem problem;
    if (reader.ReadHeader(header, problem)) {
        EpwRecord record;
        long records = 0;
        EpwReader::Next next;
        while ((next = reader.ReadRecord(record, problem)) == EpwReader::Next::Record) {
            ++records;
            // One year of hours at most: nothing may follow 31 December hour 24.
            if (records > 8784 || record.month < 1 || record.month > 12 || record.day < 1 || record.day > 31 ||
                record.hour < 0 || record.hour > 23 || record.line != 8 + records)
                __builtin_trap();
        }
        if (next == EpwReader::Next::Error && problem.error == EpwError::None)
            __builtin_trap();
    } else if (problem.error == EpwError::None) {
        __builtin_trap();
    }
    if (problem.text.size() > EpwProblemTextMax || EpwFieldName(problem.field) == nullptr)
        __builtin_trap();
    std::fclose(in);
    return 0;
}

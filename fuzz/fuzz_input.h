#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/funcoes.h"

// Takes the job settings from the first bytes of a fuzzer input; the rest is
// the file to convert.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint8_t Byte()
    {
        if (pos_ >= size_)
            return 0;
        return data_[pos_++];
    }

    float AnyFloat()
    {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits = (bits << 8) | Byte();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }

    // A date of the calendar (day fitting its month).
    void Date(int& day, int& month, int& hour)
    {
        month = 1 + Byte() % 12;
        day = 1 + Byte() % TFuncoes::DaysInMonth(month);
        hour = Byte() % 24;
    }

    // Interval and pressure as the dialogs and the command line may set them,
    // or any float as pressure now and then.
    void Settings(TFuncoes& f)
    {
        int d1, m1, h1, d2, m2, h2;
        Date(d1, m1, h1);
        Date(d2, m2, h2);
        if (!f.SetInterval(d1, m1, h1, d2, m2, h2))
            f.SetInterval(d2, m2, h2, d1, m1, h1);
        switch (Byte() % 3) {
        case 0:
            f.SetPressureFromAltitude(static_cast<float>((Byte() << 8) | Byte()));
            break;
        case 1:
            f.SetPressure(static_cast<float>(1 + ((Byte() << 8) | Byte())) / 100.0f);
            break;
        default:
            f.SetPressure(AnyFloat());
            break;
        }
    }

    // The remaining bytes as a stream open for reading text.
    std::FILE* Rest()
    {
        static const char empty = 0;
        const size_t n = size_ - (pos_ < size_ ? pos_ : size_);
        return fmemopen(const_cast<void*>(static_cast<const void*>(n ? data_ + pos_ : reinterpret_cast<const uint8_t*>(&empty))),
                        n ? n : 1, "r");
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

inline std::FILE* NullOutput()
{
    static std::FILE* out = std::fopen("/dev/null", "w");
    return out;
}

#pragma once

#include <cstdio>
#include <string>

// An anonymous file holding the given bytes, positioned at its start.
inline std::FILE* StreamOf(const std::string& bytes)
{
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

// Everything from the current position of a stream to its end.
inline std::string RestOf(std::FILE* f)
{
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    return text;
}

// The whole content of a stream that was written.
inline std::string ContentOf(std::FILE* f)
{
    std::fflush(f);
    std::rewind(f);
    return RestOf(f);
}

#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

// A read stream that gives the text and then fails with EIO instead of
// reaching its end, as a disk or network error does in the middle of a file.
inline std::FILE* FailingStream(const std::string& text)
{
    struct State {
        std::string text;
        size_t pos = 0;
    };
    cookie_io_functions_t io{};
    io.read = [](void* cookie, char* buffer, size_t size) -> ssize_t {
        auto* s = static_cast<State*>(cookie);
        if (s->pos >= s->text.size()) {
            errno = EIO;
            return -1;
        }
        const size_t n = std::min(size, s->text.size() - s->pos);
        std::memcpy(buffer, s->text.data() + s->pos, n);
        s->pos += n;
        return static_cast<ssize_t>(n);
    };
    io.close = [](void* cookie) {
        delete static_cast<State*>(cookie);
        return 0;
    };
    return fopencookie(new State{text, 0}, "r", io);
}

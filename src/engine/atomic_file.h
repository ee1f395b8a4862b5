#pragma once

#include <cstdio>
#include <memory>
#include <string>

// A file written whole or not at all: the text goes to a temporary file in
// the target's own folder, which replaces the target (rename) only when every
// write, the flush and the close succeeded. A target that is a link is
// followed, so the link stays and the file it names is replaced. A target
// that exists but is no regular file (a terminal, /dev/null, a FIFO) cannot
// be replaced by renaming: it is written in place, every write still checked.
// Abandoned (never committed) files leave the target as it was.
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Opens the temporary file (or the special file); false with the errno
    // value in error.
    bool Open(const std::string& target, int& error);
    // The stream to write to; null before Open.
    std::FILE* Stream() const { return stream_; }
    // Writes all the bytes; false once any write failed.
    bool Write(const char* data, std::size_t size);
    bool Write(const std::string& text) { return Write(text.data(), text.size()); }
    // Flushes, closes and renames over the target; false with the errno
    // value in error (the temporary file removed, the target untouched).
    bool Commit(int& error);
    // Drops what was written; the target is untouched.
    void Abandon();

private:
    std::FILE* stream_ = nullptr;
    std::unique_ptr<char[]> buffer_;  // the stream's buffer, kept until the next Open
    std::string target_;     // the file that is replaced (links followed)
    std::string temporary_;  // empty when writing in place
    int error_ = 0;          // errno of the first failed write
};

// Writes the whole text to path through an AtomicFile; false with the errno
// value in error.
bool WriteFileAtomically(const std::string& path, const std::string& text, int& error);

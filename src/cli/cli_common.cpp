#include "cli_common.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "convert/conversion_messages.h"
#include "engine/file_identity.h"

bool TakeTwoFiles(const std::vector<std::string>& positional, std::string& input, std::string& output,
                  std::string& error)
{
    if (positional.size() != 2) {
        error = positional.size() < 2 ? "faltam os arquivos de entrada e de saída" : "argumentos demais";
        return false;
    }
    input = positional[0];
    output = positional[1];
    return true;
}

bool MayWriteOutput(const std::vector<std::string>& inputs, const std::string& output, bool force,
                    const std::string& existsMessage, std::string& why)
{
    for (const std::string& input : inputs) {
        if (SameFile(input, output)) {
            ConversionResult same;
            same.outcome = ConversionOutcome::SameFile;
            why = DescribeConversion(same, ConversionKind::Properties);
            return false;
        }
    }
    struct stat info {};
    if (!force && ::stat(output.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
        why = existsMessage;
        return false;
    }
    return true;
}

int UsageError(const std::string& message, const char* usage)
{
    std::fprintf(stderr, "hygrovia-cli: %s\n%s", message.c_str(), usage);
    return ExitUsage;
}

std::string WriteReason(int error)
{
    return error == 0 ? std::string() : " (" + WriteErrorText(error) + ")";
}

void Say(const std::string& message)
{
    // Whole, NUL bytes of a name included.
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
}

void ForEachIndex(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work)
{
    std::atomic<std::size_t> next{0};
    const auto run = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    };
    if (jobs == 0)
        jobs = std::max(1u, std::thread::hardware_concurrency());
    jobs = static_cast<unsigned>(std::min<std::size_t>(jobs, count));
    std::vector<std::thread> threads;
    for (unsigned j = 1; j < jobs; ++j)
        threads.emplace_back(run);
    run();
    for (std::thread& t : threads)
        t.join();
}

namespace {

// Appends what a descriptor gives until its end, a NUL byte or the limit;
// false with the reason in why.
bool ReadText(int fd, std::string& text, std::string& why)
{
    text.clear();
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            why = "erro de leitura";
            return false;
        }
        const std::size_t size = static_cast<std::size_t>(n);
        if (std::memchr(buffer, '\0', size) != nullptr) {
            why = NotTextReason;
            return false;
        }
        if (text.size() + size > MaxTextInputBytes) {
            why = TooLongReason;
            return false;
        }
        text.append(buffer, size);
    }
}

}  // namespace

bool ReadWholeInput(const std::string& name, std::string& text, std::string& why)
{
    if (name == "-")
        return ReadText(STDIN_FILENO, text, why);
    // O_NONBLOCK: a FIFO without a writer gives its end at once instead of
    // waiting for one; cleared again so that a writer's pauses are waited for.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = OpenErrorText(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        why = OpenErrorText(EISDIR);
        return false;
    }
    if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode) && !S_ISCHR(info.st_mode)) {
        ::close(fd);
        why = "não é um arquivo regular";
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const bool ok = ReadText(fd, text, why);
    ::close(fd);
    return ok;
}

bool WriteStandardOutput(const std::string& text)
{
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        return false;
    return StandardOutputOk();
}

bool StandardOutputOk()
{
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

int PrintHelp(const std::string& text)
{
    if (WriteStandardOutput(text))
        return ExitOk;
    Say(WriteFailedMessage);
    return ExitRefused;
}

#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// The file a name leads to when links are followed (up to 40 of them, the
// kernel's own bound); the name itself when it is no link or cannot be read.
std::string FollowLinks(std::string path)
{
    for (int hop = 0; hop < 40; ++hop) {
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
        if (n <= 0)
            return path;
        std::string next(buffer, static_cast<std::size_t>(n));
        if (next[0] != '/') {
            const std::size_t slash = path.rfind('/');
            next = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + next;
        }
        path = next;
    }
    return path;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Bytes of a stream's buffer: stdio's own is the file system's block (4 KiB),
// a write call each; a file of a year's hours takes a quarter of the calls.
constexpr std::size_t BufferBytes = 16 * 1024;

// Gives the stream a larger buffer than stdio's, owned by buffer; a
// terminal keeps stdio's line buffering.
void Enlarge(std::FILE* stream, int fd, std::unique_ptr<char[]>& buffer)
{
    if (::isatty(fd))
        return;
    if (!buffer)
        buffer = std::make_unique_for_overwrite<char[]>(BufferBytes);
    std::setvbuf(stream, buffer.get(), _IOFBF, BufferBytes);
}

}  // namespace

AtomicFile::~AtomicFile() { Abandon(); }

bool AtomicFile::Open(const std::string& target, int& error)
{
    Abandon();
    error_ = 0;
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    target_ = target;
    if (exists && S_ISREG(info.st_mode)) {
        char* real = ::realpath(target.c_str(), nullptr);
        if (real) {
            target_ = real;
            std::free(real);
        }
    } else if (!exists) {
        target_ = FollowLinks(target);  // a link to a file yet to be made
    }
    if (exists && S_ISDIR(info.st_mode)) {
        error = EISDIR;
        return false;
    }
    if (exists && !S_ISREG(info.st_mode)) {
        // O_NONBLOCK: a FIFO nobody reads refuses at once instead of waiting.
        const int fd = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
            error = errno;
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        stream_ = ::fdopen(fd, "wb");
        if (!stream_) {
            error = errno;
            ::close(fd);
            return false;
        }
        Enlarge(stream_, fd, buffer_);
        return true;
    }
    std::string pattern = FolderOf(target_) + "/." + BaseOf(target_) + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    // mkostemp makes the file private (0600): give it what a new file gets
    // (0666 less the umask), or the replaced file's own permissions.
    mode_t mode = 0;
    if (exists) {
        mode = info.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    stream_ = ::fdopen(fd, "wb");
    if (!stream_) {
        error = errno;
        ::close(fd);
        ::unlink(pattern.c_str());
        return false;
    }
    Enlarge(stream_, fd, buffer_);
    temporary_ = pattern;
    return true;
}

bool AtomicFile::Write(const char* data, std::size_t size)
{
    if (!stream_ || error_ != 0)
        return false;
    if (size != 0 && std::fwrite(data, 1, size, stream_) != size) {
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
    return true;
}

bool AtomicFile::Commit(int& failure)
{
    if (!stream_) {
        failure = EBADF;
        return false;
    }
    int error = error_;
    if (error == 0 && (std::fflush(stream_) != 0 || std::ferror(stream_)))
        error = errno != 0 ? errno : EIO;
    const int closed = std::fclose(stream_);
    if (error == 0 && closed != 0)
        error = errno != 0 ? errno : EIO;
    stream_ = nullptr;
    if (error == 0 && !temporary_.empty() && std::rename(temporary_.c_str(), target_.c_str()) != 0)
        error = errno;
    if (error != 0) {
        if (!temporary_.empty())
            ::unlink(temporary_.c_str());
        temporary_.clear();
        failure = error;
        return false;
    }
    temporary_.clear();
    return true;
}

void AtomicFile::Abandon()
{
    if (stream_) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool WriteFileAtomically(const std::string& path, const std::string& text, int& error)
{
    AtomicFile file;
    if (!file.Open(path, error))
        return false;
    file.Write(text);
    return file.Commit(error);
}

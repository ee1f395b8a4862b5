#pragma once

// A full disk for tests of failed writes: a tmpfs of a few kilobytes mounted
// on a scratch folder. Mounting needs root (CAP_SYS_ADMIN); where the machine
// refuses, Mounted() is false and Why() says so for GTEST_SKIP.

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

class SmallDisk {
public:
    // A tmpfs of `kilobytes` on `folder` (made when missing).
    SmallDisk(const std::filesystem::path& folder, int kilobytes) : folder_(folder)
    {
        std::filesystem::create_directories(folder_);
        const std::string size = "size=" + std::to_string(kilobytes) + "k";
        if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) == 0)
            mounted_ = true;
        else
            why_ = std::string("no tmpfs can be mounted here (") + std::strerror(errno) + ")";
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string why_;
};

// Files written whole or not at all: a failed write never leaves a cut file
// nor takes the place of the file that was there.

#include "engine/atomic_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "small_disk.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("hygrovia_atomic_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The names in the folder: no temporary file may stay behind.
    std::size_t Entries(const fs::path& folder) const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path dir;
};

}  // namespace

TEST_F(AtomicFileTest, WritesANewFileAndReplacesAnOldOneWhole)
{
    int error = 0;
    ASSERT_TRUE(WriteFileAtomically((dir / "a.csv").string(), "one\n", error));
    EXPECT_EQ(Slurp(dir / "a.csv"), "one\n");
    ASSERT_TRUE(WriteFileAtomically((dir / "a.csv").string(), std::string("two\0three\n", 10), error));
    EXPECT_EQ(Slurp(dir / "a.csv"), std::string("two\0three\n", 10));
    EXPECT_EQ(Entries(dir), 1u);
}

TEST_F(AtomicFileTest, AbandonedFileLeavesTheOldOne)
{
    Write(dir / "old.csv", "kept\n");
    {
        AtomicFile file;
        int error = 0;
        ASSERT_TRUE(file.Open((dir / "old.csv").string(), error));
        file.Write("half of a new");
    }  // never committed
    EXPECT_EQ(Slurp(dir / "old.csv"), "kept\n");
    EXPECT_EQ(Entries(dir), 1u);
}

TEST_F(AtomicFileTest, FullDiskLeavesTheOldFileAndNoFragment)
{
    const fs::path disk = dir / "disk";
    SmallDisk small(disk, 64);
    if (!small.Mounted())
        GTEST_SKIP() << small.Why();
    Write(disk / "report.csv", "the good old report\n");
    int error = 0;
    EXPECT_FALSE(WriteFileAtomically((disk / "report.csv").string(), std::string(256 * 1024, 'x'), error));
    EXPECT_EQ(error, ENOSPC);
    EXPECT_EQ(Slurp(disk / "report.csv"), "the good old report\n");
    EXPECT_EQ(Entries(disk), 1u);
    EXPECT_FALSE(WriteFileAtomically((disk / "new.csv").string(), std::string(256 * 1024, 'x'), error));
    EXPECT_FALSE(fs::exists(disk / "new.csv"));
    EXPECT_EQ(Entries(disk), 1u);
}

TEST_F(AtomicFileTest, DeviceThatRefusesWritesIsAFailureNotASuccess)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    int error = 0;
    EXPECT_FALSE(WriteFileAtomically("/dev/full", "x\n", error));
    EXPECT_EQ(error, ENOSPC);
    // A link to it is followed, never replaced by a file of its own.
    fs::create_symlink("/dev/full", dir / "out.png");
    EXPECT_FALSE(WriteFileAtomically((dir / "out.png").string(), "x\n", error));
    EXPECT_EQ(error, ENOSPC);
    EXPECT_TRUE(fs::is_symlink(dir / "out.png"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(AtomicFileTest, LinkStaysAndTheFileItNamesIsReplaced)
{
    fs::create_directories(dir / "real");
    Write(dir / "real" / "data.csv", "old\n");
    fs::create_symlink("real/data.csv", dir / "link.csv");
    int error = 0;
    ASSERT_TRUE(WriteFileAtomically((dir / "link.csv").string(), "new\n", error));
    EXPECT_TRUE(fs::is_symlink(dir / "link.csv"));
    EXPECT_EQ(Slurp(dir / "real" / "data.csv"), "new\n");
    // A dangling link: the file it names is made.
    fs::create_symlink("real/later.csv", dir / "dangling.csv");
    ASSERT_TRUE(WriteFileAtomically((dir / "dangling.csv").string(), "made\n", error));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.csv"));
    EXPECT_EQ(Slurp(dir / "real" / "later.csv"), "made\n");
}

TEST_F(AtomicFileTest, PermissionsOfTheReplacedFileAreKeptAndNewFilesFollowTheUmask)
{
    Write(dir / "shared.csv", "old\n");
    ::chmod((dir / "shared.csv").c_str(), 0640);
    int error = 0;
    ASSERT_TRUE(WriteFileAtomically((dir / "shared.csv").string(), "new\n", error));
    struct stat info {};
    ASSERT_EQ(::stat((dir / "shared.csv").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    const mode_t old = ::umask(022);
    ASSERT_TRUE(WriteFileAtomically((dir / "fresh.csv").string(), "x\n", error));
    ::umask(old);
    ASSERT_EQ(::stat((dir / "fresh.csv").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);  // not the temporary file's private 0600
}

TEST_F(AtomicFileTest, FolderOrMissingFolderIsRefusedWithItsReason)
{
    int error = 0;
    EXPECT_FALSE(WriteFileAtomically(dir.string(), "x", error));
    EXPECT_EQ(error, EISDIR);
    EXPECT_FALSE(WriteFileAtomically((dir / "no" / "such.csv").string(), "x", error));
    EXPECT_EQ(error, ENOENT);
}

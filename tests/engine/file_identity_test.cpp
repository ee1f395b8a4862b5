#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/file_identity.h"

namespace fs = std::filesystem;

TEST(FileIdentity, DifferentSpellingsOfOneFileAreTheSame)
{
    const fs::path dir = fs::temp_directory_path() / ("hygrovia_same_" + std::to_string(::getpid()));
    fs::create_directories(dir / "sub");
    std::ofstream(dir / "x.TRY") << "data\n";
    std::ofstream(dir / "y.TRY") << "data\n";
    fs::create_symlink(dir / "x.TRY", dir / "link.TRY");
    const auto old = fs::current_path();
    fs::current_path(dir / "sub");

    EXPECT_TRUE(SameFile("../x.TRY", (dir / "x.TRY").string()));
    EXPECT_TRUE(SameFile("../x.TRY", "./../sub/../x.TRY"));
    EXPECT_TRUE(SameFile("../link.TRY", "../x.TRY"));
    EXPECT_FALSE(SameFile("../x.TRY", "../y.TRY"));   // equal content is not identity
    EXPECT_FALSE(SameFile("../x.TRY", "new.txt"));   // an output that does not exist yet
    EXPECT_TRUE(SameFile("new.txt", "./new.txt"));

    fs::current_path(old);
    fs::remove_all(dir);
}

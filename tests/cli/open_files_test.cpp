// Every path of a conversion closes what it opened, and a failed write is
// never reported as success.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "open_descriptors.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> words;
    std::string w;
    for (char c : line) {
        if (c == ' ') {
            if (!w.empty())
                words.push_back(w);
            w.clear();
        } else {
            w += c;
        }
    }
    if (!w.empty())
        words.push_back(w);
    return words;
}

}  // namespace

TEST(OpenFiles, NoPathOfAConversionLeavesAFileOpen)
{
    const fs::path data = HYGROVIA_TEST_DATA;
    const std::string try_ = (data / "hours.TRY").string();
    const std::string wb = (data / "hours.wb.raw").string();
    const fs::path out = fs::temp_directory_path() / ("hygrovia_fd_" + std::to_string(::getpid()));
    const std::string o = out.string();
    const std::string bad = (fs::temp_directory_path() / ("hygrovia_bad_" + std::to_string(::getpid()))).string();
    std::ofstream(bad) << "100 50\n200 x\n";
    struct Case {
        const char* command;
        std::string args;
        int code;
    };
    const std::vector<Case> cases = {
        {"props", try_ + " " + o + " --force", 0},
        {"props", try_ + " " + o, 1},                           // exists
        {"props", "missing.TRY " + o + " --force", 1},          // input not opened
        {"props", try_ + " no/such/dir/x --force", 1},          // output not opened
        {"props", try_ + " /dev/full --force", 1},              // output not written
        {"try", wb + " " + o + " --force", 0},
        {"try", bad + " " + o + " --force", 1},                 // stopped by a bad line
        {"try", wb + " no/such/dir/x --force", 1},
        {"try", wb + " /dev/full --force", 1},
        {"try", "missing.raw " + o + " --force", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.args);
        const int before = OpenDescriptors();
        const std::vector<std::string> args = Split(c.args);
        const int code = std::string(c.command) == "props" ? RunProps(args) : RunTry(args);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(OpenDescriptors(), before);
    }
    fs::remove(out);
    fs::remove(bad);
}

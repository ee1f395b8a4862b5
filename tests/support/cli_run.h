#pragma once

// hygrovia-cli run as a program from a test: a scratch folder per test, the
// command's exit code and its two output streams. The test target defines
// HYGROVIA_CLI, the path of the program.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The whole file, bytes as they are ("" when it cannot be read).
inline std::string Slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An empty folder for the running test: TMP/hygrovia_PREFIX_PID_TEST.
inline std::filesystem::path MakeScratchDir(const std::string& prefix)
{
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path dir = fs::temp_directory_path() /
                         ("hygrovia_" + prefix + "_" + std::to_string(::getpid()) + "_" + std::string(info->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// text quoted for the shell, as one word.
inline std::string ShellWord(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// `[before] hygrovia-cli ARGS >stdoutTo` started in dir through the shell,
// standard error kept in stderr.txt there; out holds stdout.txt, where
// stdoutTo is left as it is. `before` may be "timeout 120 ", so that a
// command that would block fails instead of holding up the tests.
inline CliRun RunCliThrough(const std::filesystem::path& dir, const std::string& args, const std::string& stdoutTo,
                            const std::string& before)
{
    const std::filesystem::path out = dir / "stdout.txt";
    const std::filesystem::path err = dir / "stderr.txt";
    std::filesystem::remove(out);
    const std::string command = "cd '" + dir.string() + "' && " + before + "'" HYGROVIA_CLI "' " + args + " >" +
                                stdoutTo + " 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    CliRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Slurp(out);
    run.err = Slurp(err);
    return run;
}

// `hygrovia-cli ARGS` started in dir, its outputs kept in files there.
inline CliRun RunCliIn(const std::filesystem::path& dir, const std::string& args)
{
    return RunCliThrough(dir, args, "stdout.txt", "");
}

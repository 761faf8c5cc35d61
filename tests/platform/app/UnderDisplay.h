#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace hb::test {

/// Runs this binary's disabled test `test` in a child process that has a display: the current one, or a fresh Xvfb
/// through xvfb-run. Skips when there is neither; on failure shows the child's output and `note`.
inline void runUnderDisplay(const std::string& test, const std::string& note = {}) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string inner = "'" + self + "' --gtest_also_run_disabled_tests --gtest_filter=" + test;
    std::string command;
    if (std::getenv("DISPLAY")) command = inner;
    else if (std::system("command -v xvfb-run >/dev/null 2>&1") == 0) command = "xvfb-run -a -s '-screen 0 1280x720x24' " + inner;
    else GTEST_SKIP() << "no display and no xvfb-run";
    const std::string log = (std::filesystem::temp_directory_path() / ("housebreak-" + test + ".log")).string();
    const int status = std::system((command + " > '" + log + "' 2>&1").c_str());
    if (status != 0) {
        std::ifstream in(log);
        ADD_FAILURE() << "the window run failed; " << note << "\n" << std::string(std::istreambuf_iterator<char>(in), {});
    }
}

}  // namespace hb::test

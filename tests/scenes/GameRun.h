#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "platform/app/Paths.h"
#include "platform/content/ContentTestFolder.h"

namespace hb::test {

struct GameRun {
    int exitCode = -1;  // -1: killed by a signal
    std::string output;
};

/// The game as a player starts it, on the asset folder `assets`; stdout and stderr together.
inline GameRun runGame(const std::filesystem::path& assets, const std::string& arguments) {
    const std::string command = "HOUSEBREAK_ASSETS='" + assets.string() + "' '" + HB_EXE + "' " + arguments + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

/// A copy of the shipped assets in `copy`, for a test to spoil.
inline void copyShippedAssets(const ContentTestFolder& copy) {
    std::filesystem::copy(assetsDir(), copy.root(), std::filesystem::copy_options::recursive);
}

/// One scene file of the copy, parsed.
inline nlohmann::json readScene(const ContentTestFolder& copy, const std::string& file) {
    std::ifstream in(copy.root() / "scenes" / file);
    return nlohmann::json::parse(in);
}

}  // namespace hb::test

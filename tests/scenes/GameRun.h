#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "platform/app/Paths.h"
#include "platform/content/ContentTestFolder.h"

namespace hb::test {

struct GameRun {
    int exitCode = -1;  // -1: killed by a signal
    std::string output;
};

/// The game as a player starts it, on the asset folder `assets`; stdout and stderr together. Its save, log and
/// settings go to a home of its own, removed afterwards, never the player's (ctest gives it its cache folder).
inline GameRun runGame(const std::filesystem::path& assets, const std::string& arguments) {
    std::string home = (std::filesystem::temp_directory_path() / "hb-game-run-XXXXXX").string();
    GameRun run;
    if (!mkdtemp(home.data())) return run;
    const std::string command = "XDG_DATA_HOME='" + home + "' XDG_STATE_HOME='" + home + "' XDG_CONFIG_HOME='" + home +
                                "' HOUSEBREAK_ASSETS='" + assets.string() + "' '" + HB_EXE + "' " + arguments + " 2>&1";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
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

#pragma once
#include <filesystem>

namespace hb {

/// The assets folder: $HOUSEBREAK_ASSETS, else assetsDirFor the running executable's folder.
std::filesystem::path assetsDir();
/// The first of `assets` beside the executable, the installed layout's (`../share/housebreak`) and `../assets` that
/// holds a build list; else the source tree's (a test binary deep in the build folder).
std::filesystem::path assetsDirFor(const std::filesystem::path& executableFolder);
// Each of these is empty when there is neither such a variable nor a home folder (homeFolder): the game then runs
// without that file rather than put it in a folder other users share.
/// $XDG_STATE_HOME/housebreak (else ~/.local/state/housebreak): logs. Created on demand by the caller.
std::filesystem::path stateDir();
/// $XDG_CONFIG_HOME/housebreak (else ~/.config/housebreak): settings.
std::filesystem::path configDir();
/// $XDG_CACHE_HOME/housebreak (else ~/.cache/housebreak): what can be made again (painted textures).
std::filesystem::path cacheDir();

}  // namespace hb

#pragma once
#include <filesystem>

namespace hb {

/// The player's home folder: an absolute $HOME, else the user's entry in the password database. Empty when neither
/// exists; never a folder shared with other users (such as /tmp).
std::filesystem::path homeFolder();

}  // namespace hb

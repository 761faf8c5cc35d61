#pragma once
#include <string>

namespace hb {

/// This build of the game: its version and a hash of its own executable, so a replay made by any other build (another
/// compiler, other flags, other code) is told apart even when the version is the same.
const std::string& buildIdentity();

}  // namespace hb

#pragma once
#include <filesystem>
#include <ostream>

#include "platform/app/WindowOptions.h"

namespace hb {

class Engine;
class PreferenceStore;

/// Runs a scenario script in a window, so its last frame can be saved as a picture (--script with --screenshot):
/// the window draws every frame the script runs, each 1/60 s long (`dt` does not apply), and the frame after the
/// script's last line is the screenshot's. The script runs on a thread of its own that takes turns with the window
/// thread, never both at once, so the game sees one thread at a time as it always does.
int runScriptInWindow(const std::filesystem::path& script, Engine& engine, PreferenceStore& store, std::ostream& out,
                      WindowOptions window);

}  // namespace hb

#pragma once
#include <filesystem>
#include <functional>
#include <ostream>

namespace hb {

class Engine;
class PreferenceStore;

/// Runs a scenario script against a set-up engine (systems and content installed, `store` in Preferences), frame by
/// frame. Prints "FAIL FILE:LINE: message" to `out` for each failed expectation or bad line and ends with the line
/// "N passed, N failed". A bad line never stops the script. Returns 0 only when nothing failed, else 1.
/// Game thread only; installs its own log sink for the run.
int runScenario(const std::filesystem::path& script, Engine& engine, PreferenceStore& store, std::ostream& out);

/// Runs one frame for a script instead of the engine's own frame call (a window that draws each frame).
using ScenarioFrameStep = std::function<void()>;
/// The same, every frame run by `step`.
int runScenario(const std::filesystem::path& script, Engine& engine, PreferenceStore& store, std::ostream& out,
                ScenarioFrameStep step);

}  // namespace hb

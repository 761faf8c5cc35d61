#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/SystemSet.h"
#include "platform/core/Engine.h"

namespace hb {

class PreferenceStore;
class RingLog;
class FileLog;
class TerminalLog;
class SimulatedLumen;
class SimulatedPrism;

struct HostOptions {
    bool headless = true;
    bool verbose = false;
    /// The save file; none: the default place. With `temporaryStore`, a fresh store in a new temporary folder.
    std::optional<std::filesystem::path> storePath;
    bool temporaryStore = false;
    /// Keep the settings in the temporary folder, never reading or writing the player's settings.json (scripts and
    /// the autopilot, with or without a store of their own).
    bool privateSettings = false;
    /// Keep the log in a file under the state folder (off for scripts and tests).
    bool fileLog = true;
    std::filesystem::path assets;  // empty: assetsDir()
    /// Off: the window's devices change nothing (a replay plays in it).
    bool devices = true;
    /// With privateSettings: the settings file's text to run on (a replay's), instead of the defaults.
    std::optional<std::string> settingsText;
};

/// Everything a run of the game needs around the engine: logs, the store, the ad networks, the systems and the scenes.
class GameHost {
public:
    explicit GameHost(const HostOptions& options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    Engine& engine() { return *engine_; }
    PreferenceStore& store() { return *store_; }
    RingLog& memoryLog() { return *memoryLog_; }
    /// Why the scenes can't be loaded (bad build list); empty when all is well.
    const std::string& contentError() const { return contentError_; }

private:
    std::unique_ptr<RingLog> memoryLog_;
    std::unique_ptr<FileLog> fileLog_;
    std::unique_ptr<TerminalLog> terminalLog_;
    std::filesystem::path temporaryFolder_;
    std::unique_ptr<PreferenceStore> store_;
    std::shared_ptr<SimulatedLumen> lumen_;
    std::shared_ptr<SimulatedPrism> prism_;
    std::unique_ptr<Engine> engine_;
    std::string contentError_;
};

}  // namespace hb

#include "platform/app/GameHost.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/ads/AdBook.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/FullScreenCap.h"
#include "platform/ads/SimulatedLumen.h"
#include "platform/ads/SimulatedPrism.h"
#include "platform/app/FileLog.h"
#include "platform/app/GameSettings.h"
#include "platform/app/Paths.h"
#include "platform/app/RingLog.h"
#include "platform/app/TerminalLog.h"
#include "platform/content/Content.h"
#include "platform/core/Log.h"
#include "platform/store/Preferences.h"
#include "platform/store/PreferenceStore.h"

namespace hb {
namespace {

std::filesystem::path makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "housebreak-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

GameHost::GameHost(const HostOptions& options) : memoryLog_(std::make_unique<RingLog>()) {
    Log::addSink(memoryLog_.get());
    if (options.verbose) {
        terminalLog_ = std::make_unique<TerminalLog>();
        Log::addSink(terminalLog_.get());
    }
    if (options.fileLog && !stateDir().empty()) {
        fileLog_ = std::make_unique<FileLog>(stateDir() / "housebreak.log");
        if (fileLog_->ok()) Log::addSink(fileLog_.get());
        else std::fprintf(stderr, "housebreak: no log is kept in %s (%s)\n", (stateDir() / "housebreak.log").c_str(), fileLog_->problem().c_str());
    }

    if (options.temporaryStore || options.privateSettings) temporaryFolder_ = makeTemporaryFolder();
    if (options.temporaryStore) {
        store_ = temporaryFolder_.empty() ? PreferenceStore::inMemory()
                                          : PreferenceStore::open(temporaryFolder_ / "store.sqlite3");
    } else {
        const std::filesystem::path file = options.storePath.value_or(PreferenceStore::defaultPath());
        if (file.empty()) Log::warning("Store: there is no home folder to keep the save in; this run's progress is kept in memory");
        store_ = file.empty() ? PreferenceStore::inMemory() : PreferenceStore::open(file);
    }
    Preferences::use(store_.get());

    // A new engine starts from a new clock, so headless runs repeat frame for frame.
    engine_ = std::make_unique<Engine>();

    // Our own ad networks on the engine's screen: loads at their default pace, every unit filling, nothing up yet.
    // A player's run is capped as real networks cap an app; scenario scripts turn the caps off as they start.
    FullScreenCap::get().reset();
    FullScreenCap::get().setOn(true);
    EngineContext& state = engine_->context();
    lumen_ = std::make_shared<SimulatedLumen>(state.share<AdScreen>(), state.share<AdBook>());
    prism_ = std::make_shared<SimulatedPrism>(state.share<AdScreen>(), state.share<AdBook>());
    AdNetworks::use(lumen_, prism_);
    HostMode mode;
    mode.headless = options.headless;
    mode.devices = options.devices;
    installSystems(*engine_, mode);

    // The player's settings; a script's or the autopilot's run keeps its own in its temporary folder.
    const bool ownSettings = options.privateSettings || options.temporaryStore;
    GameSettings::setCurrentFile(ownSettings && !temporaryFolder_.empty() ? temporaryFolder_ / "settings.json"
                                                                           : GameSettings::defaultFile());
    std::vector<std::string> problems;
    if (options.settingsText && !temporaryFolder_.empty()) {
        std::string error;
        const auto given = GameSettings::fromText(*options.settingsText, problems);
        if (given && !given->save(GameSettings::currentFile(), error)) Log::warning("Settings: " + error);
    }
    GameSettings::load(GameSettings::currentFile(), problems).apply();
    for (const auto& problem : problems) Log::warning("Settings: " + problem);
    const auto assets = options.assets.empty() ? assetsDir() : options.assets;
    // Which copy of the assets ran: an installed game, the source tree or a mod.
    Log::debug("Assets: " + assets.string());
    if (auto error = installContent(*engine_, assets)) contentError_ = *error;
}

GameHost::~GameHost() {
    engine_.reset();
    // The ad service has let go of its handlers with the scene; no event may arrive after this.
    lumen_->stop();
    AdNetworks::use(nullptr, nullptr);
    Preferences::use(nullptr);
    store_.reset();
    if (!temporaryFolder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temporaryFolder_, ec);
    }
    if (fileLog_) Log::removeSink(fileLog_.get());
    if (terminalLog_) Log::removeSink(terminalLog_.get());
    Log::removeSink(memoryLog_.get());
}

}  // namespace hb

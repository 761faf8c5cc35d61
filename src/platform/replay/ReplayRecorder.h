#pragma once
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/FrameTap.h"
#include "platform/core/ObjectRef.h"
#include "platform/replay/ReplayFile.h"
#include "platform/replay/StateHash.h"

namespace hb {

class Button;
class Engine;
class PreferenceStore;
class Scene;

/// Records a run as it plays: each frame's length, the intents its input left, the presses of the player (or of a
/// tool standing in for him), what tools did between frames, and a checksum of what each frame changed. Install it
/// before the first scene loads; one at a time. Game thread.
class ReplayRecorder : public FrameTap {
public:
    ReplayRecorder(Engine& engine, PreferenceStore& store, std::string options, std::string settings);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// The run so far with where it ended; recording stops.
    Replay finish();
    /// The run so far with where it stands now, recording on (a bug report between or in frames).
    Replay snapshot();

    void frameStarts(float realDelta) override;
    void inputDone() override;
    void frameDone() override;
    void loadedBetweenFrames(int buildIndex) override;
    void startsRanBetweenFrames() override;

private:
    void pressed(Button& button);
    void adAction(ReplayEvent::Kind kind);
    void wrote(std::string_view key, const StoreValue& value);
    void add(ReplayEvent event);
    std::optional<glm::vec2> walkerLook();

    Engine& engine_;
    PreferenceStore& store_;
    Replay replay_;
    std::vector<ReplayEvent> between_;  // done since the last frame ended, for the next one
    ReplayFrame frame_;
    long advancesAtStart_ = 0;
    float scaleAtEnd_;
    std::optional<glm::vec2> lookAtStart_;
    const Scene* walkerScene_ = nullptr;
    std::uint64_t walkerGeneration_ = 0;
    ObjectRef walker_;
    std::mutex hashLock_;  // the ad network's thread writes to the save too
    StateHash hash_;
    std::set<std::string, std::less<>> written_;
    bool finished_ = false;
};

}  // namespace hb

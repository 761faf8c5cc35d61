#pragma once
#include <deque>
#include <functional>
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
/// tool standing in for him), what tools did between frames, a checksum of what each frame changed, and a track of
/// where the player and the car were. Frames are kept as the file's bytes, a few a frame.
///
/// Every scene loaded after the first frame is a restart: a replay can begin there too (docs/replays.md), and one
/// does, beside the run's own, for as long as it is needed: the latest restart is this scene's attempt (a level's
/// best run), the latest one at least `keepSeconds` old is where the last stretch of the run begins (a bug report).
/// Install it before the first scene loads; one at a time. Game thread.
class ReplayRecorder : public FrameTap {
public:
    /// `keepSeconds` none: the replay from the run's start is kept whole; else only from the latest restart at least
    /// that many real seconds back, so what the recording holds stays bounded however long the run goes on. Past
    /// `mostBytes` the oldest start is let go; a single stay in one scene that outgrows it is not kept.
    ReplayRecorder(Engine& engine, PreferenceStore& store, std::string options, std::string settings,
                   std::optional<double> keepSeconds = std::nullopt, std::size_t mostBytes = kMostBytes);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// The settings as they stand, kept at each restart (a run can change them on the settings screen).
    std::function<std::string()> settingsNow;

    /// The replay from the earliest start kept (the run's own unless `keepSeconds`), ending where the run stands;
    /// recording stops. Empty when nothing is kept.
    std::string finish();
    /// The replay of the last `seconds` of real time or more: from the latest kept start at least that far back,
    /// else the earliest kept. Empty when nothing is kept. Recording goes on.
    std::string lastSeconds(double seconds);
    /// The replay of this scene's stay, from its load (or the run's start). Empty when not kept.
    std::string sinceLoad();
    /// Runs `f` once, at the end of the frame under way (at once between frames), when the frame is in the replay.
    void atFrameEnd(std::function<void()> f);
    /// The bytes the recording holds.
    std::size_t keptBytes();

    /// About four hours of window play in one scene.
    static constexpr std::size_t kMostBytes = 8u << 20;
    /// Game seconds between two samples of the track.
    static constexpr float kTrackStep = 0.1f;

    void frameStarts(float realDelta) override;
    void inputDone() override;
    void frameDone() override;
    void loadedBetweenFrames(int buildIndex) override;
    void loadedInFrame() override;
    void startsRanBetweenFrames() override;

private:
    /// A replay under way: from the run's start or a restart.
    struct Kept {
        explicit Kept(const Replay& head) : file(head) {}
        ReplayFileWriter file;
        bool restart = false;           // begins at a restart, not at the run's start
        int load = 0;                   // the load it begins at
        bool first = true;              // its first frame is not yet in
        std::size_t betweenFrom = 0;    // its first frame's events start here in between_
        double seconds = 0.0;           // real time it covers
        double trackSeconds = 0.0;      // game time since its start
        double nextSample = 0.0;
        std::set<std::string, std::less<>> written;
    };

    void pressed(Button& button);
    void adAction(ReplayEvent::Kind kind);
    void wrote(std::string_view key, const StoreValue& value);
    void add(ReplayEvent event);
    void restart();
    void letGo();
    std::string fileOf(const Kept& kept);
    ReplayFrame firstFrameOf(const Kept& kept) const;
    TrackSample sampleNow();
    std::optional<glm::vec2> walkerLook();

    Engine& engine_;
    PreferenceStore& store_;
    std::string options_;
    std::optional<double> keepSeconds_;
    std::size_t mostBytes_;
    std::string firstScene_;
    std::deque<Kept> kept_;
    std::vector<ReplayEvent> between_;  // done since the last frame ended, for the next one
    ReplayFrame frame_;
    std::size_t frameBetween_ = 0;  // how many of frame_'s events came from between_
    bool frameScaled_ = false;      // frame_ holds a time scale event after those
    float scaleAtStart_ = 1.0f;
    std::vector<glm::vec4> reserved_;  // the UI's reserved corners as the frames so far left them
    bool frameReserved_ = false;       // frame_ holds a change of them
    int loads_ = 0;
    bool ranFrame_ = false;
    long advancesAtStart_ = 0;
    float scaleAtEnd_;
    std::optional<glm::vec2> lookAtStart_;
    const Scene* walkerScene_ = nullptr;
    std::uint64_t walkerGeneration_ = 0;
    ObjectRef walker_;
    std::vector<std::function<void()>> atFrameEnd_;
    std::mutex hashLock_;  // the ad network's thread writes to the save too; guards hash_ and kept_'s written
    StateHash hash_;
    bool finished_ = false;
};

}  // namespace hb

#pragma once
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/FrameTap.h"
#include "platform/replay/ReplayFile.h"
#include "platform/replay/StateHash.h"

namespace hb {

class Engine;
class PreferenceStore;

/// Plays a replay again frame by frame on a fresh engine and store (the save seeded from the replay), with no device
/// and no tool of its own: the recorded intents, presses and tools' doings stand in for them. It checks each frame's
/// checksum and, at the end, the state the run reached. A replay that begins at a restart is brought there first.
/// The driver calls beforeFrame() between frames and runs each frame with nextFrameLength(). Game thread.
class ReplayPlayer : public FrameTap {
public:
    /// `headless`: the screen's size follows the recording (a window keeps its own).
    ReplayPlayer(Engine& engine, PreferenceStore& store, const Replay& replay, bool headless);
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    /// Every frame played, or the run already differs.
    bool done() const { return next_ >= replay_.frames.size() || !difference_.empty(); }
    /// Does what was done before the next frame (loads, tools' writes and presses, the time scale).
    void beforeFrame();
    float nextFrameLength() const;
    /// "" while the run matches; else what differed first, naming the frame.
    const std::string& difference() const { return difference_; }
    /// After the last frame: "" when the end matches too, else what differs.
    std::string compareEnd();

    void frameStarts(float realDelta) override;
    void inputDone() override;
    void frameDone() override;

private:
    void restartAt(const ReplayRestart& restart);
    void apply(const ReplayEvent& e);
    void differs(std::string what);
    const ReplayFrame& current() const { return replay_.frames[next_]; }

    Engine& engine_;
    PreferenceStore& store_;
    const Replay& replay_;
    bool headless_;
    std::size_t next_ = 0;  // the frame about to run, or running
    std::mutex hashLock_;
    StateHash hash_;
    std::set<std::string, std::less<>> written_;
    std::string difference_;
    std::vector<glm::vec4> reserved_;  // the corners the UI keeps clear, as recorded
};

}  // namespace hb

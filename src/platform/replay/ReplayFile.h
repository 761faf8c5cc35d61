#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/Intents.h"
#include "platform/store/StoreValues.h"

namespace hb {

/// Something done between frames or in a frame's input that a replay must do again. Presses name their button by
/// its path from the scene root and, where several objects share that path, which of them.
struct ReplayEvent {
    enum class Kind : std::uint8_t {
        Load = 1,          // a tool loaded `text` (a scene's name) between frames
        Starts = 2,        // a tool ran the due onStarts between frames
        Write = 3,         // a tool wrote `text` = `value` to the save between frames
        TimeScale = 4,     // the time scale was `number` as the frame began
        Press = 5,         // `text`, the `index`-th button of that path, pressed by a tool between frames
        InputPress = 6,    // the same, pressed in the frame's input before the ads' clocks moved (the player)
        LatePress = 7,     // the same, pressed in the input after them (the autopilot's place in the frame)
        AdClose = 8,       // the player closed the full-screen ad; `index` 1 in the frame's input, 0 between frames
        AdClick = 9,       // the player tapped an ad; `index` as for AdClose
        Look = 10,         // a tool turned the walker to yaw `look.x`, pitch `look.y` before the frame's end
        Reserved = 11,     // the screen's corners under ad banners, that the UI keeps clear of, became `rects`
    };
    /// Done between frames (a load, a write, a tool's press), in the frame's input, or at its input's end.
    enum class When { Between, Input, InputEnd };
    When when() const;
    Kind kind = Kind::Load;
    std::string text;
    int index = 0;
    StoreValue value = 0;
    float number = 0.0f;
    glm::vec2 look{0.0f};
    std::vector<glm::vec4> rects;
    bool operator==(const ReplayEvent&) const = default;
};

/// One frame: its real length, the player's intents as the frame's input left them, whether touch was the input in
/// use, the screen's size, the events before and in its input, and 16 bits of the state checksum at its end.
struct ReplayFrame {
    float dt = 1.0f / 60.0f;
    WalkIntent walk;
    DriveIntent drive;
    bool touch = false;
    int screenWidth = 0, screenHeight = 0;
    std::vector<ReplayEvent> events;
    std::uint16_t check = 0;
};

/// Where a run ended.
struct ReplayEnd {
    std::string scene;
    /// Every key the run wrote, with its value at the end, sorted by key.
    std::vector<std::pair<std::string, StoreValue>> written;
    std::optional<glm::vec3> player, car;
    std::uint64_t checksum = 0;
};

/// Where a replay begins when not at its run's start: just after the run loaded a scene (a level's start or retry),
/// a state a fresh game can reach again. What lasts through loads (the ad service) was made by the run's first scene,
/// so a replay loads that one before the scene; the clocks and the checksum carry on from where the run had them.
struct ReplayRestart {
    std::string firstScene;
    std::string scene;
    double time = 0.0;            // game seconds since the engine started
    std::int64_t frameCount = 0;  // frames run before
    std::uint64_t checksum = 0;   // the run's checksum so far
    // The full-screen ads' cap, which decides whether an asked-for ad shows: real seconds played, when the last one
    // showed (-1: none yet), whether the last ask showed one.
    double adsPlayed = 0.0;
    double adsLastShown = -1.0;
    bool adsLastAskShown = false;
    bool operator==(const ReplayRestart&) const = default;
};

/// A walker's or a car's place: whole millimetres, and its rotation as a quaternion in 1/16384 (x, y, z, w).
struct TrackPose {
    glm::ivec3 mm{0};
    glm::ivec4 rotation{0, 0, 0, 16384};
    bool operator==(const TrackPose&) const = default;
};

/// Where the player ("Player", while he walks) and the car ("Car") were: what a ghost of the run follows without
/// playing it again. Whole numbers, so a track reads back exactly as written.
struct TrackSample {
    int timeMs = 0;  // game time since the replay's start
    std::optional<TrackPose> player, car;
    bool operator==(const TrackSample&) const = default;
};

/// A recorded run: who made it, how it started, and every frame.
struct Replay {
    std::string build;     // the build's identity; another build's replay is refused
    std::string options;   // the start options, for the reader ("--autoplay 1 --headless")
    std::string settings;  // settings.json as the run read it (at the restart, when it has one)
    std::vector<std::pair<std::string, StoreValue>> save;  // the save as the run found it (or had it at the restart)
    std::optional<ReplayRestart> restart;                  // none: from the run's start
    std::vector<ReplayFrame> frames;
    ReplayEnd end;
    std::vector<TrackSample> track;
};

/// Writes a replay a frame at a time, for a recording that never holds its frames whole: each frame is a few bytes.
class ReplayFileWriter {
public:
    /// The head: everything before the frames (`frames` and `end` are not looked at).
    explicit ReplayFileWriter(const Replay& head);
    void frame(const ReplayFrame& frame);
    void sample(const TrackSample& sample);
    std::size_t frames() const { return frames_; }
    /// What it holds so far.
    std::size_t bytes() const { return head_.size() + frameBytes_.size() + trackBytes_.size(); }
    /// The whole file, ending at `end`.
    std::string file(const ReplayEnd& end) const;

private:
    std::string head_, frameBytes_, trackBytes_;
    std::size_t frames_ = 0, samples_ = 0;
    ReplayFrame before_;
    int timeBefore_ = 0;
    TrackPose playerBefore_, carBefore_;  // the last of each the track held
};

/// The file's bytes (docs/replays.md).
std::string encodeReplay(const Replay& replay);
/// Reads a replay from untrusted bytes: every length and count is checked against what is left, numbers must be
/// finite, kinds known. Nothing when the bytes are not a whole replay; `error` says why and where.
std::optional<Replay> decodeReplay(std::string_view bytes, std::string& error);

}  // namespace hb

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

/// A recorded run: who made it, how it started, and every frame.
struct Replay {
    std::string build;     // the build's identity; another build's replay is refused
    std::string options;   // the start options, for the reader ("--autoplay 1 --headless")
    std::string settings;  // settings.json as the run read it
    std::vector<std::pair<std::string, StoreValue>> save;  // the save as the run found it
    std::vector<ReplayFrame> frames;
    ReplayEnd end;
};

/// The file's bytes (docs/replays.md).
std::string encodeReplay(const Replay& replay);
/// Reads a replay from untrusted bytes: every length and count is checked against what is left, numbers must be
/// finite, kinds known. Nothing when the bytes are not a whole replay; `error` says why and where.
std::optional<Replay> decodeReplay(std::string_view bytes, std::string& error);

}  // namespace hb

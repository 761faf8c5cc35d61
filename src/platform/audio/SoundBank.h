#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace hb {

/// The game's sounds, made in code: "click", "door_open", "door_close", "alarm", "siren", "pick", "laugh", "cry",
/// "engine", "cash". Loops ("siren", "engine") join seamlessly end to start.
struct SoundBank {
    /// Length of one pass of the clip in seconds, or a negative number for an unknown clip.
    static float seconds(std::string_view clip);
    /// The clip as mono 16-bit samples at `rate` Hz; empty for an unknown clip. Pure; a few milliseconds.
    static std::vector<std::int16_t> synthesize(std::string_view clip, int rate);
    /// Every clip name.
    static std::vector<std::string_view> names();
};

}  // namespace hb

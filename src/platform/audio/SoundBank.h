#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace hb {

/// The game's sounds, all made in code: the effects ("click", "door_open", "alarm", "siren", ...), the footsteps on
/// each floor ("step_wood", ...), the ambience beds ("amb_day", "amb_room", ...), the car ("engine", "engine_load",
/// "tyres", "skid", ...) and the music, written down as patterns ("music_calm", "sting_win", ...). Loops join
/// seamlessly end to start.
struct SoundBank {
    /// Length of one pass of the clip in seconds, or a negative number for an unknown clip.
    static float seconds(std::string_view clip);
    /// The clip as mono 16-bit samples at `rate` Hz; empty for an unknown clip. Pure; a few milliseconds (the music,
    /// a few tens).
    static std::vector<std::int16_t> synthesize(std::string_view clip, int rate);
    /// Every clip name.
    static std::vector<std::string_view> names();
};

}  // namespace hb

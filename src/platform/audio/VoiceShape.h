#pragma once

namespace hb {

/// The groups of sounds the player sets a volume for: the interface is the menus' and panels' own sounds.
enum class Bus { Effects, Ambience, Music, Interface };
inline constexpr int kBusCount = 4;

/// How a voice sounds at this moment. The mixer glides to new values over a few milliseconds, so a change never clicks.
struct VoiceShape {
    float gain = 1.0f;    // linear, 0..
    float pan = 0.0f;     // -1 left .. 1 right
    float pitch = 1.0f;   // playback rate: 2 an octave up
    float muffle = 0.0f;  // 0 heard clearly .. 1 through a wall (duller and quieter)
};

/// What a voice is, fixed for its life.
struct VoiceStart {
    bool loop = false;
    Bus bus = Bus::Effects;
    /// While it sounds the music steps back (the alarm, the siren).
    bool ducksMusic = false;
    VoiceShape shape;
};

/// The player's volumes, 0..1: the master scales everything, each bus its own group.
struct Volumes {
    float master = 1.0f;
    float effects = 1.0f;
    float ambience = 1.0f;
    float music = 1.0f;
    float interface = 1.0f;
};

}  // namespace hb

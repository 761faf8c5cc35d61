#pragma once
#include <string_view>

namespace hb {

/// A record of every audio source's plays and stops by object name, for tests and the scenario runner. Counts run
/// from the load of the scene (the audio system resets them then) or the last reset. Game thread.
struct AudioLog {
    /// play() calls that started a sound on objects of this name.
    static int plays(std::string_view name);
    /// stop() calls on objects of this name.
    static int stops(std::string_view name);
    /// Whether a source on an object of this name is sounding now (a loop until stopped, a one-shot until its end).
    static bool isPlaying(std::string_view name);
    /// Forgets the counts; what is sounding stays sounding.
    static void reset();

    // The audio sources' reports.
    static void played(std::string_view name);
    static void stopped(std::string_view name);
    /// A source of this name began (+1) or ceased (-1) sounding.
    static void sounding(std::string_view name, int change);
};

}  // namespace hb

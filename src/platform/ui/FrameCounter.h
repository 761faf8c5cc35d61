#pragma once
#include <string>

namespace hb {

/// The frames-a-second readout the player can turn on (for himself and for bug reports): frames a second and
/// milliseconds a frame, averaged over about half a second so it can be read. Game thread.
class FrameCounter {
public:
    /// The player's setting.
    static inline bool shown = false;

    /// Counts one frame that took `realSeconds`.
    void add(float realSeconds);
    /// "60 fps  16.7 ms"; "" before the first half second.
    const std::string& text() const { return text_; }

private:
    float seconds_ = 0.0f;
    int frames_ = 0;
    std::string text_;
};

}  // namespace hb

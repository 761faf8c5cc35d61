#pragma once
#include <optional>
#include <string>

namespace hb {

/// A problem the player must hear of in plain words (the save can't be kept), drawn over whatever is on screen for
/// a few seconds of real time. Each text is shown once per run; a later post replaces what is showing. Any thread
/// may post (the store writes from the ad callback thread too); the UI reads on the game thread.
struct PlayerNotice {
    /// Seconds a notice stays on screen.
    static constexpr double kSeconds = 8.0;

    static void post(const std::string& text);
    /// The notice to draw now, if any.
    static std::optional<std::string> current();
    /// The latest text posted, shown or not ("" when none).
    static std::string lastPosted();
    /// Forgets everything posted (tests).
    static void reset();
};

}  // namespace hb

#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/StateField.h"

namespace hb {

struct CaptionLine {
    std::string text;
    std::optional<glm::vec3> from;  // where it sounded; none: all around
    double until = 0.0;             // Time::time it goes
};

/// One engine's captions and the player's caption settings. Game thread.
struct CaptionsState {
    std::vector<CaptionLine> lines;
    /// The player's settings: captions on, and their text size as a share of the usual.
    bool shown = false;
    float textSize = 1.0f;

    /// The current engine's.
    static CaptionsState& current();
};

/// Short captions for the sounds that tell the player something (the alarm, the siren, the police man giving chase, a
/// door out of view), shown with a hint of where the sound came from while the player has them on; the current
/// engine's. Game thread.
struct Captions {
    using Line = CaptionLine;
    /// How long a caption stays, in game seconds.
    static constexpr double kSeconds = 4.0;

    static constexpr StateField<&CaptionsState::shown> shown{};
    static constexpr StateField<&CaptionsState::textSize> textSize{};

    /// Puts up `text` (again, for kSeconds, if it is up already), sounded at `from` when given.
    static void say(std::string text, std::optional<glm::vec3> from = std::nullopt);
    /// The captions up now, oldest first; those whose time is over are dropped.
    static const std::vector<Line>& current();
    /// Drops every caption (a scene going).
    static void clear();
};

}  // namespace hb

#pragma once
#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// The restart key's question in a level: "Restart the level?". The level stands still while it is asked; its yes
/// button retries as the pause menu's Retry does, its no button (and Esc) goes back to the game as it was.
/// Game thread.
class RestartPrompt : public Behaviour {
    HB_COMPONENT(RestartPrompt)
public:
    /// The question's panel, shown by RestartButton and hidden by KeepPlaying.
    ObjectRef Panel;

    static void describe(TypeBuilder<RestartPrompt>& t);

    /// Asks: shows the panel and freezes game time.
    void RestartButton();
    /// Not now: hides the panel and gives back the time scale the question found.
    void KeepPlaying();

private:
    float scaleBefore_ = 1.0f;
};

}  // namespace hb

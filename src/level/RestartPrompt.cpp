/*
 * Asks the restart question over a frozen level, keeping the time scale it found so that
 * KeepPlaying can put it back.
 */
#include "level/RestartPrompt.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "shell/ClickSound.h"

namespace hb {

void RestartPrompt::describe(TypeBuilder<RestartPrompt>& t) {
    t.field("Panel", &RestartPrompt::Panel)
        .handler("RestartButton", &RestartPrompt::RestartButton)
        .handler("KeepPlaying", &RestartPrompt::KeepPlaying);
}
HB_REGISTER(RestartPrompt);

void RestartPrompt::RestartButton() {
    playClickSound();
    // A second press would otherwise save the frozen 0, and KeepPlaying would leave the level
    // stopped.
    if (Panel->activeSelf()) return;
    scaleBefore_ = Time::scale;
    Panel->setActive(true);
    Time::scale = 0.0f;
}

void RestartPrompt::KeepPlaying() {
    playClickSound();
    if (!Panel->activeSelf()) return;
    Panel->setActive(false);
    Time::scale = scaleBefore_;
}

}  // namespace hb

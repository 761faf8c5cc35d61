#pragma once
#include <glm/vec3.hpp>

#include "platform/core/ObjectRef.h"
#include "platform/ui/Text.h"

namespace hb {

/// The alarm the main door sets off: its countdown on the HUD, the siren from ten seconds left, the failed level at
/// zero, and the silence once the win shows. Seconds of game time; game thread.
class LevelAlarm {
public:
    /// The level manager's fields the alarm reads and writes; they stay where the scene binds them.
    struct Fields {
        float& timer;  // seconds left
        Ref<Text>& display;
        ObjectRef& failedPanel;
        ObjectRef& panelImage;  // the countdown's panel and its two captions
        ObjectRef& counttext1;
        ObjectRef& counttext2;
    };
    explicit LevelAlarm(Fields fields) : f_(fields) {}

    // The level's field table lists these two by the level manager's names, "HooterCounter" and "k".
    bool hooterWaiting = true;  // until the siren and the blink have started
    int failed = 0;             // the failure latch

    /// Whether the countdown runs: from the first press on the main door until the level fails.
    static bool running();
    /// The main door at `door` moved: the alarm rings and the countdown runs (again) and shows.
    void ring(const glm::vec3& door);
    /// One frame of the running countdown, with the level won or not as it stands; whether the siren is due now
    /// (the caller starts it before it calls failWhenOut, so one long frame can start it and fail the level).
    bool countDown(float seconds, bool won);
    /// At zero, unless won: the level fails, once.
    void failWhenOut(bool won);
    /// The police siren and its caption (the hooter's blink is the caller's sequence).
    static void soundSiren();
    /// Whether the siren the countdown started may still sound.
    bool sirenOn() const { return !hooterWaiting && !silenced_; }
    /// Stops that siren, for good.
    void silence();

private:
    Fields f_;
    bool silenced_ = false;
};

}  // namespace hb

#pragma once
#include <string>

namespace hb {

class Animator;
struct AutopilotState;

/// The autopilot's hands on doors: spots a closed door across the next few metres of the route, stops short of it
/// and aims at its leaf for the door button, then waits for it to swing fully open. The press itself is the
/// planner's, the frame after the aim. Metres along the route, game seconds. Game thread.
class DoorOpener {
public:
    enum class Swing { None, Swinging, Open };

    /// m before a closed door where the walker stops to open it.
    static constexpr float kStop = 1.7f;
    /// Whether `hinge` swings a door that is shut now.
    static bool closed(const Animator* hinge);

    /// A closed door within `kStop` ahead on the route: aims at its leaf and waits for it from now. False if none.
    bool aimAtDoorAhead(AutopilotState& state);
    /// The door button took the press: the swing is timed from now.
    void pressed();
    /// The press did not take: no door is waited for.
    void pressRefused() { opening_ = nullptr; }
    /// The door pressed open: Swinging while it opens (the level fails if it doesn't in time), Open the frame it is
    /// fully open, None when no door is waited for.
    Swing wait(AutopilotState& state);

private:
    Animator* opening_ = nullptr;  // the door swinging open, waited for
    std::string openingName_;
    double openingSince_ = 0.0;
};

}  // namespace hb

#pragma once
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/core/ObjectRef.h"
#include "platform/input/Intents.h"

namespace hb {

class UiLayer;

/// Mouse and fingers on the UI. A pointer that goes down on a button holds it (pressed look) and presses it when it
/// comes up over the same button; one that goes down on a touch joystick or look pad drives it until it comes up.
/// Points are screen pixels with the origin at the bottom left. Game thread.
class PointerRouter {
public:
    /// The mouse's pointer id (fingers use theirs).
    static constexpr long long mouse = -0x7fffffffffffffffLL;

    void down(long long pointer, const glm::vec2& point, const UiLayer& layer);
    /// `pixels` is the motion, y up. Returns the look turn (degrees, x right, y up) it makes on a look pad.
    glm::vec2 move(long long pointer, const glm::vec2& point, const glm::vec2& pixels, const UiLayer& layer);
    /// Returns true when a button was pressed (its handlers ran, so the UI may have changed).
    bool up(long long pointer, const glm::vec2& point, const UiLayer& layer);
    /// Lets go of everything (focus lost, scene going).
    void releaseAll();
    /// The summed value of the held joysticks that control `controls` ("walk", "drive").
    glm::vec2 stick(std::string_view controls) const;
    /// The summed amounts of the held drive pedals whose buttons the player can see (unclamped).
    DriveIntent pedals() const;

private:
    struct Grab {
        long long pointer;
        ObjectRef object;
    };
    Grab* grabOf(long long pointer);
    void release(Grab& grab);
    std::vector<Grab> grabs_;
};

}  // namespace hb

#pragma once
#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// A one-time warning about the police man: the first time `player` walks onto the plot (the box of this object's
/// transform, seen from above: the unit square about its origin, scaled), `note` (inactive until then) is shown for
/// `showFor` seconds of game time, and the store remembers it ("PoliceHint"), so a save sees it once. A newcomer otherwise meets the police man
/// only when caught, a few seconds past the gate.
class PlotWarning : public Behaviour {
    HB_COMPONENT(PlotWarning)
public:
    ObjectRef player;
    ObjectRef note;
    float showFor = 7.0f;  // s

    static void describe(TypeBuilder<PlotWarning>& t);
    void onFrame() override;
    /// Whether `at` lies on the plot, heights aside.
    bool covers(const glm::vec3& at) const;

private:
    float left_ = -1.0f;  // s the note still shows; below 0 before it was shown
};

}  // namespace hb

#pragma once
#include <string_view>
#include <vector>

#include "platform/core/TypeBuilder.h"
#include "platform/replay/ReplayFile.h"

namespace hb {

class Scene;

/// A see-through car and figure that follow a level's best run where its replay's track had the car ("Car") and
/// the player ("Player") at the same game time since the level's load. Made in code, never from a scene file; it
/// decides nothing, and the run's checksum leaves its objects out (a replay may show another best run or none).
class BestRunGhost : public Behaviour {
    HB_COMPONENT(BestRunGhost)
public:
    /// Every object of a ghost carries it.
    static constexpr std::string_view kTag = "Ghost";

    static void describe(TypeBuilder<BestRunGhost>& t);
    /// Adds the ghost of `track` to `scene`, its car shaped as the scene's "Car"; nullptr for an empty track.
    static BestRunGhost* spawn(Scene& scene, std::vector<TrackSample> track);

    void onLateFrame() override;
    /// Game seconds it has followed the track.
    double seconds() const { return seconds_; }

private:
    void show();

    std::vector<TrackSample> track_;
    double seconds_ = 0.0;
    SceneObject* figure_ = nullptr;
    SceneObject* car_ = nullptr;
};

}  // namespace hb

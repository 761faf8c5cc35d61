#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// What the minimap shows inside a house, on its camera beside MiniMapFollow: while the one followed stands within the
/// `house`'s walls (the box round its colliders, seen from above), the camera draws only what lies below `cutHeight` over his feet, closer in (`insideSize`), so the floor plan shows under the roofs and
/// upper floors; and each of `icons` (UI images on `map`) marks where the `loot` item of the same place stands, while
/// that item is still to be taken. Outside, the map is the plain view from above and the icons are hidden.
class MiniMapCutaway : public Behaviour {
    HB_COMPONENT(MiniMapCutaway)
public:
    std::vector<ObjectRef> loot;
    std::vector<ObjectRef> icons;
    ObjectRef map;               // the map's UI image: its size gives the scale
    ObjectRef house;
    float cutHeight = 2.2f;      // m above the feet
    float insideSize = 12.0f;    // the camera's half height inside, m: closer in, so rooms and icons read

    static void describe(TypeBuilder<MiniMapCutaway>& t);
    void onStart() override;
    /// After MiniMapFollow has moved the camera over the player.
    void onLateFrame() override;
    bool inside() const { return inside_; }

private:
    void placeIcons(bool show);

    float ownNearClip_ = 0.1f;
    float ownSize_ = 20.0f;
    glm::vec2 houseMin_{0.0f}, houseMax_{-1.0f};  // empty until measured
    bool inside_ = false;
};

}  // namespace hb

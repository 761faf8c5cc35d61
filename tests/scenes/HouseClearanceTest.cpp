#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/BakedLighting.h"
#include "platform/render/Light.h"
#include "platform/render/MaterialTextures.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/ShippedScenes.h"

namespace hb::test {
namespace {

const char* const kLevels[] = {"Scene 1st", "Scene 2nd", "Scene 3rd", "Scene 4th",
                               "Scene 5th", "Scene 6th", "Scene 7th", "Scene 8th"};

// What moves through the house and is not in anybody's way for good.
const char* const kActors[] = {"Player", "Car", "ParkedPlayerCar", "PoliceMan"};

/// A solid box of the scene in world space.
struct Solid {
    const SceneObject* object;
    glm::mat4 toLocal;  // world to the collider's unit box, centred, half sizes
    glm::vec3 half;
    glm::vec3 low, high;  // world bounds
};

bool under(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

/// Every solid box collider on an active object, actors left out: the house, its furniture, the doors, the loot.
std::vector<Solid> solids(const Scene& scene) {
    std::vector<const SceneObject*> actors;
    for (const char* name : kActors)
        if (const SceneObject* a = findObject(scene, name)) actors.push_back(a);
    std::vector<Solid> out;
    for (const auto& holder : scene.objects()) {
        const SceneObject& o = *holder;
        const auto* box = o.component<BoxCollider>();
        if (!box || box->isTrigger() || !o.activeInScene()) continue;
        if (std::any_of(actors.begin(), actors.end(), [&](const SceneObject* a) { return under(&o, a); })) continue;
        const glm::mat4 world = o.transform.worldMatrix();
        // World to the collider's own box, centred on its centre.
        glm::mat4 uncentre(1.0f);
        uncentre[3] = glm::vec4(-box->center(), 1.0f);
        Solid s{&o, uncentre * glm::inverse(world), box->size() * 0.5f, glm::vec3(1e9f), glm::vec3(-1e9f)};
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
            const glm::vec3 p = glm::vec3(world * glm::vec4(box->center() + sign * s.half, 1.0f));
            s.low = glm::min(s.low, p);
            s.high = glm::max(s.high, p);
        }
        out.push_back(s);
    }
    return out;
}

bool contains(const Solid& s, const glm::vec3& p) {
    const glm::vec3 local(s.toLocal * glm::vec4(p, 1.0f));
    return std::abs(local.x) < s.half.x && std::abs(local.y) < s.half.y && std::abs(local.z) < s.half.z;
}

bool overlaps(const glm::vec3& lowA, const glm::vec3& highA, const Solid& b) {
    return glm::all(glm::lessThan(lowA, b.high)) && glm::all(glm::lessThan(b.low, highA));
}

/// What stops the baked light: every drawn, shadow-casting, opaque thing, as its unit box in world space.
std::vector<Solid> shades(const Scene& scene) {
    std::vector<Solid> out;
    for (const auto& holder : scene.objects()) {
        const SceneObject& o = *holder;
        const auto* r = o.component<MeshRenderer>();
        if (!r || !r->enabled || !r->castShadows || !o.activeInScene() || materialIsTransparent(materialFromName(r->material))) continue;
        const glm::mat4 world = o.transform.worldMatrix();
        out.push_back({&o, glm::inverse(world), glm::vec3(0.5f), glm::vec3(0.0f), glm::vec3(0.0f)});
    }
    return out;
}

const SceneObject* shadeAt(const std::vector<Solid>& all, const glm::vec3& p, const SceneObject* own = nullptr) {
    for (const Solid& s : all)
        if (!(own && under(s.object, own)) && contains(s, p)) return s.object;
    return nullptr;
}

class HouseClearance : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        scene_ = ShippedScenes::load(GetParam());
        all_ = solids(*scene_);
    }
    std::unique_ptr<Scene> scene_;
    std::vector<Solid> all_;
};

// A door's leaf sweeps a quarter circle from its hinge; anything standing in it stops the door short.
TEST_P(HouseClearance, EveryDoorSwingsOpenThroughEmptySpace) {
    const SceneObject* doors = findObject(*scene_, "Doors");
    ASSERT_NE(doors, nullptr);
    for (const SceneObject* door : doors->children()) {
        const auto angle = fieldOf(*door, "Animator", "openAngle");
        if (!angle || door->children().empty() || door->children().front()->name() != "Leaf") continue;
        const SceneObject& leaf = *door->children().front();
        const glm::vec3 hinge = door->transform.position();
        glm::vec3 along = leaf.transform.position() - hinge;
        along.y = 0.0f;
        const float width = 2.0f * glm::length(along);
        along = glm::normalize(along);
        const float open = glm::radians(std::get<float>(*angle));
        std::string blocked;
        for (float share = 0.1f; share < 0.95f && blocked.empty(); share += 0.05f) {
            const float a = open * share;
            // Yaw about +y, as the door turns.
            const glm::vec3 dir(along.x * std::cos(a) + along.z * std::sin(a), 0.0f, -along.x * std::sin(a) + along.z * std::cos(a));
            for (float r = 0.2f; r < width - 0.05f && blocked.empty(); r += 0.1f)
                for (const float h : {0.3f, 1.0f, 1.8f}) {
                    const glm::vec3 p = hinge + dir * r + glm::vec3(0.0f, h, 0.0f);
                    const auto hit = std::find_if(all_.begin(), all_.end(), [&](const Solid& s) { return !under(s.object, door) && contains(s, p); });
                    if (hit == all_.end()) continue;
                    blocked = hit->object->path() + " at " + std::to_string(std::lround(glm::degrees(a))) + " degrees";
                    break;
                }
        }
        EXPECT_TRUE(blocked.empty()) << door->name() << " swinging open meets " << blocked;
    }
}

// The loot stands free on its table or the floor: nothing cuts into it, so it can be seen and taken.
TEST_P(HouseClearance, NothingCutsIntoALootItem) {
    for (const char* name : {"Our 1st Item", "Our 2nd Item", "Our 3rd Item", "Our 4th Item"}) {
        const SceneObject* item = findObject(*scene_, name);
        ASSERT_NE(item, nullptr) << name;
        const auto own = std::find_if(all_.begin(), all_.end(), [&](const Solid& s) { return s.object == item; });
        ASSERT_NE(own, all_.end()) << name << " has no collider";
        const glm::vec3 low = own->low + 0.02f, high = own->high - 0.02f;
        for (const Solid& s : all_) {
            if (under(s.object, item)) continue;
            EXPECT_FALSE(overlaps(low, high, s)) << s.object->path() << " cuts into " << name;
        }
    }
}

// The police man walks through each patrol point: his body's room (0.3 m round, up to his height) stays clear.
TEST_P(HouseClearance, PatrolPointsStandInTheOpen) {
    for (int i = 1;; ++i) {
        const SceneObject* point = findObject(*scene_, "PathPoint" + std::to_string(i));
        if (!point) break;
        const glm::vec3 p = point->transform.position();
        const glm::vec3 low = p + glm::vec3(-0.3f, 0.1f, -0.3f), high = p + glm::vec3(0.3f, 1.8f, 0.3f);
        for (const Solid& s : all_) EXPECT_FALSE(overlaps(low, high, s)) << s.object->path() << " stands on " << point->name();
    }
}

// The sun falls through each window's glass into the room: nothing stands close before the pane, on either side.
TEST_P(HouseClearance, NothingStandsBeforeAWindow) {
    const SceneObject* house = findObject(*scene_, "House");
    ASSERT_NE(house, nullptr);
    const std::vector<Solid> drawn = shades(*scene_);
    int windows = 0;
    for (const auto& holder : scene_->objects()) {
        const SceneObject& glass = *holder;
        const SceneObject* window = glass.parent();
        if (glass.name() != "Glass" || !window || !under(window, house)) continue;
        ++windows;
        const glm::mat4 world = glass.transform.worldMatrix();
        std::string blocked;
        // Over the pane (clear of its frame), from a hand's breadth to half a metre out.
        for (float u = -0.4f; u <= 0.41f && blocked.empty(); u += 0.2f)
            for (float v = -0.4f; v <= 0.41f && blocked.empty(); v += 0.2f)
                for (const float out : {-0.5f, -0.3f, -0.12f, 0.12f, 0.3f, 0.5f}) {
                    const glm::vec3 face = glm::vec3(world * glm::vec4(u, v, 0.0f, 1.0f));
                    const glm::vec3 normal = glm::normalize(glm::vec3(world[2]));
                    if (const SceneObject* hit = shadeAt(drawn, face + normal * out, window)) {
                        blocked = hit->path();
                        break;
                    }
                }
        EXPECT_TRUE(blocked.empty()) << window->path() << " is darkened by " << blocked;
    }
    EXPECT_GT(windows, 0);
}

// A lamp of the house lights its room in the bake: it stays put (so the baker takes it), and its bulb is in the
// open, not buried in the piece it stands on or in a wall.
TEST_P(HouseClearance, EveryHouseLampLightsTheBake) {
    const SceneObject* house = findObject(*scene_, "House");
    ASSERT_NE(house, nullptr);
    const std::vector<Solid> drawn = shades(*scene_);
    int lamps = 0;
    for (const auto& holder : scene_->objects()) {
        const SceneObject& o = *holder;
        const auto* light = o.component<Light>();
        if (!light || light->kind != "point" || !o.activeInScene() || !under(&o, house)) continue;
        ++lamps;
        EXPECT_TRUE(BakedLighting::staysPut(o)) << o.path() << " is not baked";
        const SceneObject* hit = shadeAt(drawn, o.transform.position());
        EXPECT_EQ(hit, nullptr) << o.path() << " shines from inside " << (hit ? hit->path() : "");
    }
    // Rooms are lit by more than their ceilings: floor, table and bedside lamps.
    EXPECT_GE(lamps, 12);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, HouseClearance, testing::ValuesIn(kLevels), [](const auto& info) {
    std::string name = info.param;
    return name.substr(name.find(' ') + 1);
});

}  // namespace
}  // namespace hb::test

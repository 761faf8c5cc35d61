/*
 * Loads each listed level into an engine of its own and asks the navmesh whether the walker can
 * get about on foot. One test snaps the walker's start, the parking zone and the named objects to
 * nearby walkable points, then asks for paths between them. The other follows numbered path points
 * round a closed loop. The tests run no frames themselves, so objects are judged where loading
 * left them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/app/Paths.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavigationSystem.h"

namespace hb::test {
namespace {

const char* const kLevels[] = {"Scene 1st", "Scene 2nd", "Scene 3rd", "Scene 4th",
                               "Scene 5th", "Scene 6th", "Scene 7th", "Scene 8th"};

// Each name has to be found in each level, inactive objects included; SellPoint alone may be
// absent.
const char* const kTargets[] = {"Our 1st Item", "Our 2nd Item", "Our 3rd Item", "Our 4th Item", "End Point1",
                                "MainGate",     "main_door",    "door2",        "door3",        "door4",
                                "door5",        "door6",        "door7",        "door8",        "door9",
                                "top_door1",    "top_door2",    "top_door3",    "top_door4",    "top_door5",
                                "top_door6",    "SellPoint"};

// Close enough to press a button at it: well within the level manager's reach.
constexpr float kStandOff = 1.6f;

/// A level loaded as the game loads it, with its navmesh.
class LevelReachability : public testing::TestWithParam<const char*> {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use nav_
    // unchecked. The engine takes the system over through the unique_ptr, and nav_ only borrows
    // it.
    void SetUp() override {
        ASSERT_FALSE(installContent(engine_, assetsDir()).has_value());
        nav_ = &engine_.addSystem(std::make_unique<NavigationSystem>(engine_));
        ASSERT_TRUE(engine_.loadNow(std::string(GetParam())));
        ASSERT_TRUE(nav_->hasNavMesh());
    }

    /// Where the player stands to reach the object: its collider's middle, or the doorway at a door's foot.
    glm::vec3 spotOf(const SceneObject& o) const {
        glm::vec3 p = o.transform.position();
        // A first child called Leaf marks a door. The leaf gives x and z, the door gives the
        // height: a door at y 3 is sought at y 3.1.
        if (!o.children().empty() && o.children().front()->name() == "Leaf") {
            const SceneObject& leaf = *o.children().front();
            p = leaf.transform.position();
            p.y = o.transform.position().y + 0.1f;
        }
        return p;
    }

    /// The walkable point beside `target`, if the navmesh comes within a stand-off of it.
    std::optional<glm::vec3> standingPoint(const glm::vec3& target) const {
        auto p = nav_->nearestPoint(target, kStandOff);
        // Distance is measured in x and z only, so height does not count here. A point 1.2 m off
        // along both axes is about 1.7 m away and gives nothing.
        if (p && glm::length(glm::vec2(p->x - target.x, p->z - target.z)) > kStandOff) return std::nullopt;
        return p;
    }

    Engine engine_;
    NavigationSystem* nav_ = nullptr;
};

TEST_P(LevelReachability, LootDoorsAndTheHandOverPointCanBeReachedOnFootFromTheParkingZone) {
    const SceneObject* walker = engine_.scene().findIncludingInactive("Player");
    ASSERT_NE(walker, nullptr);
    const auto start = standingPoint(walker->transform.position());
    ASSERT_TRUE(start) << "the walker does not stand on the navmesh";
    const SceneObject* zone = engine_.scene().findIncludingInactive("End Point");
    ASSERT_NE(zone, nullptr);
    const auto zoneSpot = standingPoint(zone->transform.position());
    ASSERT_TRUE(zoneSpot);
    // The paths below start at the walker, so this leg is what ties the parking zone to the same
    // targets.
    EXPECT_TRUE(nav_->pathLength(*zoneSpot, *start)) << "the parking zone is cut off from the walker";

    for (const char* name : kTargets) {
        const SceneObject* o = engine_.scene().findIncludingInactive(name);
        if (!o && std::string(name) == "SellPoint") continue;  // levels 3 and 7 have none
        ASSERT_NE(o, nullptr) << name;
        const auto spot = standingPoint(spotOf(*o));
        // Fatal, because the next line dereferences the spot; a missing path is not, so the
        // remaining targets still get their turn.
        ASSERT_TRUE(spot) << name << " stands away from any walkable floor";
        EXPECT_TRUE(nav_->pathLength(*start, *spot)) << name << " can't be reached on foot";
    }
}

TEST_P(LevelReachability, ThePolicePathIsOneWalkableLoop) {
    std::vector<glm::vec3> points;
    for (int i = 1;; ++i) {
        // Points are numbered from 1 without a gap, since the first missing number ends the list.
        const SceneObject* p = engine_.scene().findIncludingInactive("PathPoint" + std::to_string(i));
        if (!p) break;
        const auto spot = nav_->nearestPoint(p->transform.position(), 0.5f);
        ASSERT_TRUE(spot) << p->name() << " is off the navmesh";
        // The police man counts a point as reached within half a metre of it, in 3-D.
        EXPECT_LT(glm::length(*spot - p->transform.position()), 0.5f) << p->name();
        points.push_back(*spot);
    }
    // Without this an empty list would pass, as the loop below would have nothing to check.
    ASSERT_GE(points.size(), 3u);
    // The remainder closes the loop: with 4 points, index 3 is paired with index 0.
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_TRUE(nav_->pathLength(points[i], points[(i + 1) % points.size()]))
            << "PathPoint" << i + 1 << " to the next";
    const SceneObject* police = engine_.scene().findIncludingInactive("PoliceMan");
    ASSERT_NE(police, nullptr);
    EXPECT_TRUE(nav_->nearestPoint(police->transform.position(), 0.5f));
}

// GoogleTest names take no spaces, so "Scene 1st" becomes "1st".
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelReachability, testing::ValuesIn(kLevels), [](const auto& info) {
    std::string name = info.param;
    return name.substr(name.find(' ') + 1);
});

}  // namespace
}  // namespace hb::test

/*
 * Builds navigation meshes from box geometry around an agent and checks that stray or huge boxes
 * do not spoil the result, while unusable input is refused with a reason. Every case starts from
 * the same good floor, changes it through its spoil function and hands it to buildNavMesh. A
 * successful build is judged by the header of the Detour tile it returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <recastnavigation/DetourNavMesh.h>

#include "platform/navigation/NavMeshBuilder.h"

namespace hb {
namespace {

void addAxisBox(NavGeometry& g, glm::vec3 center, glm::vec3 size) {
    // addBox takes the centre and three half edges, so a size of 20 becomes a half edge of 10
    // along its axis.
    const glm::vec3 h = size * 0.5f;
    g.addBox(center, {h.x, 0.0f, 0.0f}, {0.0f, h.y, 0.0f}, {0.0f, 0.0f, h.z});
}

// A 20 x 20 m floor with its top at y = 0, and an agent standing on it.
NavGeometry floorWithAgent() {
    NavGeometry g;
    addAxisBox(g, {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    // The focus is a box of zero size, a single point at (2, 0, 2); the build reaches out from it
    // by focusMargin.
    g.focus = NavBox{{2.0f, 0.0f, 2.0f}, {2.0f, 0.0f, 2.0f}};
    return g;
}

// The error text is only a part of the expected message, so the rest of the wording may change.
struct GeometryCase {
    const char* name;
    std::function<void(NavGeometry&)> spoil;
    const char* error;  // "" when a mesh is built
};

const float kInf = std::numeric_limits<float>::infinity();

// The corners are a flat list of floats, so index 4 is the second corner's y. Triangles hold
// corner indices, and 1000 is far past what one floor box adds.
const GeometryCase kCases[] = {
    {"Plain", [](NavGeometry&) {}, ""},
    {"StrayBoxFarAway", [](NavGeometry& g) { addAxisBox(g, {0.0f, 0.0f, 1e6f}, {1.0f, 1.0f, 1.0f}); }, ""},
    {"HugeBoxFarBelow", [](NavGeometry& g) { addAxisBox(g, {0.0f, -500.0f, 0.0f}, {1e6f, 1.0f, 1e6f}); }, ""},
    {"TallTower", [](NavGeometry& g) { addAxisBox(g, {8.0f, 5e4f, 8.0f}, {1.0f, 1e5f, 1.0f}); }, ""},
    {"InfiniteCorner", [](NavGeometry& g) { addAxisBox(g, {kInf, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}); },
     "not a finite number"},
    {"NaNCorner", [](NavGeometry& g) { g.vertices[4] = std::nanf(""); }, "not a finite number"},
    {"TriangleOutOfRange", [](NavGeometry& g) { g.triangles[5] = 1000; }, "a corner that is not there"},
    {"AgentsFarFromAnything", [](NavGeometry& g) { g.focus = NavBox{{5e3f, 0.0f, 0.0f}, {5e3f, 0.0f, 0.0f}}; },
     "no static geometry near the agents"},
    {"EverythingZeroSized",
     [](NavGeometry& g) {
         // Starting afresh also drops the agent's focus box, so the refusal comes from the flat
         // boxes and not from their distance to an agent.
         g = NavGeometry{};
         addAxisBox(g, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
         addAxisBox(g, {3.0f, 0.0f, -2.0f}, {0.0f, 0.0f, 0.0f});
     },
     "nothing is walkable"},
};

class NavMeshBuild : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(NavMeshBuild, BuildsAroundTheAgentsOrRefusesWithAReason) {
    NavGeometry g = floorWithAgent();
    GetParam().spoil(g);
    std::string error;
    const auto data = buildNavMesh(g, NavMeshSettings{}, error);
    // Looks at the first character: an empty text means that a mesh is expected.
    if (*GetParam().error) {
        EXPECT_FALSE(data);
        EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
        return;
    }
    ASSERT_TRUE(data) << error;
    // The tile keeps the fine cells and stays within reach of the agent, whatever else lies in the geometry.
    const NavMeshSettings settings;
    const auto* header = reinterpret_cast<const dtMeshHeader*>(data->data());
    EXPECT_GT(header->polyCount, 0);
    // The factor is one over the cell size. A build that coarsened its cells to span a box a
    // million metres wide would fail here.
    EXPECT_NEAR(header->bvQuantFactor, 1.0f / settings.cellSize, 1e-3f);
    // Checks x and z only, with half a metre of slack; height is left free.
    for (int axis : {0, 2}) {
        EXPECT_GE(header->bmin[axis], g.focus->min[axis] - settings.focusMargin - 0.5f);
        EXPECT_LE(header->bmax[axis], g.focus->max[axis] + settings.focusMargin + 0.5f);
    }
    EXPECT_FLOAT_EQ(header->walkableRadius, NavMeshSettings{}.agentRadius);
}

// The case names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Navigation, NavMeshBuild, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hb

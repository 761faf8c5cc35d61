// A level's light is baked once and kept on disk: what is read back must be what was baked, anything else (another
// scene, a damaged file) is baked again; what the bake says must be where the light is; and what moves is lit by
// the probes, not by a lightmap baked where it no longer stands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/audio/StepSurface.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/lightbake/BakeCache.h"
#include "platform/lightbake/LightBaker.h"
#include "platform/lightbake/LightmapLayout.h"
#include "platform/render/BakedLighting.h"
#include "platform/render/DrawPlanner.h"
#include "platform/render/FrameScene.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteAtlas.h"
#include "BakeYard.h"

namespace hb::test {
namespace {

namespace fs = std::filesystem;

/// The yard baked as a window bakes it, into a cache folder of its own, the bake waited for.
struct BakedYard {
    // update() starts the bake and finish() waits for it. The folder is new and holds nothing to
    // read, so without finish() light() would still be null when a test first asks for it.
    BakedYard() : baked(folder.path, quickSettings()) {
        buildYard(engine.scene());
        baked.update(engine.scene(), kGrey);
        baked.finish();
    }
    Scene& scene() { return engine.scene(); }
    // Declared in the order of need: baked takes folder.path when it is constructed, and as the
    // last member it is destroyed first, while the engine and the folder still exist.
    TempFolder folder;
    Engine engine;
    BakedLighting baked;
};

/// The light the bake left on a point of a charted instance's face, from the lightmap (RGB decoded, summed).
float lightAt(const BakedLight& light, int chart, int face, glm::vec2 st) {
    // A box owns six rectangles in a row, so chart is the index of its first and face counts on
    // from there: chart 12 with face 2 reads charts[14]. A rectangle keeps its corner in xy and
    // its size in zw, both as fractions of the atlas.
    const glm::vec4 r = light.charts[static_cast<std::size_t>(chart + face)];
    // Picks a single texel, without filtering. A rectangle starting at 0.25 with size 0.5 in an
    // atlas 64 wide puts st.x = 0.5 at (0.25 + 0.25) * 64, texel 32.
    const int x = static_cast<int>((r.x + st.x * r.z) * static_cast<float>(light.width));
    const int y = static_cast<int>((r.y + st.y * r.w) * static_cast<float>(light.height));
    const std::uint8_t* p = &light.texels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(light.width) + static_cast<std::size_t>(x)) * 4];
    float sum = 0.0f;
    // Squaring takes a stored byte as the square root of the light, so 200 counts four times as
    // much as 100 and the factors in the tests compare light, not bytes. The fourth byte of the
    // texel is left out.
    for (int k = 0; k < 3; ++k) sum += static_cast<float>(p[k]) * static_cast<float>(p[k]);
    return sum;
}

/// The probes' light from above at a point (the nearest probe).
glm::vec3 probeAt(const BakedLight& light, glm::vec3 p) {
    // The offset from the grid's origin is counted in probe steps and rounded: origin 0 and
    // spacing 2 turn x = 5.2 into 2.6, probe 3. The clamp lets a point outside the grid read the
    // probe at its edge; it needs at least one probe along each axis.
    const glm::ivec3 c = glm::clamp(glm::ivec3(glm::round((p - light.probeOrigin) / light.probeSpacing)), glm::ivec3(0), light.probeCount - 1);
    // Probes are stored with x running fastest, then y, then z. In a grid of 4 by 3 by 5, probe
    // (1, 2, 3) is at (3 * 3 + 2) * 4 + 1 = 45.
    return light.probeUp[(static_cast<std::size_t>(c.z) * static_cast<std::size_t>(light.probeCount.y) + static_cast<std::size_t>(c.y)) *
                             static_cast<std::size_t>(light.probeCount.x) +
                         static_cast<std::size_t>(c.x)];
}

TEST(LightBake, the_sun_the_shadows_and_the_sky_land_where_they_should) {
    Engine engine;
    buildYard(engine.scene());
    std::vector<const MeshRenderer*> charted;
    const BakeScene scene = BakedLighting::collect(engine.scene(), kGrey, charted);
    // The chart numbers below rest on this count and on the order of the boxes: the ground comes
    // first and owns charts 0 to 5, the third box owns 12 to 17.
    ASSERT_EQ(charted.size(), 8u);
    ASSERT_TRUE(scene.sun);
    const BakedLight light = bakeLight(scene, quickSettings());
    ASSERT_EQ(light.charts.size(), 8u * 6u);
    // The ground's top face (+Y, s along x, t along z; the ground spans -10..10).
    const auto ground = [&](float x, float z) { return lightAt(light, 0, 2, {(x + 10.0f) / 20.0f, (z + 10.0f) / 20.0f}); };
    // Both points lie at z = -1, one on each side of the wall: x = 3 becomes st (0.65, 0.45) and x
    // = -1.5 becomes (0.425, 0.45). A factor of two leaves room for the sky and the bounces that
    // reach the shade as well.
    EXPECT_GT(ground(3, -1), ground(-1.5f, -1) * 2.0f) << "the wall shades the ground on the side away from the sun";
    EXPECT_GT(ground(-1.5f, -1), 0.0f) << "the sky lights the shade";
    EXPECT_GT(ground(-1.5f, -8), ground(-1.5f, -1) * 2.0f) << "past the wall's end the sun is back";
    // The shed's floor, inside its four walls and roof, sees neither sun nor sky.
    EXPECT_GT(ground(3, -1), lightAt(light, 12, 2, {0.5f, 0.5f}) * 5.0f);

    // What moves takes its light from the probes: dark in the shed, bright in the open.
    ASSERT_GT(light.probeCount.x * light.probeCount.y * light.probeCount.z, 0);
    // Both probes are asked for at the same height and the same z, so what tells them apart is the
    // shed around the first.
    const glm::vec3 inShed = probeAt(light, {6, 1, 6}), inOpen = probeAt(light, {-6, 1, 6});
    EXPECT_GT(inOpen.x + inOpen.y + inOpen.z, (inShed.x + inShed.y + inShed.z) * 3.0f);
}

TEST(LightBake, a_lamp_lights_its_room_within_its_range) {
    Engine engine;
    Scene& s = engine.scene();
    box(s, "Floor", {0, -0.1f, 0}, {12, 0.2f, 4});
    SceneObject& lamp = s.createObject("Lamp");
    lamp.transform.setLocalPosition({-4, 2, 0});
    Light& l = lamp.addComponent<Light>();
    l.kind = "point";
    // The lamp hangs 2 above the floor's top, so a range of 4 reaches sqrt(16 - 4), about 3.46,
    // along it: from x = -4 to about -0.54. The point at -2 is 2.83 away and lit, the one at 4 is
    // 8.25 away and is not.
    l.range = 4.0f;
    std::vector<const MeshRenderer*> charted;
    const BakedLight light = bakeLight(BakedLighting::collect(s, kGrey, charted), quickSettings());
    const auto floor = [&](float x) { return lightAt(light, 0, 2, {(x + 6.0f) / 12.0f, 0.5f}); };
    EXPECT_GT(floor(-4), floor(-2)) << "brightest under the lamp";
    EXPECT_GT(floor(-2), floor(4));
    // Exact equality is meant: nothing else stands in this scene to shade or bounce light, so two
    // points out of the lamp's reach must come out as the same bytes.
    EXPECT_EQ(floor(4), floor(6)) << "beyond its range only the sky is left";
}

TEST(LightBakeStatics, what_the_game_can_move_is_not_baked) {
    Engine engine;
    Scene& s = engine.scene();
    box(s, "Wall", {0, 1, 0}, {1, 2, 1});
    box(s, "Loot", {2, 1, 0}, {1, 1, 1}).tag = "Our 1st Item";
    SceneObject& hinge = s.createObject("Hinge");
    // Only the hinge carries a tag. The leaf below has none of its own, so it is left out of the
    // bake only if collect() looks at the parents too.
    hinge.tag = "door2";
    box(s, "Leaf", {3, 1, 0}, {1, 2, 0.1f}).setParent(&hinge);
    box(s, "Rug", {5, 0.01f, 0}, {2, 0.01f, 1}).addComponent<StepSurface>();
    SceneObject& ball = box(s, "Ball", {4, 1, 0}, {1, 1, 1});
    // The ball is untagged like the wall; its mesh alone is changed, so it shows that having
    // charts and being part of the baked scene are two separate questions.
    ball.component<MeshRenderer>()->mesh = "sphere";
    std::vector<const MeshRenderer*> charted;
    const BakeScene scene = BakedLighting::collect(s, kGrey, charted);
    ASSERT_EQ(charted.size(), 2u) << "the wall and the rug: tagged things and their children move, a sphere has no charts";
    // Charted boxes come in the order they were created, skipping those left out. Chart numbers
    // are derived from that order, so a change to it would hand boxes each other's light.
    EXPECT_EQ(&charted[0]->object(), s.find("Wall"));
    EXPECT_EQ(&charted[1]->object(), s.find("Rug")) << "what it sounds like underfoot does not move it";
    // Wall, rug and ball make the three. The loot and the leaf are missing here as well as from
    // charted, so they leave no shadow behind when the game moves them.
    EXPECT_EQ(scene.instances.size(), 3u) << "the sphere stays put: it still shades and bounces light";
}

TEST(LightBakeStatics, a_box_moved_after_the_bake_is_lit_live) {
    BakedYard yard;
    ASSERT_NE(yard.baked.light(), nullptr);
    const SpriteAtlas atlas = SpriteAtlas::build();
    const auto chartOf = [&](const char* name) {
        // Gathered anew on each call, so that a transform changed between two calls is seen.
        // Meshes are told apart by their centre, which means no two objects asked about may share
        // a position.
        const FrameScene frame = FrameScene::gather(yard.scene(), atlas, &yard.baked);
        for (const MeshInstance& m : frame.meshes)
            if (glm::distance(m.centre, yard.scene().find(name)->transform.position()) < 1e-3f) return m.chart;
        // Kept apart from -1, which a mesh without baked charts carries: -2 says that no mesh was
        // found at the object's position, and fails the checks for either case.
        return -2;
    };
    // The wall is the second charted box, so its charts start at 1 * 6 = 6; the shed's roof is the
    // fourth and starts at 18.
    EXPECT_EQ(chartOf("Wall"), 6);
    yard.scene().find("Wall")->transform.setLocalPosition({0, 1.5f, 1});
    EXPECT_EQ(chartOf("Wall"), -1) << "its baked light was of where it stood";
    // Only the box that moved loses its chart. The others keep theirs, although the scene as a
    // whole no longer matches the one that was baked.
    EXPECT_EQ(chartOf("ShedRoof"), 18);
}

TEST(LightBakeStatics, a_leaf_marked_light_at_rest_keeps_the_light_of_where_it_rests_as_it_swings) {
    TempFolder folder;
    Engine engine;
    Scene& s = engine.scene();
    buildYard(s);
    // A door hung in the open at x = -4, shut across the sun's path: it shades nothing in the bake.
    SceneObject& hinge = s.createObject("Hinge");
    // The tag makes the hinge and what hangs on it movable. Without it the leaf and the plain box
    // would be charted as still boxes and lightAtRest would make no difference.
    hinge.tag = "door2";
    hinge.transform.setLocalPosition({-4, 0, -5});
    box(s, "Leaf", {0, 1, 0.5f}, {0.05f, 2, 1}).setParent(&hinge);
    box(s, "Plain", {0, 1, 2}, {0.05f, 2, 1}).setParent(&hinge);
    SceneObject& knob = box(s, "Knob", {0, 1, 1}, {0.1f, 0.1f, 0.1f});
    knob.setParent(&hinge);
    knob.component<MeshRenderer>()->mesh = "sphere";
    // The plain box beside it is left unmarked as the control: same hinge, same shape, so a
    // difference between the two comes from this flag.
    s.find("Leaf")->component<MeshRenderer>()->lightAtRest = true;
    knob.component<MeshRenderer>()->lightAtRest = true;
    std::vector<const MeshRenderer*> charted;
    const BakeScene scene = BakedLighting::collect(s, kGrey, charted);
    ASSERT_EQ(charted.size(), 9u) << "the yard's eight and the marked leaf; not the plain leaf, nor a marked sphere";
    EXPECT_EQ(&charted.back()->object(), s.find("Leaf"));
    // An instance may take light without casting shade. Were the leaf to occlude, its shadow would
    // stay on the ground after the door had swung open.
    EXPECT_FALSE(scene.instances.back().occludes) << "where it rests is not where it always is";

    BakedLighting baked(folder.path, quickSettings());
    baked.update(s, kGrey);
    baked.finish();
    ASSERT_NE(baked.light(), nullptr);
    const SpriteAtlas atlas = SpriteAtlas::build();
    const auto chartOf = [&](const char* name) {
        const FrameScene frame = FrameScene::gather(s, atlas, &baked);
        for (const MeshInstance& m : frame.meshes)
            if (glm::distance(m.centre, s.find(name)->transform.position()) < 1e-3f) return m.chart;
        return -2;
    };
    // Eight yard boxes come before the leaf, so its first chart is 8 * 6 = 48.
    EXPECT_EQ(chartOf("Leaf"), 48);
    EXPECT_EQ(chartOf("Plain"), -1);
    // Turning the hinge carries the leaf's centre with it, half a unit out from the axis.
    // chartOf() compares with the current position, so it still finds the leaf, and the chart it
    // reports is that of a box which has really moved.
    hinge.transform.setLocalEulerDegrees({0, 90, 0});
    EXPECT_EQ(chartOf("Leaf"), 48) << "swung open, it keeps its chart";
    EXPECT_EQ(chartOf("Plain"), -1);
    // The ground where the leaf's shadow would fall is lit as the open ground beside it.
    const auto ground = [&](float x, float z) { return lightAt(*baked.light(), 0, 2, {(x + 10.0f) / 20.0f, (z + 10.0f) / 20.0f}); };
    // The two points share x = -5, just beyond the leaf's x = -4. One lies level with the leaf at
    // z = -4.5, the other three units along at -7.5; the tolerance is a tenth of the open ground's
    // light.
    EXPECT_NEAR(ground(-5.0f, -4.5f), ground(-5.0f, -7.5f), ground(-5.0f, -7.5f) * 0.1f);
}

TEST(LightBakeStatics, a_still_mesh_without_charts_is_lit_at_its_corners_while_it_stands_where_the_bake_found_it) {
    TempFolder folder;
    Engine engine;
    Scene& s = engine.scene();
    buildYard(s);
    box(s, "Pot", {-3, 0.3f, 3}, {0.4f, 0.6f, 0.4f}).component<MeshRenderer>()->mesh = "cylinder";
    SceneObject& ball = box(s, "Ball", {-3, 0.3f, -3}, {0.5f, 0.5f, 0.5f});
    ball.component<MeshRenderer>()->mesh = "sphere";
    // Same mesh as a still sphere would have, but tagged, so it must stay lit live even after the
    // bake is done.
    ball.tag = "Our 1st Item";
    BakedLighting baked(folder.path, quickSettings());
    const SpriteAtlas atlas = SpriteAtlas::build();
    const auto at = [&](const char* name) {
        // The frame ends with the call, so the instance is returned as a copy and not as a
        // reference into frame.meshes.
        const FrameScene frame = FrameScene::gather(s, atlas, &baked);
        for (const MeshInstance& m : frame.meshes)
            if (glm::distance(m.centre, s.find(name)->transform.position()) < 1e-3f) return m;
        return MeshInstance{};
    };
    baked.update(s, kGrey);
    // Relies on the new light staying out of use until finish(), however soon the bake itself is
    // over.
    EXPECT_FALSE(at("Pot").still) << "lit live while its light bakes";
    baked.finish();
    ASSERT_NE(baked.light(), nullptr);
    EXPECT_TRUE(at("Pot").still);
    EXPECT_FALSE(at("Ball").still) << "what the game moves is lit live";
    EXPECT_FALSE(at("Wall").still) << "a box has its charts";

    // Drawn on its own, as a still mesh of its kind; the map from above lights it as ever.
    const FrameScene frame = FrameScene::gather(s, atlas, &baked);
    DrawPlanner planner;
    ViewParams v;
    // Looks along x = -3, where the pot stands at z = 3 and the ball behind it at z = -3, so that
    // both are ahead of the eye in one view.
    v.eye = {-3, 1.6f, 8};
    v.view = glm::lookAt(v.eye, glm::vec3(-3, 0.3f, 3), glm::vec3(0, 1, 0));
    v.projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 200.0f);
    const auto kinds = [](const ViewPlan& plan) {
        std::vector<std::pair<DrawKind, MeshKind>> out;
        for (const Draw& d : plan.opaque) out.emplace_back(d.kind, d.mesh);
        return out;
    };
    const auto seen = kinds(planner.planView(frame, v, true));
    EXPECT_NE(std::find(seen.begin(), seen.end(), std::pair{DrawKind::Still, MeshKind::Cylinder}), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), std::pair{DrawKind::Lit, MeshKind::Sphere}), seen.end());
    // Only the flag is changed; the frame and the matrices stay as they were. The same pot that
    // was just drawn as Still must now be planned as Map like the rest.
    v.orthographic = true;
    for (const auto& [kind, mesh] : kinds(planner.planView(frame, v, true))) EXPECT_EQ(kind, DrawKind::Map);

    s.find("Pot")->transform.setLocalPosition({-2, 0.3f, 3});
    EXPECT_FALSE(at("Pot").still) << "moved since the bake, it is lit live";
}

// Binary, so that no byte is translated on the way. A file that cannot be opened gives an empty
// vector, not an error.
std::vector<char> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The old content is dropped first; otherwise a shorter damage would leave the tail of the longer
// file in place.
void writeBytes(const fs::path& file, const std::vector<char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(LightBakeCache, the_key_follows_geometry_lights_sky_and_settings_and_nothing_else) {
    Engine engine;
    buildYard(engine.scene());
    std::vector<const MeshRenderer*> charted;
    const BakeScene scene = BakedLighting::collect(engine.scene(), kGrey, charted);
    const BakeSettings settings = quickSettings();
    const std::uint64_t key = bakeCache::keyOf(scene, settings);
    // Asked twice of the same scene, the key must not change: a key that took in an address or the
    // time would never find its file again.
    EXPECT_EQ(bakeCache::keyOf(scene, settings), key);
    BakeSettings moreThreads = settings;
    moreThreads.threads = 8;
    EXPECT_EQ(bakeCache::keyOf(scene, moreThreads), key) << "any number of threads bakes the same";

    struct Change {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // what they change comes in through the arguments.
        void (*apply)(BakeScene&, BakeSettings&);
    };
    const Change changes[] = {
        {"a box moved", [](BakeScene& s, BakeSettings&) { s.instances[1].model[3].x += 0.01f; }},
        {"a box repainted", [](BakeScene& s, BakeSettings&) { s.instances[1].albedo.x += 0.01f; }},
        {"a lamp more", [](BakeScene& s, BakeSettings&) { s.lamps.push_back({}); }},
        {"the sun turned", [](BakeScene& s, BakeSettings&) { s.toSun.x += 0.01f; }},
        {"a greyer sky", [](BakeScene& s, BakeSettings&) { s.skyLight *= 0.9f; }},
        {"finer texels", [](BakeScene&, BakeSettings& b) { b.texelSize *= 0.5f; }},
        {"more rays", [](BakeScene&, BakeSettings& b) { b.gatherRays += 1; }},
    };
    for (const Change& c : changes) {
        // Each change starts from fresh copies of scene and settings, so a differing key can be
        // put down to that one change and not to an earlier one.
        BakeScene changed = scene;
        BakeSettings changedSettings = settings;
        c.apply(changed, changedSettings);
        EXPECT_NE(bakeCache::keyOf(changed, changedSettings), key) << c.what;
    }
}

TEST(LightBakeCache, a_bake_is_kept_read_back_whole_and_baked_again_when_damaged) {
    TempFolder folder;
    Engine engine;
    buildYard(engine.scene());
    std::vector<const MeshRenderer*> charted;
    const BakeScene scene = BakedLighting::collect(engine.scene(), kGrey, charted);
    const std::uint64_t key = bakeCache::keyOf(scene, quickSettings());
    const BakedLight light = bakeLight(scene, quickSettings());
    ASSERT_TRUE(bakeCache::write(folder.path, key, light));

    // The caller says how many charts its scene needs, here 8 * 6 = 48. A file with another count
    // is refused even under the right key, since its charts could not be matched to the boxes.
    const auto back = bakeCache::read(folder.path, key, light.charts.size());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->texels, light.texels);
    EXPECT_EQ(back->charts, light.charts);
    EXPECT_EQ(back->probeUp, light.probeUp);
    EXPECT_EQ(back->probeCount, light.probeCount);
    EXPECT_FALSE(bakeCache::read(folder.path, key + 1, light.charts.size())) << "another scene's key";
    EXPECT_FALSE(bakeCache::read(folder.path, key, light.charts.size() + 6)) << "a box more than the bake had";

    const fs::path file = bakeCache::fileOf(folder.path, key);
    const std::vector<char> whole = bytesOf(file);
    struct Damage {
        const char* what;
        std::vector<char> bytes;
    };
    std::vector<char> flipped = whole;
    flipped[whole.size() / 2] ^= 0x40;
    std::vector<char> longer = whole;
    longer.push_back(0);
    std::vector<char> hugeWidth = whole;
    // The width takes bytes 16 to 19, lowest first, so this makes it at least 0x7f000000, over two
    // thousand million. It must be refused before anything is sized by it.
    hugeWidth[8 + 8 + 3] = 0x7f;  // the top byte of the header's width, past the magic and the key
    std::vector<char> movedProbes = whole;
    // Byte 46 is the third of a float that starts at 44, and its lowest bit belongs to the
    // mantissa. The origin shifts a little but stays an ordinary number, so a check of ranges
    // alone would let it through.
    movedProbes[8 + 36 + 2] ^= 0x01;  // in the probe grid's origin: a header that still parses
    for (const Damage& d : {Damage{"one byte flipped", flipped}, Damage{"cut short", {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 3)}},
                            Damage{"a byte more", longer}, Damage{"a width past any atlas", hugeWidth}, Damage{"a probe grid moved", movedProbes},
                            Damage{"empty", {}}}) {
        // Overwrites the whole file each time, so the damages do not add up.
        writeBytes(file, d.bytes);
        EXPECT_FALSE(bakeCache::read(folder.path, key, light.charts.size())) << d.what;
    }
    // A pipe in its place is refused without waiting for a writer.
    fs::remove(file);
    // Opening a pipe for reading normally blocks until someone opens it for writing, so a reader
    // that simply opened it would hang the test here rather than fail it.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    EXPECT_FALSE(bakeCache::read(folder.path, key, light.charts.size())) << "a pipe";
    // The pipe has to go before the next write: opening it for writing would wait for a reader in
    // the same way.
    fs::remove(file);

    // The renderer's side: a damaged file is baked again and kept whole.
    writeBytes(file, flipped);
    // Same scene, sky and settings as above, hence the same key: it is the flipped file that this
    // one comes upon.
    BakedLighting baked(folder.path, quickSettings());
    baked.update(engine.scene(), kGrey);
    EXPECT_EQ(baked.light(), nullptr) << "baking, not read";
    baked.finish();
    ASSERT_NE(baked.light(), nullptr);
    EXPECT_GT(baked.lastBakeSeconds(), 0.0);
    // Holds only while a bake gives the same bytes on each run and the file records nothing that
    // differs between runs, such as a time.
    EXPECT_EQ(bytesOf(file), whole) << "the same bake, kept again";
    BakedLighting again(folder.path, quickSettings());
    again.update(engine.scene(), kGrey);
    // No finish() in between: light that is there straight after update() was read, not baked.
    ASSERT_NE(again.light(), nullptr) << "read at once from the cache";
    EXPECT_EQ(again.light()->texels, light.texels);
}

TEST(LightBakeCache, a_light_its_renderer_let_go_of_is_read_again_for_a_renderer_set_up_afresh) {
    BakedYard yard;
    BakedLighting& baked = yard.baked;
    const auto first = baked.light();
    ASSERT_NE(first, nullptr);
    // A copy taken before the values are dropped, to compare with what is read back at the end.
    const std::vector<std::uint8_t> texels = first->texels;
    // What the renderer does once the GPU holds them.
    first->dropValues();
    EXPECT_FALSE(first->hasValues());
    // Capacity and not size: a vector that was merely cleared has size 0 but still holds its
    // memory.
    EXPECT_EQ(first->texels.capacity() + first->probeUp.capacity() + first->probeDown.capacity(), 0u) << "emptied but still held";
    baked.update(yard.scene(), kGrey);
    EXPECT_EQ(baked.light(), first) << "the same scene: nothing read again by itself";
    // Makes the next update() fetch the light although the scene is unchanged. The file it reads
    // is the one BakedYard's own bake left in the folder.
    baked.forget();
    baked.update(yard.scene(), kGrey);
    ASSERT_NE(baked.light(), nullptr) << "read at once from the cache";
    EXPECT_TRUE(baked.light()->hasValues());
    EXPECT_EQ(baked.light()->texels, texels);
}

}  // namespace
}  // namespace hb::test

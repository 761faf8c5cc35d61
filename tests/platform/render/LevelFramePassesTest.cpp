// What a frame of level 1 would draw, pass by pass, through the recording backend: the same planning and frame
// slots as in a window, with nothing drawn. The level's contents may change; the shape of each pass may not.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/app/SystemSet.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/RecordingBackend.h"
#include "platform/render/RenderFrameBuilder.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiSystem.h"

namespace hb {
namespace {

using Pass = RecordingBackend::Pass;
// These stand in for the name a real driver reports. The tests expect the first to give the world
// a thread of its own and the second to keep it on the window's thread.
constexpr const char* kSoftwareDriver = "llvmpipe (LLVM 15.0.6, 256 bits)";
constexpr const char* kGpuDriver = "Mesa Intel(R) UHD Graphics 620 (KBL GT2)";

// The kinds that shade a solid surface. They share one phase in phaseOf, and they are the draws
// that must each be matched by a depth-first draw.
bool lit(DrawKind k) { return k == DrawKind::Lit || k == DrawKind::Baked || k == DrawKind::BakedGlossy || k == DrawKind::Still; }

// The line arrives as a view that need not outlive the call, so it is copied into a string.
struct LogLines : LogSink {
    std::vector<std::string> lines;
    void write(LogLevel, std::string_view line) override { lines.emplace_back(line); }
};

/// Level 1 as it starts, in the car on the street, with its HUD; frames gathered as the renderer gathers them.
class LevelOneFrames : public ::testing::Test {
protected:
    // Built once for a whole suite, since the tests only read it. The derived parameterised suite
    // inherits this pair and so builds and frees its own through the same static pointer.
    static void SetUpTestSuite() { atlas = std::make_unique<SpriteAtlas>(SpriteAtlas::build()); }
    static void TearDownTestSuite() { atlas.reset(); }
    void SetUp() override {
        // The in-memory store has to be in place before the systems and the level run, so that
        // they find these preferences and not a player's. TearDown takes it out again because the
        // store dies with the fixture.
        Preferences::use(store.get());
        installSystems(engine, HostMode{true});
        engine.addSystem(std::make_unique<UiSystem>(engine));
        // Here a false result means success, the opposite of loadNow on the next line.
        ASSERT_FALSE(installContent(engine, HB_SOURCE_ASSETS));
        ASSERT_TRUE(engine.loadNow("Scene 1st"));
        engine.runStarts();
        // The only step the engine takes. The tests gather again and again without advancing it,
        // so their frames differ by the frame number and the quality settings and not by game
        // time.
        engine.frame(1.0f / 60.0f);
    }
    void TearDown() override { Preferences::use(nullptr); }

    RenderFrame gather(long frame) { return gatherRenderFrame(engine.scene(), *atlas, nullptr, frame, 1.0f); }

    static inline std::unique_ptr<SpriteAtlas> atlas;
    // Declared before the engine, so it is destroyed after it.
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    Engine engine;
    RecordingBackend backend;
};

/// The first frame's passes, drawn on the game thread.
std::vector<Pass> firstFrame(LevelOneFrames& f, RenderFrame frame, RecordingBackend& backend) {
    FrameRenderer frames(backend, {});
    std::string error;
    // The GPU driver's name selects drawing without a world thread, so all the passes are recorded
    // on this thread, in one fixed order.
    EXPECT_TRUE(frames.start(WorldThreadChoice::make(kGpuDriver, WorldThreadMode::Automatic), error));
    EXPECT_FALSE(frames.threaded());
    frames.draw(std::move(frame));
    frames.stop();
    (void)f;
    // Returned by value, so clearing the backend later leaves the caller's passes alone. The
    // backend keeps adding to its list until it is cleared, so a second call needs a clear first.
    return backend.passes();
}

/// Where a kind of draw comes in a perspective view: each phase once, in this order.
int phaseOf(DrawKind k) {
    if (k == DrawKind::DepthFirst) return 0;
    if (lit(k)) return 1;
    if (k == DrawKind::BlobShadows) return 2;
    if (k == DrawKind::Sky) return 3;
    if (k == DrawKind::Glass) return 4;
    if (k == DrawKind::Sprites) return 5;
    // Kinds that have no place in a perspective view, such as Map and ShadowDepth. The number is
    // higher than every real phase, so such a draw at the end would still look sorted and has to
    // be counted separately.
    return 9;
}

// Finds the first view drawn into the picture of that name; the empty name means the main picture.
// The kind is checked because the window pass carries the main picture as its target too. The
// result points into the given vector and is null when no view matches, so the vector must outlive
// it.
const Pass* passInto(const std::vector<Pass>& passes, const std::string& target) {
    for (const Pass& p : passes)
        if (p.kind == Pass::Kind::View && p.target && p.target->target == target) return &p;
    return nullptr;
}

TEST_F(LevelOneFrames, the_first_frame_draws_shadows_the_camera_pictures_the_main_view_then_the_window) {
    const RenderFrame frame = gather(0);
    ASSERT_TRUE(frame.mainView);
    const auto passes = firstFrame(*this, frame, backend);
    ASSERT_GE(passes.size(), 3u);
    EXPECT_EQ(passes.front().kind, Pass::Kind::Shadows);
    EXPECT_EQ(passes.back().kind, Pass::Kind::Window);
    const Pass& main = passes[passes.size() - 2];
    ASSERT_EQ(main.kind, Pass::Kind::View);
    EXPECT_TRUE(main.target->target.empty()) << "the main view is the last one drawn";
    // Between them, one picture per camera with a target texture.
    std::set<std::string> cameras, drawn;
    for (const auto& [name, view] : frame.cameraViews) cameras.insert(name);
    // Skips the shadow pass at the front and the main view and window at the back. With four
    // passes only index 1 is visited; with three, none.
    for (std::size_t i = 1; i + 2 < passes.size(); ++i) {
        EXPECT_EQ(passes[i].kind, Pass::Kind::View);
        drawn.insert(passes[i].target->target);
    }
    EXPECT_EQ(drawn, cameras);
    EXPECT_TRUE(cameras.count("MiniMap"));
}

TEST_F(LevelOneFrames, the_shadow_pass_draws_only_the_casters_depth_one_draw_per_mesh_and_detail) {
    const RenderFrame frame = gather(0);
    const auto passes = firstFrame(*this, frame, backend);
    const Pass& shadows = passes.front();
    ASSERT_EQ(shadows.kind, Pass::Kind::Shadows);
    ASSERT_FALSE(shadows.draws.empty()) << "level 1's sun casts shadows";
    std::set<std::pair<MeshKind, MeshDetail>> buckets;
    for (const Draw& d : shadows.draws) {
        EXPECT_EQ(d.kind, DrawKind::ShadowDepth);
        EXPECT_GT(d.count, 0u);
        // insert reports false in its second member when the pair is already there, so a repeated
        // mesh and detail fails at the draw that repeats it.
        EXPECT_TRUE(buckets.insert({d.mesh, d.detail}).second) << "two draws of one mesh and detail: instancing is lost";
    }
    std::size_t casters = 0;
    for (const MeshInstance& m : frame.scene.meshes) casters += !m.transparent && m.castShadows;
    std::size_t drawn = 0;
    for (const Draw& d : shadows.draws) drawn += d.count;
    // An upper bound only: the pass may leave casters out, but it may not draw more instances than
    // the scene has casters.
    EXPECT_LE(drawn, casters);
}

TEST_F(LevelOneFrames, the_main_view_draws_depth_first_then_lit_meshes_the_sky_glass_and_sprites_in_that_order) {
    const RenderFrame frame = gather(0);
    const auto passes = firstFrame(*this, frame, backend);
    const Pass* main = passInto(passes, "");
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->orthographic);
    // The order of kinds through the pass: each phase once, none out of turn.
    std::vector<int> phases;
    // Neighbouring draws of one phase are merged into one entry: two depth-first draws, a lit one
    // and the sky give 0, 1, 3.
    for (const Draw& d : main->draws)
        if (phases.empty() || phases.back() != phaseOf(d.kind)) phases.push_back(phaseOf(d.kind));
    // Because of the merging, a phase that is taken up again shows as 1, 3, 1 and fails here.
    EXPECT_TRUE(std::is_sorted(phases.begin(), phases.end()));
    EXPECT_EQ(std::adjacent_find(phases.begin(), phases.end()), phases.end());
    EXPECT_EQ(std::count(phases.begin(), phases.end(), 9), 0) << "a map or shadow draw in a perspective view";
    EXPECT_EQ(std::count_if(main->draws.begin(), main->draws.end(), [](const Draw& d) { return d.kind == DrawKind::Sky; }), 1);

    // Every lit mesh had its depth drawn first, in the same runs: each pixel is lit once.
    std::vector<Draw> depth, shaded;
    // The split keeps the order of the draws within each list, and so does the removal below; the
    // comparison by index depends on it.
    for (const Draw& d : main->draws) (d.kind == DrawKind::DepthFirst ? depth : shaded).push_back(d);
    shaded.erase(std::remove_if(shaded.begin(), shaded.end(), [](const Draw& d) { return !lit(d.kind); }), shaded.end());
    ASSERT_FALSE(shaded.empty());
    // Asserted, because the loop reads both lists with one index.
    ASSERT_EQ(depth.size(), shaded.size());
    for (std::size_t i = 0; i < depth.size(); ++i) {
        // first and count name the run of instances a draw covers. Equal runs of the same mesh
        // mean the depth pass covered just what the lit pass shades.
        EXPECT_EQ(depth[i].first, shaded[i].first);
        EXPECT_EQ(depth[i].count, shaded[i].count);
        EXPECT_EQ(depth[i].mesh, shaded[i].mesh);
    }
    // One instanced draw per kind of mesh and detail; far along the street curved meshes take their low cut.
    std::set<std::tuple<DrawKind, MeshKind, MeshDetail>> buckets;
    bool low = false;
    for (const Draw& d : shaded) {
        EXPECT_TRUE(buckets.insert({d.kind, d.mesh, d.detail}).second);
        low = low || d.detail == MeshDetail::Low;
        EXPECT_EQ(d.kind, DrawKind::Lit) << "a baked draw without a baked light";
    }
    EXPECT_TRUE(low) << "nothing on the long street drawn at low detail";
    // The car's windows.
    std::size_t glass = 0, transparent = 0;
    // Sums instances, not draws, so that it can be held against the number of transparent meshes.
    // Fewer may be drawn than the scene holds, but not more.
    for (const Draw& d : main->draws) glass += d.kind == DrawKind::Glass ? d.count : 0;
    for (const MeshInstance& m : frame.scene.meshes) transparent += m.transparent;
    EXPECT_GT(glass, 0u);
    EXPECT_LE(glass, transparent);
    // No sprite draw is fine too, as the level's contents may change; several would mean the
    // sprites were not batched.
    EXPECT_LE(std::count_if(main->draws.begin(), main->draws.end(), [](const Draw& d) { return d.kind == DrawKind::Sprites; }), 1);
}

TEST_F(LevelOneFrames, blob_shadows_lie_under_the_car_and_the_police_man_only_once_the_light_is_baked) {
    RenderFrame unbaked = gather(0);
    ASSERT_GE(unbaked.scene.blobs.size(), 1u) << "the car lays none";
    // Read now, because the frame is moved away below and its contents can't be relied on after
    // that.
    const std::size_t blobs = unbaked.scene.blobs.size();
    // Gathered from the same unmoved scene, so both frames hold the same blobs and the baked light
    // is the only difference.
    RenderFrame baked = gather(0);
    // Only its presence matters to the plan: the boxes' charts are not read here.
    baked.bakedLight = std::make_shared<const BakedLight>();
    const auto countBlobs = [](const std::vector<Pass>& passes) {
        std::size_t n = 0;
        // Adds up instances over the passes it is given. It takes a list so that it can be asked
        // about a whole frame or, further down, about the main view alone.
        for (const Pass& p : passes)
            for (const Draw& d : p.draws) n += d.kind == DrawKind::BlobShadows ? d.count : 0;
        return n;
    };
    // Before the bake the ground takes the shadow map: a blob would darken it twice.
    EXPECT_EQ(countBlobs(firstFrame(*this, std::move(unbaked), backend)), 0u);
    // Without this the unbaked frame's passes would still be at the front, and passInto would find
    // its main view instead of the baked one.
    backend.clear();
    const auto passes = firstFrame(*this, std::move(baked), backend);
    const Pass* main = passInto(passes, "");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(countBlobs({*main}), blobs) << "every blob in the main view's one draw";
    // The main view alone already accounts for all the blobs, so an equal total over the whole
    // frame leaves none for the other passes.
    EXPECT_EQ(countBlobs(passes), blobs) << "none in the shadow map or the minimap";
    std::vector<int> phases;
    // One entry per draw here, not merged; equal neighbours still count as sorted.
    for (const Draw& d : main->draws) phases.push_back(phaseOf(d.kind));
    EXPECT_TRUE(std::is_sorted(phases.begin(), phases.end())) << "the blobs are laid over the lit surfaces, under the sky";
}

TEST_F(LevelOneFrames, the_minimap_is_drawn_from_above_with_neither_depth_first_nor_sky) {
    const auto passes = firstFrame(*this, gather(0), backend);
    const Pass* map = passInto(passes, "MiniMap");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->orthographic);
    EXPECT_EQ(map->target->width, FrameSlots::kCameraPictureSize);
    ASSERT_FALSE(map->draws.empty());
    std::size_t mapped = 0;
    for (const Draw& d : map->draws) {
        EXPECT_NE(d.kind, DrawKind::DepthFirst);
        EXPECT_NE(d.kind, DrawKind::Sky);
        // Seen from above, meshes are drawn as Map, which takes the place of the lit kinds; the
        // count below makes sure that some were.
        EXPECT_NE(d.kind, DrawKind::Lit);
        mapped += d.kind == DrawKind::Map;
    }
    EXPECT_GT(mapped, 0u);
}

TEST_F(LevelOneFrames, the_window_shows_the_frames_world_and_its_hud_with_the_minimap_picture) {
    const auto passes = firstFrame(*this, gather(0), backend);
    const Pass& window = passes.back();
    ASSERT_EQ(window.kind, Pass::Kind::Window);
    const Pass* main = passInto(passes, "");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(window.target, main->target) << "without a world thread a frame shows its own world";
    // The kind is looked up with count first because at throws on a missing key; a HUD without
    // text then fails as 0 > 0 and not with an exception.
    EXPECT_GT(window.uiItems.count(UiDrawItem::Kind::Text) ? window.uiItems.at(UiDrawItem::Kind::Text) : 0, 0);
    EXPECT_GT(window.uiItems.count(UiDrawItem::Kind::Quad) ? window.uiItems.at(UiDrawItem::Kind::Quad) : 0, 0);
    EXPECT_NE(std::find(window.cameraImages.begin(), window.cameraImages.end(), "MiniMap"), window.cameraImages.end())
        << "the HUD's minimap has no picture on show";
}

TEST_F(LevelOneFrames, shadows_refresh_every_other_frame_and_camera_pictures_every_fourth) {
    FrameRenderer frames(backend, {});
    std::string error;
    ASSERT_TRUE(frames.start(WorldThreadChoice::make(kGpuDriver, WorldThreadMode::Automatic), error));
    struct Counted {
        int shadows = 0, cameras = 0;
    };
    std::vector<Counted> counted;
    for (long n = 0; n < 9; ++n) {
        // Leaves only this frame's passes to count. That works because, without a world thread, a
        // frame's passes are all recorded by the time draw returns.
        backend.clear();
        frames.draw(gather(n));
        Counted c;
        for (const Pass& p : backend.passes()) {
            c.shadows += p.kind == Pass::Kind::Shadows;
            // The main view has an empty target name and is not counted. The kind is tested first
            // so that target is read only for view passes.
            c.cameras += p.kind == Pass::Kind::View && !p.target->target.empty();
        }
        counted.push_back(c);
    }
    // Shadows come on the even frames and also on frame 1. Camera pictures come on frame 0 and
    // then whenever n % 4 is 1, here on frames 1 and 5.
    const int expectShadows[] = {1, 1, 1, 0, 1, 0, 1, 0, 1};
    const bool expectCameras[] = {true, true, false, false, false, true, false, false, false};
    for (std::size_t n = 0; n < counted.size(); ++n) {
        EXPECT_EQ(counted[n].shadows, expectShadows[n]) << "frame " << n;
        EXPECT_EQ(counted[n].cameras > 0, expectCameras[n]) << "frame " << n;
    }
}

// The quality rows change what frames draw: the minimap's refresh rate, and the sun's shadows on or off.
TEST_F(LevelOneFrames, the_players_quality_sets_the_camera_pictures_rate_and_the_shadows) {
    FrameRenderer frames(backend, {});
    std::string error;
    ASSERT_TRUE(frames.start(WorldThreadChoice::make(kGpuDriver, WorldThreadMode::Automatic), error));
    // Lists the frames, out of 18, in which at least one pass satisfies the given test. The frame
    // number starts again at 0 on each call while the renderer carries on, so the lists depend on
    // the number and not on a fresh renderer.
    const auto drawnFrames = [&](auto counts) {
        std::vector<long> drawn;
        for (long n = 0; n < 18; ++n) {
            backend.clear();
            frames.draw(gather(n));
            int c = 0;
            for (const Pass& p : backend.passes()) c += counts(p);
            if (c > 0) drawn.push_back(n);
        }
        return drawn;
    };
    const auto cameraPictures = [](const Pass& p) { return p.kind == Pass::Kind::View && !p.target->target.empty(); };
    struct Case {
        int every;
        std::vector<long> frames;
    };
    // Each list is frame 0 and then the frames where n % every is 1: for 8 that gives 0, 1, 9 and
    // 17.
    for (const Case& c : {Case{2, {0, 1, 3, 5, 7, 9, 11, 13, 15, 17}}, Case{4, {0, 1, 5, 9, 13, 17}},
                          Case{8, {0, 1, 9, 17}}}) {
        RenderQuality::pictureEvery = c.every;
        EXPECT_EQ(drawnFrames(cameraPictures), c.frames) << "every " << c.every;
    }
    // The setting is static and outlives the test, so it is put back; the test of the refresh
    // rates counts on every fourth frame.
    RenderQuality::pictureEvery = 4;

    // A shadow pass without draws counts as none, so turning shadows off may leave an empty pass
    // behind.
    const auto shadowDraws = [](const Pass& p) { return p.kind == Pass::Kind::Shadows && !p.draws.empty(); };
    // Checked with shadows on first; otherwise the empty list below could just mean that nothing
    // ever casts one.
    EXPECT_FALSE(drawnFrames(shadowDraws).empty()) << "level 1's sun casts shadows";
    RenderQuality::shadows = false;
    EXPECT_TRUE(drawnFrames(shadowDraws).empty()) << "shadows off draws no shadow map";
    RenderQuality::shadows = true;
    frames.stop();
}

/// The two ways the world is drawn, chosen by the driver.
struct Way {
    const char* name;
    const char* driver;
    bool threaded;
};
// GoogleTest finds this overload by the argument's type and prints the name in messages in place
// of the struct's raw bytes.
void PrintTo(const Way& w, std::ostream* os) { *os << w.name; }

class LevelOneFramesBothWays : public LevelOneFrames, public ::testing::WithParamInterface<Way> {};

TEST_P(LevelOneFramesBothWays, the_driver_decides_the_world_thread_and_the_log_says_which) {
    LogLines log;
    // Added before start, which is when the line is logged.
    Log::addSink(&log);
    FrameRenderer frames(backend, {});
    std::string error;
    const bool ok = frames.start(WorldThreadChoice::make(GetParam().driver, WorldThreadMode::Automatic), error);
    // Removed before the first assertion: a failed ASSERT returns at once and would leave the log
    // holding a pointer to a dead local.
    Log::removeSink(&log);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(frames.threaded(), GetParam().threaded);
    const std::string said = std::string("housebreak: the world is drawn ") +
                             (GetParam().threaded ? "on a thread of its own: " : "on the window's thread: ") + GetParam().driver;
    // rfind from position 0 asks whether the line starts with the text, so more may follow the
    // driver's name.
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [&](const std::string& l) { return l.rfind(said, 0) == 0; }))
        << "no line starting \"" << said << "\"";
}

TEST_P(LevelOneFramesBothWays, the_window_shows_the_frame_before_only_with_a_world_thread) {
    FrameRenderer frames(backend, {});
    std::string error;
    ASSERT_TRUE(frames.start(WorldThreadChoice::make(GetParam().driver, WorldThreadMode::Automatic), error));
    constexpr long kFrames = 6;
    for (long n = 0; n < kFrames; ++n) frames.draw(gather(n));
    // Stopping comes before the passes are read, so that the world thread is no longer recording
    // and the last frame's world is in the list.
    frames.stop();
    const std::thread::id game = std::this_thread::get_id();
    // Worlds and windows go into separate lists, each in its own order, so nothing depends on how
    // the two threads' passes interleave.
    std::vector<PictureSlot> drawn, shown;
    for (const Pass& p : backend.passes()) {
        if (p.kind == Pass::Kind::Window) {
            EXPECT_EQ(p.thread, game) << "the window's side off the game thread";
            ASSERT_TRUE(p.target);
            shown.push_back(*p.target);
            continue;
        }
        // Both sides are booleans: with a world thread the pass must be off the game thread,
        // without one it must be on it.
        EXPECT_EQ(p.thread == game, !GetParam().threaded) << "a world pass on the wrong thread";
        if (p.kind == Pass::Kind::View && p.target->target.empty()) drawn.push_back(*p.target);
    }
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(kFrames));
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(kFrames));
    for (std::size_t n = 0; n < shown.size(); ++n) {
        // With a world thread a frame shows the world of the frame before; the first has none and waits for its own.
        const std::size_t expected = GetParam().threaded && n > 0 ? n - 1 : n;
        // Over six frames the threaded way shows worlds 0, 0, 1, 2, 3, 4 and the other way 0 to 5,
        // so with a thread the last world drawn is never shown.
        EXPECT_EQ(shown[n], drawn[expected]) << "frame " << n;
        if (n > 0) {
            EXPECT_NE(drawn[n], drawn[n - 1]) << "two frames in a row drew into one picture";
        }
    }
}

// The names become part of the test names, so they may hold only letters, digits and underscores
// and must differ.
const Way kWays[] = {{"software_driver", kSoftwareDriver, true}, {"gpu_driver", kGpuDriver, false}};
INSTANTIATE_TEST_SUITE_P(Drivers, LevelOneFramesBothWays, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hb

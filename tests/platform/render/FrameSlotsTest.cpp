// The frame slots decide which picture a frame draws into and which one the window shows: the one on show must
// never be drawn into, a frame's UI goes on show with its own world, and camera pictures keep showing between the
// frames that redraw them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/render/FrameSlots.h"

namespace hb {
namespace {

// Only the fields the slots look at vary here. mainView stays empty unless mainCamera is set,
// which is what makes a frame a menu frame in these tests, and each camera gets default view
// parameters, since the tests follow names, sizes and indices and not what is seen.
RenderFrame frameWith(bool mainCamera, std::vector<std::string> cameras = {}, bool refreshCameras = false, int width = 640,
                      int height = 360) {
    RenderFrame f;
    if (mainCamera) f.mainView = ViewParams{};
    f.width = width;
    f.height = height;
    for (auto& name : cameras) f.cameraViews.emplace_back(name, ViewParams{});
    f.refreshCameraPictures = refreshCameras;
    return f;
}

UiDrawItem text(const char* words) {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.text = words;
    return item;
}

TEST(FrameSlots, a_picture_on_show_is_never_the_one_a_frame_draws_into) {
    FrameSlots slots;
    // A run of frames with and without a main camera: the menus between two levels.
    const bool withMain[] = {true, true, false, true, true, true, false, false, true};
    // The run has one gap of a single frame without a main camera and one of two, so the slots are
    // tried both with a world on show and just after a stretch without one.
    for (bool main : withMain) {
        RenderFrame f = frameWith(main, {"MiniMap"}, true);
        // Both are copies taken before begin, so the targets are compared with what was on show
        // when the frame chose them, even if begin or finish changes the slots.
        const std::optional<PictureSlot> onShow = slots.shown().world;
        const auto cameraOnShow = slots.shown().cameras;
        const FrameTargets targets = slots.begin(f);
        ASSERT_EQ(targets.main.has_value(), main);
        // On the first frame, and on the frame after a menu, there is no world on show and so
        // nothing to avoid.
        if (main && onShow) {
            EXPECT_NE(targets.main->index, onShow->index);
        }
        for (const auto& [slot, view] : targets.cameras)
            if (const auto it = cameraOnShow.find(slot.target); it != cameraOnShow.end()) {
                EXPECT_NE(slot.index, it->second.index);
            }
        slots.finish();
        // Both sides are optionals: on a frame without a main camera targets.main is empty, so
        // this also demands that the earlier world has gone off show.
        EXPECT_EQ(slots.shown().world, targets.main) << "the finished frame's world is what the window shows";
    }
}

TEST(FrameSlots, a_frame_without_a_main_camera_shows_no_world) {
    FrameSlots slots;
    RenderFrame level = frameWith(true);
    slots.begin(level);
    slots.finish();
    // Without a world on show at this point the last check would pass and prove nothing.
    ASSERT_TRUE(slots.shown().world);
    RenderFrame menu = frameWith(false);
    slots.begin(menu);
    slots.finish();
    EXPECT_FALSE(slots.shown().world) << "the level's last picture would stay on under the menu";
}

TEST(FrameSlots, the_ui_goes_on_show_with_its_own_frame_not_before) {
    FrameSlots slots;
    RenderFrame first = frameWith(true);
    first.ui.push_back(text("first"));
    slots.begin(first);
    slots.finish();
    RenderFrame second = frameWith(true);
    second.ui.push_back(text("second"));
    slots.begin(second);
    // Looked at between begin and finish, the only stretch in which the two frames' UI could be
    // mixed up. The size is asserted because the next check indexes the first item.
    ASSERT_EQ(slots.shown().ui.size(), 1u);
    EXPECT_EQ(slots.shown().ui[0].text, "first") << "while the second frame is drawn the first one's UI is on show";
    slots.finish();
    // Still one item: finishing a frame replaces the UI on show and does not add to it.
    ASSERT_EQ(slots.shown().ui.size(), 1u);
    EXPECT_EQ(slots.shown().ui[0].text, "second");
}

TEST(FrameSlots, the_main_picture_follows_the_frames_size) {
    FrameSlots slots;
    RenderFrame f = frameWith(true, {}, false, 320, 180);
    const FrameTargets targets = slots.begin(f);
    EXPECT_EQ(targets.main->width, 320);
    EXPECT_EQ(targets.main->height, 180);
    // An empty target name marks the main picture; a camera's picture carries the camera's name
    // there.
    EXPECT_TRUE(targets.main->target.empty());
}

TEST(FrameSlots, camera_pictures_are_redrawn_on_refresh_frames_and_the_first_time_only) {
    FrameSlots slots;
    struct Step {
        std::vector<std::string> cameras;
        bool refresh;
        std::vector<std::string> drawn;
    };
    // One FrameSlots runs through all the steps, so their order matters: the second step draws
    // nothing only because the first already put MiniMap on show.
    const Step steps[] = {
        {{"MiniMap"}, false, {"MiniMap"}},                 // never drawn: drawn whatever the frame
        {{"MiniMap"}, false, {}},                          // on show: kept
        {{"MiniMap", "PanelCamera"}, false, {"PanelCamera"}},  // a camera turned on between refreshes
        {{"MiniMap", "PanelCamera"}, true, {"MiniMap", "PanelCamera"}},
    };
    for (const Step& step : steps) {
        RenderFrame f = frameWith(true, step.cameras, step.refresh);
        const FrameTargets targets = slots.begin(f);
        std::vector<std::string> drawn;
        for (const auto& [slot, view] : targets.cameras) {
            drawn.push_back(slot.target);
            EXPECT_EQ(slot.width, FrameSlots::kCameraPictureSize);
        }
        // The vectors are compared in order, so the cameras must also come out in the order the
        // frame lists them.
        EXPECT_EQ(drawn, step.drawn);
        slots.finish();
        // This covers the cameras that were not redrawn as well: a picture kept from an earlier
        // step has to survive finish.
        for (const std::string& name : step.cameras) EXPECT_TRUE(slots.shown().cameras.count(name)) << name << " went off show";
    }
}

TEST(FrameSlots, a_camera_turned_off_leaves_its_last_picture_on_show) {
    FrameSlots slots;
    RenderFrame on = frameWith(true, {"PanelCamera"}, true);
    slots.begin(on);
    slots.finish();
    const PictureSlot last = slots.shown().cameras.at("PanelCamera");
    // A refresh frame that lists no camera at all: refreshing redraws the cameras listed and must
    // not drop the pictures of the others.
    RenderFrame off = frameWith(true, {}, true);
    slots.begin(off);
    slots.finish();
    ASSERT_TRUE(slots.shown().cameras.count("PanelCamera"));
    EXPECT_EQ(slots.shown().cameras.at("PanelCamera"), last);
}

TEST(FrameSlots, a_second_frame_cannot_begin_while_one_is_being_drawn) {
    FrameSlots slots;
    RenderFrame a = frameWith(true), b = frameWith(true);
    slots.begin(a);
    EXPECT_TRUE(slots.drawing());
    // The refused begin must leave the first frame in progress, because the finish below still has
    // to close it.
    EXPECT_THROW(slots.begin(b), std::logic_error);
    slots.finish();
    EXPECT_FALSE(slots.drawing());
    // Each finish needs a begin of its own. The begin after it shows that the exception left the
    // slots usable.
    EXPECT_THROW(slots.finish(), std::logic_error);
    EXPECT_NO_THROW(slots.begin(b));
}

}  // namespace
}  // namespace hb

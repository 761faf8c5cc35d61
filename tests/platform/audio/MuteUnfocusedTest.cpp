/*
 * Follows the volumes that AudioSystem passes to its device as the window loses and regains focus.
 * The device double records them in `heard`, while audio.volumes() gives the player's own, so the
 * test can tell the muted output from the kept setting.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"

namespace hb {
namespace {

/// Keeps the volumes the sound card was last given.
struct VolumeDevice : AudioDevice {
    int play(std::string_view, const VoiceStart&) override { return -1; }
    void stop(int) override {}
    void setVolumes(const Volumes& v) override { heard = v; }
    Volumes heard;
};

TEST(MuteUnfocused, the_window_in_the_background_is_silent_only_when_the_player_asks_and_his_volumes_stay) {
    auto owned = std::make_unique<VolumeDevice>();
    VolumeDevice& device = *owned;
    AudioSystem audio(std::move(owned));
    Volumes mine;
    mine.master = 0.7f;
    mine.music = 0.4f;
    audio.setVolumes(mine);

    AudioSystem::muteWhenUnfocused = false;
    audio.windowFocus(false);
    EXPECT_FLOAT_EQ(device.heard.master, 0.7f) << "off: the background plays on";
    AudioSystem::muteWhenUnfocused = true;
    // The window is still unfocused, but assigning the static flag tells no AudioSystem; setting
    // the same volumes again makes it work out the device's level anew.
    audio.setVolumes(audio.volumes());
    EXPECT_FLOAT_EQ(device.heard.master, 0.0f);
    EXPECT_FLOAT_EQ(audio.volumes().master, 0.7f) << "the player's volume is kept";
    mine.music = 0.2f;
    audio.setVolumes(mine);
    EXPECT_FLOAT_EQ(device.heard.master, 0.0f) << "a change meanwhile stays silent";
    audio.windowFocus(true);
    EXPECT_FLOAT_EQ(device.heard.master, 0.7f);
    EXPECT_FLOAT_EQ(device.heard.music, 0.2f);
    // The flag is static and outlives this AudioSystem, so it is put back for other tests.
    AudioSystem::muteWhenUnfocused = false;
}

}  // namespace
}  // namespace hb

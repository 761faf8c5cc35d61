/*
 * Checks that sounds on the interface bus answer to their own volume and the master, at three
 * levels. The first test drives a bare Mixer with a looping tone and compares measured levels. The
 * second goes through GameSettings, an AudioSystem and an AudioSource into a device in memory and
 * reads the peak. The last plays nothing: it walks the scene and prefab JSON and looks at the bus
 * written on the click and panel sources.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/GameSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MemoryAudioDevice.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Engine.h"

namespace hb {
namespace {

constexpr int kRate = 8000;

// Renders half a second of stereo and takes the RMS of its second half only. At 8000 Hz that is
// 4000 frames, of which the last 2000 count, so a volume still gliding at the start does not
// colour the figure.
float levelOf(Mixer& m) {
    std::vector<float> out(kRate / 2 * 2);
    m.render(out.data(), kRate / 2);
    double sum = 0.0;
    for (std::size_t i = out.size() / 2; i < out.size(); ++i) sum += out[i] * out[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(out.size() / 2)));
}

// The interface bus has a volume of its own: the effects volume leaves it, the master scales it.
TEST(InterfaceBus, follows_its_own_volume_under_the_master) {
    auto tone = std::make_shared<std::vector<float>>(kRate);
    for (std::size_t i = 0; i < tone->size(); ++i)
        (*tone)[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * static_cast<float>(i) / kRate);
    Mixer m(kRate);
    VoiceStart start;
    start.loop = true;
    start.bus = Bus::Interface;
    m.play(tone, start);
    const float full = levelOf(m);
    ASSERT_GT(full, 0.1f);
    struct Case {
        Volumes volumes;
        float share;
    };
    // Each share is master times interface, relative to the level at default volumes: 0.5 x 0.5
    // gives 0.25. Fields left out keep their defaults.
    for (const Case& c : {Case{{.effects = 0.0f, .ambience = 0.0f, .music = 0.0f}, 1.0f},
                          Case{{.interface = 0.0f}, 0.0f}, Case{{.interface = 0.5f}, 0.5f},
                          Case{{.master = 0.5f, .interface = 0.5f}, 0.25f}}) {
        m.setVolumes(c.volumes);
        levelOf(m);  // the bus glides to its new level
        EXPECT_NEAR(levelOf(m) / full, c.share, 0.02f) << c.share;
    }
}

// A button's click, played as every menu plays it, is heard at the interface volume whatever the effects volume.
TEST(InterfaceBus, the_settings_interface_volume_sets_the_clicks_level) {
    Engine engine;
    auto device = std::make_unique<MemoryAudioDevice>(kRate);
    MemoryAudioDevice& sound = *device;
    engine.addSystem(std::make_unique<AudioSystem>(std::move(device)));
    auto& click = engine.scene().createObject("ButtonSound").addComponent<AudioSource>();
    click.clip = "click";
    click.bus = "interface";
    const auto peakOfClick = [&](float effects, float interface) {
        GameSettings s;
        s.effectsVolume = effects;
        s.interfaceVolume = interface;
        s.apply();
        // The frame count must grow during the click, or a peak of 0 could just mean that nothing
        // was rendered.
        const long frames = sound.figures().frames;
        click.play();
        for (int i = 0; i < 20; ++i) engine.frame(1.0f / 60.0f);
        EXPECT_GT(sound.figures().frames, frames);
        return sound.figures().peak;
    };
    EXPECT_EQ(peakOfClick(1.0f, 0.0f), 0.0f) << "the interface volume at 0 silences the click";
    EXPECT_GT(peakOfClick(0.0f, 1.0f), 0.1f) << "the effects volume at 0 leaves it";
    // apply() takes no engine or device, so what it sets outlives this test; the defaults are put
    // back for the tests that follow.
    GameSettings{}.apply();
}

// Every button click and panel sound in the game's scenes is on the interface bus.
TEST(InterfaceBus, the_games_clicks_and_panel_sounds_are_on_it) {
    namespace fs = std::filesystem;
    int found = 0;
    // A lambda cannot name itself, so it is handed itself as `self` to go down through children
    // and objects.
    const auto visit = [&](const nlohmann::json& object, auto& self) -> void {
        if (!object.is_object()) return;
        const std::string name = object.value("name", "");
        if (name == "ButtonSound" || name == "Laugh") {
            for (const auto& c : object.value("components", nlohmann::json::array()))
                if (c.value("type", "") == "AudioSource") {
                    // A source with no bus entry counts as "effects" and so fails here.
                    EXPECT_EQ(c.value("bus", "effects"), "interface") << name;
                    ++found;
                }
        }
        for (const auto& child : object.value("children", nlohmann::json::array())) self(child, self);
        for (const auto& child : object.value("objects", nlohmann::json::array())) self(child, self);
    };
    for (const char* folder : {"scenes", "prefabs"})
        for (const auto& entry : fs::directory_iterator(fs::path(HB_SOURCE_ASSETS) / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            // With exceptions off, unreadable JSON yields a discarded value, which is no object,
            // so visit returns at once.
            const auto j = nlohmann::json::parse(in, nullptr, false);
            visit(j, visit);
        }
    // Without a lower bound the test would pass when no source was found at all.
    EXPECT_GE(found, 4) << "the menus' and the levels' click sources were found";
}

}  // namespace
}  // namespace hb

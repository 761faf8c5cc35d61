/*
 * Checks the background beds that play for a place, a time of day and a weather. A recording
 * device stands behind the audio system and remembers which clips started and how each was last
 * shaped. The tests set up the ambience, run frames and move the camera, which serves as the ears,
 * between street and house, then compare the recorded gains and muffling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Ambience.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/IndoorArea.h"
#include "platform/physics/PhysicsFixture.h"

namespace hb {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Keeps each clip's latest shape.
class BedRecorder : public AudioDevice {
public:
    // A voice's number is its place in clips, which is how shape() gets from a number back to a
    // clip name; at() throws for a number never handed out.
    int play(std::string_view clip, const VoiceStart& start) override {
        clips.emplace_back(clip);
        shapes[std::string(clip)] = start.shape;
        return static_cast<int>(clips.size()) - 1;
    }
    // Does nothing, so a stopped bed's last shape stays readable.
    void stop(int) override {}
    void shape(int voice, const VoiceShape& s) override { shapes[clips.at(static_cast<std::size_t>(voice))] = s; }
    bool started(const std::string& clip) const { return std::find(clips.begin(), clips.end(), clip) != clips.end(); }
    std::vector<std::string> clips;
    std::map<std::string, VoiceShape> shapes;
};

/// A street with a house: its ceiling, an indoor area, over the ground from z = 10 on; the ears start in the street.
class Place : public test::PhysicsFixture {
protected:
    Place() {
        auto d = std::make_unique<BedRecorder>();
        // Taken before the move: the audio system owns the device from then on, and this pointer
        // only watches it.
        heard = d.get();
        engine.addSystem(std::make_unique<AudioSystem>(std::move(d)));
        floor();
        SceneObject& ceiling = engine.scene().createObject("Ceiling");
        ceiling.transform.setLocalPosition({0.0f, 3.0f, 15.0f});
        // Centred on z = 15 and 10 deep, the ceiling spans z = 10 to 20: the eye is well outside
        // at z = 0 and in the middle at z = 15.
        ceiling.transform.setLocalScale({20.0f, 0.2f, 10.0f});
        ceiling.addComponent<IndoorArea>();
        eye = &engine.scene().createObject("MainCamera");
        eye->tag = "MainCamera";
        eye->transform.setLocalPosition({0.0f, 1.6f, 0.0f});
        eye->addComponent<Camera>();
    }
    Ambience& ambience(const std::string& time, const std::string& weather) {
        auto& a = engine.scene().createObject("Sun").addComponent<Ambience>();
        a.time = time;
        a.weather = weather;
        return a;
    }
    void run(float seconds) {
        // Adding a half rounds to the nearest whole frame: 0.1 s gives 6 frames, 0.2 s gives 12
        // and 3 s gives 180.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.frame(kFrame);
    }
    BedRecorder* heard = nullptr;
    SceneObject* eye = nullptr;
};

TEST_F(Place, passing_a_door_cross_fades_from_the_street_to_the_room_and_back) {
    Ambience& a = ambience("day", "clear");
    run(0.1f);
    EXPECT_EQ(a.inside(), 0.0f);
    const float streetOutside = heard->shapes.at("amb_day").gain;
    // The room's bed must already have started, almost silent; at() would throw otherwise.
    EXPECT_LT(heard->shapes.at("amb_room").gain, 0.001f);

    eye->transform.setLocalPosition({0.0f, 1.6f, 15.0f});
    run(0.2f);
    EXPECT_GT(a.inside(), 0.05f);
    EXPECT_LT(a.inside(), 0.5f) << "a fade, not a cut";
    run(3.0f);
    EXPECT_GT(a.inside(), 0.95f);
    EXPECT_GT(heard->shapes.at("amb_room").gain, 0.2f);
    EXPECT_LT(heard->shapes.at("amb_day").gain, 0.5f * streetOutside) << "the street heard through the walls";
    EXPECT_GT(heard->shapes.at("amb_day").muffle, 0.9f);

    eye->transform.setLocalPosition({0.0f, 1.6f, 0.0f});
    run(3.0f);
    EXPECT_LT(a.inside(), 0.05f);
    EXPECT_NEAR(heard->shapes.at("amb_day").gain, streetOutside, 0.05f * streetOutside);
}

struct Day {
    const char* time;
    const char* weather;
    const char* street;
    const char* extra;  // the weather's own bed, or ""
};

class PlaceDay : public Place, public ::testing::WithParamInterface<Day> {};

TEST_P(PlaceDay, the_street_sounds_of_its_time_and_weather) {
    ambience(GetParam().time, GetParam().weather);
    run(0.1f);
    EXPECT_TRUE(heard->started(GetParam().street));
    // Checks both ways: a windy day needs amb_wind and forbids amb_hush, while a clear one, with
    // "", allows neither.
    for (const char* bed : {"amb_wind", "amb_hush"}) EXPECT_EQ(heard->started(bed), std::string(GetParam().extra) == bed) << bed;
}

INSTANTIATE_TEST_SUITE_P(Days, PlaceDay,
                         ::testing::Values(Day{"day", "clear", "amb_day", ""}, Day{"dusk", "clear", "amb_dusk", ""},
                                           Day{"day", "wind", "amb_day", "amb_wind"},
                                           Day{"dusk", "fog", "amb_dusk", "amb_hush"},
                                           Day{"day", "snow", "amb_day", "amb_hush"}),
                         [](const auto& info) { return std::string(info.param.time) + "_" + info.param.weather; });

}  // namespace
}  // namespace hb

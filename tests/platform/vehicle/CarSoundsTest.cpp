/*
 * Drives a simulated car and checks the sounds it asks for, with a recording device standing in
 * for real audio output. The fixture hands the device to the AudioSystem, builds a road, a camera
 * and the car, and lets a second pass. Tests then write the drive intents, run time on, and read
 * the latest gain and pitch by clip name or the list of one-shots.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSounds.h"

namespace hb::test {
namespace {

/// Keeps each clip's latest shape, and the one-shots started.
class ShapeRecorder : public AudioDevice {
public:
    // The voice number returned is the clip's index in `clips`, which is how shape() finds the
    // name again, so entries must not be removed or reordered. The first call returns 0.
    int play(std::string_view clip, const VoiceStart& start) override {
        clips.emplace_back(clip);
        if (!start.loop) shots.emplace_back(clip);
        shapes[std::string(clip)] = start.shape;
        return static_cast<int>(clips.size()) - 1;
    }
    void stop(int) override {}
    void shape(int voice, const VoiceShape& s) override { shapes[clips.at(static_cast<std::size_t>(voice))] = s; }
    std::vector<std::string> clips, shots;
    std::map<std::string, VoiceShape> shapes;
};

class CarHeard : public PhysicsFixture {
protected:
    CarHeard() {
        auto d = std::make_unique<ShapeRecorder>();
        // Taken before the move: the AudioSystem then owns the recorder, and `heard` is good only
        // while that system lives.
        heard = d.get();
        engine.addSystem(std::make_unique<AudioSystem>(std::move(d)));
        SceneObject& eye = engine.scene().createObject("MainCamera");
        eye.tag = "MainCamera";
        eye.transform.setLocalPosition({3.0f, 1.5f, 0.0f});
        eye.addComponent<Camera>();
        box("Road", {0.0f, -0.5f, 0.0f}, {400.0f, 1.0f, 400.0f});
        car = &engine.scene().createObject("Car");
        car->transform.setLocalPosition({0.0f, 0.3f, 0.0f});
        auto& body = car->addComponent<BoxCollider>();
        body.setCenter({0.0f, 0.8f, 0.0f});
        body.setSize({1.8f, 0.9f, 4.2f});
        controller = &car->addComponent<CarController>();
        sounds = &car->addComponent<CarSounds>();
        seconds(1.0f);
    }
    void drive(float throttle, float s, float brake = 0.0f) {
        Intents::drive() = {throttle, brake, 0.0f};
        seconds(s);
        Intents::drive() = {};
    }
    // at() throws for a clip that was never played, so a sound that did not start fails the test
    // instead of reading as silent.
    const VoiceShape& voice(const std::string& clip) { return heard->shapes.at(clip); }
    ShapeRecorder* heard = nullptr;
    SceneObject* car = nullptr;
    CarController* controller = nullptr;
    CarSounds* sounds = nullptr;
};

TEST_F(CarHeard, the_engine_idles_at_rest_revs_up_with_the_throttle_and_falls_back_when_released) {
    const float idlePitch = voice("engine").pitch;
    EXPECT_LT(sounds->revs(), 0.05f);
    EXPECT_LT(voice("engine_load").gain, 0.01f) << "no load at rest";
    EXPECT_LT(voice("tyres").gain, 0.01f);

    Intents::drive() = {1.0f, 0.0f, 0.0f};
    seconds(1.5f);
    EXPECT_GT(sounds->revs(), 0.4f);
    EXPECT_GT(voice("engine").pitch, idlePitch + 0.5f);
    EXPECT_GT(voice("engine_load").gain, voice("engine").gain) << "working hard, the load layer leads";
    EXPECT_GT(voice("tyres").gain, 0.01f) << "rolling";
    const float revsOnThrottle = sounds->revs();

    Intents::drive() = {};
    seconds(1.0f);
    EXPECT_LT(sounds->revs(), revsOnThrottle);
    EXPECT_LT(voice("engine_load").gain, 0.05f) << "coasting";
}

TEST_F(CarHeard, a_hard_brake_at_speed_skids_and_driving_on_does_not) {
    drive(1.0f, 2.5f);
    EXPECT_LT(voice("skid").gain, 0.01f);
    Intents::drive() = {0.0f, 1.0f, 0.0f};
    seconds(0.3f);
    EXPECT_GT(voice("skid").gain, 0.05f);
    seconds(3.0f);
    EXPECT_LT(voice("skid").gain, 0.01f) << "at rest the skid is over";
}

TEST_F(CarHeard, hitting_a_wall_thumps_once_and_driving_does_not) {
    drive(1.0f, 1.0f);
    EXPECT_TRUE(heard->shots.empty());
    box("Wall", {0.0f, 1.0f, car->transform.position().z + 8.0f}, {10.0f, 2.0f, 0.5f});
    drive(1.0f, 2.5f);
    // The throttle stays down against the wall for the rest of the 2.5 s, so a thump for each step
    // of contact would count more than one.
    EXPECT_EQ(std::count(heard->shots.begin(), heard->shots.end(), "car_thump"), 1);
}

TEST_F(CarHeard, a_car_put_back_on_the_road_makes_no_thump) {
    drive(1.0f, 2.0f);
    // The car shifts 30 m at once while at speed; such a break in its motion must not be taken for
    // a hit.
    car->transform.setLocalPosition({30.0f, 0.3f, 0.0f});
    seconds(0.5f);
    EXPECT_TRUE(heard->shots.empty());
}

}  // namespace
}  // namespace hb::test

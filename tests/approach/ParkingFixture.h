#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "approach/CarCollisionScript.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Preferences.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace hb::test {

/// The error lines logged while it lives.
class ErrorLines : public LogSink {
public:
    ErrorLines() { Log::addSink(this); }
    ~ErrorLines() override { Log::removeSink(this); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;
    void write(LogLevel level, std::string_view line) override {
        if (level == LogLevel::Error) lines.emplace_back(line);
    }
    std::vector<std::string> lines;
};

/// A parking zone "End Point" on a floor, with every object its sequence looks up, a box "Car" tagged "Player" that
/// tests move by hand (the zone doesn't care what moves it), and a box "Visitor" with no tag. Frames of 1/60 s.
class ParkingFixture : public ::testing::Test {
protected:
    static constexpr glm::vec3 kZone{0.0f, 1.0f, 20.0f};
    static constexpr glm::vec3 kAway{0.0f, 1.0f, -10.0f};

    ParkingFixture() {
        Preferences::use(store.get());
        engine.addSystem(std::make_unique<PhysicsWorld>(engine));
    }
    ~ParkingFixture() override {
        Preferences::use(nullptr);
    }

    /// Builds the scene; `extra` runs last (footprints, a level manager...).
    void build(const std::function<void(Scene&)>& extra = {}) {
        Scene& s = engine.scene();
        box("Floor", {0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f});
        SceneObject& zone = box("End Point", kZone, {6.0f, 2.0f, 8.0f}, true);
        auto& script = zone.addComponent<CarCollisionScript>();
        SceneObject& car = box("Car", kAway, {1.8f, 1.2f, 4.0f});
        car.tag = "Player";
        box("Visitor", kAway + glm::vec3(10.0f, 0.0f, 0.0f), {1.0f, 1.0f, 1.0f});
        SceneObject& rcc = s.createObject("RccCamera");
        rcc.addComponent<Camera>();
        script.Car = &car;
        script.RccCamera = &rcc;

        SceneObject& hud = s.createObject("Canvas");
        hud.addComponent<Canvas>().enabled = false;
        SceneObject& bar = s.createObject("Slider", &hud);
        bar.addComponent<Slider>().maxValue = 5.0f;
        s.createObject("Parking", &hud).addComponent<Text>().enabled = false;
        s.createObject("RCCCanvas").addComponent<Canvas>();
        s.createObject("CF2-Canvas").addComponent<Canvas>().enabled = false;
        s.createObject("MiniMapCircle");
        if (extra) extra(s);
        frame();  // onStart runs: the bar is emptied
    }

    SceneObject& box(const std::string& name, glm::vec3 at, glm::vec3 size, bool trigger = false) {
        SceneObject& o = engine.scene().createObject(name);
        o.transform.setLocalPosition(at);
        auto& c = o.addComponent<BoxCollider>();
        c.setSize(size);
        c.setTrigger(trigger);
        return o;
    }

    void frame() { engine.frame(1.0f / 60.0f); }
    void seconds(float s) {
        for (int n = static_cast<int>(s * 60.0f + 0.5f); n > 0; --n) frame();
    }
    /// Runs frames until `done` holds; returns the game seconds that took, or -1 after `limit` seconds.
    float secondsUntil(const std::function<bool()>& done, float limit = 10.0f) {
        const double start = Time::time;
        while (!done()) {
            if (Time::time - start > limit) return -1.0f;
            frame();
        }
        return static_cast<float>(Time::time - start);
    }

    SceneObject& obj(const char* name) { return *engine.scene().findIncludingInactive(name); }
    CarCollisionScript& zone() { return *obj("End Point").component<CarCollisionScript>(); }
    float bar() { return obj("Slider").component<Slider>()->value(); }
    void place(const char* name, glm::vec3 at) { obj(name).transform.setPosition(at); }
    bool walking() { return !obj("Car").activeSelf(); }
    bool labelShown() { return obj("Parking").component<Text>()->enabled; }

    ErrorLines errors;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    Engine engine;
};

}  // namespace hb::test

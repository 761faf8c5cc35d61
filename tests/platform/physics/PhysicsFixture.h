#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/character/FirstPersonWalker.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Intents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace hb::test {

/// An engine with a physics world and helpers to build a small level in code.
class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() { world = &engine.addSystem(std::make_unique<PhysicsWorld>(engine)); }

    /// A box collider object centred at `position` with `size`, optionally a trigger and under `parent`.
    SceneObject& box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false,
                     SceneObject* parent = nullptr) {
        SceneObject& o = engine.scene().createObject(name, parent);
        o.transform.setLocalPosition(position);
        auto& c = o.addComponent<BoxCollider>();
        c.setSize(size);
        c.setTrigger(trigger);
        return o;
    }
    /// A 40 x 40 m floor whose top is at y = 0.
    SceneObject& floor() { return box("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}); }

    /// A wall across x at z = `z` with a doorway [-0.6, 0.6] and a door hinged at its left post. The door panel
    /// runs from the hinge towards +x while closed.
    SceneObject& wallWithDoor(float z) {
        box("WallL", {-5.6f, 1.5f, z}, {10.0f, 3.0f, 0.2f});
        box("WallR", {5.6f, 1.5f, z}, {10.0f, 3.0f, 0.2f});
        SceneObject& hinge = engine.scene().createObject("Door");
        hinge.transform.setLocalPosition({-0.6f, 0.0f, z});
        auto& panel = hinge.addComponent<BoxCollider>();
        panel.setCenter({0.6f, 1.0f, 0.0f});
        panel.setSize({1.2f, 2.0f, 0.1f});
        return hinge;
    }

    /// The player on foot as the levels have him: "Player" (tag "Player") with a walker and, 1.6 m up, his camera
    /// (tag "MainCamera").
    FirstPersonWalker& addWalker() {
        SceneObject& player = engine.scene().createObject("Player");
        player.tag = "Player";
        auto& walker = player.addComponent<FirstPersonWalker>();
        SceneObject& eye = engine.scene().createObject("MainCamera", &player);
        eye.tag = "MainCamera";
        eye.transform.setLocalPosition({0.0f, 1.6f, 0.0f});
        eye.addComponent<Camera>();
        return walker;
    }

    /// Runs frames of one physics step each (0.02 s).
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(Time::fixedStep);
    }
    void seconds(float s) { steps(static_cast<int>(s / Time::fixedStep + 0.5f)); }

    Engine engine;
    PhysicsWorld* world = nullptr;
};

}  // namespace hb::test

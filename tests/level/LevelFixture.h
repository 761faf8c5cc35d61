#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "level/GameManager.h"
#include "level/Scene3GameManager.h"
#include "platform/app/RingLog.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/Preferences.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Canvas.h"

namespace hb::test {

/// A small level made in code: an eye at the origin looking along +Z, one aim target on a box collider in front of
/// it, and the HUD objects a level manager works on, with a fresh store and the log kept in memory.
class LevelFixture : public ::testing::Test {
protected:
    LevelFixture();
    ~LevelFixture() override;

    /// Builds the level with a level manager of class M, reach `reach` metres, and runs its start-up.
    template <class M>
    M& build(float reach) {
        SceneObject& o = scene().createObject("GameManager");
        M& m = o.addComponent<M>();
        wire(m, reach);
        engine.runStarts();
        return m;
    }

    /// The aim target: a 1 x 1 x 0.2 m box `z` metres ahead of the eye, with this name and tag.
    SceneObject& target(const std::string& name, const std::string& tag, float z = 2.0f);

    Scene& scene() { return engine.scene(); }
    Component& manager() { return *SceneObject::require("GameManager").components().front(); }
    /// A field from the level manager's field table.
    template <class V>
    V field(const std::string& name) {
        return std::get<V>(manager().type().field(name)->get(manager()));
    }
    template <class V>
    void setField(const std::string& name, V value) {
        manager().type().field(name)->set(manager(), FieldValue(std::move(value)));
    }
    bool logged(std::string_view line) const {
        const auto lines = log.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    void frame(float dt = 1.0f / 60.0f) { engine.frame(dt); }

    Engine engine;
    RingLog log;

private:
    void wire(LevelManager& m, float reach);
    std::unique_ptr<PreferenceStore> store_ = PreferenceStore::inMemory();
};

}  // namespace hb::test

/*
 * Lets a test pass in a function that builds its scene, then step the engine and look objects up
 * by name.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/CoreFixture.h"
#include "platform/core/Engine.h"

namespace hb::test {

/// One scene made in code and loaded, frames of 1/60 s.
class NavigationTest : public ::testing::Test {
protected:
    void load(std::function<void(Scene&)> make) {
        scenes.add("Nav", std::move(make));
        // A failure here returns from load() only; the calling test goes on.
        ASSERT_TRUE(engine.loadNow("Nav"));
    }
    void frames(int n) {
        for (int k = 0; k < n; ++k) engine.frame(1.0f / 60.0f);
    }
    SceneObject& obj(const char* name) { return *engine.scene().findIncludingInactive(name); }

    // Declared first, because scenes is built from it.
    Engine engine;
    CodeScenes scenes{engine};
};

}  // namespace hb::test

#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace hb::test {

/// Counts the presses that reach it through a button binding.
class PressCounter : public Behaviour {
    HB_COMPONENT(PressCounter)
public:
    int hits = 0;
    static void describe(TypeBuilder<PressCounter>& t) {
        t.handler("Hit", &PressCounter::Hit).handler("Fail", &PressCounter::Fail);
    }
    void Hit() { hits++; }
    /// Ends at a missing object, as a game handler does.
    void Fail() { SceneObject::require("Nobody"); }
};

/// An engine with an empty live scene and helpers that build UI objects in it at a chosen window size.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::width = 1920;
        Screen::height = 1080;
    }

    Scene& scene() { return engine.scene(); }

    SceneObject& canvas(const std::string& name, int sortOrder = 0) {
        auto& o = scene().createObject(name);
        o.addComponent<Canvas>().sortOrder = sortOrder;
        return o;
    }

    /// A UI object with a rectangle given by its corner anchors and margins (reference pixels), and an Image.
    SceneObject& image(const std::string& name, SceneObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                       glm::vec2 size = {0.0f, 0.0f}, glm::vec2 position = {0.0f, 0.0f}) {
        auto& o = scene().createObject(name, &parent);
        auto& r = o.addComponent<UiRect>();
        r.anchorMin = {anchorMin, 0.0f};
        r.anchorMax = {anchorMax, 0.0f};
        r.sizeDelta = {size, 0.0f};
        r.anchoredPosition = {position, 0.0f};
        o.addComponent<Image>();
        return o;
    }

    /// A full-canvas-sized button bound to a PressCounter on `target`, at the given area of the parent.
    Button& button(const std::string& name, SceneObject& parent, PressCounter& target, glm::vec2 anchorMin = {0, 0},
                   glm::vec2 anchorMax = {1, 1}) {
        auto& o = image(name, parent, anchorMin, anchorMax);
        auto& b = o.addComponent<Button>();
        b.onClick = {target.object().path() + ":Hit"};
        return b;
    }

    PressCounter& counter(const std::string& name = "Handlers") {
        return scene().createObject(name).addComponent<PressCounter>();
    }

    Engine engine;
};

}  // namespace hb::test

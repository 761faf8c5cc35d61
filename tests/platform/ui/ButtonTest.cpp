/*
 * Tests Button::press(): which bindings it runs, when it refuses, and what is logged when a
 * binding fails. The tests build a canvas, a PressCounter and a button in the fixture's scene,
 * then compare the counter's hits and the result of press(). The fixture also collects log lines,
 * so a test can search them after the press.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/app/RingLog.h"
#include "platform/core/Log.h"

namespace hb {
namespace {

class ButtonPress : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The sink is a member of this fixture, so TearDown has to unregister it before the
        // fixture is destroyed.
        Log::addSink(&log);
    }
    void TearDown() override {
        Log::removeSink(&log);
        UiFixture::TearDown();
    }
    bool logged(const std::string& part) const {
        for (const auto& l : log.lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    RingLog log;
};

TEST_F(ButtonPress, runs_its_bindings_in_order_even_at_time_scale_zero) {
    auto& root = canvas("Canvas");
    auto& first = counter("First");
    auto& second = counter("Second");
    auto& b = button("Go", root, first);
    // button() has already bound First:Hit, so with the two added here First is hit twice and
    // Second once.
    b.onClick.push_back("Second:Hit");
    b.onClick.push_back("First:Hit");
    Time::scale = 0.0f;
    EXPECT_TRUE(b.press());
    EXPECT_EQ(first.hits, 2);
    EXPECT_EQ(second.hits, 1);
}

TEST_F(ButtonPress, is_ignored_when_not_interactable_or_not_visible) {
    auto& root = canvas("Canvas");
    auto& target = counter();
    auto& b = button("Go", root, target);

    // One condition is switched off at a time and then restored, so each refusal has a single
    // cause. The hit count below shows that no refused press reached the target.
    b.interactable = false;
    EXPECT_FALSE(b.press());
    b.interactable = true;

    b.enabled = false;
    EXPECT_FALSE(b.press());
    b.enabled = true;

    root.component<Canvas>()->enabled = false;
    EXPECT_FALSE(b.press());
    root.component<Canvas>()->enabled = true;

    b.object().setActive(false);
    EXPECT_FALSE(b.press());
    b.object().setActive(true);

    EXPECT_EQ(target.hits, 0);
    EXPECT_TRUE(b.press());
    EXPECT_EQ(target.hits, 1);
}

TEST_F(ButtonPress, a_failing_or_unknown_binding_is_logged_and_the_rest_still_run) {
    auto& root = canvas("Canvas");
    auto& target = counter();
    auto& b = button("Go", root, target);
    // Replaces the helper's binding. The first four entries fail in different ways and only the
    // last raises hits, so a count of 1 shows that the run went on past them.
    b.onClick = {"Handlers:Fail", "Handlers:Nope", "Ghost:Hit", "no colon", "Handlers:Hit"};
    EXPECT_TRUE(b.press());
    EXPECT_EQ(target.hits, 1);
    EXPECT_TRUE(logged("Handlers/PressCounter.Fail")) << "the missing object ends that handler with an error";
    EXPECT_TRUE(logged("has no handler 'Nope'"));
    EXPECT_TRUE(logged("no object 'Ghost'"));
    EXPECT_TRUE(logged("expected \"Target/Path:Handler\""));
}

TEST_F(ButtonPress, finds_an_inactive_target_by_path_and_handlers_on_any_of_its_components) {
    auto& root = canvas("Canvas");
    auto& panel = scene().createObject("Panel");
    auto& inner = scene().createObject("Inner", &panel);
    auto& target = inner.addComponent<test::PressCounter>();
    panel.setActive(false);
    auto& b = button("Go", root, target);
    EXPECT_EQ(b.onClick[0], "Panel/Inner:Hit");
    EXPECT_TRUE(b.press());
    EXPECT_EQ(target.hits, 1);
}

}  // namespace
}  // namespace hb

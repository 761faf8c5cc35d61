/*
 * Checks the order in which overlay layers receive input and are drawn. One set of two layers is
 * shared by the input system, which offers them events, and the UI system, which draws them. Input
 * goes from the top layer down until one takes the event, while drawing goes from the bottom up so
 * that the top layer ends last. What no layer takes reaches the buttons of the HUD.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputQueue.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/ActionKeys.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiFrame.h"
#include "platform/ui/UiSystem.h"

namespace hb {
namespace {

/// A layer that notes what it was offered and takes the keys it is told to.
struct NotingLayer : OverlayLayer {
    NotingLayer(std::string name, std::vector<std::string> takes, std::vector<std::string>& seen)
        : name(std::move(name)), takes(std::move(takes)), seen(seen) {}
    void draw(UiDrawList& out) override {
        UiDrawItem item;
        item.kind = UiDrawItem::Kind::Text;
        item.text = name;
        out.push_back(item);
    }
    // Notes the event before deciding, so refused events show up too. Returning true takes the
    // event and ends its way down.
    bool offer(const InputEvent& e) override {
        seen.push_back(name + ":" + e.key);
        return std::find(takes.begin(), takes.end(), e.key) != takes.end();
    }
    std::string name;
    std::vector<std::string> takes;
    // Refers to the fixture's list; both layers write to the same one, which gives a single order
    // across them.
    std::vector<std::string>& seen;
};

class OverlayLayers : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        InputQueue::drain();
        // The hb:: is needed because the fixture has the same name as the class it tests.
        auto layers = std::make_shared<hb::OverlayLayers>();
        layers->add(std::make_shared<NotingLayer>("below", std::vector<std::string>{"F"}, seen));
        layers->add(std::make_shared<NotingLayer>("above", std::vector<std::string>{"E"}, seen));
        engine.addSystem(std::make_unique<InputSystem>(engine, layers));
        engine.addSystem(std::make_unique<UiSystem>(engine, layers));
        auto& hud = canvas("HUD");
        button("DoorButton", hud, door, {0.0f, 0.0f}, {0.1f, 0.1f});
        button("PickItemsButton", hud, pick, {0.2f, 0.0f}, {0.3f, 0.1f});
        button("PickHandButton", hud, hand, {0.4f, 0.0f}, {0.5f, 0.1f});
    }
    static void key(const std::string& name) {
        InputEvent e;
        e.kind = InputEvent::Kind::KeyDown;
        e.key = name;
        InputQueue::push(e);
    }
    std::vector<std::string> seen;
    // The counters are made while the fixture is constructed, so they exist before SetUp hands
    // them to the buttons.
    test::PressCounter& door = counter("Door");
    test::PressCounter& pick = counter("Pick");
    test::PressCounter& hand = counter("Hand");
};

TEST_F(OverlayLayers, see_each_event_topmost_first_and_what_they_take_goes_no_further) {
    key("E");  // the top layer takes it
    key("F");  // the lower one does
    key("Q");  // neither: the game's UI gets it
    engine.frame(1.0f / 60.0f);
    // E stops at the top layer, so there is no below:E; F stops one layer down; Q is refused twice
    // and goes on to press PickHandButton.
    EXPECT_EQ(seen, (std::vector<std::string>{"above:E", "above:F", "below:F", "above:Q", "below:Q"}));
    EXPECT_EQ(door.hits, 0);
    EXPECT_EQ(pick.hits, 0);
    EXPECT_EQ(hand.hits, 1);
}

TEST_F(OverlayLayers, are_drawn_after_the_canvases_bottom_first) {
    engine.frame(1.0f / 60.0f);
    const UiDrawList& list = UiFrame::current();
    // Three button images and two layer texts make at least five items; the check also guards the
    // indexing from the end.
    ASSERT_GE(list.size(), 5u);
    EXPECT_EQ(list[list.size() - 2].text, "below");
    EXPECT_EQ(list.back().text, "above");
    EXPECT_NE(list.front().kind, UiDrawItem::Kind::Text);  // the buttons' images come first
}

}  // namespace
}  // namespace hb

/*
 * Posts player notices and checks what the UI system draws for them: the latest new text shows,
 * and one already posted since the last reset does not come back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/PlayerNotice.h"
#include "platform/ui/UiSystem.h"

namespace hb {
namespace {

bool drawn(const std::string& text) {
    UiDrawList list;
    UiSystem::drawPlayerNotice(list);
    return std::any_of(list.begin(), list.end(), [&](const UiDrawItem& i) { return i.text == text; });
}

TEST(PlayerNotice, a_notice_is_drawn_over_the_screen_and_each_text_only_once_a_run) {
    Engine engine;
    PlayerNotice::reset();
    EXPECT_FALSE(PlayerNotice::current());
    EXPECT_FALSE(drawn(""));

    PlayerNotice::post("Your progress is not being saved.");
    EXPECT_TRUE(drawn("Your progress is not being saved."));
    PlayerNotice::post("Your save was damaged.");
    EXPECT_TRUE(drawn("Your save was damaged.")) << "the newer notice replaces the older";
    PlayerNotice::post("Your progress is not being saved.");
    EXPECT_TRUE(drawn("Your save was damaged.")) << "a text already told is not told again";
    // The notice is reached through static calls, not through the engine, so clear it for whatever
    // test runs next.
    PlayerNotice::reset();
}

}  // namespace
}  // namespace hb

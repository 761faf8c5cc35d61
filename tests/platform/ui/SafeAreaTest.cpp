#include "platform/ui/SafeArea.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"

namespace hb {
namespace {

struct SafeAreaTest : ::testing::Test {
    SafeAreaTest() {
        Screen::width = 800;
        Screen::height = 600;
        // The small banner at the top right, the square one at the bottom right (origin bottom left).
        SafeArea::reserve({{646, 576, 154, 24}, {728, 0, 72, 72}});
    }
    ~SafeAreaTest() override {
        SafeArea::reserve({});
    }
    Engine engine;
};

TEST_F(SafeAreaTest, elements_in_a_banner_corner_move_out_of_it_and_the_rest_stay) {
    struct Case {
        const char* what;
        glm::vec4 rect, expected;
    };
    const Case cases[] = {
        {"a marker at the top right edge goes below the banner", {760, 560, 40, 40}, {760, 536, 40, 40}},
        {"a button at the bottom right goes above the square", {700, 10, 90, 90}, {700, 72, 90, 90}},
        {"beside the corners nothing moves", {300, 560, 100, 40}, {300, 560, 100, 40}},
        {"a backdrop filling the screen stays", {0, 0, 800, 600}, {0, 0, 800, 600}},
    };
    for (const Case& c : cases) EXPECT_EQ(SafeArea::keepClear(c.rect), c.expected) << c.what;
}

TEST_F(SafeAreaTest, a_group_hung_on_a_banner_corner_moves_together_by_its_height) {
    const glm::vec2 bottomRight(1, 0), topRight(1, 1), topLeft(0, 1);
    // Two buttons one above the other at the bottom right: both go up by the square's height and stay apart.
    EXPECT_EQ(SafeArea::keepClear({700, 10, 90, 90}, &bottomRight), glm::vec4(700, 82, 90, 90));
    EXPECT_EQ(SafeArea::keepClear({700, 110, 90, 90}, &bottomRight), glm::vec4(700, 182, 90, 90));
    EXPECT_EQ(SafeArea::keepClear({600, 500, 150, 50}, &topRight), glm::vec4(600, 476, 150, 50));
    EXPECT_EQ(SafeArea::keepClear({10, 500, 150, 50}, &topLeft), glm::vec4(10, 500, 150, 50)) << "no banner there";
}

TEST_F(SafeAreaTest, with_no_banner_up_nothing_is_reserved) {
    SafeArea::reserve({});
    EXPECT_EQ(SafeArea::keepClear({760, 560, 40, 40}), glm::vec4(760, 560, 40, 40));
}

}  // namespace
}  // namespace hb

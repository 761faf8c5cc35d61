#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/core/Camera.h"
#include "platform/core/Captions.h"
#include "platform/ui/CaptionDraw.h"

namespace hb {
namespace {

class CaptionDraw : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Screen::width = 1280;
        Screen::height = 720;
        auto& eye = scene().createObject("Eye");
        eye.tag = "MainCamera";
        eye.addComponent<Camera>();
        Captions::shown = true;
    }
    /// The texts drawn now, and where each plate's centre is (x, y from the top).
    std::vector<std::pair<std::string, glm::vec2>> drawn() {
        UiDrawList list;
        drawCaptions(list);
        std::vector<std::pair<std::string, glm::vec2>> out;
        for (const UiDrawItem& i : list)
            if (i.kind == UiDrawItem::Kind::Text)
                out.emplace_back(i.text, glm::vec2(i.rect.x + i.rect.z / 2, i.rect.y + i.rect.w / 2));
        return out;
    }
    glm::vec3 ahead() const { return Camera::main()->transform().forward() * 10.0f; }
};

// Where a sound came from decides the edge and the arrow: whatever the camera's handedness, the side is the side the
// screen shows it on.
TEST_F(CaptionDraw, a_caption_sits_at_the_edge_its_sound_came_from_with_an_arrow_that_way) {
    const Camera& eye = *Camera::main();
    const glm::vec3 forward = eye.transform().forward();
    const glm::vec3 across = glm::normalize(glm::cross(forward, glm::vec3(0, 1, 0)));
    // Which of the two sideways directions the screen shows on its right.
    const bool acrossIsRight = eye.worldToScreen(forward + across * 0.1f).x > 640.0f;
    const glm::vec3 right = acrossIsRight ? across : -across;

    Captions::say("Siren", right * 10.0f);
    Captions::say("Alarm", ahead());
    Captions::say("Door", -forward * 10.0f);
    Captions::say("Thunder");
    Captions::say("Steps", -right * 10.0f);
    const auto lines = drawn();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].first, "Siren >");
    EXPECT_GT(lines[0].second.x, 900.0f);
    EXPECT_EQ(lines[1].first, "^ Alarm ^");
    EXPECT_LT(lines[1].second.y, 250.0f) << "ahead is the top";
    EXPECT_EQ(lines[2].first, "v Door v");
    EXPECT_GT(lines[2].second.y, 450.0f) << "behind is the bottom";
    EXPECT_EQ(lines[3].first, "Thunder") << "from all around: no arrow";
    EXPECT_EQ(lines[4].first, "< Steps");
    EXPECT_LT(lines[4].second.x, 380.0f);
}

TEST_F(CaptionDraw, captions_show_only_while_on_and_go_after_their_time_said_again_they_stay_longer) {
    Captions::say("Siren");
    Captions::shown = false;
    EXPECT_TRUE(drawn().empty());
    Captions::shown = true;
    EXPECT_EQ(drawn().size(), 1u);
    Time::time = Captions::kSeconds - 1.0;
    Captions::say("Siren");
    EXPECT_EQ(drawn().size(), 1u) << "said again, it is up once";
    Time::time = Captions::kSeconds + 0.5;
    EXPECT_EQ(drawn().size(), 1u) << "its time began again";
    Time::time = 2.0 * Captions::kSeconds;
    EXPECT_TRUE(drawn().empty());
}

}  // namespace
}  // namespace hb

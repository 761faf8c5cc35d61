#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace hb {
namespace {

std::vector<std::string> journal;

class Recorder : public Behaviour {
    HB_COMPONENT(Recorder)
public:
    std::string label;
    static void describe(TypeBuilder<Recorder>& t) { t.field("label", &Recorder::label); }
    void Awake() override { journal.push_back(label + ".Awake"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
};

TEST(Lifecycle, hooks_run_in_frame_order_across_objects) {
    journal.clear();
    Engine engine;
    auto& a = engine.scene().createObject("A");
    a.AddComponent<Recorder>().label = "a";
    auto& b = engine.scene().createObject("B");
    b.AddComponent<Recorder>().label = "b";
    engine.frame(1.0f / 60);
    engine.frame(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{".Awake", ".Awake", "a.Start", "b.Start", "a.Update", "b.Update",
                                                 "a.LateUpdate", "b.LateUpdate", "a.Update", "b.Update", "a.LateUpdate",
                                                 "b.LateUpdate"}));
}

}  // namespace
}  // namespace hb

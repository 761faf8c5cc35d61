/*
 * Builds in code the scene that a level manager needs, so that tests can run it without the
 * shipped assets. The constructor makes the in-memory store current, listens to the log and gives
 * the engine physics and a silent audio device. `wire` then creates the eye, the HUD, the sounds
 * and the door animators and points the manager's fields at them. It has to run before the
 * engine's start-up pass, as `build` does, so that the manager starts with its fields filled.
 */
#include "LevelFixture.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/PreferenceKeys.h"

namespace hb::test {
namespace {

// Returns the object and not the component, because the manager's fields are assigned from object
// addresses and callers may add further components.
template <class C>
SceneObject& withComponent(Scene& s, const std::string& name, SceneObject* parent) {
    SceneObject& o = s.createObject(name, parent);
    o.addComponent<C>();
    return o;
}

}  // namespace

LevelFixture::LevelFixture() {
    // The audio log is static, so entries from an earlier test would still be in it.
    AudioLog::reset();
    Preferences::use(store_.get());
    Log::addSink(&log);
    engine.addSystem(std::make_unique<PhysicsWorld>(engine));
    engine.addSystem(std::make_unique<AudioSystem>(std::make_unique<NullAudioDevice>()));
}

// This body runs before the members are destroyed, so neither the logger nor `Preferences` is left
// with a pointer to a dead member.
LevelFixture::~LevelFixture() {
    Log::removeSink(&log);
    Preferences::use(nullptr);
}

SceneObject& LevelFixture::target(const std::string& name, const std::string& tag, float z) {
    SceneObject& o = scene().createObject(name);
    o.tag = tag;
    o.transform.setLocalPosition({0.0f, 0.0f, z});
    o.addComponent<BoxCollider>().setSize({1.0f, 1.0f, 0.2f});
    return o;
}

void LevelFixture::wire(LevelManager& m, float reach) {
    Scene& s = scene();
    SceneObject& eye = s.createObject("Eye");
    m.MainCamera = &eye;
    eye.addComponent<Camera>();

    SceneObject& hud = withComponent<Canvas>(s, "Canvas", nullptr);
    const auto button = [&](const std::string& name) -> SceneObject* {
        SceneObject& b = withComponent<Button>(s, name, &hud);
        b.addComponent<hb::Image>();
        // Buttons start switched off, so a test that finds one interactable knows that something
        // after the wiring did it.
        b.component<Button>()->interactable = false;
        return &b;
    };
    m.DoorButton = button("DoorButton");
    m.PickItemsButton = button("PickItemsButton");
    m.PickHandButton = button("PickHandButton");
    m.DropHandButton = button("DropHandButton");
    m.CrossHair = &withComponent<hb::Image>(s, "CrossHair", &hud);
    // Sprites are compared by name: "Original" is the look-away crosshair, and "Hand" the one for
    // a door, a box or the sell point.
    m.CrossHair->sprite = "Original";
    m.Hand = "Hand";
    m.Original = "Original";
    m.ItemSlot = &withComponent<hb::Image>(s, "ItemSlot", &hud);
    m.DisplayTime = &withComponent<Text>(s, "DisplayTime", &hud);
    m.ScoreText = &withComponent<Text>(s, "ScoreText", &hud);
    m.CountText = &withComponent<Text>(s, "CountText", &hud);
    // The hints are hidden through their Image while the object stays active, so `require` can be
    // used on them. The labels and panels below are hidden by deactivating the object, and tests
    // look those up with `findIncludingInactive`.
    for (const char* hint : {"Thumb", "Thumb1"}) withComponent<hb::Image>(s, hint, &hud).component<hb::Image>()->enabled = false;
    const auto plain = [&](const std::string& name, bool active) -> SceneObject* {
        SceneObject& o = s.createObject(name, &hud);
        o.setActive(active);
        return &o;
    };
    m.FruitText = plain("FruitText", false);
    m.BookText = plain("BookText", false);
    m.StatueText = plain("StatueText", false);
    m.PhoneText = plain("PhoneText", false);
    m.Image1 = plain("Image1", true);
    m.Image2 = plain("Image2", true);
    m.Image3 = plain("Image3", true);
    m.Image4 = plain("Image4", true);
    m.PanelImage = plain("PanelImage", false);
    m.counttext1 = plain("counttext1", false);
    m.counttext2 = plain("counttext2", false);
    m.SellPanel = plain("SellPanel", false);
    m.ScoreText1 = plain("ScoreText1", false);
    m.ScoreImage = plain("ScoreImage", false);
    m.FailedPanel = plain("FailedPanel", false);
    const std::pair<const char*, const char*> sounds[] = {{"Sound", "alarm"},       {"DoorOpenSound", "door_open"},
                                                          {"DoorCloseSound", "door_close"}, {"PickSound", "pick"},
                                                          {"Police Sound", "siren"},  {"Cry", "cry"}};
    for (const auto& [name, clip] : sounds) {
        auto& source = s.createObject(name).addComponent<AudioSource>();
        source.clip = clip;
        // The string_view makes this a comparison of text; two plain pointers would be compared by
        // address. Of the six clips "siren" alone matches and loops.
        source.loop = std::string_view(clip) == "siren";
    }
    m.Image = {"Hooter0", "Hooter1"};
    withComponent<hb::Image>(s, "Hooter", &hud);
    // The door table: one animator per register key, then the sell-point door.
    for (int entry = 0; entry < 17; ++entry)
        m.AllAnimators.emplace_back(&withComponent<Animator>(s, "Door" + std::to_string(entry), nullptr));
    m.ObjectDetectionDistance = reach;
    m.Timer = 60.0f;
}

}  // namespace hb::test

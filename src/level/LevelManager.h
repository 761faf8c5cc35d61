#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "level/AimTag.h"
#include "level/AimablesNearby.h"
#include "level/LevelAlarm.h"
#include "level/LevelDoors.h"
#include "level/LevelLoot.h"
#include "level/LevelSale.h"
#include "level/LevelVariant.h"
#include "level/RunRecord.h"
#include "platform/animation/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hb {

/// The behaviour that runs one heist level: start-up, the frame loop, aiming, the hand slot, the win, and the buttons.
/// Its parts own the rest: the alarm, the doors, the loot, the sale and the run's record. The scene binds the fields
/// below; the parts work on them where they stand. GameManager, Scene3GameManager and Scene4GameManager are this one
/// design with their variant. Everything runs on the game thread: hooks in the frame loop, handlers between frames.
class LevelManager : public Behaviour {
public:
    // Filled in the scene unless noted; the field tables bind them by these names.
    std::vector<std::string> Image;        // the hooter's two pictures
    std::vector<Ref<SpriteRenderer>> foot;  // ordinary levels: the footprints
    float Timer = 0.0f;                     // seconds left on the alarm; the scene sets the start value
    Ref<Text> DisplayTime;
    ObjectRef ScoreImage;  // ordinary levels
    ObjectRef PanelImage;
    Ref<Text> ScoreText;
    Ref<Text> CountText;
    Ref<Camera> MainCamera;
    Ref<hb::Image> CrossHair;
    std::vector<ObjectRef> AllItems;  // the carryable objects
    ObjectRef ItemToUse;              // run time: the carried object, empty while the hand is free
    std::string Hand;                 // crosshair sprite while the aim rests on something to act on
    std::string Original;             // crosshair sprite otherwise
    Ref<Button> PickHandButton;
    Ref<Button> DropHandButton;
    Ref<Button> DoorButton;
    Ref<Button> PickItemsButton;
    ObjectRef FruitText, BookText, StatueText, PhoneText;
    ObjectRef counttext1, counttext2;
    ObjectRef ScoreText1;
    ObjectRef CompletePanel;
    ObjectRef FailedPanel;
    ObjectRef SellPanel;
    ObjectRef PausePanel;
    ObjectRef PanelCamera;
    ObjectRef CashParticle;
    ObjectRef Image1, Image2, Image3, Image4;
    float ObjectDetectionDistance = 0.0f;  // reach of the aim, metres
    Ref<hb::Image> ItemSlot;
    std::vector<Ref<Animator>> AllAnimators;  // the door table
    float ParTime = 0.0f;                     // seconds: a win this fast with all four items sold or taken earns a star
    Ray ray;                                  // run time: the latest look-at ray
    RaycastHit hit;                           // run time: what it hit; empty after a miss

    /// Writes "StartTimer" = 0 and shows the score and the item counter.
    void onStart() override;
    /// Countdown, completion test, hand-slot test, look-at targeting, in that order.
    void onFrame() override;

    /// Door button: toggles every door whose register key reads 1; the main door also sets off the alarm.
    void DoorOpenClose();
    /// Loot pick button: collects every aimed loot item still there; on the hand-over point opens the sell panel.
    void PickItems();
    /// Pick button: takes every carryable object named as the latest hit into the hand slot.
    void PickButton();
    /// Drop button: puts the carried object on the latest hit point.
    void DropButton();
    /// Starts the siren and the hooter blink.
    void delay3();
    /// Whether the level is won: the fourth item counted (the completion latch) or, in the ordinary levels, the phone
    /// sold. From then on the countdown neither fails the level nor starts the siren, and the police man no longer fails it.
    bool levelWon() const;
    /// The police man has seen the player: this run earns no unseen star.
    void playerSeen() { run_.seen(); }
    /// Loot items collected in this level, 0 to 4.
    int itemsTaken() const { return loot_.count; }

    /// A new hooter blink cycle (0.3 s, picture 0, 0.3 s, picture 1, then the next cycle), not yet started.
    Sequence delay4();
    /// A new completion sequence (1 s, then the level-won display and the unlock), not yet started.
    Sequence Delay1();
    /// A new phone panel sequence, not yet started: in the ordinary levels 1 s, then the level-won display and the
    /// start-marker unlock; in levels 3 and 7 3 s, then a load of no scene, which the scene manager refuses.
    Sequence Delay2();

    /// Sale panel buttons: credit 200, 400, 600 or 800 to "myscore", show it and close their panel; the phone's
    /// also starts the phone panel sequence.
    void FruitPanelButton();
    void BooksPanelButton();
    void StatuePanelButton();
    void PhonePanelButton();
    /// Pause menu: shows the big banner and the second network's ad, opens the pause panel, freezes game time.
    void PauseButton();
    /// Unfreezes game time, hides the big banner, closes the pause panel.
    void Resume();
    /// Loads the next level (time scale 1, big banner hidden, logs "Nextbutton").
    void NextButton();
    /// Loads "Main Menu" (time scale 1, big banner hidden, logs "mainbutton").
    void MainButton();
    /// Loads this level again (time scale 1, big banner hidden).
    void Retry();
    /// The pause menu's bug report: written, and where it went said on screen.
    void ReportBug();

protected:
    explicit LevelManager(const LevelVariant& variant) : variant_(variant) {}

    /// The first steps of every button that leaves the level: time scale 1, the click, `line` logged unless empty,
    /// the big banner hidden. The caller then asks for its load.
    static void leaving(std::string_view line);

    /// The field table and handlers shared by the three classes, in the order of declaration of the level's data.
    /// `instance` is the class-wide reference of T, listed as the field "Instance".
    template <class T>
    static void describeLevel(TypeBuilder<T>& t, const LevelVariant& variant, Ref<T>& instance);

private:
    void countdownStep();
    void completionTest();
    void handSlotTest();
    void lookAt();
    /// The aim-tagged thing within reach nearest to the crosshair's ray, other than `tooFar`, its hit kept in `hit`;
    /// nothing if none.
    std::optional<AimTag> aimAround(const SceneObject* tooFar);
    /// Whether anything the aim can act on lies near enough `eye` for aimAround to find it.
    bool aimableNear(const glm::vec3& eye);
    void applyAim(const AimTag& row);
    void lookAwayReset(std::string_view line);
    void sellOnPanel(const char* button, int award, const char* panel, int item);
    /// Activates `CompletePanel`, `PanelCamera` and `CashParticle`; the first time, writes the run's records and
    /// shows "New best!" on the panel when it set one.
    void showLevelWon();
    /// The ghost of this level's best run, when the player wants one and a best run is kept.
    void showBestRunGhost();
    /// Disables the HUD canvas, then the touch controls' canvas.
    static void hideControls();
    /// Whether the level-won panel is showing: from then on the alarm is silent and the hooter still.
    bool levelWonShown() const;
    int completionLatch() const { return variant_.ordinary ? j : i; }
    int& completionLatch() { return variant_.ordinary ? j : i; }

    const LevelVariant& variant_;
    int j = 0;  // ordinary levels: completion latch
    int i = 0;  // ordinary levels: footprint loop index; levels 3 and 7: completion latch
    int ScoreValue = 0;
    LevelAlarm alarm_{{Timer, DisplayTime, FailedPanel, PanelImage, counttext1, counttext2}};
    LevelDoors doors_{AllAnimators};
    LevelLoot loot_{{CountText, {&FruitText, &BookText, &StatueText, &PhoneText}, {&Image1, &Image2, &Image3, &Image4}}};
    LevelSale sale_{{SellPanel, ScoreText1, ScoreImage, Image1, ScoreText, variant_.ordinary}};
    RunRecord run_;
    AimablesNearby aimables_;
};

/// A level manager class with its own class-wide `Instance`.
template <class Self>
class LevelManagerOf : public LevelManager {
public:
    /// The level manager of the running level: the first of this class created, until its scene goes.
    static inline Ref<Self> Instance;

    /// Claims `Instance` unless a live level manager of this class holds it.
    void onCreate() override {
        if (!Instance.component()) Instance = &object();
    }

protected:
    using LevelManager::LevelManager;
};

template <class T>
void LevelManager::describeLevel(TypeBuilder<T>& t, const LevelVariant& variant, Ref<T>& instance) {
    const auto f = [&t](std::string name, auto LevelManager::*member) {
        using M = std::remove_reference_t<decltype(std::declval<LevelManager&>().*member)>;
        t.field(std::move(name), static_cast<M T::*>(member));
    };
    f("Image", &LevelManager::Image);
    if (variant.ordinary) f("foot", &LevelManager::foot);
    f("Timer", &LevelManager::Timer);
    f("DisplayTime", &LevelManager::DisplayTime);
    const auto alarm = static_cast<LevelAlarm T::*>(&LevelManager::alarm_);
    t.field("HooterCounter", alarm, &LevelAlarm::hooterWaiting);
    if (variant.ordinary) f("ScoreImage", &LevelManager::ScoreImage);
    f("PanelImage", &LevelManager::PanelImage);
    if (variant.ordinary) f("j", &LevelManager::j);
    f("i", &LevelManager::i);
    t.field("k", alarm, &LevelAlarm::failed);
    f("ScoreValue", &LevelManager::ScoreValue);
    f("ScoreText", &LevelManager::ScoreText);
    t.field("CounterValue", static_cast<LevelLoot T::*>(&LevelManager::loot_), &LevelLoot::count);
    f("CountText", &LevelManager::CountText);
    t.template property<ObjectRef>(
        "Instance", [&instance](const T&) { return ObjectRef(instance); },
        [&instance](T&, const ObjectRef& v) { instance = v; });
    f("MainCamera", &LevelManager::MainCamera);
    f("CrossHair", &LevelManager::CrossHair);
    f("AllItems", &LevelManager::AllItems);
    f("ItemToUse", &LevelManager::ItemToUse);
    f("Hand", &LevelManager::Hand);
    f("Original", &LevelManager::Original);
    f("PickHandButton", &LevelManager::PickHandButton);
    f("DropHandButton", &LevelManager::DropHandButton);
    f("DoorButton", &LevelManager::DoorButton);
    f("PickItemsButton", &LevelManager::PickItemsButton);
    f("FruitText", &LevelManager::FruitText);
    f("BookText", &LevelManager::BookText);
    f("StatueText", &LevelManager::StatueText);
    f("PhoneText", &LevelManager::PhoneText);
    f("counttext1", &LevelManager::counttext1);
    f("counttext2", &LevelManager::counttext2);
    f("ScoreText1", &LevelManager::ScoreText1);
    f("CompletePanel", &LevelManager::CompletePanel);
    f("FailedPanel", &LevelManager::FailedPanel);
    f("SellPanel", &LevelManager::SellPanel);
    f("PausePanel", &LevelManager::PausePanel);
    f("PanelCamera", &LevelManager::PanelCamera);
    f("CashParticle", &LevelManager::CashParticle);
    f("Image1", &LevelManager::Image1);
    f("Image2", &LevelManager::Image2);
    f("Image3", &LevelManager::Image3);
    f("Image4", &LevelManager::Image4);
    f("ObjectDetectionDistance", &LevelManager::ObjectDetectionDistance);
    f("ItemSlot", &LevelManager::ItemSlot);
    f("AllAnimators", &LevelManager::AllAnimators);
    f("ParTime", &LevelManager::ParTime);
    // The ray and the hit record are shown as numbers: origin and direction; hit point and distance.
    t.template property<std::vector<float>>(
        "ray",
        [](const T& m) {
            const Ray& r = m.ray;
            return std::vector<float>{r.origin.x, r.origin.y, r.origin.z, r.direction.x, r.direction.y, r.direction.z};
        },
        [](T& m, const std::vector<float>& v) {
            if (v.size() != 6) throw std::invalid_argument("ray wants 6 numbers: origin, direction");
            m.ray.origin = {v[0], v[1], v[2]};
            m.ray.direction = {v[3], v[4], v[5]};
        });
    t.template property<std::vector<float>>(
        "hit",
        [](const T& m) { return std::vector<float>{m.hit.point.x, m.hit.point.y, m.hit.point.z, m.hit.distance}; },
        [](T& m, const std::vector<float>& v) {
            if (v.size() != 4) throw std::invalid_argument("hit wants 4 numbers: point, distance");
            m.hit.point = {v[0], v[1], v[2]};
            m.hit.distance = v[3];
        });
    t.handler("DoorOpenClose", &T::DoorOpenClose)
        .handler("PickItems", &T::PickItems)
        .handler("PickButton", &T::PickButton)
        .handler("DropButton", &T::DropButton)
        .handler("delay3", &T::delay3)
        .handler("FruitPanelButton", &T::FruitPanelButton)
        .handler("BooksPanelButton", &T::BooksPanelButton)
        .handler("StatuePanelButton", &T::StatuePanelButton)
        .handler("PhonePanelButton", &T::PhonePanelButton)
        .handler("PauseButton", &T::PauseButton)
        .handler("Resume", &T::Resume)
        .handler("NextButton", &T::NextButton)
        .handler("MainButton", &T::MainButton)
        .handler("Retry", &T::Retry)
        .handler("ReportBug", &T::ReportBug);
}

}  // namespace hb

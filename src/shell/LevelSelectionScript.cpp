/*
 * Fills the tiles from the saved records on entry, then turns button presses into level loads. The
 * numbered handlers all go through startLevel, which tests the lock, writes the markers, shows the
 * overlay and asks for the scene. levelLoading_ links that request to onFrame, which treats a
 * remembered level with no load queued as a failed one and takes the overlay down again.
 */
#include "shell/LevelSelectionScript.h"

#include <string>

#include "ads/AdsManager.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ClickSound.h"
#include "shell/LevelRecords.h"
#include "shell/PreferenceKeys.h"

namespace hb {
namespace {
// Level 3 is opened by "Level3"; the start markers written in startLevel use the separate prefix
// "2Level".
std::string unlockKey(int level) { return "Level" + std::to_string(level); }

/// The scene of level 1..8: the levels follow the two menus in the build order.
std::string_view levelScene(int level) { return kSceneNames[static_cast<std::size_t>(level) + 1]; }
}  // namespace

void LevelSelectionScript::describe(TypeBuilder<LevelSelectionScript>& t) {
    t.field("Loading", &LevelSelectionScript::Loading)
        .field("LoadFailed", &LevelSelectionScript::LoadFailed)
        .field("LockedNote", &LevelSelectionScript::LockedNote)
        .handler("Button1", &LevelSelectionScript::Button1)
        .handler("Button2", &LevelSelectionScript::Button2)
        .handler("Button3", &LevelSelectionScript::Button3)
        .handler("Button4", &LevelSelectionScript::Button4)
        .handler("Button5", &LevelSelectionScript::Button5)
        .handler("Button6", &LevelSelectionScript::Button6)
        .handler("Button7", &LevelSelectionScript::Button7)
        .handler("Button8", &LevelSelectionScript::Button8)
        .handler("Back", &LevelSelectionScript::Back);
}
HB_REGISTER(LevelSelectionScript);

namespace {

/// A tile's best time over its picture and its stars lit from the left; a tile the scene left without them shows none.
void showRecord(int level) {
    // Tiles are found by object name, "Button1" to "Button8"; a scene without one just skips it.
    SceneObject* tile = SceneObject::find("Button" + std::to_string(level));
    if (!tile) return;
    const LevelRecord record = readRecord(level);
    if (SceneObject* best = tile->descendant("Best"))
        if (auto* text = best->component<Text>()) text->text = record.bestTimeMs > 0 ? "Best " + formatRecordTime(record.bestTimeMs) : "";
    // Only the number of stars counts, not which were earned: bits 1 and 4 light the first two
    // images, as bits 1 and 2 would.
    const int lit = starCount(record.stars);
    for (int n = 1; n <= 3; ++n) {
        SceneObject* star = tile->descendant("Star" + std::to_string(n));
        auto* image = star ? star->component<Image>() : nullptr;
        if (!image) continue;
        image->sprite = n <= lit ? "Star" : "StarOutline";
        image->color = glm::vec3(1.0f);
        image->alpha = n <= lit ? 1.0f : 0.5f;
    }
}

}  // namespace

void LevelSelectionScript::onStart() {
    Time::scale = 1.0f;
    for (int level = 1; level <= 8; ++level) showRecord(level);
    // Only hides: an icon of a locked level keeps the look the scene gives it. A missing icon ends the pass there.
    for (int level = 2; level <= 8; ++level) {
        // Only the exact value 1 opens a level. Level 1 has no key to test, so the pass starts at
        // 2.
        if (Preferences::getInt(unlockKey(level)) != 1) continue;
        // The holders are named by the bare number, "2" to "8", with the lock icon as their first
        // child.
        SceneObject& holder = SceneObject::require(std::to_string(level));
        SceneObject* icon = holder.child(0);
        Image* image = icon ? icon->component<Image>() : nullptr;
        if (!image) throw MissingObject("the lock icon of level " + std::to_string(level) + " has no image");
        image->enabled = false;
    }
}

void LevelSelectionScript::startLevel(int level) {
    // Comes before the lock test so that a locked tile clicks too. If it throws, no marker is
    // written and no overlay is left up.
    playClickSound();
    if (level > 1 && Preferences::getInt(unlockKey(level)) != 1) {
        showLockedNote(level);
        return;
    }
    if (LockedNote) LockedNote->setActive(false);
    // Written only once the lock test has passed, so a press on a locked tile leaves no marker.
    // Level 4 sets "2Level4".
    if (level == 2 || level == 4 || level == 6) Preferences::setInt("2Level" + std::to_string(level), 1);
    Loading->setActive(true);
    if (LoadFailed) LoadFailed->setActive(false);
    // Remembered so that onFrame can tell a refused load from an idle screen, and name the level
    // in its message.
    levelLoading_ = level;
    if (AdsManager* ads = AdsManager::Instance()) ads->hideBigBanner();
    // Level 1's marker goes in after the banner step, not with the other markers.
    if (level == 1) Preferences::setInt(kLevel1Marker, 1);
    SceneManager::loadScene(levelScene(level));
}

void LevelSelectionScript::showLockedNote(int level) {
    // Without the line the press only clicks, and a failure line already showing stays.
    if (!LockedNote) return;
    // The two lines replace each other: this one hides the failure line, and startLevel hides the
    // locked note.
    if (LoadFailed) LoadFailed->setActive(false);
    Text* line = LockedNote->component<Text>();
    if (!line) throw MissingObject("the locked-level line has no Text");
    line->text = "Level " + std::to_string(level) + " is still locked: play on through the open houses to open it";
    LockedNote->setActive(true);
}

void LevelSelectionScript::onFrame() {
    // 0 means no level was asked for. While the load is still queued there is nothing to report,
    // so the overlay stays.
    if (levelLoading_ == 0 || SceneManager::loadQueued()) return;
    // Still here with nothing queued: the load was refused (its reason is in the log).
    Loading->setActive(false);
    if (LoadFailed) {
        LoadFailed->component<Text>()->text =
            "Level " + std::to_string(levelLoading_) + " could not be loaded: its files are damaged or missing.";
        LoadFailed->setActive(true);
    }
    // Cleared so that the failure is handled once and not again every frame; the next press sets
    // it anew.
    levelLoading_ = 0;
}

void LevelSelectionScript::Button1() { startLevel(1); }
void LevelSelectionScript::Button2() { startLevel(2); }
void LevelSelectionScript::Button3() { startLevel(3); }
void LevelSelectionScript::Button4() { startLevel(4); }
void LevelSelectionScript::Button5() { startLevel(5); }
void LevelSelectionScript::Button6() { startLevel(6); }
void LevelSelectionScript::Button7() { startLevel(7); }
void LevelSelectionScript::Button8() { startLevel(8); }

void LevelSelectionScript::Back() {
    playClickSound();
    // levelLoading_ is not set here, so the failure line speaks only for levels, not for the menu.
    SceneManager::loadScene("Main Menu");
}

}  // namespace hb
